// The opponents' level file: its format, read once, saved on every change.
#include "LevelSetting.h"

#include "DataDir.h"
#include "OwnFiles.h"

#include <mutex>
#include <sstream>

namespace zarn {

const char kLevelSettingFile[] = "zarn_level.prefs";

namespace {

// A few lines at most: anything larger is not ours.
constexpr size_t kMaxBytes = 256;

// The level held in memory. It counts only while known is set and path still equals the current
// writable path; the mutex guards the other fields.
struct Chosen
{
    std::mutex mutex;
    bool known = false;
    std::string path; // the file it was read from or saved to: another data folder reads again
    ESeatLevel level = ESeatLevel::Classic;
};

// Made on first use, so it is ready however early a caller comes.
Chosen &TheChosen()
{
    static Chosen chosen;
    return chosen;
}

} // namespace

std::string FormatLevelSetting(ESeatLevel level)
{
    return std::string("level ") + SeatLevelName(level) + "\n";
}

// Blank lines are skipped, one bad line rejects the whole text, and of several good lines the last
// one wins. After false, level may already hold an earlier line's value.
bool ParseLevelSetting(const std::string &text, ESeatLevel &level)
{
    std::istringstream lines(text);
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, name, extra;
        if (!(words >> key))
            continue;
        if (key != "level" || !(words >> name) || (words >> extra) || !ParseSeatLevel(name, level))
            return false;
        found = true;
    }
    return found;
}

ESeatLevel ChosenSeatLevel()
{
    Chosen &c = TheChosen();
    std::lock_guard<std::mutex> lock(c.mutex);
    const std::string path = WritablePath(kLevelSettingFile);
    if (c.known && c.path == path)
        return c.level;
    // Set before the file is read, so a failed read also counts as the answer and is not repeated
    // on every call.
    c.known = true;
    c.path = path;
    c.level = ESeatLevel::Classic;
    // Parsed into a local, so a text rejected halfway leaves c.level at Classic.
    ESeatLevel read = ESeatLevel::Classic;
    if (LoadOwnFile(kLevelSettingFile, kMaxBytes, "the opponents play at the Classic level",
                    [&read](const std::string &text, std::string *why) {
                        if (ParseLevelSetting(text, read))
                            return true;
                        *why = "names no level";
                        return false;
                    }))
        c.level = read;
    return c.level;
}

void ChooseSeatLevel(ESeatLevel level)
{
    {
        Chosen &c = TheChosen();
        std::lock_guard<std::mutex> lock(c.mutex);
        c.known = true;
        c.path = WritablePath(kLevelSettingFile);
        c.level = level;
    }
    // Saved after the lock is released, so a slow write does not hold up ChosenSeatLevel.
    SaveOwnFile(kLevelSettingFile, FormatLevelSetting(level));
}

void ForgetChosenSeatLevel()
{
    Chosen &c = TheChosen();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.known = false;
    c.level = ESeatLevel::Classic;
}

} // namespace zarn

std::string zarn::StatisticsLevelName(ESeatLevel level)
{
    return level == ESeatLevel::Classic ? std::string() : std::string(SeatLevelName(level));
}
