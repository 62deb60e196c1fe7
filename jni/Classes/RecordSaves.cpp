#include "RecordSaves.h"

#include "DataDir.h"
#include "DataFolderLock.h"
#include "PlayerFiles.h"
#include "RecordNotice.h"
#include "Writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#endif

namespace zarn {
namespace {

const char kKept[] = " (the previous file is kept)";

// The newest bytes asked for per file path; main thread only.
std::map<std::string, std::vector<unsigned char>> &Newest()
{
    static auto *newest = new std::map<std::string, std::vector<unsigned char>>(); // outlives static destructors
    return *newest;
}

// A held data folder that is gone (or replaced) is made again with its lock before anything is
// saved in it.
bool FolderReady(std::string *problem)
{
    if (!DataFolderHeld() || DataFolderLock::HoldsItsFolder())
        return true;
    return DataFolderLock::RetakeHeld(problem);
}

std::function<void()> &QueuedListener()
{
    static std::function<void()> *listener = new std::function<void()>(); // outlives static destructors
    return *listener;
}

// The problem line of a failed save, empty when the file was replaced.
std::string WriteOnce(const std::string &path, const std::vector<unsigned char> &bytes)
{
    CWriter writer;
    if (!writer.OpenPath(path))
        return writer.Problem() + kKept;
    writer.WriteData(bytes.data(), bytes.size());
    if (!writer.Close())
        return writer.Problem() + kKept;
    return writer.Problem(); // replaced; a folder that could not be synced is said as it is
}

std::string Write(const std::string &path, const std::vector<unsigned char> &bytes)
{
    const std::string problem = WriteOnce(path, bytes);
    if (problem.empty() || !DataFolderHeld() || DataFolderLock::HoldsItsFolder())
        return problem;
    // The held folder went while the file was written: made again with its lock, then saved.
    std::string why;
    if (!DataFolderLock::RetakeHeld(&why))
        return "cannot save \"" + path + "\": " + why + kKept;
    return WriteOnce(path, bytes);
}

// The problem line of a failed removal, empty when the file is gone.
std::string Remove(const std::string &path)
{
    if (std::remove(path.c_str()) != 0 && errno != ENOENT)
        return "cannot remove \"" + path + "\": " + std::strerror(errno);
    CWriter::TellFolderChanged();
    return std::string();
}

void WriteNow(const std::string &path, const std::vector<unsigned char> &bytes, bool remove)
{
    const std::string problem = remove ? Remove(path) : Write(path, bytes);
    if (!problem.empty())
        ReportRecordProblem(problem);
}

#ifndef __EMSCRIPTEN__

struct Job
{
    std::string path;
    std::vector<unsigned char> bytes;
    bool remove = false; // the file goes instead
};

// Shared by the main thread and the writer thread; every field under `mutex`.
struct Queue
{
    std::mutex mutex;
    std::condition_variable wake; // a job was queued
    std::condition_variable idle; // a job was finished
    std::deque<Job> jobs;
    size_t pending = 0; // queued or being written
    std::vector<std::string> problems;
    bool started = false; // the writer thread runs
    bool hooked = false;  // the exit and fork handlers are installed
};

Queue &TheQueue()
{
    static Queue *queue = new Queue(); // outlives static destructors: the exit flush needs it
    return *queue;
}

void WriterLoop()
{
    Queue &q = TheQueue();
    std::unique_lock<std::mutex> lock(q.mutex);
    for (;;) {
        q.wake.wait(lock, [&q] { return !q.jobs.empty(); });
        Job job = std::move(q.jobs.front());
        q.jobs.pop_front();
        lock.unlock();
        std::string problem = job.remove ? Remove(job.path) : Write(job.path, job.bytes);
        lock.lock();
        if (!problem.empty())
            q.problems.push_back(std::move(problem));
        --q.pending;
        q.idle.notify_all();
    }
}

void FlushAtExit()
{
    FlushRecordSaves();
}

// A forked child has no writer thread: the queued saves stay the parent's, the child starts
// with an empty queue.
void BeforeFork()
{
    TheQueue().mutex.lock();
}

void AfterForkInParent()
{
    TheQueue().mutex.unlock();
}

void AfterForkInChild()
{
    Queue &q = TheQueue();
    q.jobs.clear();
    q.pending = 0;
    q.problems.clear();
    q.started = false;
    q.mutex.unlock();
}

#endif

// Queues a save (or the removal) of the file at `path`: written now when there is no writer thread.
void QueueJob(const std::string &path, std::vector<unsigned char> bytes, bool remove)
{
#ifdef __EMSCRIPTEN__
    WriteNow(path, bytes, remove);
#else
    DeliverRecordSaveReports();
    Queue &q = TheQueue();
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (!q.started) {
            try {
                std::thread(WriterLoop).detach();
                q.started = true;
            } catch (const std::system_error &) {
                // No thread to be had (little memory): this save is written now, as the first.
            }
            if (q.started && !q.hooked) {
                q.hooked = true;
                std::atexit(FlushAtExit);
                pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
            }
        }
        if (q.started) {
            // A save of the same file waiting as the last job (a dragged slider) gives way to the
            // newest in its place. Any other waits its turn: the files change in the order they
            // were asked for, every state between included (a deal in progress marked settled is
            // on disk before the record it was settled into, and removed after it).
            if (!q.jobs.empty() && q.jobs.back().path == path) {
                q.jobs.back().bytes = std::move(bytes);
                q.jobs.back().remove = remove;
            } else {
                ++q.pending;
                q.jobs.push_back(Job{path, std::move(bytes), remove});
            }
            queued = true;
        }
    }
    if (!queued) {
        WriteNow(path, bytes, remove);
        return;
    }
    q.wake.notify_one();
    if (QueuedListener())
        QueuedListener()();
#endif
}

} // namespace

