// Audio on SDL2_mixer (the dummy driver in CI): what is asked for is recorded, and without
// a device everything carries on silently.
#include "WidgetTestUtil.h"

#include "zge/Audio.h"
#include "zge/Log.h"
#include "zge/SoundLog.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <fstream>

using namespace zge;

namespace {
// A mono 16-bit 22.05 kHz sine tone as a WAV file.
bool writeWav(const std::string &path, double seconds)
{
    // A mono 16-bit sample takes two bytes. The sample count is truncated, so 0.05 s gives 1102
    // samples and 2204 bytes.
    const uint32_t rate = 22050, samples = uint32_t(seconds * rate), bytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Both lambdas write the integer's bytes as they lie in memory, which matches the
    // little-endian WAV layout on a little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char *>(&v), 2); };
    // The comma operators keep the header fields in file order. The RIFF size leaves out its own
    // first 8 bytes, hence 36 header bytes plus the data; the format fields say PCM, one channel,
    // 2 bytes per frame and 16 bits.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2),
        u16(2), u16(16), f.write("data", 4), u32(bytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t(int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    // A stream's failure state sticks, so a failed open or an earlier failed write still shows
    // here.
    return bool(f);
}

struct AudioTest : zge_test::WidgetFixture
{
    void SetUp() override
    {
        WidgetFixture::SetUp();
        ASSERT_TRUE(writeWav(assets.file("click.wav"), 0.05));
        ASSERT_TRUE(writeWav(assets.file("long.wav"), 5.0));
    }
};

// Gives "action name[ loop] percent". Rounding keeps float error from turning 60 into 59, and an
// empty name leaves two spaces in a row.
std::string describe(const SoundRecord &r)
{
    return r.action + " " + r.name + (r.loop ? " loop" : "") + " " + std::to_string(int(std::lround(r.volume * 100)));
}
} // namespace

TEST_F(AudioTest, RecordsWhatWasPlayed)
{
    Audio &a = Audio::getInstance();
    ASSERT_TRUE(a.open()) << "the dummy driver opens";
    // Both volumes are set before the first sound because each record carries the volume in force.
    // Setting a volume adds no record of its own.
    a.setMusicVolume(0.6f);
    a.setEffectsVolume(0.5f);
    a.playMusic("long.wav", true);
    a.playEffect("click.wav", false, 1.0f, 0.0f, 1.0f);
    // The last argument scales the effects volume: 0.5 × 0.5 is recorded as 25, while the call
    // before it gives 0.5 × 1.0, so 50.
    a.playEffect("long.wav", true, 1.0f, -0.5f, 0.5f);
    a.pauseMusic();
    a.resumeMusic();
    a.stopMusic();
    a.stopAllEffects();
    std::vector<std::string> got;
    for (const SoundRecord &r : h->sounds())
        got.push_back(describe(r));
    // Pause, resume and stop repeat the name and volume of the current music but not its loop
    // flag. Stopping all effects has no name and reports the effects volume.
    const std::vector<std::string> want = {
        "playMusic long.wav loop 60", "playEffect click.wav 50", "playEffect long.wav loop 25",
        "pauseMusic long.wav 60",     "resumeMusic long.wav 60", "stopMusic long.wav 60",
        "stopAllEffects  50",
    };
    EXPECT_EQ(got, want);
}

TEST_F(AudioTest, MusicAndEffectsPlayOnTheDevice)
{
    Audio &a = Audio::getInstance();
    ASSERT_TRUE(a.open());
    EXPECT_TRUE(a.preloadMusic("long.wav"));
    a.setMusicVolume(0.6f);
    // Passing -1 queries without changing anything. The mixer's full volume is 128, and 0.6 × 128
    // = 76.8 rounds to 77.
    EXPECT_EQ(Mix_VolumeMusic(-1), 77) << "0.6 of the mixer's range";
    a.playMusic("long.wav", true);
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(a.getCurrentMusic(), "long.wav");
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.getCurrentMusic(), "");

    unsigned looped = a.playEffect("long.wav", true, 1.3f, 0.7f, 0.5f);
    unsigned once = a.playEffect("click.wav");
    EXPECT_NE(looped, 0u);
    EXPECT_NE(once, looped);
    // The effect loops, so it cannot run out by itself before this check.
    EXPECT_TRUE(a.isEffectPlaying(looped));
    a.stopEffect(looped);
    EXPECT_FALSE(a.isEffectPlaying(looped));
    a.setEffectsVolume(2.0f);
    EXPECT_EQ(a.getEffectsVolume(), 1.0f) << "volumes are clamped to 0..1";
    // The music volume was 0.6, so reading 1 shows that NaN is replaced by full volume and not
    // merely ignored.
    a.setMusicVolume(NAN);
    EXPECT_EQ(a.getMusicVolume(), 1.0f);
    // Destroying the harness runs the purge, yet the Audio singleton can still be asked
    // afterwards. Mix_QuerySpec returns 0 when no device is open.
    h.reset();
    EXPECT_FALSE(a.hasDevice()) << "purge closes the device";
    int freq = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&freq, &format, &channels), 0);
}

TEST_F(AudioTest, AMissingFileIsReportedOnceAndStillRecorded)
{
    Audio &a = Audio::getInstance();
    ASSERT_TRUE(a.open());
    unsigned before = logCount();
    EXPECT_EQ(a.playEffect("nowhere.wav"), 0u);
    EXPECT_EQ(a.playEffect("nowhere.wav"), 0u);
    a.playMusic("nowhere.mp3", true);
    // Three requests name two missing files: the repeated effect adds no second line, but all
    // three requests are recorded.
    EXPECT_EQ(logCount(), before + 2) << "one line per missing name";
    EXPECT_EQ(h->sounds().size(), 3u);
    EXPECT_FALSE(a.preloadEffect("nowhere.wav"));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is played.
    std::ofstream(assets.file("broken.wav")) << "not a sound";
    EXPECT_EQ(a.playEffect("broken.wav"), 0u) << "an undecodable file plays nothing";
    a.playMusic("broken.wav", false);
    EXPECT_FALSE(a.isMusicPlaying());
}

TEST(AudioWithoutDevice, CarriesOnSilentlyAndStillRecords)
{
    // Declared before the harness so that the driver name is in place before audio opens and is
    // restored after the harness is gone.
    zge_test::ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    zge::Harness h(64, 64, false);
    ASSERT_TRUE(h.ok());
    Audio &a = Audio::getInstance();
    unsigned before = logCount();
    EXPECT_FALSE(a.open());
    EXPECT_EQ(logCount(), before + 1) << "one line says so";
    EXPECT_FALSE(a.open()) << "not tried again";
    EXPECT_EQ(logCount(), before + 1);
    a.playMusic("title.mp3", true);
    EXPECT_TRUE(a.isMusicPlaying()) << "as asked";
    EXPECT_EQ(a.playEffect("btn.wav"), 0u);
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    // Neither title.mp3 nor btn.wav was created, so looking for them would have added lines.
    EXPECT_EQ(logCount(), before + 1) << "no file is touched without a device";
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(h.sounds().size(), 3u);
    EXPECT_EQ(h.sounds()[0].action, "playMusic");
    EXPECT_TRUE(h.sounds()[0].loop);
    EXPECT_EQ(h.sounds()[1].action, "playEffect");
    EXPECT_EQ(h.sounds()[1].name, "btn.wav");
}
