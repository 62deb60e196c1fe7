// The game's own small text files beside the record files (options, statistics, the chip match's
// history), through the player's files (PlayerFiles.h): read tolerantly as regular files of a
// bounded size, written whole and atomically by the record writer, and never replaced unseen: a
// file that is there but cannot be read or understood is moved aside
// ("<name>.unreadable-YYYYMMDD-HHMMSS") before the first save replaces it.
#ifndef ZARN_OWN_FILES_H
#define ZARN_OWN_FILES_H

#include <cstddef>
#include <functional>
#include <string>

namespace zarn {

struct SOwnFileRead
{
    enum EStatus {
        kRead,       // `text` holds the whole file
        kMissing,    // no file yet
        kUnreadable, // something is there that cannot be read: `problem` says what
    };
    EStatus status = kMissing;
    std::string text;
    std::string path;    // where it was looked for; empty without a data folder
    std::string problem; // "cannot read \"<path>\": <why>"
};

// Reads `fileName` of the data folder (after the saves queued so far): a regular file of at most
// `maxBytes`. An unreadable one is marked to be kept aside; the caller says what it does instead
// (ReportOwnFileProblem).
SOwnFileRead ReadOwnFile(const std::string &fileName, size_t maxBytes);

// Reads `fileName` and gives its text to `parse`, which returns false and says why when the text
// is not what the file should hold. A file that cannot be read or understood gives one line ending
// "(<instead>)", is kept aside before the next save, and false: the caller keeps its defaults. A
// missing file is not parsed and gives true.
bool LoadOwnFile(const std::string &fileName, size_t maxBytes, const std::string &instead,
                 const std::function<bool(const std::string &text, std::string *why)> &parse);

// The file was read but its contents are not ours (`why`): it is kept aside before the next save.
void MarkOwnFileUnreadable(const std::string &fileName, const std::string &why);

// Prints "zarn: <line>" on stderr, each distinct line once per run.
void ReportOwnFileProblem(const std::string &line);

// Queues the save of `text` as `fileName` (whole, atomically, as the record files are saved). A
// file marked unreadable is first renamed aside (the player is told); when that fails the save is
// skipped and reported, so nothing is lost.
void SaveOwnFile(const std::string &fileName, const std::string &text);

// Forgets the marks and the printed lines (tests).
void ForgetOwnFileMarks();

} // namespace zarn

#endif
