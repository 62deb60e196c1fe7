// Reads one record file from the writable directory.
#ifndef ZARN_READER_H
#define ZARN_READER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CReader
{
public:
    CReader();
    // Closes a stream still held.
    ~CReader();
    CReader(const CReader &) = delete;
    CReader &operator=(const CReader &) = delete;

    // Opens the record file `fileName`; false when it is missing or not a readable regular file
    // of at most kMaxFileBytes (a named pipe or a device in its place is never waited on).
    bool Open(const std::string &fileName);
    // After a failed Open: true when the file is simply not there (a first start), false when
    // something unreadable stands in its place or the folder is unusable (see Problem()).
    bool IsMissing() const { return m_bMissing; }
    // After a failed Open: the file's path (when known) and why it could not be read.
    const std::string &Problem() const { return m_sProblem; }
    // After a failed Open: only why ("Permission denied", "it is not a regular file", ...).
    const std::string &Reason() const { return m_sReason; }
    // The path of the file last opened or tried (empty when the folder is unusable).
    const std::string &Path() const { return m_sPath; }

    // A record file larger than this is not one of ours: it is treated as unreadable.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    // Reads 4 bytes into *value; 1 when all 4 were read, else 0. Bytes short of the end of
    // the file are stored, the rest of *value is left as it was.
    size_t ReadInt(int32_t *value);
    // Reads up to `length` bytes into `data`; 1 when all were read, else 0. As with ReadInt,
    // a short file fills the leading bytes only.
    size_t ReadData(void *data, size_t length);
    void Close();
    // True when a read failed with an error of the system (not a short file).
    bool ReadFailed() const;

private:
    FILE *m_pFile;
    bool m_bMissing;
    std::string m_sProblem;
    std::string m_sPath;
    std::string m_sReason;
};

#endif
