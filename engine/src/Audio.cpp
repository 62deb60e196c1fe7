/*
 * Plays one music track and up to sixteen overlapping effects through SDL_mixer, opening the
 * device when a sound is first loaded. Loaded sounds are cached by name until they are unloaded or
 * shutdown() runs. Play, stop, pause and resume requests go to SoundLog before the mixer is
 * touched, and music state and volumes are kept even with no device, so callers need no special
 * case for a silent machine. Effects are found again through ids stored per channel.
 */
#include "zge/Audio.h"

#include "AlsaQuiet.h"

#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/Log.h"
#include "zge/SoundLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace zge {

namespace {
constexpr int kChannels = 16;

// Limits a volume to 0..1. NaN and infinity become full volume; std::clamp alone would let NaN
// through.
float unit(float v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
// Converts to the mixer's integer scale: with a maximum of 128, a volume of 0.5 gives 64.
int mixLevel(float v)
{
    return int(std::lround(unit(v) * MIX_MAX_VOLUME));
}
} // namespace

Audio &Audio::getInstance()
{
    static Audio *audio = new Audio(); // outlives static destructors
    return *audio;
}

bool Audio::open()
{
    // A failed attempt is remembered too, so later calls return false at once instead of trying
    // the device again, until shutdown() clears _tried.
    if (_tried)
        return _open;
    _tried = true;
    if (!_hook) {
        _hook = true;
        Director::getInstance()->addShutdownHook([] { Audio::getInstance().shutdown(); });
    }
    // Has to come before SDL starts its audio drivers, which is when ALSA would print.
    quietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logMessage(std::string("no sound device; playing silently (") + SDL_GetError() + ")");
        return false;
    }
    _subsystem = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        logMessage(std::string("no sound device; playing silently (") + Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    _channels.assign(kChannels, Channel{});
    // The volume may have been set before there was a device, so it is applied now.
    Mix_VolumeMusic(mixLevel(_musicVolume));
    _open = true;
    return true;
}

void Audio::shutdown()
{
    // Playback stops first, then the sounds are freed, and only then is the mixer closed.
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto &kv : _chunks)
        Mix_FreeChunk(kv.second);
    _chunks.clear();
    for (auto &kv : _musics)
        Mix_FreeMusic(kv.second);
    _musics.clear();
    if (_open) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Clearing _tried and _hook lets a later open() try the device again and register the shutdown
    // hook anew.
    _open = _tried = _hook = _subsystem = false;
    _channels.clear();
    _music.clear();
    _musicState = MusicState::Stopped;
    _musicVolume = _effectsVolume = 1.0f;
}

// Returns an empty string after reporting a missing asset; the loaders take that as nothing to
// load.
std::string Audio::resolve(const std::string &name) const
{
    FileUtils *fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(name);
    if (path.empty())
        fu->reportMissingAsset(name);
    return path;
}

// A cached chunk is returned without touching the device. Failures are not cached, so the next
// call with that name tries again.
Mix_Chunk *Audio::chunk(const std::string &name)
{
    auto it = _chunks.find(name);
    if (it != _chunks.end())
        return it->second;
    if (!open())
        return nullptr;
    std::string path = resolve(name);
    if (path.empty())
        return nullptr;
    // The stream is closed here: SDL_mixer leaks it when it cannot decode the file.
    SDL_RWops *rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk *c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!c) {
        logOnce("sound:" + path, "cannot load sound \"" + path + "\": " + Mix_GetError());
        return nullptr;
    }
    // The key is the name as given, not the resolved path, so two names for one file load it
    // twice.
    _chunks.emplace(name, c);
    return c;
}

Mix_Music *Audio::music(const std::string &name)
{
    auto it = _musics.find(name);
    if (it != _musics.end())
        return it->second;
    if (!open())
        return nullptr;
    std::string path = resolve(name);
    if (path.empty())
        return nullptr;
    Mix_Music *m = Mix_LoadMUS(path.c_str());
    if (!m) {
        logOnce("music:" + path, "cannot load music \"" + path + "\": " + Mix_GetError());
        return nullptr;
    }
    _musics.emplace(name, m);
    return m;
}

// --- music ----------------------------------------------------------------------------------

bool Audio::preloadMusic(const std::string &name)
{
    return music(name) != nullptr;
}

void Audio::playMusic(const std::string &name, bool loop)
{
    SoundLog::instance().record({"playMusic", name, loop, _musicVolume});
    // Set before loading, so that with no device isMusicPlaying() still reports the requested
    // track as playing.
    _music = name;
    _musicState = MusicState::Playing;
    Mix_Music *m = music(name);
    if (!m || !_open)
        return;
    Mix_VolumeMusic(mixLevel(_musicVolume));
    // Here the count is the number of plays, so 1 plays once; for effects, Mix_PlayChannel()
    // counts repeats after the first play, so 0 plays once.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        logOnce("music:play:" + name, "cannot play \"" + name + "\": " + Mix_GetError());
}

