#include "AppDelegate.h"

#include "ClassicMode.h"
#include "EngineSetup.h"
#include "RecordSaves.h"
#include "UIMainMenu.h"

#include "zge/Director.h"
#include "zge/KeyboardFocus.h"
#include "zge/Scheduler.h"
#include "zge/View.h"

#include <string>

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

    // Failed record saves are reported from the frame loop while saves are pending; the
    // director's end waits for them.
    zarn::SetRecordSaveQueuedListener([] {
        static const std::string kKey = "zarn.record-saves";
        zge::Director::getInstance()->getScheduler()->schedule(
            [](float) {
                if (!zarn::DeliverRecordSaveReports())
                    zge::Director::getInstance()->getScheduler()->unschedule(kKey, nullptr);
            },
            nullptr, 0.05f, kKey);
    });
    director->addShutdownHook([] { zarn::FlushRecordSaves(); });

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
