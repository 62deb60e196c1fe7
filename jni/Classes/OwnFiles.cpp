/*
 * Runs the game's small text files through bounded reads, a caller-supplied parser and the shared
 * record writer. LoadOwnFile builds on ReadOwnFile: a read failure is reported at once, while text
 * the parser rejects is first marked and then reported. The mark matters later, when SaveOwnFile
 * queues its text through SaveRecordFile. The only state held here is the set of lines already
 * printed; the marks are kept behind MarkUnreadable.
 */
#include "OwnFiles.h"

#include "DataDir.h"
#include "PlayerFiles.h"
#include "RecordSaves.h"

#include <cstdio>
#include <set>
#include <vector>

namespace zarn {
namespace {

std::set<std::string> &Printed()
{
    static std::set<std::string> *printed = new std::set<std::string>(); // outlives static destructors
    return *printed;
}

} // namespace

SOwnFileRead ReadOwnFile(const std::string &fileName, size_t maxBytes)
{
    FlushRecordSaves(); // the file as last saved
    const PlayerFileRead read = ReadPlayerFile(fileName, maxBytes);
    SOwnFileRead out;
    out.path = read.path;
    out.problem = read.problem;
    // Any status other than kRead and kMissing counts as unreadable, so `text` stays empty for it.
    out.status = read.status == PlayerFileRead::kRead      ? SOwnFileRead::kRead
                 : read.status == PlayerFileRead::kMissing ? SOwnFileRead::kMissing
                                                           : SOwnFileRead::kUnreadable;
    if (out.status == SOwnFileRead::kRead)
        out.text.assign(read.bytes.begin(), read.bytes.end());
    return out;
}

bool LoadOwnFile(const std::string &fileName, size_t maxBytes, const std::string &instead,
                 const std::function<bool(const std::string &text, std::string *why)> &parse)
{
    const SOwnFileRead read = ReadOwnFile(fileName, maxBytes);
    if (read.status == SOwnFileRead::kUnreadable) {
        ReportOwnFileProblem(read.problem + " (" + instead + ")");
        return false;
    }
    if (read.status == SOwnFileRead::kMissing)
        return true;
    std::string why;
    if (parse(read.text, &why))
        return true;
    // ReadOwnFile saw nothing wrong with this file, so the mark has to be set here.
    MarkOwnFileUnreadable(fileName, why);
    ReportOwnFileProblem("\"" + read.path + "\" is damaged: " + why + " (" + instead + ")");
    return false;
}

void MarkOwnFileUnreadable(const std::string &fileName, const std::string &why)
{
    const std::string path = WritablePath(fileName);
    // Without a data folder the path is empty and there is nothing to mark.
    if (!path.empty())
        MarkUnreadable(path, why);
}

void ReportOwnFileProblem(const std::string &line)
{
    // insert().second is true only for a new line. The same damage met twice prints once, but a
    // different `instead` text makes another line.
    if (Printed().insert(line).second) {
        std::fprintf(stderr, "zarn: %s\n", line.c_str());
        std::fflush(stderr);
    }
}

void SaveOwnFile(const std::string &fileName, const std::string &text)
{
    // A file marked unreadable is kept aside first (or, when it cannot be, left alone and the
    // save reported as failed).
    SaveRecordFile(fileName, std::vector<unsigned char>(text.begin(), text.end()));
}

void ForgetOwnFileMarks()
{
    ForgetUnreadableFiles();
    Printed().clear();
}

} // namespace zarn
