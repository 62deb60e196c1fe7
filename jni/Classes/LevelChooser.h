// A computer seat at the table playing at a level other than Classic: the table asks it when the
// seat's turn comes and plays its choice on the frame it arrives (CSeatChooser). Easy answers at
// once. Hard and Expert search from the seat's view alone, starting as soon as the seat before
// has played (the table's wait after a play is thinking time): on the desktop on a thread of
// their own, in the browser in slices of a few milliseconds per frame. Nothing of the search runs
// on the game's thread outside those slices, so no frame waits for it.
#ifndef ZARN_LEVEL_CHOOSER_H
#define ZARN_LEVEL_CHOOSER_H

#include "SeatChooser.h"
#include "SeatLevel.h"
#include "SeatView.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class CLevelChooser : public CSeatChooser, public CMatchObserver
{
public:
    enum class EMode {
        Thread, // the search runs on a thread of the chooser's own
        Slices, // the search runs in Ready and Idle, at most a slice's time per call
        AtOnce, // the search runs in Ask: the choice is there on the frame it was asked
    };
    // The browser has no threads: there Thread falls back to Slices.
    // sliceMs: a slice while the seat thinks ahead; once asked, while the table waits, 1.2 times it.
    CLevelChooser(int seat, ESeatLevel level, EMode mode, double sliceMs = 5.0);
    ~CLevelChooser() override;
    CLevelChooser(const CLevelChooser &) = delete;
    CLevelChooser &operator=(const CLevelChooser &) = delete;

    int Seat() const { return m_nSeat; }
    ESeatLevel Level() const { return m_seat.Level(); }
    EMode Mode() const { return m_eMode; }

    // A new deal: whatever is under way is dropped and the seat's random numbers start from the seed.
    void NewMatch(std::uint64_t seed);

    // CSeatChooser
    void Ask(const CMatch &match) override;
    bool Ready() override;
    VecCard Take() override;
    void Cancel() override;
    void Idle() override;

    // CMatchObserver: when the seat before this one has played, this seat's view is known.
    void OnTurn(const SPlayRecord &record, const CMatch &match) override;
    void OnReset(const CMatch &match) override;

    // Processor time of the last choice's search on its own thread or in its slices (ms).
    double LastSearchMs() const { return m_dLastMs; }

private:
    enum class EJob { None, Thinking, Done };

    // Starts the search from the view (dropping one under way).
    void Start(const SSeatView &view);
    void Stop();
    // A slice of the search on the caller's thread.
    void Slice();
    void ThreadMain();

    const int m_nSeat;
    const EMode m_eMode;
    const double m_dSliceMs;
    CLevelSeat m_seat;

    // Shared with the thread (under m_mutex): the job, its view and its choice.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::thread m_thread;
    bool m_bQuit = false;
    bool m_bBusy = false; // the thread is inside the search
    bool m_bStart = false;
    EJob m_eJob = EJob::None;
    SSeatView m_view;
    VecCard m_vChoice;
    std::atomic<bool> m_bCancel{false};
    double m_dLastMs = 0.0;
    double m_dSpentMs = 0.0; // in slices so far

    bool m_bAsked = false;
    bool m_bBegin = false; // slices: the search is to begin in the next slice
};

#endif
