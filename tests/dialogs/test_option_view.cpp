// OptionView driven through the harness: rows per opener, every control and the settings
// file, the language switch, clearing the records through the dialog, closing.
#include "ClassicMode.h"
#include "ContactAddress.h"
#include "DialogTestSupport.h"
#include "GameData.h"
#include "OptionView.h"
#include "PlayerOptions.h"
#include "TempDataDir.h"

#include "zge/Audio.h"
#include "zge/Button.h"
#include "zge/Harness.h"
#include "zge/Label.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/Slider.h"
#include "zge/Sprite.h"
#include "zge/Switch.h"
#include "zge/TableView.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Plays the part of the screen that opened the settings and keeps the reports in order. Comparing
// the whole vector with one expected element checks both the value and that there was exactly one
// report.
struct Opener : OptionViewRemovedDelegate
{
    std::vector<bool> reports;
    void OptionViewRemoved(bool languageChanged) override { reports.push_back(languageChanged); }
};

// The settings block as the file holds it, after the 4-byte version word.
struct SavedSettings
{
    // The fields follow the order in the file, but saved() copies each from its own offset, so the
    // padding of this struct does not matter.
    int32_t language;
    float speed, volume;
    bool autoPass, bySuit;
};

// Runs one settings view inside a scene. Tests change it by touches and keys, then compare three
// places: the store in memory (data), the file (saved()) and what the view draws.
class OptionViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.ok()) << h.error();
        scene = zge::Scene::create();
        opener = zge::Layer::create();
        scene->addChild(opener);
        h.runScene(scene);
        // The speed slider shows 5 minus the speed, so 2.5 puts the thumb at 2.5, midway between
        // the ends 1 and 4.
        data.setSpeed(2.5f);
    }
    // Builds the view before adding it, then steps until it is at rest, so that taps land where
    // the rows finally are. It returns null when creation fails, so callers assert on the result.
    // Each call overwrites view; a test that opens it in a loop must close or remove the last one
    // first.
    OptionView *open(bool fromMainMenu, float scale = 0.2f)
    {
        view = OptionView::create();
        if (!view)
            return nullptr;
        view->build(&delegate, scale, &data, fromMainMenu);
        opener->addChild(view);
        h.step(25); // dropped in
        return view;
    }
    // Reads the bytes by offset instead of loading them through CGameData, so a mistake shared by
    // its save and load code would still show. The language is in bytes 4 to 7, the speed in 8 to
    // 11, the volume in 12 to 15, and the two flags are bytes 16 and 17.
    SavedSettings saved() const
    {
        std::vector<unsigned char> b = dataDir.read("zarn_setting.save");
        SavedSettings s{};
        // A missing or cut-off block gives language -1, outside the 0 to 2 the tests choose, and
        // keeps the copies below from reading past the end.
        if (b.size() < 20)
            return {-1, 0, 0, false, false};
        // The numbers are copied because a byte buffer cannot be read through an int or float
        // pointer without breaking the aliasing rules.
        std::memcpy(&s.language, &b[4], 4);
        std::memcpy(&s.speed, &b[8], 4);
        std::memcpy(&s.volume, &b[12], 4);
        s.autoPass = b[16];
        s.bySuit = b[17];
        return s;
    }
    // Looks the cell up on each call. A row is rebuilt when its selection changes, so a cell or
    // button kept from before a tap may no longer be the one shown.
    zge::TableViewCell *row(int i) { return view->getTable()->cellAtIndex(size_t(i)); }
    std::vector<std::string> labelsOf(zge::Node *root)
    {
        std::vector<std::string> out;
        // The filter's cast yields null for other nodes, which counts as false. Only labels come
        // back, so the static_cast below needs no second check.
        for (zge::Node *n : h.findAll([](zge::Node *x) { return dynamic_cast<zge::Label *>(x); }, root))
            out.push_back(static_cast<zge::Label *>(n)->getString());
        return out;
    }
    // Gives the first label in the row, or "" when there is none; a row without a label and one
    // with an empty label therefore look the same here.
    std::string rowLabel(int i)
    {
        std::vector<std::string> l = labelsOf(row(i));
        return l.empty() ? "" : l.front();
    }
    // The order is left to right on screen, so index 0 is the leftmost choice whatever order the
    // buttons were added in.
    std::vector<zge::Button *> segments(int i) { return zarn_test::allOf<zge::Button>(h, row(i)); }
    // Compares addresses and does not follow view, so it can be called after the view has closed
    // and may have been destroyed.
    bool inOpener()
    {
        for (zge::Node *c : opener->getChildren())
            if (c == view)
                return true;
        return false;
    }

    // Declared before the harness and the store, so the folder is set up before they are
    // constructed and is removed after they are destroyed.
    zarn_test::TempDataDir dataDir;
    // At 720 lines the menu scale is 720 / 8 / 450 = 0.2, the default scale of open().
    zge::Harness h{1280, 720};
    zge::Scene *scene = nullptr;
    zge::Layer *opener = nullptr;
    CGameData data;
    Opener delegate;
    OptionView *view = nullptr;
};

