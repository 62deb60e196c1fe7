/*
 * Keeps two running copies off one data folder with a non-blocking flock() on a file inside it.
 * Acquire() opens and locks the file and stores the descriptor, which carries the lock: Release()
 * or the destructor gives it up by closing it. The file itself stays in the folder.
 */
#include "DataFolderLock.h"

#include "DataDir.h"
#include "GameData.h"
#include "RecordSaves.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zarn {

const char DataFolderLock::kLockFileName[] = "zarn.lock";

DataFolderLock::~DataFolderLock()
{
    Release();
}

DataFolderLock::Result DataFolderLock::Acquire(std::string *message)
{
    // A second open of the same file conflicts under flock() even within one process, so a lock
    // already held here would make this call report kBusy.
    Release();
    std::string problem;
    const std::string dir = WritableDirectory(&problem);
    if (dir.empty()) {
        if (message)
            *message = problem;
        return kUnavailable;
    }
    const std::string path = dir + kLockFileName;
    // O_NOFOLLOW: the lock file is ours alone, never a link to somewhere else.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (message)
            *message = "cannot open the lock file \"" + path + "\": " + std::strerror(errno);
        return kUnavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (message)
                *message = "the game is already running on the data folder \"" + dir + "\"";
            return kBusy;
        }
        if (message)
            *message = "cannot lock \"" + path + "\": " + std::strerror(err);
        return kUnavailable;
    }
    m_nFd = fd;
    // Needs the lock: without it these could be files another copy is still writing.
    CGameData::RemoveStaleTemporaries();
    return kAcquired;
}

void DataFolderLock::Release()
{
    if (m_nFd >= 0) {
        FlushRecordSaves(); // held until the queued saves are on disk
        ::close(m_nFd);
        m_nFd = -1;
    }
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
