// The deal in progress beside the record files: its text, its checks, and its file.
#include "KeptDeal.h"

#include "SeatLevel.h"

#include "CardMask.h"
#include "PlayerFiles.h"
#include "RecordSaves.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <sstream>

namespace zarn {

const char kKeptDealFile[] = "zarn_deal_in_progress.txt";

namespace {

const char kMagic[] = "zarn deal in progress ";
// ParseKeptDeal reads this number alone, so a change to the line layout needs a new one, or files
// in the old layout would be read by the new rules.
constexpr int kVersion = 1;
// Far above the largest deal (52 plays and three passes after each, one line apiece).
constexpr size_t kMaxBytes = 64 * 1024;
// Indexed by SCard::_value, which makes the order part of the file format: value 0 is written "3"
// and value 12 "2".
const char *const kValueNames[CARD_VALUE_COUNT] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
const char kSuitNames[] = "DCHS";
const char *const kRuleNames[2] = {"flush-by-value", "flush-by-suit"};

// FNV-1a over the first `length` bytes: xor the byte in, then multiply, with the product wrapping
// at 64 bits.
std::uint64_t Fnv(const std::string &text, size_t length)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < length; ++i) {
        // Without the cast a byte above 0x7F would be sign-extended where char is signed, and the
        // check would differ between platforms.
        h ^= static_cast<unsigned char>(text[i]);
        h *= 0x100000001B3ull;
    }
    return h;
}

// Zero-padded to 16 digits, because the check is compared as text; the 17th byte holds the
// terminator.
std::string Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string CardText(const SCard &c)
{
    return std::string(kValueNames[c._value]) + kSuitNames[c._type];
}

// The suit is the last character and the value is all that stands before it, since "10" takes two:
// "10H" gives suit 2 and value 7. `card` is left alone on failure.
bool ParseCard(const std::string &word, SCard &card)
{
    if (word.size() < 2)
        return false;
    // The length 4 keeps the search off the string's closing zero, which would otherwise pass as a
    // fifth suit.
    const char *suit = std::char_traits<char>::find(kSuitNames, 4, word.back());
    if (!suit)
        return false;
    const std::string value = word.substr(0, word.size() - 1);
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        if (value == kValueNames[v]) {
            card = SCard(static_cast<int>(suit - kSuitNames), v);
            return true;
        }
    }
    return false;
}

// A number as the file writes it: no sign but a minus, no leading zeros.
template <typename T>
bool ParseNumber(const std::string &word, T &value)
{
    // from_chars alone would take "007" or "-0", and would stop early at "12x"; the end test and
    // the comparison with the number written back refuse them. `value` may have been overwritten
    // even when this returns false.
    const char *end = word.data() + word.size();
    const auto r = std::from_chars(word.data(), end, value);
    return !word.empty() && r.ec == std::errc() && r.ptr == end && std::to_string(value) == word;
}

// The words between single spaces; a space too many makes an empty word, which no field takes.
std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    size_t i = 0;
    // An empty line gives one empty word, so the result always has a first word to look at.
    for (;;) {
        const size_t j = line.find(' ', i);
        words.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos)
            return words;
        i = j + 1;
    }
}

