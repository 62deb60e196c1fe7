// The game's writable folder, where the record files live. This is the only place that
// chooses it; the engine and the hosts are handed the result.
#ifndef ZARN_DATA_DIR_H
#define ZARN_DATA_DIR_H

#include <string>

namespace zarn {

// $ZARN_DATA_DIR if set, else $XDG_DATA_HOME/zarn/ when that is an absolute path, else
// $HOME/.local/share/zarn/ (the account's home folder when HOME is unset or empty).
// Created with its parents when missing (not while the folder is held: then a missing folder is
// returned as it is); the result always ends with '/'.
// Returns an empty string when the folder cannot be found or created; *problem then says why.
std::string WritableDirectory(std::string *problem = nullptr);

// While the running game holds the data folder (DataFolderLock), the folder is never created
// again behind the lock's back: a folder removed meanwhile stays missing until the lock retakes it.
void SetDataFolderHeld(bool held);
bool DataFolderHeld();

// Path of a record file inside WritableDirectory(); empty when the folder is unusable (*problem
// says why) or the name is not a plain file name (empty, ".", ".." or containing '/').
std::string WritablePath(const std::string &fileName, std::string *problem = nullptr);

} // namespace zarn

#endif
