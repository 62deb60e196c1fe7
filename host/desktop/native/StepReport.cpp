/*
 * Sorts each frame step into one of three kinds, feeds its total time to that kind's statistics
 * and keeps a short list of the slowest. The counters for the current screen restart when the
 * scene pointer changes, and both the kind and the reported step number depend on them.
 */
#include "StepReport.h"

#include <algorithm>
#include <cstdio>

namespace zarn {
namespace desktop {
namespace {
const char *const kNames[] = {"building", "table", "screens"};
} // namespace

StepReport::StepReport(size_t worst) : _worst(worst) {}

void StepReport::add(const zge::FrameStep &step, const void *scene, bool onTable,
                     const std::function<std::string()> &describe)
{
    if (scene != _scene) {
        _scene = scene;
        _screenSteps = _screenDraws = 0;
    }
    ++_screenSteps;
    // The draw count is read before this step is added to it, so a screen's steps up to and
    // including its third drawn one are building, undrawn ones among them too.
    const Kind kind = !scene || _screenDraws < kBuildingDraws ? Building : onTable ? Table : Screens;
    if (step.drawn)
        ++_screenDraws;
    _stats[kind].add(step.totalMs);
    std::vector<Slow> &slow = _slow[kind];
    // A full list turns away a step no slower than its last entry, so ties keep the older step and
    // describe() is not run.
    if (_worst == 0 || (slow.size() == _worst && slow.back().step.totalMs >= step.totalMs))
        return;
    Slow s{step, _screenSteps, describe ? describe() : std::string()};
    auto at = std::upper_bound(slow.begin(), slow.end(), step.totalMs,
                               [](double ms, const Slow &x) { return ms > x.step.totalMs; });
    slow.insert(at, std::move(s));
    if (slow.size() > _worst)
        slow.pop_back();
}

std::vector<std::string> StepReport::lines() const
{
    std::vector<std::string> out;
    // Cuts the leading "frame-steps" by length to put the kind's name after it, so the statistics
    // line has to begin with that word.
    for (int k = 0; k < kKinds; ++k)
        out.push_back("frame-steps " + std::string(kNames[k]) +
                      _stats[k].line().substr(std::string("frame-steps").size()));
    for (int k = 0; k < kKinds; ++k) {
        for (const Slow &s : _slow[k]) {
            const zge::FrameStep &t = s.step;
            // Logic is the remainder of the total, held at 0 if the two measured parts exceed it.
            const double logic = std::max(0.0, t.totalMs - t.drawMs - t.presentMs);
            char buf[256];
            std::snprintf(buf, sizeof buf,
                          "slow step %s: %.3f ms = logic %.3f + draw %.3f + present %.3f; %u frame%s, %s, step %u of "
                          "the screen",
                          kNames[k], t.totalMs, logic, t.drawMs, t.presentMs, t.frames, t.frames == 1 ? "" : "s",
                          t.drawn ? "drawn" : "not drawn", s.ofScreen);
            out.push_back(buf + (s.what.empty() ? std::string() : " (" + s.what + ")"));
        }
    }
    return out;
}

} // namespace desktop
} // namespace zarn