// The main menu adds the row that clears the records at index 6, which moves the contact row from
// 6 to 7. Tests that address rows by number depend on this order.
TEST_F(OptionViewTest, RowsDependOnTheOpener)
{
    struct Case
    {
        bool fromMainMenu;
        std::vector<std::string> labels;
        std::vector<std::string> bars;
    };
    const std::string b0 = "set_table_bar_0.png", b1 = "set_table_bar_1.png";
    const Case cases[] = {
        {true,
         {"Volume", "Discard interval", "Auto pass", "Priority of compare \"Five same suits\"", "Language", "",
          "Clean game record", "contact us: ", "share with friends", "version : 2.9.5"},
         {b0, b1, b0, b1, "", b1, b0, b1, b0, ""}},
        {false,
         {"Volume", "Discard interval", "Auto pass", "Priority of compare \"Five same suits\"", "Language", "",
          "contact us: ", "share with friends", "version : 2.9.5"},
         {b0, b1, b0, b1, "", b1, b0, b1, b0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fromMainMenu ? "from the main menu" : "from the table");
        ASSERT_NE(open(c.fromMainMenu), nullptr);
        // Must stop the test on a mismatch, as the loop below uses the expected count to index the
        // table.
        ASSERT_EQ(view->getTable()->getCellCount(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(row(int(i)), nullptr);
            EXPECT_EQ(row(int(i))->getTag(), int(i));
            const std::string label = rowLabel(int(i));
            // Only the start is compared, since the contact row goes on with an address. For row 5
            // the expected text is empty, so zero characters are compared; the classic mode tests
            // at the end check what that row says.
            EXPECT_EQ(label.substr(0, c.labels[i].size()), c.labels[i]);
            std::string bar;
            // A row can hold other images too. Only a name that begins with set_table_bar counts,
            // and bar stays "" for a row without one, such as the language row.
            for (zge::Node *n : row(int(i))->getChildren())
                if (std::string img = zarn_test::imageOf(n); img.rfind("set_table_bar", 0) == 0)
                    bar = img;
            EXPECT_EQ(bar, c.bars[i]);
            // 162 * 0.24 is 38.88, the same height for each row at scale 0.2.
            EXPECT_NEAR(view->cellSize(view->getTable(), i).height, 162 * 0.24f, 1e-3);
        }
        EXPECT_NE(rowLabel(c.fromMainMenu ? 7 : 6).find('@'), std::string::npos) << "contact address shown";
        view->removeFromParent();
    }
}

// Checks each value in the slider, the store and the file, and the volume in the audio engine as
// well, while the finger is still down.
TEST_F(OptionViewTest, SlidersSaveAndApplyAtOnce)
{
    ASSERT_NE(open(true), nullptr);
    std::vector<zge::Slider *> volume = zarn_test::allOf<zge::Slider>(h, row(0));
    std::vector<zge::Slider *> speed = zarn_test::allOf<zge::Slider>(h, row(1));
    ASSERT_EQ(volume.size(), 1u);
    ASSERT_EQ(speed.size(), 1u);
    EXPECT_FLOAT_EQ(speed[0]->getValue(), 2.5f) << "5 - 2.5";
    EXPECT_FLOAT_EQ(volume[0]->getValue(), data.getVolume());

    // The volume follows the thumb while it moves, and every change is saved.
    const zge::Rect track = volume[0]->getWorldBoundingBox();
    const float y = track.getMidY();
    h.touchBegan({track.getMinX() + 1, y});
    h.touchMoved({track.getMinX() + track.size.width * 0.25f, y});
    const float quarter = data.getVolume();
    // The tolerance accepts 0.15 to 0.35, because the position is taken from the slider's bounding
    // box. The checks that follow compare with the value actually reached and so can be exact.
    EXPECT_NEAR(quarter, 0.25f, 0.1f);
    // The touch has not ended yet: the engine and the file must already hold the new value, not
    // wait for the release.
    EXPECT_FLOAT_EQ(zge::Audio::getInstance().getMusicVolume(), quarter);
    EXPECT_FLOAT_EQ(zge::Audio::getInstance().getEffectsVolume(), quarter);
    EXPECT_FLOAT_EQ(saved().volume, quarter);
    h.touchMoved({track.getMinX() + track.size.width * 0.75f, y});
    EXPECT_NEAR(zge::Audio::getInstance().getMusicVolume(), 0.75f, 0.1f);
    h.touchEnded({track.getMinX() + track.size.width * 0.75f, y});
    EXPECT_FLOAT_EQ(saved().volume, data.getVolume());

    // Thumb to the right end: the fastest speed, 1.0.
    const zge::Rect strack = speed[0]->getWorldBoundingBox();
    // The drag ends 40 pixels beyond the track, so the value has to stop at its limit of 4, and 5
    // - 4 gives speed 1.
    h.drag({strack.getMidX(), strack.getMidY()}, {strack.getMaxX() + 40, strack.getMidY()}, 4);
    EXPECT_FLOAT_EQ(speed[0]->getValue(), 4.0f);
    EXPECT_FLOAT_EQ(data.getSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(saved().speed, 1.0f);
    // The opposite end: the slider stops at 1 and 5 - 1 gives speed 4, the slowest.
    h.drag({strack.getMidX(), strack.getMidY()}, {strack.getMinX() - 40, strack.getMidY()}, 4);
    EXPECT_FLOAT_EQ(saved().speed, 4.0f);
}

// Two stores are involved: the one handed to build() and the shared instance. The suit rule must
// reach both, while the file is written from the first.
TEST_F(OptionViewTest, SwitchAndSegmentsSave)
{
    CGameData *shared = CGameData::getInstance();
    shared->setFiveSameSuitCompareBySuit(false);
    // A marker for the store handed to the view: if the shared instance were saved instead, its
    // own volume would end up in the file and the check for 0.3 would tell.
    data.setVolume(0.3f);
    data.setFiveSameSuitCompareBySuit(false);
    ASSERT_NE(open(false), nullptr);

    std::vector<zge::Switch *> sw = zarn_test::allOf<zge::Switch>(h, row(2));
    ASSERT_EQ(sw.size(), 1u);
    // Taken from the store, not assumed, so the test works whichever way the setting starts.
    const bool before = data.isAutoPass();
    EXPECT_EQ(sw[0]->isOn(), before);
    ASSERT_TRUE(h.tapNode(sw[0]));
    h.step(12);
    EXPECT_EQ(data.isAutoPass(), !before);
    EXPECT_EQ(saved().autoPass, !before);

    struct Case
    {
        int segment;
        bool bySuit;
    };
    // Both stores start at false, so each of the three taps is a real change: on, off, on.
    for (Case c : {Case{1, true}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.segment);
        // Fetched anew on each round, as the last tap rebuilt the row and its buttons.
        std::vector<zge::Button *> seg = segments(3);
        ASSERT_EQ(seg.size(), 2u);
        ASSERT_TRUE(h.tapNode(seg[size_t(c.segment)]));
        h.step(1);
        EXPECT_EQ(data.isFiveSameSuitCompareBySuit(), c.bySuit);
        EXPECT_EQ(shared->isFiveSameSuitCompareBySuit(), c.bySuit) << "the card rules' instance";
        // The file keeps the opener's settings, not the shared instance's.
        EXPECT_EQ(saved().bySuit, c.bySuit);
        EXPECT_FLOAT_EQ(saved().volume, 0.3f);
        // The row is rebuilt with the new selection shown.
        seg = segments(3);
        ASSERT_EQ(seg.size(), 2u);
        EXPECT_EQ(zarn_test::imageOf(seg[size_t(c.segment)]), "segmentedDown.png");
        // With two segments, 1 - segment is the other one: exactly one of them may look pressed.
        EXPECT_EQ(zarn_test::imageOf(seg[size_t(1 - c.segment)]), "segmentedUp.png");
    }
    // The shared instance outlives this test, so the rule is put back for whatever runs after it
    // in the same process.
    shared->setFiveSameSuitCompareBySuit(false);
}

// The report says whether the language at closing differs from the one at opening, not whether a
// button was tapped: going 0, 2, 0 reports false although two saves took place.
TEST_F(OptionViewTest, LanguageRedrawsAndIsReported)
{
    struct Case
    {
        const char *why;
        std::vector<int> taps;
        std::vector<std::string> labels; // rows 0 and 4 after the taps
        bool reported;
    };
    const Case cases[] = {
        {"traditional", {1}, {"音量", "語言設置"}, true},
        {"simplified", {2}, {"音量", "语言设置"}, true},
        {"there and back again", {2, 0}, {"Volume", "Language"}, false},
        {"nothing chosen", {}, {"Volume", "Language"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The store is shared by the cases, so each must start again from English for its expected
        // report to hold.
        data.setLanguage(0);
        delegate.reports.clear();
        ASSERT_NE(open(true), nullptr);
        for (int t : c.taps) {
            // A language change redraws the rows, so the second tap of a case needs the new
            // buttons.
            std::vector<zge::Button *> seg = segments(4);
            ASSERT_EQ(seg.size(), 3u);
            ASSERT_TRUE(h.tapNode(seg[size_t(t)]));
            h.step(1);
            // The segment index is the stored language number: 0 English, 1 traditional, 2
            // simplified.
            EXPECT_EQ(saved().language, t);
        }
        EXPECT_EQ(rowLabel(0), c.labels[0]);
        EXPECT_EQ(rowLabel(4), c.labels[1]);
        h.keyReleased(zge::KeyCode::Back);
        h.step(25);
        EXPECT_FALSE(inOpener());
        EXPECT_EQ(delegate.reports, std::vector<bool>{c.reported});
    }
}

// The view reports after it has been pulled up, not when closing is asked for, and a second
// request on the way must not lead to a second report.
TEST_F(OptionViewTest, ClosingByButtonOrKeyReportsOnce)
{
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "back button" : "back key");
        delegate.reports.clear();
        ASSERT_NE(open(false), nullptr);
        if (byButton) {
            zge::Button *back = nullptr;
            // Looks at direct children only. The rows' segment buttons lie deeper, inside the
            // table, and so cannot be mistaken for the back button.
            for (zge::Node *n : view->getChildren())
                if (auto *b = dynamic_cast<zge::Button *>(n))
                    back = b;
            ASSERT_NE(back, nullptr);
            ASSERT_TRUE(h.tapNode(back));
        } else {
            h.keyReleased(zge::KeyCode::Escape);
        }
        // Sent while the view is already closing from the first request; the single report
        // expected below shows that it was ignored.
        h.keyReleased(zge::KeyCode::Back);
        // After 10 frames the view is still attached and silent; 15 more make 25, enough for it to
        // be gone and to have reported.
        h.step(10);
        EXPECT_TRUE(inOpener()) << "still pulling up";
        EXPECT_TRUE(delegate.reports.empty());
        h.step(15);
        EXPECT_FALSE(inOpener());
        EXPECT_EQ(delegate.reports, std::vector<bool>{false});
    }
}

// Each case saves known records, asks to clear them and gives one answer, then checks memory
// through data and the disk through a fresh store.
TEST_F(OptionViewTest, ClearingTheRecordsThroughTheDialog)
{
    struct Case
    {
        const char *why;
        int answer; // 0 cancel button, 1 OK button, 2 back key
        bool cleared;
    };
    const Case cases[] = {
        {"cancel keeps the records", 0, false},
        {"OK clears both modes", 1, true},
        {"the back key never erases the records", 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // These settings are not part of the records and must survive any answer. Language 2 also
        // selects the dialog image that ends in _2.
        data.setLanguage(2);
        data.setVolume(0.4f);
        data.m_nWin = 7;
        data.m_nCoin[0] = 1234;
        data.SaveFreemodeData();
        data.m_nTopScore = 99;
        data.m_nChip[0] = 55;
        data.SaveChipmodeData();
        ASSERT_NE(open(true), nullptr);

        ASSERT_TRUE(h.tapNode(row(6)));
        ConfirmView *dialog = h.findFirstOf<ConfirmView>();
        ASSERT_NE(dialog, nullptr);
        // The dialog gives its answer to the settings view, which does the clearing.
        EXPECT_EQ(dialog->getDelegate(), view);
        // The settings view takes no input while the dialog asks.
        std::vector<zge::Switch *> sw = zarn_test::allOf<zge::Switch>(h, row(2));
        ASSERT_EQ(sw.size(), 1u);
        const bool autoPass = data.isAutoPass();
        // The tap's result is left unchecked because the tap is meant to have no effect; only the
        // unchanged setting counts.
        h.tapNode(sw[0]);
        EXPECT_EQ(data.isAutoPass(), autoPass);
        h.step(40);

        // Sorted left to right, cancel is 0 and OK is 1, so a case's answer doubles as the button
        // index; 2 stands for the key.
        std::vector<zge::Button *> b = zarn_test::allOf<zge::Button>(h, dialog);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(zarn_test::imageOf(b[1]), "inquiry_ok_up_2.png");
        if (c.answer == 2)
            h.keyReleased(zge::KeyCode::Back);
        else
            ASSERT_TRUE(h.tapNode(b[size_t(c.answer)]));
        h.step(40);
        EXPECT_EQ(h.findFirstOf<ConfirmView>(), nullptr);
        EXPECT_TRUE(inOpener()) << "the back key answered the dialog, not the settings view";

        // A new store has none of the values held in data, so what it reports must come from the
        // files.
        CGameData reloaded;
        const bool hasFree = reloaded.LoadFreemodeData();
        const bool hasChip = reloaded.LoadChipmodeData();
        reloaded.LoadGameSetting();
        if (c.cleared) {
            // Clearing may leave no file or a file of starting values. The check fails only if a
            // file exists, loads, and still holds the 7 wins.
            EXPECT_FALSE(dataDir.exists("zarn_freemode_data.save") && hasFree && reloaded.m_nWin == 7);
            EXPECT_EQ(data.m_nWin, 0);
            // A cleared store gets its starting coins, which need not be zero, so the test only
            // requires that the old amount is gone.
            EXPECT_NE(data.m_nCoin[0], 1234);
            EXPECT_EQ(data.m_nTopScore, 0);
        } else {
            EXPECT_TRUE(hasFree && hasChip);
            EXPECT_EQ(reloaded.m_nWin, 7);
            EXPECT_EQ(reloaded.m_nCoin[0], 1234);
            EXPECT_EQ(reloaded.m_nTopScore, 99);
            EXPECT_EQ(data.m_nWin, 7);
        }
        // Settings survive either way.
        EXPECT_EQ(reloaded.getLaguage(), 2);
        EXPECT_FLOAT_EQ(reloaded.getVolume(), 0.4f);

        // Input is back with the settings view.
        h.tapNode(sw[0]);
        h.step(12);
        EXPECT_EQ(data.isAutoPass(), !autoPass);
        view->removeFromParent();
    }
}

// Opens the menu form of the view in each language at 1280x720 and 1920x1080, mainly to have
// pictures to look at. The only fixed check is that the frame is opaque near a corner.
TEST(OptionViewScreens, EveryLanguageAtTwoSizes)
{
    zarn_test::TempDataDir dataDir;
    for (int width : {1280, 1920}) {
        const int height = width * 9 / 16;
        zge::Harness h(width, height);
        ASSERT_TRUE(h.ok()) << h.error();
        for (int lang = 0; lang < 3; ++lang) {
            CGameData data;
            data.setLanguage(lang);
            Opener delegate;
            zge::Scene *scene = zge::Scene::create();
            h.runScene(scene);
            h.step(1);
            OptionView *view = OptionView::create();
            ASSERT_NE(view, nullptr);
            // The scale follows the height: 720 / 8 / 450 is 0.2 and 1080 / 8 / 450 is 0.3.
            view->build(&delegate, (height / 8.0f) / 450.0f, &data, true);
            scene->addChild(view);
            h.step(30);
            EXPECT_EQ(h.pixelAt(2, 2).a, 255);
            const std::string path =
                zarn_test::screenshotPath("options_" + std::to_string(lang) + "_" + std::to_string(width) + ".png");
            if (!path.empty()) {
                EXPECT_TRUE(h.saveScreenshot(path));
            }
        }
    }
}

} // namespace

// The switch's captions are drawn with every stroke at the scales the two openers use: "开"
// shows both of its horizontal bars (rows of ink across most of its width), not only the two
// vertical strokes that survive when a 60 px raster is shrunk by nearest sampling.
TEST_F(OptionViewTest, SwitchCaptionKeepsItsThinStrokes)
{
    // Menu scale (H / 8 / 450) and the table's interface scale on 720 and 1080 lines.
    for (float scale : {0.2f, 0.201f, 0.3f, 0.3015f}) {
        for (int lang : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << ", language " << lang);
            data.setLanguage(lang);
            // The setting is turned on so that the switch shows its on side, whose caption is
            // measured below.
            data.setAutoPass(true);
            ASSERT_NE(open(true, scale), nullptr);
            std::vector<zge::Switch *> sw = zarn_test::allOf<zge::Switch>(h, row(2));
            ASSERT_EQ(sw.size(), 1u);
            zge::Label *on = sw[0]->getOnCaption();
            ASSERT_NE(on, nullptr);
            EXPECT_EQ(on->getString(), "开");
            const zge::Rect box = on->getWorldBoundingBox();
            // A caption whose height on screen equals its own content height is not being shrunk,
            // and shrinking is what loses thin strokes.
            EXPECT_NEAR(box.size.height, on->getContentSize().height, 1.0f) << "drawn pixel for pixel";
            h.step(1);
            // Light ink (247, 233, 197) on the green track (red about 40): at 12 px the bars are
            // a pixel thick and half covered, so any clearly lighter pixel counts.
            int bars = 0;
            // Remembers whether the last pixel row was part of a bar, so that a bar two or more
            // rows thick is counted once, on entering it.
            bool inBar = false;
            for (int y = int(box.getMinY()); y <= int(box.getMaxY()); ++y) {
                int lit = 0;
                for (int x = int(box.getMinX()); x <= int(box.getMaxX()); ++x) {
                    // Adding 0.5 samples the middle of a pixel instead of the edge between two.
                    const zge::Color4B p = h.pixelAt(x + 0.5f, y + 0.5f);
                    // A half covered pixel has a red of about (40 + 247) / 2 = 143, and 90 is
                    // reached at roughly a quarter covered, while the bare track stays at 40.
                    if (p.r >= 90)
                        ++lit;
                }
                // In a box 12 wide a row needs 6 lit pixels. Rows with 2, 9, 9, 2, 10 and 2 would
                // give two bars; the vertical strokes alone stay below the limit.
                const bool bar = lit >= box.size.width * 0.5f;
                if (bar && !inBar)
                    ++bars;
                inBar = bar;
            }
            EXPECT_EQ(bars, 2) << "both bars of the caption are drawn";
            view->removeFromParent();
            h.step(1);
        }
    }
}

// One setting holds the contact address: the row shows what the host mails ($ZARN_MAIL when it
// is a plain address, else ours), and anything else cannot reach the mail link.
TEST(ContactAddress, OneSettingForTheRowAndTheMail)
{
    struct Case
    {
        const char *set; // null: unset
        const char *shown;
    };
    // An accepted address is shown as set; for an unset, empty or refused one the default is
    // expected. The refused ones include text that would add a header or be taken for an option.
    const Case cases[] = {
        {nullptr, "support@zarn.example.org"},
        {"", "support@zarn.example.org"},
        {"help@zarn.example", "help@zarn.example"},
        {"first.last+zarn@mail.example.co", "first.last+zarn@mail.example.co"},
        // Not plain addresses: headers, arguments, spaces, line breaks, no domain.
        {"a@b.c?bcc=x@y.z", "support@zarn.example.org"},
        {"--help", "support@zarn.example.org"},
        {"a b@c.d", "support@zarn.example.org"},
        {"a@b.c&body=x", "support@zarn.example.org"},
        {"a@b.c\nX: y", "support@zarn.example.org"},
        {"a@localhost", "support@zarn.example.org"},
        {"a@@b.cd", "support@zarn.example.org"},
    };
    zarn_test::TempDataDir dataDir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set ? c.set : "(unset)");
        if (c.set)
            setenv("ZARN_MAIL", c.set, 1);
        else
            unsetenv("ZARN_MAIL");
        // The variable changes from case to case within one process, so the address has to follow
        // its current value and not one kept from the first call.
        EXPECT_EQ(ContactAddress(), c.shown);
        // The address counts as plain exactly when it is shown unchanged. An unset variable is
        // tested as "", which differs from the default shown, so the expected result is false.
        EXPECT_EQ(IsPlainMailAddress(c.set ? c.set : ""), std::string(c.shown) == (c.set ? c.set : ""));
    }
    // The row, from either opener, ends with the address that is mailed.
    setenv("ZARN_MAIL", "help@zarn.example", 1);
    {
        zge::Harness h(1280, 720);
        ASSERT_TRUE(h.ok()) << h.error();
        zge::Scene *scene = zge::Scene::create();
        h.runScene(scene);
        CGameData data;
        Opener opener;
        for (bool fromMenu : {true, false}) {
            OptionView *view = OptionView::create();
            ASSERT_NE(view, nullptr);
            view->build(&opener, 0.2f, &data, fromMenu);
            scene->addChild(view);
            h.step(25);
            // The menu's extra row for clearing the records puts the contact row at 7 instead of
            // 6.
            zge::TableViewCell *row = view->getTable()->cellAtIndex(fromMenu ? 7 : 6);
            ASSERT_NE(row, nullptr);
            zge::Label *label = h.findFirstOf<zge::Label>({}, row);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), "contact us: help@zarn.example");
            view->removeFromParent();
            h.step(1);
        }
    }
    // The environment belongs to the whole process, so the variable is removed to give later tests
    // the default address again.
    unsetenv("ZARN_MAIL");
}

