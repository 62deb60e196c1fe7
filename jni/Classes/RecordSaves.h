// Saves of the record files, written off the main thread: the caller makes the bytes, one
// writer thread replaces the files in the order the saves were queued (each one atomically, as
// CWriter does). Every read of a record file and every exit first waits for the queue
// (FlushRecordSaves). Failures are reported on the main thread, never by the writer thread.
// The browser build has no threads: there a save is written at once.
#ifndef ZARN_RECORD_SAVES_H
#define ZARN_RECORD_SAVES_H

#include <functional>
#include <string>
#include <vector>

namespace zarn {

// Queues a save of `bytes` as the record file `fileName`, placed in the writable directory as
// it is now. A problem found at once (no usable directory) is reported at once. Main thread.
// Before it: a file there that could not be read is kept aside (PlayerFiles), and a held data
// folder that was removed is made again with its lock (else the save fails visibly). A save of
// a file whose previous save is still queued replaces that one's bytes: only the newest block
// of a file is written.
void SaveRecordFile(const std::string &fileName, std::vector<unsigned char> bytes);

// Queues the removal of the record file `fileName`, in order with the saves (a save of it still
// waiting is dropped); a file that is already missing counts as removed. A file there that could
// not be read is kept aside instead (PlayerFiles). Main thread.
void RemoveRecordFile(const std::string &fileName);

// The bytes of the newest save of `fileName` this process asked for; false when none.
bool NewestRecordBytes(const std::string &fileName, std::vector<unsigned char> *bytes);
// Forgets them (the file was removed).
void ForgetNewestRecordBytes(const std::string &fileName);

// Waits until every queued save is done (at most `timeoutSeconds`; a message says so when
// saves are still pending then), and reports their failures. True when none is pending.
bool FlushRecordSaves(double timeoutSeconds = 10.0);

// Reports the failures of the saves done so far. True while saves are still pending.
bool DeliverRecordSaveReports();

// Called on the main thread after each save is queued (the game then polls
// DeliverRecordSaveReports from its scheduler). Set before the first save.
void SetRecordSaveQueuedListener(std::function<void()> listener);

} // namespace zarn

#endif
