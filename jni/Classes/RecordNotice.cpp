/*
 * Prints each distinct problem line once on stderr and passes the news to whichever screen handler
 * is installed. A report sets a bit for its kind; ShowIfPending compares those bits with the ones
 * already shown and calls the handler, either at the report or when a handler is set later. Lines
 * from other threads wait in a separate locked list until they are delivered, because the notice
 * state itself has no lock.
 */
#include "RecordNotice.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace zarn {
namespace {

constexpr unsigned Bit(RecordNoticeKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}

struct NoticeState
{
    unsigned reported = 0; // bits of the kinds reported
    unsigned shown = 0;    // bits of the kinds shown
    RecordNoticeKind showing = RecordNoticeKind::kNotSaved;
    std::function<void()> show;
    const void *owner = nullptr;
    std::set<std::string> printed;
    std::vector<std::string> lines; // in the order reported
};

NoticeState &State()
{
    static NoticeState *state = new NoticeState(); // outlives static destructors
    return *state;
}

void ShowIfPending()
{
    NoticeState &s = State();
    // With kNotSaved as bit 0 and kKeptAside as bit 1, reported 3 and shown 1 leave pending 2, so
    // only the kept-aside notice is raised.
    const unsigned pending = s.reported & ~s.shown;
    if (!pending || !s.show)
        return;
    // One notice at a time: a file kept aside is the news the player most needs.
    s.showing =
        (pending & Bit(RecordNoticeKind::kKeptAside)) ? RecordNoticeKind::kKeptAside : RecordNoticeKind::kNotSaved;
    // Marked before the call, so a report made inside show() does not raise the same kind again.
    s.shown |= pending;
    const std::function<void()> show = s.show; // the handler may replace itself
    show();
}

void Report(const std::string &line, RecordNoticeKind kind)
{
    NoticeState &s = State();
    // A repeated line is neither printed nor listed, but it still sets its kind's bit below.
    if (s.printed.insert(line).second) {
        std::fprintf(stderr, "zarn: %s\n", line.c_str());
        std::fflush(stderr);
        s.lines.push_back(line);
    }
    s.reported |= Bit(kind);
    ShowIfPending();
}

// Lines handed in by other threads.
struct Handed
{
    std::mutex mutex;
    std::vector<std::string> lines;
    std::atomic<bool> any{false};
};

Handed &TheHanded()
{
    static Handed *handed = new Handed(); // outlives static destructors
    return *handed;
}

} // namespace

void ReportKeptAsideFromAnyThread(const std::string &line)
{
    Handed &h = TheHanded();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.lines.push_back(line);
    h.any = true;
}

void DeliverNoticesFromOtherThreads()
{
    Handed &h = TheHanded();
    // Read without the lock, so a call with nothing waiting costs one atomic load; a line missed
    // here is found at the next call.
    if (!h.any)
        return;
    std::vector<std::string> lines;
    {
        // Only the swap is done under the lock. Reporting may run the screen's handler, which must
        // not hold up other threads or deadlock by handing in a line itself.
        std::lock_guard<std::mutex> lock(h.mutex);
        lines.swap(h.lines);
        h.any = false;
    }
    for (const std::string &line : lines)
        ReportKeptAside(line);
}

void ReportRecordProblem(const std::string &line)
{
    Report(line, RecordNoticeKind::kNotSaved);
}

void ReportKeptAside(const std::string &line)
{
    Report(line, RecordNoticeKind::kKeptAside);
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
    // A leaving screen must not remove the handler its successor has already set.
    if (s.owner != owner)
        return;
    s.owner = nullptr;
    s.show = nullptr;
}

bool RecordProblemReported()
{
    return State().reported != 0;
}

std::vector<std::string> RecordProblems()
{
    return State().lines;
}

const char *RecordNoticeText(int language, RecordNoticeKind kind)
{
    if (kind == RecordNoticeKind::kKeptAside) {
        switch (language) {
        case 1:
            return "有個存檔無法讀取，已另外保留";
        case 2:
            return "有个存档无法读取，已另外保留";
        default:
            return "A saved file could not be read: it was kept aside";
        }
    }
    switch (language) {
    case 1:
        return "進度無法儲存";
    case 2:
        return "进度无法保存";
    default:
        return "Progress could not be saved";
    }
}

const char *RecordNoticeText(int language)
{
    return RecordNoticeText(language, State().showing);
}

void ResetRecordNotice()
{
    // Lines still waiting in Handed are not part of this state and stay there.
    State() = NoticeState();
}

} // namespace zarn