namespace {

// Outside classic mode the empty row 5 leads to the page of the player's options, whose changes
// go to the options file alone.
TEST_F(OptionViewTest, RowFiveOpensThePlayersOptionsWhichSaveTheirOwnFile)
{
    // The mode is set explicitly, as it is not part of the fixture and could be left over from
    // another test.
    SetClassicMode(false);
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(rowLabel(5).substr(0, 5), "Cards");
    ASSERT_TRUE(h.tapNode(row(5)));
    h.step(30);
    // The page is itself an OptionView, as are the settings beneath it, so the type alone does not
    // tell them apart.
    OptionView *page = h.findFirstOf<OptionView>([](OptionView *v) { return v->isPlayerOptionsPage(); });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getParent(), view) << "laid over the settings";
    ASSERT_EQ(page->getTable()->getCellCount(), 4u) << "four-colour deck, hand order, statistics, opponents";
    // Taken before anything is changed on the page, to be compared byte for byte afterwards.
    const std::vector<unsigned char> settings = dataDir.read("zarn_setting.save");

    // Looks the cell up on each use, so that the order buttons checked after the tap are the ones
    // now in the row.
    auto cell = [&](int i) { return page->getTable()->cellAtIndex(size_t(i)); };
    std::vector<zge::Switch *> four = zarn_test::allOf<zge::Switch>(h, cell(0));
    ASSERT_EQ(four.size(), 1u);
    EXPECT_FALSE(four[0]->isOn());
    ASSERT_TRUE(h.tapNode(four[0]));
    h.step(12);
    std::vector<zge::Button *> order = zarn_test::allOf<zge::Button>(h, cell(1));
    ASSERT_EQ(order.size(), 2u);
    ASSERT_TRUE(h.tapNode(order[1]));
    h.step(2);
    EXPECT_EQ(zarn_test::imageOf(zarn_test::allOf<zge::Button>(h, cell(1))[1]), "segmentedDown.png");

