// Problems with the record files: each one is printed as one line on stderr, and the player is
// told once per run, in the window, by the screen in front.
#ifndef ZARN_RECORD_NOTICE_H
#define ZARN_RECORD_NOTICE_H

#include <functional>
#include <string>

namespace zarn {

// Prints "zarn: <line>" on stderr (each distinct line once per run) and raises the player's
// notice (once per run).
void ReportRecordProblem(const std::string &line);

// The screen in front (`owner`) shows the notice through `show`; it is called at once when a
// problem is pending and not yet shown, else on the first problem reported later. Called on the
// main thread only.
void SetRecordNoticeHandler(const void *owner, std::function<void()> show);
// Removes the handler when `owner` still holds it (a screen leaving).
void ClearRecordNoticeHandler(const void *owner);

// True from the first reported problem on.
bool RecordProblemReported();

// The notice in language 0 (English), 1 (traditional Chinese) or 2 (simplified Chinese).
const char *RecordNoticeText(int language);

// Forgets every problem and the handler (tests).
void ResetRecordNotice();

} // namespace zarn

#endif
