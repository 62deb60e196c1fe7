/*
 * Brings a reported problem and a screen able to show it together, in whichever order they arrive.
 * Both sides store their half in one shared state and then call ShowIfPending, which acts once
 * both are present and the notice has not been shown yet.
 */
#include "RecordNotice.h"

#include <cstdio>
#include <set>
#include <utility>

namespace zarn {
namespace {

struct NoticeState
{
    bool reported = false;
    bool shown = false;
    std::function<void()> show;
    const void *owner = nullptr;
    std::set<std::string> printed;
};

NoticeState &State()
{
    static NoticeState *state = new NoticeState(); // outlives static destructors
    return *state;
}

void ShowIfPending()
{
    NoticeState &s = State();
    if (!s.reported || s.shown || !s.show)
        return;
    // Set before the call, so that a problem reported from inside the handler cannot show the
    // notice twice.
    s.shown = true;
    const std::function<void()> show = s.show; // the handler may replace itself
    show();
}

} // namespace

void ReportRecordProblem(const std::string &line)
{
    if (State().printed.insert(line).second) {
        std::fprintf(stderr, "zarn: %s\n", line.c_str());
        std::fflush(stderr);
    }
    State().reported = true;
    ShowIfPending();
}

void SetRecordNoticeHandler(const void *owner, std::function<void()> show)
{
    State().owner = owner;
    State().show = std::move(show);
    ShowIfPending();
}

void ClearRecordNoticeHandler(const void *owner)
{
    NoticeState &s = State();
    // A new screen may register before the old one leaves; the old one must not remove its
    // successor's handler.
    if (s.owner != owner)
        return;
    s.owner = nullptr;
    s.show = nullptr;
}

bool RecordProblemReported()
{
    return State().reported;
}

const char *RecordNoticeText(int language)
{
    switch (language) {
    case 1:
        return "進度無法儲存";
    case 2:
        return "进度无法保存";
    default:
        return "Progress could not be saved";
    }
}

void ResetRecordNotice()
{
    State() = NoticeState();
}

} // namespace zarn
