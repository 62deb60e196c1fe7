// The deal in progress beside the records: its text read back whole, and every file that cannot
// be resumed (torn, foreign, of another version, stale) ignored with one line, never a crash.
#include "GameData.h"
#include "KeptDeal.h"
#include "Match.h"
#include "RecordSaves.h"
#include "TempDataDir.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using zarn::EKeptDealText;
using zarn::SKeptDeal;

// A real deal: dealt from the seed, `turns` decisions taken by the seats' own strategy.
SKeptDeal DealAfter(std::uint64_t seed, int turns, const CGameData &data, int mode = 0)
{
    // Loaded once per run: a function-local static is initialised on the first call, and later
    // calls only check the remembered result. The seats' strategy is asked for choices further
    // down, so a missing table is reported here first, by its path.
    static const bool scores = CTidiedCard().InitCardScore(ZARN_SCORE_CSV) == CTidiedCard::SCORE_FROM_FILE;
    EXPECT_TRUE(scores) << "cannot load " << ZARN_SCORE_CSV;
    SKeptDeal k;
    k.nMode = mode;
    // Copied from data as it stands at this moment. A test that changes and saves the data
    // afterwards therefore holds a deal made against an older record.
    k.record = zarn::RecordOfMode(data, mode);
    k.uTableSeed = seed;
    k.uNextDeal = 1;
    // The XOR keeps the deal's seed different from the table's, so a mix-up of the two fields
    // shows in the round trip. Seed 42 (0x2a) gives 0x5a70.
    k.uDealSeed = seed ^ 0x5a5a;
    k.vSupply = CMatch::ShuffledSupply(k.uDealSeed);
    // The default rules, in force from turn 0. This entry is written as the "rules 0
    // flush-by-value" line that the unknown-rules case looks for.
    k.vRules.push_back({0, SRuleOptions()});
    CMatch m;
    m.Reset();
    // The match deals from a copy, so k.vSupply keeps the full shuffled order whatever Deal does
    // to its argument.
    VecCard supply = k.vSupply;
    m.Deal(supply);
    EXPECT_TRUE(m.Begin());
    for (int t = 0; t < turns; ++t) {
        // Advance runs between two decisions, not before the first and not after the last, so the
        // log ends with a choice just submitted. With turns at 0 the loop is skipped and the deal
        // has no turns yet.
        if (t > 0)
            m.Advance();
        EXPECT_EQ(m.SubmitComputerChoice(), EPlayRefusal::None);
    }
    k.vTurns = m.TurnLog();
    return k;
}

std::string Text(const SKeptDeal &k)
{
    return zarn::FormatKeptDeal(k);
}

// The text with its check line made again over the (changed) body.
std::string Rechecked(std::string text)
{
    // The cut is at the last "check ", and the newline before it stays part of the hashed body.
    // The text must hold a check line: without one rfind gives npos and erase throws.
    text.erase(text.rfind("check "));
    // 64-bit FNV-1a: each byte is XORed in first, then the hash is multiplied, wrapping modulo
    // 2^64. Reading the text as unsigned char matters, because a negative char would be
    // sign-extended over the upper bits.
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    // Sixteen hex digits and the terminator. The zero padding keeps the width fixed even when the
    // hash starts with zeros.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return text + "check " + hex + "\n";
}

