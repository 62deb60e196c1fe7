// A match observer that calls a function at every turn, watching the match for its own lifetime.
#ifndef ZARN_TEST_TURN_HOOK_H
#define ZARN_TEST_TURN_HOOK_H

#include "Match.h"

#include <functional>
#include <utility>

namespace zarntest {

class TurnHook : public CMatchObserver
{
public:
    typedef std::function<void(const SPlayRecord &, const CMatch &)> Function;

    TurnHook(CMatch &match, Function function) : m_match(match), m_function(std::move(function))
    {
        m_match.AddObserver(this);
    }
    ~TurnHook() override { m_match.RemoveObserver(this); }
    TurnHook(const TurnHook &) = delete;
    TurnHook &operator=(const TurnHook &) = delete;

    void OnTurn(const SPlayRecord &record, const CMatch &match) override { m_function(record, match); }

private:
    CMatch &m_match;
    Function m_function;
};

} // namespace zarntest

#endif
