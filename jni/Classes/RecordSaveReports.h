// Connects the record saves to the director: while saves are pending, a timer delivers their
// failures from the frame loop (to the screen's notice), and the director's end waits for them.
#ifndef ZARN_RECORD_SAVE_REPORTS_H
#define ZARN_RECORD_SAVE_REPORTS_H

namespace zarn {

// Called when the game starts, and again after each purge() of the director.
void ConnectRecordSavesToDirector();

} // namespace zarn

#endif
