// Checks the packaged images and sounds: every name the game asks for is
// listed and present, every file decodes through SDL2_image / SDL2_mixer,
// and the sizes that the layout relies on hold.

#include "AssetNames.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kAssetDir = ZARN_ASSET_DIR;

struct Size
{
    int w = 0;
    int h = 0;
    bool operator==(const Size &o) const { return w == o.w && h == o.h; }
};

std::ostream &operator<<(std::ostream &os, const Size &s)
{
    return os << s.w << "x" << s.h;
}

std::string Format(const std::string &pattern, int n)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

std::string Format(const std::string &pattern, const std::string &a, const std::string &b = "")
{
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern.c_str(), a.c_str(), b.c_str());
    return buf;
}

std::vector<std::string> ReadManifest()
{
    std::vector<std::string> names;
    std::ifstream in(kAssetDir + "/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}

bool EndsWith(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const char *const kSuits[] = {"fangpian", "meihua", "hongtao", "heitao"};
const char *const kValues[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "1", "2"};

class AssetFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        manifest_ = new std::vector<std::string>(ReadManifest());
        sizes_ = new std::map<std::string, Size>();
        for (const std::string &n : *manifest_) {
            if (!EndsWith(n, ".png"))
                continue;
            SDL_Surface *s = IMG_Load((kAssetDir + "/" + n).c_str());
            if (s) {
                (*sizes_)[n] = Size{s->w, s->h};
                SDL_FreeSurface(s);
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete manifest_;
        delete sizes_;
        manifest_ = nullptr;
        sizes_ = nullptr;
        IMG_Quit();
    }

    // Size of a decoded image; fails the test when it did not decode.
    static Size SizeOf(const std::string &name)
    {
        auto it = sizes_->find(name);
        EXPECT_NE(it, sizes_->end()) << name << " is missing or did not decode";
        return it == sizes_->end() ? Size{} : it->second;
    }

    static std::vector<std::string> *manifest_;
    static std::map<std::string, Size> *sizes_;
};

std::vector<std::string> *AssetFiles::manifest_ = nullptr;
std::map<std::string, Size> *AssetFiles::sizes_ = nullptr;

TEST_F(AssetFiles, ManifestIsSortedWithoutDuplicates)
{
    ASSERT_FALSE(manifest_->empty()) << "no manifest in " << kAssetDir;
    std::set<std::string> seen;
    for (const std::string &n : *manifest_)
        EXPECT_TRUE(seen.insert(n).second) << "listed twice: " << n;
    EXPECT_TRUE(std::is_sorted(manifest_->begin(), manifest_->end()));
}

TEST_F(AssetFiles, ManifestCoversEveryNameTheGameAsksFor)
{
    std::set<std::string> listed(manifest_->begin(), manifest_->end());
    for (const std::string &n : zarn::PackagedAssetNames())
        EXPECT_TRUE(listed.count(n)) << "not in the manifest: " << n;
}

TEST_F(AssetFiles, EveryListedFileExists)
{
    for (const std::string &n : *manifest_) {
        struct stat st
        {
        };
        const std::string path = kAssetDir + "/" + n;
        EXPECT_TRUE(stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) << "missing: " << path;
    }
}

// An image or sound in the folder that the manifest does not list is a file
// nothing asks for: a misspelt or left-over name.
TEST_F(AssetFiles, NoUnlistedImagesOrSounds)
{
    std::set<std::string> listed(manifest_->begin(), manifest_->end());
    DIR *dir = opendir(kAssetDir.c_str());
    ASSERT_NE(dir, nullptr) << kAssetDir;
    while (dirent *e = readdir(dir)) {
        const std::string n = e->d_name;
        if (EndsWith(n, ".png") || EndsWith(n, ".wav") || EndsWith(n, ".mp3")) {
            EXPECT_TRUE(listed.count(n)) << "not listed: " << n;
        }
    }
    closedir(dir);
}

TEST_F(AssetFiles, EveryImageDecodes)
{
    int images = 0;
    for (const std::string &n : *manifest_) {
        if (!EndsWith(n, ".png"))
            continue;
        ++images;
        Size s = SizeOf(n);
        EXPECT_GT(s.w, 0) << n;
        EXPECT_GT(s.h, 0) << n;
    }
    EXPECT_GT(images, 200);
}

// Buttons: every state of one button, in every language it comes in, has one
// size, so that a button keeps its place when its state or the language changes.
TEST_F(AssetFiles, ButtonStatesAndLanguagesShareOneSize)
{
    struct Group
    {
        const char *pattern; // %s: the state, %d after it: the language (when langs is not empty)
        std::vector<std::string> states;
        std::vector<int> langs;
    };
    const std::vector<std::string> triple = {"up", "down", "gray"};
    const std::vector<std::string> pair = {"up", "down"};
    const std::vector<int> all = {0, 1, 2};
    const std::vector<Group> groups = {
        {"prompt_%s_%%d.png", triple, all},
        {"reselect_%s_%%d.png", triple, all},
        {"pass_%s_%%d.png", triple, all},
        {"play_%s_%%d.png", triple, all},
        {"ready_%s_%%d.png", pair, all},
        {"continue_%s_%%d.png", triple, all},
        {"startgame_%s_%%d.png", pair, all},
        {"chipmode_btn_%s_%%d.png", pair, all},
        {"help_%s_%%d.png", pair, all},
        {"freemode_btn_%s_%%d.png", pair, {0, 1}},
        {"inquiry_ok_%s_%%d.png", pair, all},
        {"inquiry_cancel_%s_%%d.png", pair, {0, 1}},
        {"gameover_%s_up_%%d.png", {"return", "newgame"}, all},
        {"exit_btn_%s.png", pair, {}},
        {"set_btn_%s.png", pair, {}},
        {"gamecenter_%s.png", pair, {}},
        {"sound_btn_%s.png", {"on", "off"}, {}},
        {"back_btn_%s_0.png", pair, {}},
        {"English_btn_%s.png", pair, {}},
        {"fantizhognwen_btn_%s.png", pair, {}},
        {"jiantizhongwen_btn_%s.png", pair, {}},
        {"segmented%s.png", {"Up", "Down"}, {}},
        {"radio_bg_%s.png", {"off", "on"}, {}},
        {"switch_bg_%s.png", {"mask", "on", "off"}, {}},
    };
    for (const Group &g : groups) {
        std::vector<std::string> names;
        for (const std::string &st : g.states) {
            std::string p = Format(g.pattern, st);
            if (g.langs.empty())
                names.push_back(p);
            for (int l : g.langs)
                names.push_back(Format(p, l));
        }
        const Size first = SizeOf(names.front());
        for (const std::string &n : names)
            EXPECT_EQ(SizeOf(n), first) << n << " against " << names.front();
    }
    // the modes column and the language choice stack buttons of one size
    for (const char *n :
         {"chipmode_btn_up_0.png", "help_up_0.png", "English_btn_up.png", "startgame_up_0.png", "continue_up_0.png"})
        EXPECT_EQ(SizeOf(n), SizeOf("freemode_btn_up_0.png")) << n;
    // the action buttons stand 1.5 widths apart: they must be equally wide
    for (const char *n : {"reselect_up_0.png", "pass_up_0.png", "play_up_0.png"})
        EXPECT_EQ(SizeOf(n), SizeOf("prompt_up_0.png")) << n;
    // the table's three round buttons are placed by the exit button's width
    for (const char *n : {"set_btn_up.png", "sound_btn_on.png"})
        EXPECT_EQ(SizeOf(n), SizeOf("exit_btn_up.png")) << n;
}

// Every digit is drawn at the size of digit 0 of its set, and a sign's bottom
// edge is lined up with the digits' bottom edge.
TEST_F(AssetFiles, DigitSetsShareOneSize)
{
    struct Set
    {
        const char *digit;
        std::vector<const char *> signs;
    };
    const std::vector<Set> sets = {
        {"pai_num_%d.png", {}},
        {"jinqian_num_%d.png", {"jinqian_minus.png"}},
        {"cal_num_hong_%d.png", {"cal_jian.png", "cal_jia.png"}},
        {"cal_num_lan_%d.png", {"cal_jian.png", "cal_jia.png"}},
    };
    for (const Set &s : sets) {
        const Size zero = SizeOf(Format(s.digit, 0));
        for (int d = 1; d < 10; ++d)
            EXPECT_EQ(SizeOf(Format(s.digit, d)), zero) << Format(s.digit, d);
        for (const char *sign : s.signs)
            EXPECT_EQ(SizeOf(sign).h, zero.h) << sign << " against " << s.digit;
    }
    EXPECT_EQ(SizeOf("cal_num_hong_0.png"), SizeOf("cal_num_lan_0.png"));
}

// Sizes that the screens' layout constants assume.
TEST_F(AssetFiles, SizesFitTheLayout)
{
    const Size back = SizeOf("poker_back.png");
    ASSERT_GT(back.h, 0);
    const double aspect = double(back.w) / back.h;
    EXPECT_NEAR(aspect, 0.7, 0.01) << "card back " << back;
    // card faces are drawn at the back's proportions: they must share them
    for (const char *s : kSuits)
        for (const char *v : kValues) {
            const Size f = SizeOf(Format("%s_%s.png", s, v));
            EXPECT_NEAR(double(f.w) / f.h, aspect, 0.005) << s << "_" << v;
        }

    // the score panel has rows of 109 px; labels and money digits are drawn at
    // 1.36 times the panel's scale and must fit a row
    EXPECT_GE(SizeOf("jifen_pannel_3.png").h, 3 * 109);
    EXPECT_GE(SizeOf("jifen_pannel_2.png").h, 2 * 109);
    for (int l = 0; l < 3; ++l)
        for (const char *p : {"win_%d.png", "lost_%d.png", "topScore_%d.png"})
            EXPECT_LE(SizeOf(Format(p, l)).h * 1.36, 109.0) << Format(p, l);
    EXPECT_LE(SizeOf("jinqian_num_0.png").h * 1.36, 109.0);
    // the numbers start after a width taken from the English labels: no other
    // language's label may be wider, or it runs into the number
    for (int l = 1; l < 3; ++l) {
        EXPECT_LE(SizeOf(Format("win_%d.png", l)).w, SizeOf("lost_0.png").w);
        EXPECT_LE(SizeOf(Format("lost_%d.png", l)).w, SizeOf("lost_0.png").w);
        EXPECT_LE(SizeOf(Format("topScore_%d.png", l)).w, SizeOf("topScore_0.png").w);
    }
    EXPECT_LE(SizeOf("win_0.png").w, SizeOf("lost_0.png").w);

    // the settings table spans y 182 to 1046 of the background
    EXPECT_GE(SizeOf("set_background.png").h, 1046);

    // the table's interface scale (from the card back) and the menu's scale
    // (from the free-mode button) agree on a 16:9 screen, so the buttons the two
    // screens share look alike on both
    const double H = 1080.0;
    const double table = 1.2 * (H / 3.98) * aspect / back.w;
    const double menu = (H / 8.0) / SizeOf("freemode_btn_up_0.png").h;
    EXPECT_NEAR(table / menu, 1.0, 0.1) << "table " << table << ", menu " << menu;
}

// An image's pixels as 32-bit RGBA, for looking at what lies where.
class Pixels
{
public:
    explicit Pixels(const std::string &name)
    {
        if (SDL_Surface *s = IMG_Load((kAssetDir + "/" + name).c_str())) {
            s_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Pixels()
    {
        if (s_)
            SDL_FreeSurface(s_);
    }
    Pixels(const Pixels &) = delete;
    Pixels &operator=(const Pixels &) = delete;
    bool ok() const { return s_ != nullptr; }
    int w() const { return s_->w; }
    int h() const { return s_->h; }
    const uint8_t *at(int x, int y) const { return static_cast<const uint8_t *>(s_->pixels) + y * s_->pitch + 4 * x; }
    // Green felt: more green than red. Wood, gold and the dark edge are redder than green.
    bool felt(int x, int y) const { return at(x, y)[1] > at(x, y)[0]; }

private:
    SDL_Surface *s_ = nullptr;
};

// What the screens lay over the backgrounds lies where the pictures leave room for it:
// the round buttons in wood, clear of the gold edges; the help text on felt to both edges.
TEST_F(AssetFiles, BackgroundsLeaveRoomForWhatIsLaidOverThem)
{
    // Main menu, help and chip panel: main_bg.png stretched to the screen, so rows are
    // fractions of the screen height; the buttons scale with it too.
    Pixels bg("main_bg.png");
    ASSERT_TRUE(bg.ok());
    const double H = bg.h();
    const double s = (H / 8.0) / SizeOf("freemode_btn_up_0.png").h;
    const double round = SizeOf("sound_btn_on.png").h * s; // centred 0.6 of itself below the top
    const double back = SizeOf("back_btn_up_0.png").h * s; // centred its height above the bottom
    int wrong = 0;
    for (int x = 0; x < bg.w(); ++x) {
        for (int y = 0; y <= int(std::ceil(1.1 * round)) + 2; ++y)
            wrong += bg.felt(x, y);
        for (int y = bg.h() - 1 - int(std::ceil(1.5 * back)) - 2; y < bg.h(); ++y)
            wrong += bg.felt(x, y);
    }
    EXPECT_EQ(wrong, 0) << "the menu's header and footer hold its round buttons and the back button";
    wrong = 0;
    for (int y = int(H / 12); y <= int(5 * H / 6); ++y)
        for (int x : {0, 1, 2, 3, bg.w() - 4, bg.w() - 3, bg.w() - 2, bg.w() - 1})
            wrong += !bg.felt(x, y);
    EXPECT_EQ(wrong, 0) << "the help text (one twelfth to five sixths of the height, the whole width) lies on felt";

    // The table: desktop.png is a quarter drawn at half the screen, mirrored for the right half.
    // The exit, settings and sound buttons touch the top edge at the right, E high and spanning
    // 3.41 E from the right edge.
    Pixels desk("desktop.png");
    ASSERT_TRUE(desk.ok());
    const Size cardBack = SizeOf("poker_back.png");
    const double cardW = (1080.0 / 3.98) * cardBack.w / cardBack.h;
    const double E = SizeOf("exit_btn_up.png").w * 1.2 * cardW / cardBack.w; // on 1080 lines
    const double k = desk.h() / 540.0;                                       // quarter pixels per screen pixel
    wrong = 0;
    for (int x = 0; x < int(3.41 * E * k); ++x) // 16:9: the same scale across
        for (int y = 0; y <= int(std::ceil(E * k)) + 2; ++y)
            wrong += desk.felt(x, y);
    EXPECT_EQ(wrong, 0) << "the table's round buttons stand in its rail";

    // The score panel hangs from the top edge: no rim crosses its first row.
    for (const char *panel : {"jifen_pannel_3.png", "jifen_pannel_2.png"}) {
        Pixels p(panel);
        ASSERT_TRUE(p.ok());
        for (int y = 0; y < 10; ++y) { // down to the first number field
            const uint8_t *c = p.at(p.w() / 2, y);
            EXPECT_LT(c[0], 120) << panel << " row " << y << ": the plate, not a gold rim";
        }
    }
}

// Sounds: each decodes, is neither silent nor clipped, and has the length of
// its kind; the music repeats without a gap or a jump at the seam.
class AssetSounds : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // exactly 16-bit stereo at 44.1 kHz, so that decoded chunks can be read as such
        ok_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
    }
    static void TearDownTestSuite()
    {
        if (ok_)
            Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static bool ok_;
};
bool AssetSounds::ok_ = false;

struct Pcm
{
    std::vector<Sint16> s; // interleaved stereo, device format
    int freq = 0;
    double Seconds() const { return freq ? double(s.size()) / 2 / freq : 0; }
};

Pcm Decode(const std::string &path)
{
    Pcm p;
    Mix_Chunk *c = Mix_LoadWAV(path.c_str());
    if (!c)
        return p;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    p.freq = freq;
    const Sint16 *d = reinterpret_cast<const Sint16 *>(c->abuf);
    p.s.assign(d, d + c->alen / 2);
    Mix_FreeChunk(c);
    return p;
}

TEST_F(AssetSounds, EverySoundDecodes)
{
    ASSERT_TRUE(ok_) << "audio did not open: " << SDL_GetError();
    struct Case
    {
        const char *name;
        bool music;
        double min_s, max_s;
    };
    const std::vector<Case> cases = {
        {"btn.wav", false, 0.02, 0.5},    {"sel.wav", false, 0.02, 0.5},   {"error.wav", false, 0.05, 1.0},
        {"out.wav", false, 0.05, 0.8},    {"pass.wav", false, 0.05, 1.0},  {"win.mp3", false, 1.0, 5.0},
        {"lose.mp3", false, 1.0, 5.0},    {"record.mp3", false, 1.0, 6.0}, {"title.mp3", true, 20.0, 90.0},
        {"ingame.mp3", true, 20.0, 90.0},
    };
    for (const Case &c : cases) {
        const std::string path = kAssetDir + "/" + c.name;
        if (c.music) {
            Mix_Music *m = Mix_LoadMUS(path.c_str());
            EXPECT_NE(m, nullptr) << c.name << ": " << Mix_GetError();
            if (m)
                Mix_FreeMusic(m);
        }
        Pcm p = Decode(path);
        ASSERT_FALSE(p.s.empty()) << c.name << ": " << Mix_GetError();
        EXPECT_GE(p.Seconds(), c.min_s) << c.name;
        EXPECT_LE(p.Seconds(), c.max_s) << c.name;
        int peak = 0;
        for (Sint16 v : p.s)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 32767 / 20) << c.name << " is (nearly) silent";
        EXPECT_LT(peak, 32700) << c.name << " clips";
    }
}

TEST_F(AssetSounds, MusicLoopsWithoutASeam)
{
    ASSERT_TRUE(ok_) << "audio did not open: " << SDL_GetError();
    for (const char *name : {"title.mp3", "ingame.mp3"}) {
        Pcm p = Decode(kAssetDir + "/" + name);
        ASSERT_GT(p.s.size(), 4u * 44100) << name;
        // the loudness of the last and the first 20 ms: a gap of silence at either
        // end would make the loop stutter
        const size_t win = size_t(p.freq) / 50 * 2;
        auto rms = [&](size_t from) {
            double sum = 0;
            for (size_t i = from; i < from + win; ++i)
                sum += double(p.s[i]) * p.s[i];
            return std::sqrt(sum / win);
        };
        double overall = 0;
        for (Sint16 v : p.s)
            overall += double(v) * v;
        overall = std::sqrt(overall / p.s.size());
        EXPECT_GT(rms(0), overall * 0.1) << name << " starts with silence";
        EXPECT_GT(rms(p.s.size() - win), overall * 0.1) << name << " ends with silence";
        // the step from the last frame to the first is one the music itself
        // makes: no bigger than twice the 99th percentile of its frame-to-frame steps
        std::vector<int> steps;
        steps.reserve(p.s.size());
        for (size_t i = 2; i < p.s.size(); ++i)
            steps.push_back(std::abs(p.s[i] - p.s[i - 2]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int p99 = steps[steps.size() * 99 / 100];
        for (int ch = 0; ch < 2; ++ch) {
            const int seam = std::abs(p.s[size_t(ch)] - p.s[p.s.size() - 2 + size_t(ch)]);
            EXPECT_LE(seam, 2 * p99) << name << " channel " << ch;
        }
    }
}

} // namespace