// Changes the first occurrence only. If `from` is absent the test is marked failed and the text
// comes back unchanged, so a case cannot pass unnoticed on an unedited text. The trailing space in
// a pattern such as "turn 1 " keeps it from matching "turn 10 ".
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(KeptDeal, TextReadsBackWhole)
{
    zarn_test::TempDataDir dir;
    CGameData data;
    // Mode 1, a second rules entry from turn 9 and one named level move the fields away from their
    // defaults, so a field dropped by the writer or the parser does not come back equal by chance.
    SKeptDeal k = DealAfter(42, 17, data, 1);
    SRuleOptions bySuit;
    bySuit.bFlushBySuit = true;
    k.vRules.push_back({9, bySuit});
    k.aLevels[2] = "classic";
    for (bool booked : {false, true}) {
        SCOPED_TRACE(booked ? "booked" : "in play");
        k.bBooked = booked;
        // A negative value, to show that the sign survives. It is set in both passes but compared
        // only in the booked one.
        k.booked.aValues[3] = -7;
        SKeptDeal back;
        std::string why;
        ASSERT_EQ(zarn::ParseKeptDeal(Text(k), back, &why), EKeptDealText::kOurs) << why;
        EXPECT_EQ(back.nMode, 1);
        EXPECT_TRUE(back.record == k.record);
        EXPECT_EQ(back.uTableSeed, k.uTableSeed);
        EXPECT_EQ(back.uNextDeal, k.uNextDeal);
        EXPECT_EQ(back.uDealSeed, k.uDealSeed);
        EXPECT_TRUE(back.vSupply == k.vSupply);
        // ASSERT rather than EXPECT, since the next lines index vRules[1]. The same holds for the
        // turn count before the loop.
        ASSERT_EQ(back.vRules.size(), 2u);
        EXPECT_EQ(back.vRules[1].nTurn, 9);
        EXPECT_TRUE(back.vRules[1].options.bFlushBySuit);
        ASSERT_EQ(back.vTurns.size(), k.vTurns.size());
        for (size_t i = 0; i < k.vTurns.size(); ++i) {
            EXPECT_EQ(back.vTurns[i].nSeat, k.vTurns[i].nSeat);
            EXPECT_TRUE(back.vTurns[i].Cards() == k.vTurns[i].Cards()) << "turn " << i;
        }
        EXPECT_EQ(back.bBooked, booked);
        if (booked) {
            EXPECT_TRUE(back.booked == k.booked);
        }
        // Formatting the parsed deal again must give the identical text, which also covers written
        // fields that are not compared one by one above.
        EXPECT_EQ(Text(back), Text(k)) << "written again the same";
    }
}

