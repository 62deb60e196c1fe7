// Opening the player's files only when they are regular files: reading never blocks on a named
// pipe or a device that stands in a file's place, never takes in more than a format can hold, and
// a save follows a link to the regular file it names.
#ifndef ZARN_REGULAR_FILE_H
#define ZARN_REGULAR_FILE_H

#include <cstddef>
#include <string>
#include <vector>

namespace zarn {

// No limit on the size read.
constexpr size_t kAnySize = static_cast<size_t>(-1);

// A read-only descriptor of the regular file at `path` (blocking reads, close-on-exec), or -1
// with errno set: ENOENT when it is missing, EISDIR for a directory, EINVAL for anything else
// that is not a regular file (pipe, socket, device), EFBIG when it holds more than `maxBytes`,
// or the error of open or fstat.
int OpenRegularFileForReading(const std::string &path, size_t maxBytes = kAnySize);

// The whole regular file at `path`, at most `maxBytes`; false (errno set, `bytes` untouched) when
// it cannot be opened as above, grows past the limit while read, or a read fails.
bool ReadRegularFile(const std::string &path, std::vector<unsigned char> &bytes, size_t maxBytes = kAnySize);

// Why a file could not be opened by the above, from its errno: "it is not a regular file",
// "it is larger than N bytes", or the system's text.
std::string OpenProblem(int err, size_t maxBytes = kAnySize);

// The file a save of `path` replaces: `path` itself, or the final target of the chain of
// symbolic links starting there (which may not exist yet). Empty with errno set on a loop or
// an unreadable link.
std::string FinalLinkTarget(const std::string &path);

// The folder part of `path` ("." when none, "/" for the root).
std::string FolderOf(const std::string &path);

// True when nothing is at `path` or it is a regular file (links followed); otherwise false, and
// *what says what stands there ("a folder", "a named pipe", ...).
bool AbsentOrRegular(const std::string &path, std::string *what);

} // namespace zarn

#endif