    // Loads from the options file, not from the page, so the two changes must have been saved
    // while the page was still open. The statistics option was not tapped and keeps its starting
    // value, true.
    const SPlayerOptions saved = LoadPlayerOptions();
    EXPECT_TRUE(saved.bFourColourDeck);
    EXPECT_EQ(saved.eHandOrder, EHandOrder::BySuit);
    EXPECT_TRUE(saved.bShowStatistics);
    EXPECT_EQ(dataDir.read("zarn_setting.save"), settings) << "the settings file is not touched";

    // The back key closes the page only; the settings take input again (row 5 opens it anew).
    h.keyReleased(zge::KeyCode::Back);
    h.step(30);
    EXPECT_EQ(h.findFirstOf<OptionView>([](OptionView *v) { return v->isPlayerOptionsPage(); }), nullptr);
    EXPECT_TRUE(inOpener());
    EXPECT_TRUE(delegate.reports.empty()) << "the opener is told only when the settings close";
    // Opening the page a second time shows that the settings take taps again once the page has
    // closed.
    ASSERT_TRUE(h.tapNode(row(5)));
    h.step(30);
    EXPECT_NE(h.findFirstOf<OptionView>([](OptionView *v) { return v->isPlayerOptionsPage(); }), nullptr);
}

TEST_F(OptionViewTest, RowFiveStaysEmptyInClassicMode)
{
    SetClassicMode(true);
    ASSERT_NE(open(true), nullptr);
    EXPECT_EQ(rowLabel(5), "");
    // The row still accepts the tap; what classic mode changes is that nothing opens.
    ASSERT_TRUE(h.tapNode(row(5)));
    h.step(30);
    EXPECT_EQ(h.findFirstOf<OptionView>([](OptionView *v) { return v->isPlayerOptionsPage(); }), nullptr);
    // Puts the mode back, since it is not held by the fixture and would carry over into later
    // tests.
    SetClassicMode(false);
}

} // namespace
