// A monkey over every screen: random taps, drags and back keys through the whole application
// (menu, language choice, panels, settings, dialogs, the table in both modes). After every
// batch the record files must be whole and sane; at the end, and every so often, pressing back
// must lead out of any screen to the end of the application (nothing stuck).
//   ZARN_MONKEY_EVENTS (default 25000, about 90 s under ASan; 1000000 with ZARN_SOAK=1),
//   ZARN_MONKEY_SEED, ZARN_MONKEY_TRACE=1 (print every event).
// Every turn of every table it reaches is checked by the match checker.
// CTest runs it four times with different seeds, 100,000 events in all.
#include "AppDelegate.h"
#include "ChipMatchLog.h"
#include "KeptDeal.h"
#include "LevelSetting.h"
#include "MatchCheck.h"
#include "PlayPokerView.h"
#include "PlayerOptions.h"
#include "PlayerStats.h"
#include "TempDataDir.h"

#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/Harness.h"

#include <gtest/gtest.h>

#include "zge/Scene.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

long EnvLong(const char *name, long fallback)
{
    const char *v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Checks the record files as they lie on disk: whole sizes, sane settings, no stray files.
void CheckRecordFiles(const zarn_test::TempDataDir &data, long event)
{
    struct File
    {
        const char *name;
        size_t size;
    };
    const File files[] = {{"zarn_setting.save", 20}, {"zarn_freemode_data.save", 28}, {"zarn_chipmode_data.save", 28}};
    for (const File &f : files) {
        if (!data.exists(f.name))
            continue;
        std::vector<unsigned char> bytes = data.read(f.name);
        ASSERT_EQ(bytes.size(), f.size) << f.name << " after event " << event;
    }
    if (data.exists("zarn_setting.save")) {
        std::vector<unsigned char> b = data.read("zarn_setting.save");
        int32_t language;
        float speed, volume;
        std::memcpy(&language, &b[4], 4);
        std::memcpy(&speed, &b[8], 4);
        std::memcpy(&volume, &b[12], 4);
        EXPECT_TRUE(language >= 0 && language <= 2) << "language " << language << " after event " << event;
        EXPECT_TRUE(speed >= 1.0f && speed <= 4.0f) << "speed " << speed << " after event " << event;
        EXPECT_TRUE(volume >= 0.0f && volume <= 1.0f) << "volume " << volume << " after event " << event;
        for (int i = 16; i < 19; ++i)
            EXPECT_LE(b[i], 1) << "flag byte " << i << " after event " << event;
    }
    // The deal in progress is whole: ours, its check holding.
    if (data.exists(zarn::kKeptDealFile)) {
        const std::vector<unsigned char> b = data.read(zarn::kKeptDealFile);
        zarn::SKeptDeal deal;
        std::string why;
        EXPECT_EQ(zarn::ParseKeptDeal(std::string(b.begin(), b.end()), deal, &why), zarn::EKeptDealText::kOurs)
            << why << " after event " << event;
    }
    for (const std::string &name : data.entries()) {
        bool known = name == "zarn_setting.save" || name == "zarn_freemode_data.save" ||
                     name == "zarn_chipmode_data.save" || name == "leaderboards.txt" || name == zarn::kKeptDealFile;
        // The game's own files beside the records: whole and readable after every event.
        const std::vector<unsigned char> bytes = data.read(name);
        const std::string text(bytes.begin(), bytes.end());
        std::string why;
        if (name == kPlayerOptionsFile) {
            bool bad = false;
            ParsePlayerOptions(text, &bad);
            EXPECT_FALSE(bad) << name << " after event " << event;
            known = true;
        } else if (name == CPlayerStats::kFile) {
            CPlayerStats stats;
            EXPECT_TRUE(stats.Parse(text, &why)) << name << ": " << why << " after event " << event;
            known = true;
        } else if (name == zarn::kLevelSettingFile) {
            ESeatLevel level = ESeatLevel::Classic;
            EXPECT_TRUE(zarn::ParseLevelSetting(text, level)) << name << ": \"" << text << "\" after event " << event;
            known = true;
        } else if (name == CChipMatchLog::kFile) {
            CChipMatchLog log;
            EXPECT_TRUE(log.Parse(text, &why)) << name << ": " << why << " after event " << event;
            known = true;
        }
        EXPECT_TRUE(known) << "stray file " << name << " after event " << event;
    }
}

// The match checker on the tables the monkey reaches, from the first deal it sees whole.
class TableWatch : public CMatchChecker
{
public:
    // Watches the table on screen, if any (a new table is watched from its first match).
    void follow(PlayPokerView *table)
    {
        if (!table || table->getMatch().HasObserver(this))
            return;
        m_armed = false;
        table->getMatch().AddObserver(this);
        // A resumed deal was set up before the watch came: it is taken in as it stands.
        if (table->isResumedDeal() && table->getMatch().Turns() > 0 && !table->getMatch().Ended())
            OnResume(table->getMatch());
    }
    void OnStart(const CMatch &m) override
    {
        m_armed = true;
        ++m_matches;
        CMatchChecker::OnStart(m);
    }
    void OnTurn(const SPlayRecord &r, const CMatch &m) override
    {
        if (m_armed) {
            ++m_turns;
            CMatchChecker::OnTurn(r, m);
        }
    }
    void OnEnd(const SMatchResult &r, const CMatch &m) override
    {
        if (m_armed)
            CMatchChecker::OnEnd(r, m);
    }
    void OnResume(const CMatch &m) override
    {
        m_armed = true;
        CMatchChecker::OnResume(m);
    }
    long matches() const { return m_matches; }
    long turns() const { return m_turns; }

private:
    bool m_armed = false;
    long m_matches = 0, m_turns = 0;
};

class Monkey
{
public:
    explicit Monkey(uint32_t seed) : m_rng(seed), m_trace(std::getenv("ZARN_MONKEY_TRACE") != nullptr) {}

    bool start()
    {
        m_harness.reset();
        m_harness = std::make_unique<zge::Harness>(1280, 720, false);
        if (!m_harness->ok())
            return false;
        m_app = std::make_unique<AppDelegate>();
        ++m_starts;
        return m_harness->launch(*m_app);
    }

    zge::Harness &h() { return *m_harness; }

    // What the screen holds: the classes of the scene's layers and the shown buttons.
    std::string describe() const
    {
        std::string out;
        zge::Scene *scene = m_harness->scene();
        if (!scene)
            return "no scene";
        for (zge::Node *n : scene->getChildren())
            out += std::string(typeid(*n).name()) + (n->isVisible() ? " " : "(hidden) ");
        size_t buttons =
            m_harness->findAll([&](zge::Node *n) { return dynamic_cast<zge::Button *>(n) && m_harness->isShown(n); })
                .size();
        return out + "; " + std::to_string(buttons) + " buttons shown";
    }
    bool ended() const { return zge::Director::getInstance()->isEnded(); }
    int starts() const { return m_starts; }

    // One random event (each steps at least one frame).
    void event()
    {
        zge::Harness &hh = *m_harness;
        int roll = pick(0, 99);
        if (m_trace)
            std::fprintf(stderr, "monkey: roll %d on %s\n", roll, describe().c_str());
        if (roll < 42) {
            hh.tap(randomPoint());
        } else if (roll < 74) {
            // A tap on a shown button, so the monkey gets past the first screen often.
            std::vector<zge::Node *> buttons =
                hh.findAll([&](zge::Node *n) { return dynamic_cast<zge::Button *>(n) && hh.isShown(n); });
            if (buttons.empty())
                hh.tap(randomPoint());
            else {
                zge::Node *b = buttons[size_t(pick(0, int(buttons.size()) - 1))];
                if (m_trace)
                    std::fprintf(stderr, "monkey: button at %.0f,%.0f\n", zge::Harness::worldCenter(b).x,
                                 zge::Harness::worldCenter(b).y);
                hh.tapNode(b);
            }
        } else if (roll < 86) {
            hh.drag(randomPoint(), randomPoint(), pick(1, 6));
        } else if (roll < 89) {
            const zge::KeyCode keys[] = {zge::KeyCode::Back, zge::KeyCode::Escape, zge::KeyCode::Backspace};
            hh.keyReleased(keys[pick(0, 2)]);
        } else if (roll < 91) {
            hh.touchBegan(randomPoint());
            hh.touchCancelled();
        } else {
            // Let fades, deals and computer turns run on.
            hh.step(pick(1, 40));
        }
    }

    // Presses back until the application ends; false when it does not within the bound.
    bool backOut()
    {
        for (int i = 0; i < 30 && !ended(); ++i) {
            m_harness->keyReleased(zge::KeyCode::Back);
            m_harness->step(60);
        }
        return ended();
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    zge::Vec2 randomPoint() { return {float(pick(0, 1279)), float(pick(0, 719))}; }

    std::mt19937 m_rng;
    std::unique_ptr<zge::Harness> m_harness;
    std::unique_ptr<AppDelegate> m_app;
    int m_starts = 0;
    bool m_trace;
};

TEST(Monkey, RandomInputOverEveryScreenNeverCrashesSticksOrTearsARecord)
{
    constexpr long kTableLook = 250; // events between two looks for the table
    const bool soak = EnvLong("ZARN_SOAK", 0) == 1;
    const long events = EnvLong("ZARN_MONKEY_EVENTS", soak ? 1000000 : 25000);
    const uint32_t seed = uint32_t(EnvLong("ZARN_MONKEY_SEED", 20261223));
    zarn_test::TempDataDir data;
    // A searching level thinks within the frame it is asked in, so that a seed replays the same
    // walk (on a thread its play would come after as many frames as the machine's speed gives).
    PlayPokerView::setLevelChooserMode(CLevelChooser::EMode::AtOnce);
    Monkey monkey(seed);
    ASSERT_TRUE(monkey.start()) << monkey.h().error();

    long tables = 0;
    TableWatch watch;
    for (long e = 1; e <= events; ++e) {
        monkey.event();
        watch.follow(monkey.h().findFirstOf<PlayPokerView>());
        ASSERT_TRUE(watch.Ok()) << "seed " << seed << ", a table match broke at event " << e << ": "
                                << watch.Violation();
        if (monkey.ended()) {
            ASSERT_TRUE(monkey.start()) << "restart after event " << e;
            continue;
        }
        // Where the walk is, looked at often: the menu's panels (statistics, deal codes) take
        // their share of it.
        if (e % kTableLook == 0 && monkey.h().findFirstOf<PlayPokerView>())
            ++tables;
        if (e % 2000 == 0) {
            CheckRecordFiles(data, e);
            if (::testing::Test::HasFailure())
                return;
        }
        if (e % 10000 == 0) {
            ASSERT_TRUE(monkey.backOut())
                << "the back key leads out of every screen (stuck after event " << e << "): " << monkey.describe();
            ASSERT_TRUE(monkey.start());
        }
    }
    ASSERT_TRUE(monkey.backOut()) << "the back key leads out at the end: " << monkey.describe();
    CheckRecordFiles(data, events);
    RecordProperty("starts", monkey.starts());
    std::printf("monkey: %ld events, seed %u, %d starts, table seen at %ld of %ld checks, %ld matches with %ld "
                "turns checked\n",
                events, seed, monkey.starts(), tables, events / kTableLook, watch.matches(), watch.turns());
    EXPECT_GT(tables, 0) << "the monkey reached the table";
}

} // namespace
