#include "AppDelegate.h"

#include "ClassicMode.h"
#include "EngineSetup.h"
#include "RecordSaveReports.h"
#include "UIMainMenu.h"

#include "zge/Director.h"
#include "zge/KeyboardFocus.h"
#include "zge/View.h"

AppDelegate::AppDelegate()
{
    zarn::ConfigureEngine();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initSurfaceAttributes()
{
    zge::SurfaceAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisamplingCount = 0;
    setSurfaceAttributes(attributes);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    zge::Director *director = zge::Director::getInstance();
    zge::View *view = director->getView();
    if (!view) {
        view = zge::View::create("GameScene");
        if (!view)
            return false;
        director->setView(view);
    }

    director->setAnimationInterval(1.0f / 60.0f);

    zarn::ConnectRecordSavesToDirector();

    // One layout unit is one pixel: every screen lays itself out from the visible size. After
    // a resize the running screen is scaled to fit (letterboxed) and the next one is laid out
    // for the new size.
    zge::Size frame = view->getFrameSize();
    view->setDesignResolutionSize(frame.width, frame.height, zge::ResolutionPolicy::NoBorder);
    view->setDesignFollowsFrame(true);

    // Keys move and press the focus on every screen; classic frames show no ring or hover.
    zge::KeyboardFocus::instance().enable();
    zge::KeyboardFocus::instance().setIndicatorsShown(!IsClassicMode());

    zge::Scene *scene = UIMainMenu::createScene();
    if (!scene)
        return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    zge::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    zge::Director::getInstance()->startAnimation();
}
