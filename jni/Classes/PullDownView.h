// A full-screen panel that drops in from the top with its own background and a back button in
// the lower right corner. The parent layer's input is paused while it is open.
#ifndef ZARN_PULL_DOWN_VIEW_H
#define ZARN_PULL_DOWN_VIEW_H

#include "zge/Button.h"
#include "zge/Layer.h"

class PullDownView : public zge::Layer
{
public:
    ZGE_CREATE_FUNC(PullDownView)

    // Builds the panel over parent and starts its entrance; the caller adds the panel to the
    // scene graph afterwards.
    void buildView(zge::Layer *parent, float scale);

    void backBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    // Closes the panel as the back button does.
    void ExitThisView();
    void viewPullUpStop(zge::Node *node);

private:
    void pullUp(zge::Node *panel);
    zge::Node *makeBackButton(float scale);

    zge::Layer *m_pParentLayer = nullptr;
    bool m_bClosing = false;
};

#endif