// Checks only the form of the name. Whether the game has such a level is left to LoadKeptDeal, so
// a well-formed unknown level makes the deal stale, not torn.
bool IsLevelName(const std::string &word)
{
    if (word.empty() || word.size() > 32)
        return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

// The body of a file of our version whose check held: every line in its place.
bool ParseBody(const std::vector<std::string> &lines, SKeptDeal &deal, std::string &why)
{
    size_t n = 1; // line 0 is the version
    // Messages count lines from 1 and name the line at `n`, so each section moves `n` on only
    // after its own checks have passed.
    auto fail = [&](const std::string &what) {
        why = "line " + std::to_string(n + 1) + ": " + what;
        return false;
    };
    // `count` is the number of words after the key, 0 for any number. Callers test take() first in
    // their conditions: w[1] and the later words are known to exist only once it has returned
    // true.
    auto take = [&](const char *key, size_t count, std::vector<std::string> &words) {
        if (n >= lines.size())
            return false;
        words = Words(lines[n]);
        return !words.empty() && words[0] == key && (count == 0 || words.size() == count + 1);
    };
    std::vector<std::string> w;

    if (!take("mode", 1, w) || (w[1] != "free" && w[1] != "chip"))
        return fail("expected \"mode free\" or \"mode chip\"");
    deal.nMode = w[1] == "chip" ? 1 : 0;
    ++n;
    if (!take("levels", 4, w))
        return fail("expected the four seats' levels");
    for (int p = 0; p < 4; ++p) {
        if (!IsLevelName(w[p + 1]))
            return fail("a level name of lower-case letters, digits and hyphens");
        deal.aLevels[p] = w[p + 1];
    }
    ++n;
    if (!take("record", 6, w))
        return fail("expected the mode's record (six numbers)");
    for (int i = 0; i < 6; ++i)
        if (!ParseNumber(w[i + 1], deal.record.aValues[i]))
            return fail("a record value that is not a 32-bit number");
    ++n;
    if (!take("seeds", 3, w) || !ParseNumber(w[1], deal.uTableSeed) || !ParseNumber(w[2], deal.uNextDeal) ||
        !ParseNumber(w[3], deal.uDealSeed))
        return fail("expected the table's seed, the next deal and the deal's seed");
    ++n;
    if (!take("supply", CARD_TYPE_COUNT * CARD_VALUE_COUNT, w))
        return fail("expected the 52 dealt cards");
    deal.vSupply.clear();
    for (size_t i = 1; i < w.size(); ++i) {
        SCard c;
        if (!ParseCard(w[i], c))
            return fail("\"" + w[i] + "\" is not a card");
        deal.vSupply.push_back(c);
    }
    ++n;
    deal.vRules.clear();
    deal.vTurns.clear();
    deal.bBooked = false;
    for (; n + 1 < lines.size(); ++n) { // the last line is the check
        w = Words(lines[n]);
        // The number the next turn line must carry. Turns are numbered from 0 without gaps, so a
        // lost, repeated or swapped line shows up here even though the number itself is not
        // stored.
        const int next = static_cast<int>(deal.vTurns.size());
        // Tested ahead of every kind of line, which leaves room for one booked line at most, after
        // all turns and rules.
        if (deal.bBooked)
            return fail("a line after the booked record");
        if (!w.empty() && w[0] == "booked") {
            if (w.size() != 7)
                return fail("expected the booked record (six numbers)");
            for (int i = 0; i < 6; ++i)
                if (!ParseNumber(w[i + 1], deal.booked.aValues[i]))
                    return fail("a booked value that is not a 32-bit number");
            deal.bBooked = true;
            continue;
        }
        if (!w.empty() && w[0] == "rules") {
            int turn = -1;
            // The change carries the number of the turn that follows it: "rules 5 flush-by-suit"
            // is accepted once turns 0 to 4 have been read.
            if (w.size() != 3 || !ParseNumber(w[1], turn) || turn != next)
                return fail("rules that do not stand before the turn they apply to");
            if (w[2] != kRuleNames[0] && w[2] != kRuleNames[1])
                return fail("unknown rules \"" + w[2] + "\"");
            SRuleChange change;
            change.nTurn = turn;
            change.options.bFlushBySuit = w[2] == kRuleNames[1];
            deal.vRules.push_back(change);
            continue;
        }
        int turn = -1, seat = -1;
        if (w.size() < 4 || w[0] != "turn" || !ParseNumber(w[1], turn) || turn != next || !ParseNumber(w[2], seat) ||
            seat < 0 || seat > 3)
            return fail("expected turn " + std::to_string(next) + " with its seat and cards");
        if (next >= CMatch::kMaxTurns)
            return fail("more turns than a match takes");
        STurnEntry entry;
        entry.nSeat = static_cast<std::uint8_t>(seat);
        // "turn 5 2 pass" has exactly four words and leaves nCount at 0, which is how
        // FormatKeptDeal recognises a pass.
        if (!(w.size() == 4 && w[3] == "pass")) {
            // The cards begin at word 3. The limit is tested before the loop because the loop
            // stores into aCards with no bound of its own.
            if (w.size() - 3 > 13)
                return fail("a play of more than 13 cards");
            for (size_t i = 3; i < w.size(); ++i) {
                SCard c;
                if (!ParseCard(w[i], c))
                    return fail("\"" + w[i] + "\" is not a card");
                // One byte a card, value times the number of suits plus the suit: "10H" is 7 * 4 +
                // 2 = 30.
                entry.aCards[entry.nCount++] = static_cast<std::uint8_t>(c._value * CARD_TYPE_COUNT + c._type);
            }
        }
        deal.vTurns.push_back(entry);
    }
    return true;
}

// The lines already said are remembered until the program ends, so loading the same bad file again
// prints nothing new.
void SayOnce(const std::string &line)
{
    static std::set<std::string> said;
    if (!said.insert(line).second)
        return;
    std::fprintf(stderr, "zarn: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace

// The mode is not part of the record, so a comparison means something only between two records
// taken for the same mode.
bool SModeRecord::operator==(const SModeRecord &o) const
{
    for (int i = 0; i < 6; ++i)
        if (aValues[i] != o.aValues[i])
            return false;
    return true;
}

// Any mode but 1 is taken as free mode. The places are also those of the file, and LoadKeptDeal
// compares them one by one, so moving a value here would make deals already saved look stale.
SModeRecord RecordOfMode(const CGameData &data, int mode)
{
    SModeRecord r;
    if (mode == 1) {
        r.aValues[0] = data.m_nChipBase;
        r.aValues[1] = data.m_nTopScore;
        for (int p = 0; p < 4; ++p)
            r.aValues[2 + p] = data.m_nChip[p];
    } else {
        for (int p = 0; p < 4; ++p)
            r.aValues[p] = data.m_nCoin[p];
        r.aValues[4] = data.m_nWin;
        r.aValues[5] = data.m_nLost;
    }
    return r;
}

// Seat 0 accepts "human" alone; the other seats accept what ParseSeatLevel does, and the level it
// finds is not used.
bool IsKnownSeatLevel(int seat, const std::string &level)
{
    ESeatLevel known = ESeatLevel::Classic;
    return seat == 0 ? level == "human" : ParseSeatLevel(level, known);
}

// Writes the lines in the order ParseBody expects them, so the two must change together.
std::string FormatKeptDeal(const SKeptDeal &deal)
{
    std::ostringstream out;
    out << kMagic << kVersion << "\n";
    out << "mode " << (deal.nMode == 1 ? "chip" : "free") << "\n";
    out << "levels";
    for (const std::string &level : deal.aLevels)
        out << ' ' << level;
    out << "\nrecord";
    for (std::int32_t v : deal.record.aValues)
        out << ' ' << v;
    out << "\nseeds " << deal.uTableSeed << ' ' << deal.uNextDeal << ' ' << deal.uDealSeed << "\n";
    out << "supply";
    // An invalid card is written as "?" instead of being looked up in the name tables; ParseCard
    // refuses that word, so such a file does not load.
    for (const SCard &c : deal.vSupply)
        out << ' ' << (IsValidCard(c) ? CardText(c) : std::string("?"));
    out << "\n";
    size_t change = 0;
    // Runs one round past the last turn when a rule change is still waiting: with turns 0 to 2 and
    // a change for turn 3, the round i = 3 writes "rules 3 ..." and then breaks off. vRules has to
    // be in order of turn, since `change` only moves forward.
    for (size_t i = 0; i < deal.vTurns.size() || change < deal.vRules.size(); ++i) {
        while (change < deal.vRules.size() && deal.vRules[change].nTurn <= static_cast<int>(i)) {
            out << "rules " << i << ' ' << kRuleNames[deal.vRules[change].options.bFlushBySuit ? 1 : 0] << "\n";
            ++change;
        }
        if (i >= deal.vTurns.size())
            break;
        const STurnEntry &t = deal.vTurns[i];
        // The seat is an 8-bit type that the stream would print as a character without the cast.
        out << "turn " << i << ' ' << int(t.nSeat);
        if (t.nCount == 0)
            out << " pass";
        for (int k = 0; k < t.nCount; ++k)
            out << ' ' << CardText(t.Card(k));
        out << "\n";
    }
    if (deal.bBooked) {
        out << "booked";
        for (std::int32_t v : deal.booked.aValues)
            out << ' ' << v;
        out << "\n";
    }
    std::string text = out.str();
    // The hash covers the line feed that ends the last body line but nothing of the check line;
    // ParseKeptDeal must hash the same stretch.
    text += "check " + Hex(Fnv(text, text.size())) + "\n";
    return text;
}

// `deal` is written only when the result is kOurs. `why` may be null, and is emptied on success.
EKeptDealText ParseKeptDeal(const std::string &text, SKeptDeal &deal, std::string *why)
{
    auto say = [&](EKeptDealText kind, const std::string &what) {
        if (why)
            *why = what;
        return kind;
    };
    const std::string magic = kMagic;
    if (text.empty())
        return say(EKeptDealText::kTorn, "the file is empty");
    if (text.compare(0, magic.size(), magic) != 0)
        return say(EKeptDealText::kForeign, "it is not a deal in progress of this game");
    const size_t eol = text.find('\n');
    int version = 0;
    if (eol == std::string::npos || !ParseNumber(text.substr(magic.size(), eol - magic.size()), version))
        return say(EKeptDealText::kTorn, "it is cut short");
    // Judged before the check line, so a file of another version is reported as that even if it
    // ends differently.
    if (version != kVersion)
        return say(EKeptDealText::kOtherVersion,
                   "it was written by another version of the game (its format " + std::to_string(version) + ")");
    // The last line checks every byte before it.
    const size_t check = text.rfind("\ncheck ");
    // `check` is at the line feed before the word, so the hash runs over check + 1 bytes to
    // include it. The digits start 7 characters on, and the 8 taken off the length are those 7 and
    // the closing line feed: 16 digits remain. The search for a line feed makes sure that no line
    // follows the check.
    if (check == std::string::npos || text.back() != '\n' || text.find('\n', check + 1) != text.size() - 1 ||
        text.substr(check + 7, text.size() - check - 8) != Hex(Fnv(text, check + 1)))
        return say(EKeptDealText::kTorn, "it is cut short or was changed (its check does not match)");
    std::vector<std::string> lines;
    size_t start = 0;
    // The test above has established that the text ends in a line feed, so find() succeeds each
    // time. Otherwise end + 1 would wrap round to 0 and the loop would start over.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Parsed into a local first, so a file that fails halfway leaves the caller's deal as it was.
    SKeptDeal parsed;
    std::string problem;
    if (!ParseBody(lines, parsed, problem))
        return say(EKeptDealText::kTorn, problem);
    deal = parsed;
    return say(EKeptDealText::kOurs, std::string());
}

bool ReplayKeptDeal(const SKeptDeal &deal, CMatch &match, std::string *why)
{
    std::string problem;
    if (match.Resume(deal.vSupply, deal.vTurns, deal.vRules, problem))
        return true;
    if (why)
        *why = problem;
    return false;
}

SKeptDealLoad LoadKeptDeal(const CGameData &data)
{
    SKeptDealLoad out;
    // Saves are queued and written off this thread; reading without this wait could find the deal
    // as it stood some turns ago.
    FlushRecordSaves(); // the file as last saved
    const PlayerFileRead read = ReadPlayerFile(kKeptDealFile, kMaxBytes);
    // Having no file is the ordinary case and returns without a message.
    if (read.status == PlayerFileRead::kMissing)
        return out;
    auto ignored = [&](const std::string &line) {
        out.sIgnored = line;
        SayOnce(line);
        return out;
    };
    if (read.status == PlayerFileRead::kUnreadable)
        return ignored(read.problem + " (no deal in progress is resumed)"); // kept aside at the next save
    const std::string where = "the deal in progress in \"" + read.path + "\" is not resumed: ";
    const std::string text(read.bytes.begin(), read.bytes.end());
    SKeptDeal deal;
    std::string why;
    if (ParseKeptDeal(text, deal, &why) != EKeptDealText::kOurs) {
        // An unreadable text is only marked here, not dropped as a stale deal is below, so the
        // file stays until the next save.
        MarkUnreadable(read.path, why);
        return ignored(where + why + " (it is kept aside when the next deal is saved)");
    }
    // Each later test runs only while `stale` is false, so `why` keeps the first reason found.
    bool stale = false;
    for (int p = 0; p < 4 && !stale; ++p) {
        if (!IsKnownSeatLevel(p, deal.aLevels[p])) {
            why =
                "seat " + std::to_string(p) + " plays at a level this game does not have (\"" + deal.aLevels[p] + "\")";
            stale = true;
        }
    }
    const SModeRecord now = RecordOfMode(data, deal.nMode);
    // Say the coins were 100 at the deal and 120 are booked. If the data holds 120, the record was
    // saved and the deal is finished; if it still holds 100, the game stopped before that save,
    // and the deal passes both record tests and resumes. The next test alone would miss a booked
    // record equal to the one dealt from.
    if (!stale && deal.bBooked && deal.booked == now) {
        why =
            std::string("it was settled already and its ") + (deal.nMode == 1 ? "chip" : "free") + "-mode record saved";
        stale = true;
    }
    if (!stale && deal.record != now) {
        why = std::string("the ") + (deal.nMode == 1 ? "chip" : "free") +
              "-mode record is no longer the one it was dealt from (it was settled already, or the record changed)";
        stale = true;
    }
    // This match only proves that the turns replay and is then discarded; the caller receives the
    // deal and has to replay it into a match of its own.
    CMatch match;
    if (!stale && !ReplayKeptDeal(deal, match, &why))
        stale = true;
    if (stale) {
        DropKeptDeal();
        return ignored(where + why);
    }
    out.bKept = true;
    out.deal = deal;
    return out;
}

// The whole deal is written anew each time, as the check line depends on all the text before it.
void SaveKeptDeal(const SKeptDeal &deal)
{
    const std::string text = FormatKeptDeal(deal);
    SaveRecordFile(kKeptDealFile, std::vector<unsigned char>(text.begin(), text.end()));
}

// Changes the caller's deal as well, so any later save of it still carries the booked line.
void BookedKeptDeal(SKeptDeal &deal, const SModeRecord &after)
{
    deal.bBooked = true;
    deal.booked = after;
    SaveKeptDeal(deal);
}

void DropKeptDeal()
{
    RemoveRecordFile(kKeptDealFile);
}

} // namespace zarn
