// Opening a file for reading only when it is a regular file, without ever blocking on a named
// pipe or a device that stands in its place.
#ifndef ZARN_REGULAR_FILE_H
#define ZARN_REGULAR_FILE_H

#include <string>
#include <vector>

namespace zarn {

// A read-only descriptor of the regular file at `path` (blocking reads, close-on-exec), or -1
// with errno set: ENOENT when it is missing, EISDIR for a directory, EINVAL for anything else
// that is not a regular file (pipe, socket, device), or the error of open or fstat.
int OpenRegularFileForReading(const std::string &path);

// The whole regular file at `path`; false (errno set, `bytes` untouched) when it cannot be opened
// as above or a read fails.
bool ReadRegularFile(const std::string &path, std::vector<unsigned char> &bytes);

} // namespace zarn

#endif
