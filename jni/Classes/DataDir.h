// The application's writable directory, where the record files live.
#ifndef ZARN_DATA_DIR_H
#define ZARN_DATA_DIR_H

#include <string>

namespace zarn {

// $ZARN_DATA_DIR if set, else $XDG_DATA_HOME/zarn/, else ~/.local/share/zarn/.
// Created with its parents when missing; the result always ends with '/'.
// Returns an empty string when the directory cannot be found or created.
std::string WritableDirectory();

// Path of a record file inside WritableDirectory(); empty when the directory is unusable
// or the name is not a plain file name (empty, ".", ".." or containing '/').
std::string WritablePath(const std::string &fileName);

} // namespace zarn

#endif
