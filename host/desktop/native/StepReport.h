// The desktop loop's frame steps by kind, for --timing: start-up and the first frames of each
// new screen (building), a table's steps after that (table) and the other screens' (screens),
// each with its own percentiles and, when asked for, its slowest steps named with the screen's
// state and the split of their time.
#ifndef ZARN_DESKTOP_STEP_REPORT_H
#define ZARN_DESKTOP_STEP_REPORT_H

#include "zge/FrameLoop.h"
#include "zge/FrameStats.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zarn {
namespace desktop {

class StepReport
{
public:
    enum Kind { Building, Table, Screens, kKinds };
    // Drawn frames of a new screen that still count as building it (uploads, first copies).
    static constexpr unsigned kBuildingDraws = 3;

    // worst: slowest steps kept for each kind (0: none).
    explicit StepReport(size_t worst = 0);

    // One step; scene: the running scene after it (null before the first); onTable: a match's
    // table is on it. describe() names the screen's state, called only for a step kept as one
    // of the slowest.
    void add(const zge::FrameStep &step, const void *scene, bool onTable, const std::function<std::string()> &describe);

    const zge::FrameStats &stats(Kind kind) const { return _stats[kind]; }
    // "frame-steps building: n ..." for each kind, then the slowest steps of each, slowest first:
    // "slow step table: 12.345 ms = logic 0.100 + draw 9.000 + present 3.245; 1 frame, drawn,
    // step 85 of the screen (table state 2)".
    std::vector<std::string> lines() const;

private:
    struct Slow
    {
        zge::FrameStep step;
        unsigned ofScreen;
        std::string what;
    };
    size_t _worst;
    zge::FrameStats _stats[kKinds];
    std::vector<Slow> _slow[kKinds]; // slowest first
    const void *_scene = nullptr;
    unsigned _screenSteps = 0, _screenDraws = 0;
};

} // namespace desktop
} // namespace zarn

#endif
