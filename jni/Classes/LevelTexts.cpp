/*
 * Looks captions up in fixed tables with one column per language; a language out of range reads as
 * English and a level out of range as Classic.
 */
#include "LevelTexts.h"

namespace {

int Language(int language)
{
    return language >= 0 && language <= 2 ? language : 0;
}

// Indexed by the level's number, so the rows must keep the order of ESeatLevel.
const char *const kCaptions[kSeatLevelCount][3] = {
    {"Easy", "簡單", "简单"},
    {"Classic", "經典", "经典"},
    {"Hard", "困難", "困难"},
    {"Expert", "專家", "专家"},
};
const char *const kRow[3] = {"Opponents", "對手", "对手"};
const char *const kColon[3] = {": ", "：", "："};

} // namespace

const char *SeatLevelCaption(ESeatLevel level, int language)
{
    const int l = static_cast<int>(level);
    return kCaptions[l >= 0 && l < kSeatLevelCount ? l : 1][Language(language)];
}

const char *OpponentsRowText(int language)
{
    return kRow[Language(language)];
}

std::string OpponentsCaption(ESeatLevel level, int language)
{
    const int lang = Language(language);
    return std::string(kRow[lang]) + kColon[lang] + SeatLevelCaption(level, lang);
}
