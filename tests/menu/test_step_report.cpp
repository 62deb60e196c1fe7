// The desktop loop's step report: which steps count as building a screen, the table's or the
// other screens', and the slowest kept and named.
#include "StepReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zarn::desktop::StepReport;

namespace {

zge::FrameStep Step(double total, bool drawn = true, double draw = 0, double present = 0)
{
    zge::FrameStep s;
    s.totalMs = total;
    s.drawMs = draw;
    s.presentMs = present;
    s.frames = 1;
    s.drawn = drawn;
    return s;
}

} // namespace

TEST(StepReport, StepsCountAsBuildingUntilTheNewScreenHasDrawnItsFirstFrames)
{
    const int menu = 0, table = 0;
    struct Case
    {
        const void *scene;
        bool onTable, drawn;
        StepReport::Kind kind;
    };
    const std::vector<Case> cases = {
        {nullptr, false, false, StepReport::Building}, // start-up, no screen yet
        {&menu, false, true, StepReport::Building},    // the menu's first three drawn frames
        {&menu, false, false, StepReport::Building},   // logic only: still two draws to go
        {&menu, false, true, StepReport::Building},    {&menu, false, true, StepReport::Building},
        {&menu, false, true, StepReport::Screens},  // the fourth drawn frame
        {&table, true, true, StepReport::Building}, // a new screen starts over
        {&table, true, true, StepReport::Building},    {&table, true, true, StepReport::Building},
        {&table, true, false, StepReport::Table},      {&table, true, true, StepReport::Table},
    };
    StepReport report;
    uint64_t counts[StepReport::kKinds] = {};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        report.add(Step(1.0 + double(i), c.drawn), c.scene, c.onTable, {});
        ++counts[c.kind];
        for (int k = 0; k < StepReport::kKinds; ++k)
            ASSERT_EQ(report.stats(StepReport::Kind(k)).count(), counts[k]) << "after step " << i << ", kind " << k;
    }
}

TEST(StepReport, NamesTheSlowestStepsOfEachKindSlowestFirst)
{
    const int table = 0;
    StepReport report(2);
    int described = 0;
    auto describe = [&described] {
        ++described;
        return std::string("table state 2");
    };
    for (int i = 0; i < 3; ++i)
        report.add(Step(0.5), &table, true, describe); // building
    const double totals[] = {3.0, 9.0, 1.0, 12.5, 2.0};
    for (double t : totals)
        report.add(Step(t, true, t - 1.5, 1.0), &table, true, describe);
    const std::vector<std::string> lines = report.lines();
    ASSERT_EQ(lines.size(), 3u + 2u + 2u) << "three kinds, two slowest of building and of the table";
    EXPECT_EQ(lines[0].rfind("frame-steps building: n 3 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("frame-steps table: n 5 ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("frame-steps screens: n 0 ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[5],
              "slow step table: 12.500 ms = logic 0.500 + draw 11.000 + present 1.000; 1 frame, drawn, step 7 "
              "of the screen (table state 2)");
    EXPECT_EQ(lines[6].rfind("slow step table: 9.000 ms", 0), 0u) << lines[6];
    // Described only when kept: two building steps (the third ties), then 3.0, 9.0 and 12.5.
    EXPECT_EQ(described, 5);
}
