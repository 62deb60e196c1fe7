// A record of the sounds asked for, kept for tests and the headless runner. The audio module
// appends an entry per request; the test harness reads and clears them.
#ifndef ZGE_SOUND_LOG_H
#define ZGE_SOUND_LOG_H

#include <string>
#include <vector>

namespace zge {

struct SoundRecord
{
    std::string action; // what was asked, in the audio module's words ("playMusic", "playEffect", ...)
    std::string name;   // file name as given
    bool loop = false;
    float volume = 1.0f;
};

class SoundLog
{
public:
    static SoundLog &instance();
    void record(const SoundRecord &r)
    {
        if (_enabled)
            _records.push_back(r);
    }
    const std::vector<SoundRecord> &records() const { return _records; }
    void clear() { _records.clear(); }
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }

private:
    std::vector<SoundRecord> _records;
    bool _enabled = true;
};

// Turns the log off for its scope and gives back the state it found.
class SoundLogOff
{
public:
    SoundLogOff() : _was(SoundLog::instance().isEnabled()) { SoundLog::instance().setEnabled(false); }
    ~SoundLogOff() { SoundLog::instance().setEnabled(_was); }
    SoundLogOff(const SoundLogOff &) = delete;
    SoundLogOff &operator=(const SoundLogOff &) = delete;

private:
    bool _was;
};

} // namespace zge

#endif
