// The player's files in the data folder, read tolerantly and never replaced unseen: a file read
// as a regular file of a size its format can hold, and a file that is there but cannot be read or
// parsed kept aside beside itself before the first save replaces it. The record files, the
// desktop host's preferences and every file of our own beside them go through here.
#ifndef ZARN_PLAYER_FILES_H
#define ZARN_PLAYER_FILES_H

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace zarn {

struct PlayerFileRead
{
    enum Status {
        kRead,       // `bytes` holds the whole file
        kMissing,    // no file (a first start)
        kUnreadable, // something is there that cannot be read: `problem` says what
    };
    Status status = kMissing;
    std::vector<unsigned char> bytes;
    std::string path;    // where it was looked for; empty when there is no data folder
    std::string problem; // "cannot read \"<path>\": <why>"
};

// Reads `fileName` of the data folder: a regular file of at most `maxBytes`, opened without
// blocking. An unreadable one is marked (MarkUnreadable) but not reported: the caller says what
// it does instead ("the defaults are used") through ReportRecordProblem.
PlayerFileRead ReadPlayerFile(const std::string &fileName, size_t maxBytes);

// The file at `path` is there but could not be read, or its contents not parsed (`why`): before
// the first save replaces it, KeepAsideBeforeSave moves it aside.
void MarkUnreadable(const std::string &path, const std::string &why);
bool IsMarkedUnreadable(const std::string &path);

// Called before a save replaces `path` (through a link: its final target). A marked file is
// renamed to KeptAsideName beside itself and the player told (one line on stderr, the game's
// notice). False when it could not be moved (the save must not go ahead; *problem says why);
// true when nothing was marked or the file was kept aside.
bool KeepAsideBeforeSave(const std::string &path, std::string *problem);

// "<path>.unreadable-YYYYMMDD-HHMMSS" in local time.
std::string KeptAsideName(const std::string &path, std::time_t when);

// The names of the files the game and its hosts keep in the data folder (the record files, the
// desktop host's preferences and leaderboards). A new file of ours joins this list, so that the
// start removes the temporaries its interrupted saves leave ("<name>.tmp.<letters>").
const std::vector<std::string> &OwnFileNames();

// Forgets every mark (tests).
void ForgetUnreadableFiles();

} // namespace zarn

#endif
