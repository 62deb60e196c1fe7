// One running game per data folder: an advisory lock on "zarn.lock" in the folder, held on an
// open file for the life of the process. The system drops it when the process ends, however
// it ends, so a lock file left by a killed game never blocks a new start.
#ifndef ZARN_DATA_FOLDER_LOCK_H
#define ZARN_DATA_FOLDER_LOCK_H

#include <string>

namespace zarn {

class DataFolderLock
{
public:
    enum Result {
        kAcquired,    // this process now holds the folder
        kBusy,        // another running game holds it
        kBlocked,     // something that is not a usable lock file stands at "zarn.lock": no start
        kUnavailable, // no data folder at all: the game runs, but nothing can be saved
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    // Takes the lock of WritableDirectory() without waiting; on kAcquired also removes the
    // temporaries left by interrupted saves. *message says what went wrong otherwise.
    Result Acquire(std::string *message);
    // Waits for the queued record saves first.
    void Release();
    bool Held() const { return m_nFd >= 0; }

    // True when this process holds a lock and its lock file is still the one in the data folder
    // (false when the folder was removed, or replaced with another).
    static bool HoldsItsFolder();
    // The data folder of the lock this process holds was removed: makes it again and takes its
    // lock anew. False (with *message) when no lock is held or another game holds the new one.
    static bool RetakeHeld(std::string *message);

    // The one line the second copy prints, in language 0, 1 or 2.
    static std::string BusyText(int language);

    static const char kLockFileName[];

private:
    // Opens and locks the lock file of `dir`; the descriptor, or -1 with the result and message.
    static int Take(const std::string &dir, Result *result, std::string *message);

    int m_nFd = -1;
};

} // namespace zarn

#endif
