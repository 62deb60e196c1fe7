// The chips of every seat after each deal of the chip match in progress, for the summary shown
// when the chip match ends. Kept in "zarn_chip_match.txt" beside the record files (the chip-mode
// record file keeps only the chips as they are now). The log belongs to the chips it ends with: a
// log whose last chips are not the record file's is from another chip match and starts again.
#ifndef ZARN_CHIP_MATCH_LOG_H
#define ZARN_CHIP_MATCH_LOG_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CChipMatchLog
{
public:
    using Chips = std::array<std::int32_t, 4>;
    static const char kFile[];
    // Deals whose chips are kept (the count of deals goes on beyond it).
    static constexpr size_t kMaxKept = 240;

    // Reads the file (an empty log when it is missing or bad: one line on stderr).
    static CChipMatchLog Load();
    void Save() const;

    bool Parse(const std::string &text, std::string *why);
    std::string Format() const;

    // A chip match starts with every seat holding `chips`.
    void Begin(const Chips &chips);
    // A deal ended with these chips.
    void AddDeal(const Chips &chips);
    // Begins again from `chips` unless the log ends with them; a log begun so starts in the middle
    // of a chip match (its earlier deals unknown).
    void Follow(const Chips &chips);
    bool StartedMidway() const { return m_bMidway; }

    // Deals played in this chip match.
    std::int64_t Deals() const { return m_nDeals; }
    // The chips at the start and after each kept deal (the oldest deals dropped beyond kMaxKept);
    // the first entry is after deal Deals() - (size - 1).
    const std::vector<Chips> &History() const { return m_vChips; }

private:
    std::int64_t m_nDeals = 0;
    std::vector<Chips> m_vChips;
    bool m_bMidway = false;
};

#endif
