// The application object: configures the surface and the view, starts into the main menu,
// and stops and restarts the frame loop when the app leaves and re-enters the foreground.
#ifndef ZARN_APP_DELEGATE_H
#define ZARN_APP_DELEGATE_H

#include "zge/Application.h"

class AppDelegate : public zge::Application
{
public:
    AppDelegate();
    ~AppDelegate() override;

    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

#endif
