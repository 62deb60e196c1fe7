// Writes one record file. The data goes to a temporary file beside the target, which Close
// renames over the target only when every byte reached the disk, so an interrupted or failed
// save leaves the previous file as it was. A record file that is a symbolic link is saved
// through it: the link's final target is replaced (its temporary beside it) and the link kept.
#ifndef ZARN_WRITER_H
#define ZARN_WRITER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CWriter
{
public:
    CWriter();
    // A writer destroyed without Close discards what it wrote.
    ~CWriter();
    CWriter(const CWriter &) = delete;
    CWriter &operator=(const CWriter &) = delete;

    // Opens a temporary file for the record file `fileName` in the writable directory. False
    // when the file, or its link's final target, is there but not a regular file.
    bool Open(const std::string &fileName);
    // The same for a record file's full path (already placed in the writable directory).
    bool OpenPath(const std::string &path);
    // Writes the value's 4 bytes in machine byte order; 1 when written, else 0.
    size_t WriteInt(int32_t value);
    // Writes `length` bytes; 1 when written, else 0.
    size_t WriteData(const void *data, size_t length);
    // Flushes and renames the temporary file over the target, then syncs the target's folder;
    // on any failure the target is left untouched and the temporary file removed. True when
    // the file was replaced; Problem() is then empty, or says that the folder could not be
    // synced.
    bool Close();

    // Called after every record file replaced (the browser host then flushes its stored folder).
    // Set before the first save.
    static void SetSavedListener(void (*listener)());
    // Tells the saved listener that a file of the folder changed otherwise (one was removed).
    static void TellFolderChanged();

    // After a failed Open or Close: the file's path (when known) and the reason; after a Close
    // that replaced the file, empty or the folder sync's failure.
    const std::string &Problem() const { return m_sProblem; }

private:
    void Discard();
    void Fail(const std::string &what, int err);

    FILE *m_pFile;
    std::string m_sPath; // the file replaced: the record file, or its link's final target
    std::string m_sTempPath;
    std::string m_sProblem;
    int m_nWriteError; // errno of the first failed write, 0 when none
    bool m_bFailed;
};

#endif
