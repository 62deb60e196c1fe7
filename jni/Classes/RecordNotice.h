// Problems with the player's files: each one is printed as one line on stderr, and the player is
// told once per run and kind, in the window, by the screen in front.
#ifndef ZARN_RECORD_NOTICE_H
#define ZARN_RECORD_NOTICE_H

#include <functional>
#include <string>
#include <vector>

namespace zarn {

// What the player is told.
enum class RecordNoticeKind {
    kNotSaved,  // "Progress could not be saved"
    kKeptAside, // a file that could not be read was kept aside before it was replaced
};

// Prints "zarn: <line>" on stderr (each distinct line once per run) and raises the player's
// notice (once per run).
void ReportRecordProblem(const std::string &line);
// The same for a file kept aside: its own notice, also shown once per run.
void ReportKeptAside(const std::string &line);

// From any thread (the desktop host's leaderboards thread): ReportKeptAside on the main thread,
// at its next DeliverNoticesFromOtherThreads.
void ReportKeptAsideFromAnyThread(const std::string &line);
// Main thread: reports what other threads handed in. Cheap when there is nothing.
void DeliverNoticesFromOtherThreads();

// The screen in front (`owner`) shows the notice through `show`; it is called at once when a
// notice is pending and not yet shown, else on the first problem reported later. Called on the
// main thread only.
void SetRecordNoticeHandler(const void *owner, std::function<void()> show);
// Removes the handler when `owner` still holds it (a screen leaving).
void ClearRecordNoticeHandler(const void *owner);

// True from the first reported problem on.
bool RecordProblemReported();
// The lines reported so far, in order, each once.
std::vector<std::string> RecordProblems();

// The text of the notice being shown (or last shown), in language 0 (English), 1 (traditional
// Chinese) or 2 (simplified Chinese).
const char *RecordNoticeText(int language);
// The text of one kind of notice.
const char *RecordNoticeText(int language, RecordNoticeKind kind);

// Forgets every problem and the handler (tests).
void ResetRecordNotice();

} // namespace zarn

#endif