// What the parser says of texts that are not a whole deal of ours.
TEST(KeptDeal, TextsThatAreNotAWholeDealAreNamed)
{
    zarn_test::TempDataDir dir;
    CGameData data;
    const std::string good = Text(DealAfter(7, 12, data));
    std::string flipped = good;
    // "turn 3" is six characters and a space follows, so offset 7 is the seat digit. Flipping the
    // lowest bit swaps 0 with 1 and 2 with 3: the seat stays valid, and only the check line can
    // give the change away.
    flipped[good.find("turn 3") + 7] ^= 1; // a seat number changed, the check not
    struct Case
    {
        const char *name;
        std::string text;
        EKeptDealText kind;
        const char *reason;
    };
    // The cut and flipped texts fail on the check line. Those passed through Rechecked carry a
    // matching one, so the parser has to get as far as the faulty field. The later version is not
    // rechecked and must still be named as such, so the version is judged before the check. In the
    // seat case the 9 lands in front of the real digit, turning seat 2 into 92. The binary text is
    // given its length because it contains zero bytes.
    const Case cases[] = {
        {"empty", "", EKeptDealText::kTorn, "empty"},
        {"cut after the first line", good.substr(0, good.find('\n') + 1), EKeptDealText::kTorn, "check"},
        {"cut in the middle", good.substr(0, good.size() / 2), EKeptDealText::kTorn, "check"},
        {"last byte missing", good.substr(0, good.size() - 1), EKeptDealText::kTorn, "check"},
        {"a byte changed", flipped, EKeptDealText::kTorn, "check"},
        {"magic only", "zarn deal in progress ", EKeptDealText::kTorn, "cut short"},
        {"another file", "[prefs]\nvolume=1\n", EKeptDealText::kForeign, "not a deal in progress"},
        {"binary", std::string("\x01\x00\x00\x00\x32\x00", 6), EKeptDealText::kForeign, "not a deal"},
        {"a later version", Replaced(good, "progress 1\n", "progress 2\n"), EKeptDealText::kOtherVersion,
         "another version"},
        {"a card that is no card", Rechecked(Replaced(good, "supply ", "supply 1X ")), EKeptDealText::kTorn,
         "52 dealt cards"},
        {"a turn out of order", Rechecked(Replaced(good, "turn 2 ", "turn 5 ")), EKeptDealText::kTorn,
         "expected turn 2"},
        {"a seat out of range", Rechecked(Replaced(good, "turn 1 ", "turn 1 9")), EKeptDealText::kTorn,
         "expected turn 1"},
        {"a record too large", Rechecked(Replaced(good, "record ", "record 99999999999 ")), EKeptDealText::kTorn,
         "record"},
        {"unknown rules", Rechecked(Replaced(good, "rules 0 flush-by-value", "rules 0 jokers-wild")),
         EKeptDealText::kTorn, "unknown rules"},
        {"mode missing", Rechecked(Replaced(good, "mode free\n", "")), EKeptDealText::kTorn, "mode"},
        {"a line after the booked record",
         Rechecked(Replaced(good, "\ncheck ", "\nbooked 1 2 3 4 5 6\nturn 12 0 pass\ncheck ")), EKeptDealText::kTorn,
         "after the booked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SKeptDeal deal;
        std::string why;
        EXPECT_EQ(zarn::ParseKeptDeal(c.text, deal, &why), c.kind);
        // The kind alone is not enough, as many cases share kTorn; the reason shows that the
        // intended fault was the one found.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// Every kind of file in the folder: resumed when it is a deal of this record that replays, else
// ignored with one line (never twice per run) and kept aside (not ours, torn) or removed (stale).
TEST(KeptDeal, LoadResumesOnlyADealThatStillStands)
{
    // kNone means there was no file to begin with; kRemoved means there was one and the load
    // deleted it.
    enum Fate { kResumed, kKeptAside, kRemoved, kNone };
    struct Case
    {
        const char *name;
        // Called after the deal has been made from the data, so it may spoil either one. A null
        // function writes no file.
        std::function<std::string(SKeptDeal &, CGameData &)> file; // the file's text; may change the data
        Fate fate;
        const char *line;
    };
    const Case cases[] = {
        {"no file", nullptr, kNone, ""},
        {"a deal in play", [](SKeptDeal &k, CGameData &) { return Text(k); }, kResumed, ""},
        {"a deal before its first lead",
         [](SKeptDeal &k, CGameData &) {
             // No turns is a valid state: the deal is resumed from its supply alone.
             k.vTurns.clear();
             return Text(k);
         },
         kResumed, ""},
        {"torn", [](SKeptDeal &k, CGameData &) { return Text(k).substr(0, 300); }, kKeptAside, "check"},
        {"foreign", [](SKeptDeal &, CGameData &) { return std::string("hello\n"); }, kKeptAside, "not a deal"},
        {"another version", [](SKeptDeal &k, CGameData &) { return Replaced(Text(k), "progress 1", "progress 7"); },
         kKeptAside, "another version"},
        {"too large", [](SKeptDeal &, CGameData &) { return std::string(200 * 1024, 'z'); }, kKeptAside, ""},
        {"the record moved on (the deal was booked)",
         [](SKeptDeal &k, CGameData &d) {
             // k.record was copied before this win, so the saved record is now one win ahead of
             // the one the deal was made against.
             d.m_nWin += 1;
             d.SaveFreemodeData();
             return Text(k);
         },
         kRemoved, "no longer the one"},
        {"a level this game does not have",
         [](SKeptDeal &k, CGameData &) {
             k.aLevels[1] = "grandmaster";
             return Text(k);
         },
         kRemoved, "grandmaster"},
        {"turns that do not replay",
         [](SKeptDeal &k, CGameData &) {
             // Adding 2 modulo 4 names the seat opposite, for example 3 becomes 1. It is a valid
             // seat but never the one that played, so the text parses and only the replay fails.
             k.vTurns[3].nSeat = static_cast<std::uint8_t>((k.vTurns[3].nSeat + 2) & 3);
             return Text(k);
         },
         kRemoved, "turn 3"},
        {"settled, its record saved",
         [](SKeptDeal &k, CGameData &d) {
             // Here the saved record already equals the booked one, which means the result has
             // been counted and the deal has nothing left to give.
             d.m_nLost += 1;
             d.SaveFreemodeData();
             k.bBooked = true;
             k.booked = zarn::RecordOfMode(d, 0);
             return Text(k);
         },
         kRemoved, "settled already"},
        {"settled, its record not saved yet",
         [](SKeptDeal &k, CGameData &) {
             // The reverse order: the booked record is one step ahead of the saved one, so the
             // deal must come back for its result not to be lost.
             k.bBooked = true;
             k.booked = k.record;
             k.booked.aValues[5] += 1;
             return Text(k);
         },
         kResumed, ""},
        {"a chip match ended, every seat back at the base it was dealt from",
         [](SKeptDeal &k, CGameData &d) {
             // With booked equal to record, comparing the saved record with either gives the same
             // answer. The case settles that such a deal counts as settled and is not resumed.
             k = DealAfter(9, 8, d, 1);
             k.bBooked = true;
             k.booked = k.record;
             return Text(k);
         },
         kRemoved, "settled already"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zarn_test::TempDataDir dir;
        CGameData data;
        SKeptDeal k = DealAfter(20240611, 10, data);
        if (c.file) {
            const std::string text = c.file(k, data);
            dir.write(zarn::kKeptDealFile, std::vector<unsigned char>(text.begin(), text.end()));
        }
        ::testing::internal::CaptureStderr();
        // Both loads get a newly built CGameData instead of `data`, and stderr is captured across
        // the two, so the line count below also shows that the second load stays silent.
        const zarn::SKeptDealLoad load = zarn::LoadKeptDeal(CGameData());
        const zarn::SKeptDealLoad again = zarn::LoadKeptDeal(CGameData());
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Flushed before the folder is inspected, so that no file work is still pending when the
        // checks run.
        EXPECT_TRUE(zarn::FlushRecordSaves());

        EXPECT_EQ(load.bKept, c.fate == kResumed);
        if (c.fate == kResumed) {
            EXPECT_EQ(load.deal.vTurns.size(), k.vTurns.size());
            EXPECT_TRUE(load.deal.vSupply == k.vSupply);
            EXPECT_TRUE(again.bKept);
            EXPECT_TRUE(said.empty()) << said;
            EXPECT_TRUE(load.sIgnored.empty());
            continue;
        }
        if (c.fate == kNone) {
            EXPECT_TRUE(said.empty()) << said;
            EXPECT_FALSE(dir.exists(zarn::kKeptDealFile));
            continue;
        }
        EXPECT_NE(load.sIgnored.find(c.line), std::string::npos) << load.sIgnored;
        // One newline for two loads: the file is reported once per run, not once per load.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
        EXPECT_FALSE(again.bKept);
        if (c.fate == kRemoved) {
            EXPECT_FALSE(dir.exists(zarn::kKeptDealFile)) << "a stale deal goes";
            continue;
        }
        // Not ours or torn: left as it is until the next deal's save, which keeps it aside.
        EXPECT_TRUE(dir.exists(zarn::kKeptDealFile));
        // A deal with no turns, saved under the name the unusable file still holds. Saving is what
        // moves that file aside; loading left it in place.
        SKeptDeal fresh = DealAfter(1, 0, data);
        zarn::SaveKeptDeal(fresh);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(zarn::FlushRecordSaves());
        ::testing::internal::GetCapturedStderr();
        // rfind with position 0 is a prefix test, and its result adds 1 or 0. Exactly one match
        // shows that the old file was moved once and not lost.
        int aside = 0;
        for (const std::string &name : dir.entries())
            aside += name.rfind(std::string(zarn::kKeptDealFile) + ".unreadable-", 0) == 0;
        EXPECT_EQ(aside, 1) << "the file found is kept aside";
        EXPECT_TRUE(zarn::LoadKeptDeal(CGameData()).bKept) << "the new deal is resumed";
    }
}

} // namespace
