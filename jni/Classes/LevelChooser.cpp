// The table's computer seat at a level: asked, it answers at once (Easy) or when its search is
// done, on its own thread or in slices.
#include "LevelChooser.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace {

// Work done between two looks at a cancel (a few milliseconds at most) and, in slices, between
// two looks at the clock (a belief step can cost tens of microseconds, a rollout about as much).
constexpr long kChunk = 2000;
constexpr long kSliceChunk = 64;
// A slice while the table waits for the choice, against one while the seat thinks ahead.
constexpr double kAskedSlice = 1.2;

#ifdef __EMSCRIPTEN__
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

double ThreadMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

} // namespace

CLevelChooser::CLevelChooser(int seat, ESeatLevel level, EMode mode, double sliceMs)
    : m_nSeat(seat & 3), m_eMode(kHasThreads || mode != EMode::Thread ? mode : EMode::Slices), m_dSliceMs(sliceMs),
      m_seat(level)
{
    if (m_eMode == EMode::Thread && m_seat.Search())
        m_thread = std::thread([this] { ThreadMain(); });
}

CLevelChooser::~CLevelChooser()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bQuit = true;
            m_bCancel = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
}

void CLevelChooser::NewMatch(std::uint64_t seed)
{
    Stop();
    m_seat.NewMatch(seed);
    m_bAsked = false;
}

void CLevelChooser::Stop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_thread.joinable() && (m_bBusy || m_bStart)) {
        m_bStart = false;
        m_bCancel = true;
        m_idle.wait(lock, [this] { return !m_bBusy; });
        m_bCancel = false;
    }
    m_eJob = EJob::None;
    m_bBegin = false;
    m_vChoice.clear();
}

void CLevelChooser::Start(const SSeatView &view)
{
    Stop();
    CSearchSeat *search = m_seat.Search();
    if (!search)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_view = view;
    m_eJob = EJob::Thinking;
    if (m_thread.joinable()) {
        m_bStart = true;
        m_wake.notify_all();
        return;
    }
    m_dSpentMs = 0.0;
    if (m_eMode == EMode::Slices) {
        // Begun in the first slice, so that the frame that starts it spends no more than a slice.
        m_bBegin = true;
        return;
    }
    search->Begin(m_view);
    if (m_eMode == EMode::AtOnce) {
        const double t0 = ThreadMs();
        search->Work(std::numeric_limits<long>::max());
        m_vChoice = search->Choice();
        m_eJob = EJob::Done;
        m_dLastMs = ThreadMs() - t0;
    }
}

void CLevelChooser::ThreadMain()
{
    CSearchSeat *search = m_seat.Search();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bQuit || m_bStart; });
        if (m_bQuit)
            return;
        m_bStart = false;
        m_bBusy = true;
        const SSeatView view = m_view;
        lock.unlock();
        const double t0 = ThreadMs();
        search->Begin(view);
        bool done = search->Done();
        while (!done && !m_bCancel)
            done = search->Work(kChunk);
        const double spent = ThreadMs() - t0;
        lock.lock();
        m_bBusy = false;
        if (done && !m_bCancel) {
            m_vChoice = search->Choice();
            m_eJob = EJob::Done;
            m_dLastMs = spent;
        }
        m_idle.notify_all();
    }
}

void CLevelChooser::Slice()
{
    CSearchSeat *search = m_seat.Search();
    if (m_eJob != EJob::Thinking || !search)
        return;
    const auto t0 = std::chrono::steady_clock::now();
    // While the table waits for the choice its frames have nothing else to do: a longer slice.
    const auto budget = std::chrono::duration<double, std::milli>(m_bAsked ? m_dSliceMs * kAskedSlice : m_dSliceMs);
    if (m_bBegin) {
        m_bBegin = false;
        search->Begin(m_view);
    }
    bool done = search->Done();
    while (!done && std::chrono::steady_clock::now() - t0 < budget)
        done = search->Work(kSliceChunk);
    m_dSpentMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (done) {
        m_vChoice = search->Choice();
        m_eJob = EJob::Done;
        m_dLastMs = m_dSpentMs;
    }
}

void CLevelChooser::Ask(const CMatch &match)
{
    m_bAsked = true;
    if (!match.OnTurn() || match.Active()->m_nPos != m_nSeat)
        return;
    if (!m_seat.Search()) {
        // Easy (or Classic) answers at once, from a copy of the match.
        Stop();
        CMatch copy(match);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vChoice = m_seat.Level() == ESeatLevel::Easy ? m_seat.EasyChoice(copy) : copy.ComputerChoice();
        m_eJob = EJob::Done;
        return;
    }
    const SSeatView view = SeatViewOf(match, m_nSeat);
    {
        // The search started when the seat before played is for this very turn.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_eJob != EJob::None && SameSeatView(m_view, view))
            return;
    }
    Start(view);
}

bool CLevelChooser::Ready()
{
    if (!m_thread.joinable())
        Slice();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_eJob == EJob::Done;
}

VecCard CLevelChooser::Take()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    VecCard choice = m_vChoice;
    m_vChoice.clear();
    m_eJob = EJob::None;
    m_bAsked = false;
    return choice;
}

void CLevelChooser::Cancel()
{
    Stop();
    m_bAsked = false;
}

void CLevelChooser::Idle()
{
    // Once asked, Ready takes the frame's slice.
    if (!m_thread.joinable() && !m_bAsked)
        Slice();
}

void CLevelChooser::OnTurn(const SPlayRecord &record, const CMatch &match)
{
    if (!m_seat.Search() || m_eMode == EMode::AtOnce || record.nSeat == m_nSeat ||
        match.Phase() != EMatchPhase::Decided)
        return;
    // Where the turn goes once the match advances.
    CMatch next(match);
    next.Advance();
    if (next.OnTurn() && next.Active()->m_nPos == m_nSeat)
        Start(SeatViewOf(next, m_nSeat));
}

void CLevelChooser::OnReset(const CMatch &)
{
    Stop();
}
