// Every text the game can show, in every language, rendered through the font the browser build
// packages (the game's serif face cut down to the game's texts): none may fall back to the
// missing-glyph box. The texts come from the game itself: its literals, the texts its functions
// build (the settlement banner, why a play is refused, the reminder, the record notice, help),
// and the labels of its screens walked in each language.
#include "GameData.h"
#include "HelpText.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "RecordNotice.h"
#include "TableCueTexts.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Harness.h"
#include "zge/Label.h"
#include "zge/Scene.h"
#include "zge/TableView.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Code points of a UTF-8 text; -1 for a malformed byte.
std::vector<long> CodePoints(const std::string &text)
{
    std::vector<long> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) {
            out.push_back(-1);
            ++i;
            continue;
        }
        long cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// A JSON string's value ("..." with \n, \", \\ and \uXXXX escapes), as game-texts writes it.
std::string JsonString(const std::string &line)
{
    std::string out;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        if (line[i] != '\\') {
            out += line[i];
            continue;
        }
        const char e = line[++i];
        if (e == 'n')
            out += '\n';
        else if (e == 't')
            out += '\t';
        else if (e == 'u') {
            const long cp = std::stol(line.substr(i + 1, 4), nullptr, 16);
            i += 4;
            if (cp < 0x80)
                out += char(cp);
            else if (cp < 0x800)
                out += char(0xC0 | (cp >> 6)), out += char(0x80 | (cp & 0x3F));
            else
                out += char(0xE0 | (cp >> 12)), out += char(0x80 | ((cp >> 6) & 0x3F)), out += char(0x80 | (cp & 0x3F));
        } else
            out += e;
    }
    return out;
}

class FontCoverage : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        s_font = TTF_OpenFont(ZARN_WEB_FONT, 24);
        ASSERT_NE(s_font, nullptr) << ZARN_WEB_FONT << ": " << TTF_GetError();
    }
    static void TearDownTestSuite()
    {
        if (s_font)
            TTF_CloseFont(s_font);
        s_font = nullptr;
        TTF_Quit();
    }

    // The characters of `text` the font lacks, and whether it renders at all.
    static std::string Missing(const std::string &text)
    {
        std::string missing;
        for (long cp : CodePoints(text)) {
            if (cp == '\n' || cp == '\t')
                continue;
            if (cp < 0 || !TTF_GlyphIsProvided32(s_font, Uint32(cp))) {
                char buf[16];
                std::snprintf(buf, sizeof buf, " U+%04lX", cp);
                missing += buf;
            }
        }
        if (!text.empty() && missing.empty()) {
            SDL_Surface *s = TTF_RenderUTF8_Blended_Wrapped(s_font, text.c_str(), {0, 0, 0, 255}, 800);
            if (!s)
                missing = std::string(" (does not render: ") + TTF_GetError() + ")";
            SDL_FreeSurface(s);
        }
        return missing;
    }
    static void ExpectCovered(const std::vector<std::string> &texts, const char *where)
    {
        int checked = 0;
        for (const std::string &t : texts) {
            EXPECT_EQ(Missing(t), "") << where << ": \"" << t << "\"";
            ++checked;
        }
        EXPECT_GT(checked, 0) << where;
    }

    static TTF_Font *s_font;
};
TTF_Font *FontCoverage::s_font = nullptr;

TEST_F(FontCoverage, EveryTextOfTheGamesCode)
{
    std::ifstream in(ZARN_GAME_TEXTS);
    ASSERT_TRUE(in) << ZARN_GAME_TEXTS;
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(in, line))
        if (line.size() >= 2)
            texts.push_back(JsonString(line));
    EXPECT_GT(texts.size(), 100u);
    ExpectCovered(texts, "a literal of the game's code");
}

TEST_F(FontCoverage, EveryTextTheGameBuilds)
{
    std::vector<std::string> texts;
    for (int lang = 0; lang < 3; ++lang) {
        for (int mode = 0; mode < 2; ++mode)
            for (int winner = 0; winner < 4; ++winner)
                texts.push_back(SettlementText(winner, winner == 0 ? 123 : -45, mode, lang));
        for (EPlayRefusal r : {EPlayRefusal::NothingChosen, EPlayRefusal::NoDiamond3, EPlayRefusal::NotAHand})
            texts.push_back(RefusalText(r, VecCard(), lang));
        // Against each kind of play on the desk.
        const VecCard desks[] = {
            {{0, 0}},
            {{0, 0}, {1, 0}},
            {{0, 0}, {1, 0}, {2, 0}},
            {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 4}},
            {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 9}},
            {{0, 0}, {1, 0}, {2, 0}, {0, 4}, {1, 4}},
            {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 4}},
            {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
        };
        for (const VecCard &desk : desks)
            texts.push_back(RefusalText(EPlayRefusal::DoesNotBeat, desk, lang));
        texts.push_back(PlayPokerView::kDiamond3Reminder[lang]);
        texts.push_back(zarn::RecordNoticeText(lang));
        texts.push_back(helpText[lang]);
        texts.push_back(helpText1[lang]);
    }
    ExpectCovered(texts, "a text the game builds");
    // The banner's dash, which an earlier subset lacked.
    const std::string banner = SettlementText(2, -4, 0, 0);
    ASSERT_NE(banner.find("\xE2\x80\x94"), std::string::npos) << banner;
    EXPECT_TRUE(TTF_GlyphIsProvided32(s_font, 0x2014));
}

// The labels of each screen in each language, as the screens build them.
TEST_F(FontCoverage, EveryLabelOfTheScreensInEachLanguage)
{
    std::set<std::string> seen;
    auto collect = [&](zge::Harness &h) {
        h.walk([&](zge::Node *n, int) {
            if (auto *label = dynamic_cast<zge::Label *>(n))
                if (!label->getString().empty())
                    seen.insert(label->getString());
            return true;
        });
    };
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        zarn_test::TempDataDir data;
        {
            CGameData settings;
            settings.setLanguage(lang);
        }
        zge::Harness h(1280, 720);
        ASSERT_TRUE(h.ok()) << h.error();
        h.runScene(UIMainMenu::createScene());
        h.step(45);
        collect(h);
        ASSERT_TRUE(zarn_headless::TapButtonByImage(h, "set_btn_up"));
        h.step(40);
        collect(h);
        if (zge::TableView *rows = h.findFirstOf<zge::TableView>()) {
            rows->setContainerOffset(rows->getMinOffset());
            h.step(2);
            collect(h);
            rows->setContainerOffset(rows->getMaxOffset());
            h.step(2);
            collect(h);
        }
        h.keyReleased(zge::KeyCode::Back);
        h.step(40);
        ASSERT_TRUE(zarn_headless::TapButtonByImage(h, "help_up"));
        h.step(40);
        collect(h);
    }
    std::vector<std::string> texts(seen.begin(), seen.end());
    EXPECT_GT(texts.size(), 20u);
    ExpectCovered(texts, "a label on a screen");
}

} // namespace
