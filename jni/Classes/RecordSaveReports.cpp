/*
 * Runs a repeating timer only while record saves are pending: queuing a save starts the poll, each
 * tick delivers the failures so far, and the tick that finds nothing pending stops it; shutdown
 * flushes the queue.
 */
#include "RecordSaveReports.h"

#include "RecordSaves.h"

#include "zge/Director.h"
#include "zge/Scheduler.h"

namespace zarn {
namespace {

const char kPollKey[] = "zarn.record-saves";
constexpr float kPollSeconds = 0.05f;

void Poll(float)
{
    if (!DeliverRecordSaveReports())
        zge::Director::getInstance()->getScheduler()->unschedule(kPollKey, nullptr);
}

} // namespace

void ConnectRecordSavesToDirector()
{
    SetRecordSaveQueuedListener([] {
        zge::Scheduler *scheduler = zge::Director::getInstance()->getScheduler();
        if (!scheduler->isScheduled(kPollKey, nullptr)) // a running poll keeps its time
            scheduler->schedule(Poll, nullptr, kPollSeconds, kPollKey);
    });
    zge::Director::getInstance()->addShutdownHook([] { FlushRecordSaves(); });
}

} // namespace zarn
