/*
 * Keeps a data folder to one running game by holding flock() on a file inside it. Acquire() gets
 * the folder from WritableDirectory(), lets Take() open and lock the file, then records the holder
 * in the statics so that the static functions can reach its descriptor. HoldsItsFolder() tells
 * whether that descriptor still matches the file on disk, and RetakeHeld() swaps in a new one
 * after the folder was removed. The statics change under s_holderMutex, and DataDir's held flag is
 * updated along with them.
 */
#include "DataFolderLock.h"

#include "DataDir.h"
#include "GameData.h"
#include "RecordSaves.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {
namespace {

// The lock this process holds (one at a time), under its mutex: saves may retake it.
std::mutex s_holderMutex;
DataFolderLock *s_holder = nullptr;
int *s_holderFd = nullptr;

const char *WhatStands(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

} // namespace

const char DataFolderLock::kLockFileName[] = "zarn.lock";

DataFolderLock::~DataFolderLock()
{
    Release();
}

int DataFolderLock::Take(const std::string &dir, Result *result, std::string *message)
{
    const std::string path = dir + kLockFileName;
    auto blocked = [&](const std::string &what) {
        *result = kBlocked;
        if (message)
            *message = "cannot hold the data folder \"" + dir + "\": \"" + path + "\" " + what +
                       " (move it away, then start the game again)";
        return -1;
    };
    // O_NOFOLLOW: the lock file is ours alone, never a link to somewhere else; O_NONBLOCK: a
    // pipe in its place is never waited on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Saved first, because lstat() may overwrite errno before the message is built.
        const int err = errno;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return blocked(std::string("is ") + WhatStands(st.st_mode));
        return blocked(std::string("cannot be opened: ") + std::strerror(err));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const mode_t mode = st.st_mode;
        ::close(fd);
        return blocked(std::string("is ") + WhatStands(mode));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; other errors count as
        // blocked.
        if (err == EWOULDBLOCK) {
            *result = kBusy;
            if (message)
                *message = "the game is already running on the data folder \"" + dir + "\"";
            return -1;
        }
        return blocked(std::string("cannot be locked: ") + std::strerror(err));
    }
    *result = kAcquired;
    return fd;
}

DataFolderLock::Result DataFolderLock::Acquire(std::string *message)
{
    // A lock this object already holds is given up first: flock() treats a second open of the same
    // file as a separate holder and would refuse it.
    Release();
    std::string problem;
    const std::string dir = WritableDirectory(&problem);
    if (dir.empty()) {
        if (message)
            *message = problem;
        return kUnavailable;
    }
    Result result = kUnavailable;
    const int fd = Take(dir, &result, message);
    if (fd < 0)
        return result;
    m_nFd = fd;
    {
        std::lock_guard<std::mutex> lock(s_holderMutex);
        s_holder = this;
        // A pointer to the member, so that RetakeHeld() can replace the descriptor in place and
        // Release() later closes the new one.
        s_holderFd = &m_nFd;
    }
    SetDataFolderHeld(true);
    // Done only with the lock held, since another game's save in progress could have temporaries
    // here too.
    CGameData::RemoveStaleTemporaries();
    return kAcquired;
}

void DataFolderLock::Release()
{
    if (m_nFd >= 0) {
        // Flushed before the mutex is taken: a save that retakes the lock needs the same
        // non-recursive mutex and would wait forever.
        FlushRecordSaves(); // held until the queued saves are on disk
        std::lock_guard<std::mutex> lock(s_holderMutex);
        ::close(m_nFd);
        m_nFd = -1;
        if (s_holder == this) {
            s_holder = nullptr;
            s_holderFd = nullptr;
            SetDataFolderHeld(false);
        }
    }
}

bool DataFolderLock::HoldsItsFolder()
{
    std::lock_guard<std::mutex> lock(s_holderMutex);
    if (!s_holder)
        return false;
    const std::string dir = WritableDirectory(); // held: never made again here
    struct stat held;
    struct stat there;
    // Device and inode together identify the file; the path alone would also match a new lock file
    // in a folder made again under the same name.
    return !dir.empty() && ::fstat(*s_holderFd, &held) == 0 && ::lstat((dir + kLockFileName).c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

// Call this only once the old lock file is gone from the folder: while it is there, this process's
// own lock makes Take() report kBusy.
bool DataFolderLock::RetakeHeld(std::string *message)
{
    std::lock_guard<std::mutex> lock(s_holderMutex);
    // With the flag cleared, WritableDirectory() may create the folder. The flag is set again
    // right after, ahead of the early returns.
    SetDataFolderHeld(false);
    std::string problem;
    const std::string dir = WritableDirectory(&problem); // made again
    SetDataFolderHeld(s_holder != nullptr);
    if (!s_holder) {
        if (message)
            *message = "the data folder is not held";
        return false;
    }
    if (dir.empty()) {
        if (message)
            *message = problem;
        return false;
    }
    Result result = kUnavailable;
    std::string why;
    const int fd = Take(dir, &result, &why);
    if (fd < 0) {
        if (message)
            *message = "the data folder \"" + dir + "\" was removed while the game ran, and " +
                       (result == kBusy ? std::string("another game now holds it") : why);
        return false;
    }
    ::close(*s_holderFd); // the lock of the removed folder
    *s_holderFd = fd;
    std::fprintf(stderr, "zarn: the data folder \"%s\" was removed while the game ran: it is made again and held\n",
                 dir.c_str());
    std::fflush(stderr);
    return true;
}

std::string DataFolderLock::BusyText(int language)
{
    switch (language) {
    case 1:
        return "遊戲已在執行中（同一個資料夾）";
    case 2:
        return "游戏已在运行中（同一个数据文件夹）";
    default:
        return "The game is already running (on the same data folder)";
    }
}

} // namespace zarn
