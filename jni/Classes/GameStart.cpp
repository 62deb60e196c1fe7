/*
 * Brings the game up in a fixed order and reports the first step that fails as a status and a line
 * of text. The folder lock comes first, then the question whether a screen can be shown, the check
 * of the packaged files, the opening of the screen and the launch. The host passes its own part of
 * this in StartSteps, and a step it leaves empty is skipped, except that without a launch step the
 * engine's application object is started directly.
 */
#include "GameStart.h"

#include "AssetCheck.h"
#include "DataFolderLock.h"

#include "zge/Application.h"
#include "zge/Director.h"

#include <cstdio>

namespace zarn {

StartOutcome StartGame(const StartSteps &steps)
{
    StartOutcome out;
    // Fills in the outcome and returns a copy of it, so that a failing step can leave StartGame in
    // one statement.
    auto stop = [&out](StartStatus status, const std::string &line) {
        out.status = status;
        out.line = line;
        return out;
    };

    // 1. One game per data folder.
    if (steps.lock) {
        std::string message;
        switch (steps.lock->Acquire(&message)) {
        case DataFolderLock::kAcquired:
            break;
        case DataFolderLock::kBusy:
            return stop(StartStatus::kFolderBusy, message);
        case DataFolderLock::kBlocked:
            return stop(StartStatus::kFolderBlocked, message);
        case DataFolderLock::kUnavailable:
            // No folder at all: the game runs, and each save says that it cannot be made.
            std::fprintf(stderr, "zarn: %s; nothing can be saved\n", message.c_str());
            std::fflush(stderr);
            break;
        }
    }
    std::string why;
    // Asked before the packaged files are read, so a host that cannot show anything is refused
    // without that work.
    if (steps.canShow && !steps.canShow(&why))
        return stop(StartStatus::kNoScreen, why);

    // 2. Every packaged file, before anything is shown.
    const AssetCheckResult assets = CheckPackagedAssets();
    // Passed on even when an error follows, so the host gets them in either case.
    for (const std::string &warning : assets.warnings)
        if (steps.warn)
            steps.warn(warning);
    if (!assets.error.empty()) {
        zge::Director::getInstance()->purge(); // closes the sound device the check opened
        return stop(StartStatus::kBrokenAssets, "cannot start: " + assets.error);
    }

    // 3. The screen, then the application on it.
    if (steps.openScreen && !steps.openScreen(&why))
        return stop(StartStatus::kNoScreen, why);
    // A host's own launch replaces the whole application path below, including its purge on
    // failure.
    if (steps.launch) {
        if (!steps.launch(&why))
            return stop(StartStatus::kNotLaunched,
                        "cannot start: " + (why.empty() ? "the main menu could not be built" : why));
        return out;
    }
    zge::Application *app = zge::Application::getInstance();
    if (!app)
        return stop(StartStatus::kNotLaunched, "cannot start: the application was not created");
    if (!app->applicationDidFinishLaunching()) {
        // Copied before the purge, so that the message does not depend on what the purge leaves
        // behind.
        const std::string error = zge::Director::getInstance()->getEndError();
        zge::Director::getInstance()->purge();
        return stop(StartStatus::kNotLaunched,
                    "cannot start: " + (error.empty() ? std::string("the main menu could not be built") : error));
    }
    return out;
}

} // namespace zarn
