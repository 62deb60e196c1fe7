// Audio: background music and sound effects on SDL2_mixer.
//
// The device opens on first use. When it cannot open (no sound hardware, a bad driver),
// one line says so and every call carries on as a silent no-op. Either way each request is
// recorded in the SoundLog ("playMusic", "stopMusic", "pauseMusic", "resumeMusic",
// "playEffect", "stopEffect", "stopAllEffects"), which tests and the headless runner read.
// Files are asset names (FileUtils); a missing one is reported once, with the folders
// searched, and the request is still recorded. Volumes are 0..1. SDL_mixer cannot change
// pitch: the pitch argument is accepted and ignored. Director::purge() closes the device.
#ifndef ZGE_AUDIO_H
#define ZGE_AUDIO_H

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace zge {

class Audio
{
public:
    static Audio &getInstance();

    // --- background music (one at a time) ----------------------------------------------------
    bool preloadMusic(const std::string &name);
    void playMusic(const std::string &name, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // Playing and not paused (for a silent device: as asked).
    bool isMusicPlaying() const;
    // The music last started and not stopped since ("" when none).
    const std::string &getCurrentMusic() const { return _music; }
    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }

    // --- effects ------------------------------------------------------------------------
    bool preloadEffect(const std::string &name);
    void unloadEffect(const std::string &name);
    // Starts an effect; pan -1 (left) .. 1 (right); gain scales the effects volume.
    // Returns an id for stopEffect, 0 when nothing plays (silent device, missing file).
    unsigned playEffect(const std::string &name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    bool isEffectPlaying(unsigned id) const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // --- device -------------------------------------------------------------------------
    // Opens the device if not yet tried; true when sound can play.
    bool open();
    bool hasDevice() const { return _open; }
    // Stops everything, frees the sounds and closes the device (a later call opens it again).
    void shutdown();

private:
    Audio() = default;
    Mix_Chunk *chunk(const std::string &name);
    Mix_Music *music(const std::string &name);
    std::string resolve(const std::string &name) const;
    void applyChannelVolume(int channel);

    bool _tried = false, _open = false, _hook = false, _subsystem = false;
    enum class MusicState { Stopped, Playing, Paused } _musicState = MusicState::Stopped;
    std::string _music;
    float _musicVolume = 1.0f, _effectsVolume = 1.0f;
    std::map<std::string, Mix_Chunk *> _chunks;
    std::map<std::string, Mix_Music *> _musics;
    struct Channel
    {
        unsigned id = 0;
        float gain = 1.0f;
    };
    std::vector<Channel> _channels;
    unsigned _nextId = 1;
};

} // namespace zge

#endif