void Audio::stopMusic()
{
    SoundLog::instance().record({"stopMusic", _music, false, _musicVolume});
    _music.clear();
    _musicState = MusicState::Stopped;
    if (_open)
        Mix_HaltMusic();
}

void Audio::pauseMusic()
{
    SoundLog::instance().record({"pauseMusic", _music, false, _musicVolume});
    // Pausing stopped music leaves it stopped, so a later resumeMusic() does not mark it as
    // playing.
    if (_musicState == MusicState::Playing)
        _musicState = MusicState::Paused;
    if (_open)
        Mix_PauseMusic();
}

void Audio::resumeMusic()
{
    SoundLog::instance().record({"resumeMusic", _music, false, _musicVolume});
    if (_musicState == MusicState::Paused)
        _musicState = MusicState::Playing;
    if (_open)
        Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const
{
    // With a device the mixer decides, so a track that ran out reports false. Without one, the
    // state stays Playing until a call changes it.
    if (_open)
        return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    return _musicState == MusicState::Playing;
}

void Audio::setMusicVolume(float volume)
{
    _musicVolume = unit(volume);
    if (_open)
        Mix_VolumeMusic(mixLevel(_musicVolume));
}

// --- effects --------------------------------------------------------------------------------

bool Audio::preloadEffect(const std::string &name)
{
    return chunk(name) != nullptr;
}

void Audio::unloadEffect(const std::string &name)
{
    auto it = _chunks.find(name);
    if (it == _chunks.end())
        return;
    // Channels still using this chunk are halted before its memory goes.
    if (_open)
        for (int ch = 0; ch < int(_channels.size()); ++ch)
            if (Mix_GetChunk(ch) == it->second)
                Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
}

// Returns an id for stopEffect() and isEffectPlaying(), or 0 when nothing plays. The gain may
// exceed 1, but its product with the effects volume is limited: 0.5 with gain 1.5 gives 0.75, with
// gain 3 it gives 1.
unsigned Audio::playEffect(const std::string &name, bool loop, float pitch, float pan, float gain)
{
    const float g = std::isfinite(gain) ? std::max(0.0f, gain) : 1.0f;
    SoundLog::instance().record({"playEffect", name, loop, unit(_effectsVolume * g)});
    Mix_Chunk *c = chunk(name);
    if (!c || !_open)
        return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= int(_channels.size())) {
        logOnce("sound:busy", std::string("no free channel for a sound effect: ") + Mix_GetError());
        return 0;
    }
    unsigned id = _nextId++;
    if (id == 0)
        id = _nextId++; // 0 means "nothing plays"
    // Replaces the id of the channel's previous effect, so a late stopEffect() with the old id
    // cannot stop the new sound.
    _channels[size_t(ch)] = {id, g};
    applyChannelVolume(ch);
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Panning only lowers the far side: 0.5 gives left 128 and right 255, while -1 gives left 255
    // and right 0.
    Mix_SetPanning(ch, Uint8(std::lround(255 * (p > 0 ? 1 - p : 1.0f))),
                   Uint8(std::lround(255 * (p < 0 ? 1 + p : 1.0f))));
    return id;
}

void Audio::applyChannelVolume(int channel)
{
    Mix_Volume(channel, mixLevel(_effectsVolume * _channels[size_t(channel)].gain));
}

bool Audio::isEffectPlaying(unsigned id) const
{
    if (!_open || id == 0)
        return false;
    // The id stays in its slot after the sound ends by itself, so the mixer must still be asked.
    for (int ch = 0; ch < int(_channels.size()); ++ch)
        if (_channels[size_t(ch)].id == id)
            return Mix_Playing(ch) != 0;
    return false;
}

void Audio::stopEffect(unsigned id)
{
    SoundLog::instance().record({"stopEffect", std::to_string(id), false, _effectsVolume});
    if (!_open || id == 0)
        return;
    for (int ch = 0; ch < int(_channels.size()); ++ch) {
        if (_channels[size_t(ch)].id == id) {
            if (Mix_Playing(ch))
                Mix_HaltChannel(ch);
            _channels[size_t(ch)].id = 0;
        }
    }
}

void Audio::stopAllEffects()
{
    SoundLog::instance().record({"stopAllEffects", "", false, _effectsVolume});
    if (_open)
        Mix_HaltChannel(-1);
    for (Channel &c : _channels)
        c.id = 0;
}

// Each channel is recalculated with its own gain, so effects already playing change at once and
// keep their relative loudness.
void Audio::setEffectsVolume(float volume)
{
    _effectsVolume = unit(volume);
    if (_open)
        for (int ch = 0; ch < int(_channels.size()); ++ch)
            applyChannelVolume(ch);
}

} // namespace zge