void SaveRecordFile(const std::string &fileName, std::vector<unsigned char> bytes)
{
    std::string problem;
    const std::string path = WritablePath(fileName, &problem);
    if (path.empty()) {
        ReportRecordProblem("cannot save \"" + fileName +
                            "\": " + (problem.empty() ? "not a record file name" : problem) + kKept);
        return;
    }
    Newest()[path] = bytes;
    if (!FolderReady(&problem) || !KeepAsideBeforeSave(path, &problem)) {
        ReportRecordProblem("cannot save \"" + path + "\": " + problem + kKept);
        return;
    }
    QueueJob(path, std::move(bytes), false);
}

void RemoveRecordFile(const std::string &fileName)
{
    std::string problem;
    const std::string path = WritablePath(fileName, &problem);
    if (path.empty())
        return; // no folder: nothing there to remove
    Newest().erase(path);
    if (!FolderReady(&problem) || !KeepAsideBeforeSave(path, &problem)) {
        ReportRecordProblem("cannot remove \"" + path + "\": " + problem);
        return;
    }
    QueueJob(path, std::vector<unsigned char>(), true);
}

bool DeliverRecordSaveReports()
{
#ifdef __EMSCRIPTEN__
    return false;
#else
    Queue &q = TheQueue();
    std::vector<std::string> problems;
    bool pending;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        problems.swap(q.problems);
        pending = q.pending > 0;
    }
    for (const std::string &line : problems)
        ReportRecordProblem(line);
    return pending;
#endif
}

bool FlushRecordSaves(double timeoutSeconds)
{
#ifdef __EMSCRIPTEN__
    (void)timeoutSeconds;
    return true;
#else
    Queue &q = TheQueue();
    size_t left;
    {
        std::unique_lock<std::mutex> lock(q.mutex);
        q.idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&q] { return q.pending == 0; });
        left = q.pending;
    }
    DeliverRecordSaveReports();
    if (left > 0) {
        std::fprintf(stderr, "zarn: %zu record file save(s) still not done after %.0f s; not waiting longer\n", left,
                     timeoutSeconds);
        std::fflush(stderr);
    }
    return left == 0;
#endif
}

bool NewestRecordBytes(const std::string &fileName, std::vector<unsigned char> *bytes)
{
    const auto it = Newest().find(WritablePath(fileName));
    if (it == Newest().end())
        return false;
    if (bytes)
        *bytes = it->second;
    return true;
}

void ForgetNewestRecordBytes(const std::string &fileName)
{
    Newest().erase(WritablePath(fileName));
}

void SetRecordSaveQueuedListener(std::function<void()> listener)
{
    QueuedListener() = std::move(listener);
}

} // namespace zarn
