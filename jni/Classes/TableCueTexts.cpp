/*
 * Turns a refusal reason or a finished deal into a ready-to-show string. The texts sit in constant
 * tables indexed by language, and both public functions pass the language through Lang first, so
 * the index stays within 0 to 2. RefusalText picks a fixed sentence, classifying the desk cards
 * when the play fails to beat them; SettlementText fills a number pattern through Format. No state
 * is kept between calls.
 */
#include "TableCueTexts.h"

#include <cstdio>
#include <cstdlib>

namespace {

int Lang(int language)
{
    return language == 1 || language == 2 ? language : 0;
}

const char *const kNothingChosen[3] = {
    "Raise the cards you want to play first",
    "請先選出要出的牌",
    "请先选出要出的牌",
};
const char *const kNoDiamond3[3] = {
    "Your first play must include the 3 of diamonds",
    "第一手牌必須包含方塊3",
    "第一手牌必须包含方块3",
};
const char *const kNotAHand[3] = {
    "These cards are not a valid hand",
    "這些牌不是有效的牌型",
    "这些牌不是有效的牌型",
};

// The play to beat by its type (CARDS_SINGLE .. CARDS_STRAIGHT_FLUSH).
const char *const kBeat[8][3] = {
    {"Beat the single on the table with a higher single", "請出比桌上單張更大的單張", "请出比桌上单张更大的单张"},
    {"Beat the pair on the table with a higher pair", "請出比桌上對子更大的對子", "请出比桌上对子更大的对子"},
    {"Beat the three on the table with a higher three", "請出比桌上三條更大的三條", "请出比桌上三条更大的三条"},
    {"Beat the straight on the table with a higher five-card hand", "請出比桌上順子更大的五張牌型",
     "请出比桌上顺子更大的五张牌型"},
    {"Beat the flush on the table with a higher five-card hand", "請出比桌上同花更大的五張牌型",
     "请出比桌上同花更大的五张牌型"},
    {"Beat the full house on the table with a higher five-card hand", "請出比桌上葫蘆更大的五張牌型",
     "请出比桌上葫芦更大的五张牌型"},
    {"Beat the four of a kind on the table with a higher five-card hand", "請出比桌上鐵支更大的五張牌型",
     "请出比桌上铁支更大的五张牌型"},
    {"Beat the straight flush on the table with a higher straight flush", "請出比桌上同花順更大的同花順",
     "请出比桌上同花顺更大的同花顺"},
};

// %d is the amount; the seat-wins texts take the seat, then the amount.
const char *const kYouWin[2][3] = {
    {"You win! +%d", "你贏了！+%d", "你赢了！+%d"},
    {"You win! +%d chips", "你贏了！+%d 籌碼", "你赢了！+%d 筹码"},
};
const char *const kSeatWins[2][3] = {
    {"Seat %d wins \xE2\x80\x94 you pay %d", "%d號玩家獲勝，你付出 %d", "%d号玩家获胜，你付出 %d"},
    {"Seat %d wins \xE2\x80\x94 you pay %d chips", "%d號玩家獲勝，你付出 %d 籌碼", "%d号玩家获胜，你付出 %d 筹码"},
};

// Single-number patterns ignore `b`, since snprintf disregards surplus arguments. Output beyond
// 159 bytes is cut and still terminated; an encoding error gives an empty string.
std::string Format(const char *pattern, int a, int b = 0)
{
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return n < 0 ? std::string() : std::string(buffer);
}

} // namespace

std::string RefusalText(EPlayRefusal reason, const VecCard &desk, int language)
{
    const int l = Lang(language);
    switch (reason) {
    case EPlayRefusal::None:
        return std::string();
    case EPlayRefusal::NothingChosen:
        return kNothingChosen[l];
    case EPlayRefusal::NoDiamond3:
        return kNoDiamond3[l];
    case EPlayRefusal::NotAHand:
    case EPlayRefusal::NotInHand:
        return kNotAHand[l];
    case EPlayRefusal::CannotPass:
    case EPlayRefusal::NoTurn:
        return std::string(); // not reasons about a selection: the table never shows them
    case EPlayRefusal::DoesNotBeat:
        break;
    }
    // Reached for DoesNotBeat. Only desks of 1, 2, 3 or 5 cards are classified; any other size, or
    // a type outside the table's range, keeps the single's text, so the index into kBeat stays
    // valid.
    int type = CARDS_SINGLE;
    const size_t n = desk.size();
    if (n == 1 || n == 2 || n == 3 || n == 5) {
        const int t = CTidiedCard().GetCardsType(desk);
        if (t >= CARDS_SINGLE && t <= CARDS_STRAIGHT_FLUSH)
            type = t;
    }
    return kBeat[type][l];
}

std::string SettlementText(int winner, int humanPoints, int mode, int language)
{
    const int l = Lang(language), m = mode == 1 ? 1 : 0;
    if (winner == 0)
        return Format(kYouWin[m][l], humanPoints);
    // The pattern already says "you pay", so the sign is dropped: winner 2 with humanPoints -14 in
    // English free mode reads "Seat 2 wins — you pay 14".
    return Format(kSeatWins[m][l], winner, std::abs(humanPoints));
}
