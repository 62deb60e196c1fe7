#include "GameData.h"

#include "DataDir.h"
#include "PlayerFiles.h"
#include "Reader.h"
#include "RecordNotice.h"
#include "RecordSaves.h"
#include "RegularFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "record files hold IEEE-754 singles");

CGameData *CGameData::s_sharedGameData = nullptr;

namespace {

const char kSettingFile[] = "zarn_setting.save";
const char kFreemodeFile[] = "zarn_freemode_data.save";
const char kChipmodeFile[] = "zarn_chipmode_data.save";

constexpr int32_t kVersion = 1;
constexpr size_t kSettingBlockSize = 16;
constexpr size_t kModeBlockSize = 24;

constexpr int32_t kDefaultCoin = 600;
constexpr int32_t kDefaultChipBase = 50;
constexpr int32_t kDefaultLanguage = 0;
constexpr float kDefaultSpeed = 2.5f;
constexpr float kDefaultVolume = 0.6f;
constexpr bool kDefaultAutoPass = false;
constexpr bool kDefaultFiveSameSuitCompareBySuit = false;
constexpr bool kDefaultSoundOn = true;

// Values are stored in machine byte order (little-endian on every supported target).
template <typename T>
void PutAt(unsigned char *bytes, size_t offset, T value)
{
    std::memcpy(bytes + offset, &value, sizeof value);
}

template <typename T>
T GetAt(const unsigned char *bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// The bytes are made now; the file is replaced off the main thread. A failed save keeps the
// previous file whole; the player is told (once per run).
void SaveBlock(const char *fileName, const void *data, size_t length)
{
    std::vector<unsigned char> bytes(sizeof kVersion + length);
    std::memcpy(bytes.data(), &kVersion, sizeof kVersion);
    std::memcpy(bytes.data() + sizeof kVersion, data, length);
    zarn::SaveRecordFile(fileName, std::move(bytes));
}

// Reads over `data`; bytes beyond the end of a short file keep their previous contents.
// A missing file is a first start; anything else that cannot be read is reported.
bool LoadBlock(const char *fileName, void *data, size_t length)
{
    zarn::FlushRecordSaves(); // the file as last saved
    CReader reader;
    if (!reader.Open(fileName)) {
        if (!reader.IsMissing()) {
            // Kept aside before the next save of it replaces it.
            if (!reader.Path().empty())
                zarn::MarkUnreadable(reader.Path(), reader.Reason());
            zarn::ReportRecordProblem(reader.Problem() + " (the defaults are used)");
        }
        return false;
    }
    std::vector<unsigned char> bytes(length);
    std::memcpy(bytes.data(), data, length);
    int32_t version = 0;
    reader.ReadInt(&version); // not checked
    reader.ReadData(bytes.data(), length);
    if (reader.ReadFailed()) {
        const std::string why = std::strerror(errno != 0 ? errno : EIO);
        zarn::MarkUnreadable(reader.Path(), why);
        zarn::ReportRecordProblem("cannot read \"" + reader.Path() + "\": " + why + " (the defaults are used)");
        reader.Close();
        return false;
    }
    reader.Close();
    std::memcpy(data, bytes.data(), length);
    return true;
}

bool FlagOr(unsigned char byte, bool fallback)
{
    return byte == 0 ? false : byte == 1 ? true : fallback;
}

} // namespace

CGameData::CGameData()
    : m_nCoin{}, m_nWin(0), m_nLost(0), m_nChipBase(0), m_nTopScore(0), m_nChip{}, m_nLanguage(0), m_fSpeed(0.0f),
      m_fVolume(0.0f), m_bAutoPass(false), m_bFiveSameSuitCompareBySuit(false), m_bSoundOn(false), m_reserved(0)
{
    InitGameData();

    m_nLanguage = kDefaultLanguage;
    m_fSpeed = kDefaultSpeed;
    m_fVolume = kDefaultVolume;
    m_bAutoPass = kDefaultAutoPass;
    m_bFiveSameSuitCompareBySuit = kDefaultFiveSameSuitCompareBySuit;
    m_bSoundOn = kDefaultSoundOn;
    m_reserved = 0;
    LoadGameSetting();
}

CGameData::~CGameData() {}

CGameData *CGameData::getInstance()
{
    if (!s_sharedGameData)
        s_sharedGameData = new CGameData();
    return s_sharedGameData;
}

// Settings block: language @0, speed @4, volume @8, three flag bytes @12..14, reserved @15.
void CGameData::EncodeSettingBlock(unsigned char *bytes) const
{
    PutAt(bytes, 0, m_nLanguage);
    PutAt(bytes, 4, m_fSpeed);
    PutAt(bytes, 8, m_fVolume);
    bytes[12] = m_bAutoPass ? 1 : 0;
    bytes[13] = m_bFiveSameSuitCompareBySuit ? 1 : 0;
    bytes[14] = m_bSoundOn ? 1 : 0;
    bytes[15] = 0;
}

void CGameData::DecodeSettingBlock(const unsigned char *bytes)
{
    int32_t language = GetAt<int32_t>(bytes, 0);
    m_nLanguage = (language >= 0 && language <= 2) ? language : kDefaultLanguage;
    float speed = GetAt<float>(bytes, 4);
    m_fSpeed = (speed >= 1.0f && speed <= 4.0f) ? speed : kDefaultSpeed; // false for NaN
    float volume = GetAt<float>(bytes, 8);
    m_fVolume = (volume >= 0.0f && volume <= 1.0f) ? volume : kDefaultVolume;
    m_bAutoPass = FlagOr(bytes[12], kDefaultAutoPass);
    m_bFiveSameSuitCompareBySuit = FlagOr(bytes[13], kDefaultFiveSameSuitCompareBySuit);
    m_bSoundOn = FlagOr(bytes[14], kDefaultSoundOn);
    m_reserved = 0;
}

// Free-mode block: four coins @0..15, wins @16, losses @20.
void CGameData::EncodeFreemodeBlock(unsigned char *bytes) const
{
    for (int i = 0; i < 4; ++i)
        PutAt(bytes, 4 * i, m_nCoin[i]);
    PutAt(bytes, 16, m_nWin);
    PutAt(bytes, 20, m_nLost);
}

// Counts that the game never makes negative fall back to their defaults; coins may be any value.
void CGameData::DecodeFreemodeBlock(const unsigned char *bytes)
{
    for (int i = 0; i < 4; ++i)
        m_nCoin[i] = GetAt<int32_t>(bytes, 4 * i);
    const int32_t wins = GetAt<int32_t>(bytes, 16);
    m_nWin = wins >= 0 ? wins : 0;
    const int32_t losses = GetAt<int32_t>(bytes, 20);
    m_nLost = losses >= 0 ? losses : 0;
}

// Chip-mode block: chip base @0, top score @4, four chips @8..23.
void CGameData::EncodeChipmodeBlock(unsigned char *bytes) const
{
    PutAt(bytes, 0, m_nChipBase);
    PutAt(bytes, 4, m_nTopScore);
    for (int i = 0; i < 4; ++i)
        PutAt(bytes, 8 + 4 * i, m_nChip[i]);
}

// The chip base only grows from 50; the top score only grows from 0; a saved match in progress
// has every seat above zero chips (a match that leaves a seat at zero or below is reset before
// it is saved). Values outside those ranges fall back to their defaults, field by field.
void CGameData::DecodeChipmodeBlock(const unsigned char *bytes)
{
    const int32_t base = GetAt<int32_t>(bytes, 0);
    m_nChipBase = base >= kDefaultChipBase ? base : kDefaultChipBase;
    const int32_t top = GetAt<int32_t>(bytes, 4);
    m_nTopScore = top >= 0 ? top : 0;
    for (int i = 0; i < 4; ++i) {
        const int32_t chips = GetAt<int32_t>(bytes, 8 + 4 * i);
        m_nChip[i] = chips > 0 ? chips : m_nChipBase;
    }
}

// A load starts from the current values, so that a short file changes only the bytes it holds.
bool CGameData::LoadGameSetting()
{
    unsigned char bytes[kSettingBlockSize];
    EncodeSettingBlock(bytes);
    if (!LoadBlock(kSettingFile, bytes, sizeof bytes))
        return false;
    DecodeSettingBlock(bytes);
    return true;
}

bool CGameData::LoadFreemodeData()
{
    unsigned char bytes[kModeBlockSize];
    EncodeFreemodeBlock(bytes);
    if (!LoadBlock(kFreemodeFile, bytes, sizeof bytes))
        return false;
    DecodeFreemodeBlock(bytes);
    return true;
}

bool CGameData::LoadChipmodeData()
{
    unsigned char bytes[kModeBlockSize];
    EncodeChipmodeBlock(bytes);
    if (!LoadBlock(kChipmodeFile, bytes, sizeof bytes))
        return false;
    DecodeChipmodeBlock(bytes);
    return true;
}

void CGameData::CatchUpSettings()
{
    std::vector<unsigned char> saved;
    if (!zarn::NewestRecordBytes(kSettingFile, &saved) || saved.size() != sizeof kVersion + kSettingBlockSize)
        return;
    // As saved: a setter's value is stored unchanged, whatever its range.
    const unsigned char *bytes = saved.data() + sizeof kVersion;
    m_nLanguage = GetAt<int32_t>(bytes, 0);
    m_fSpeed = GetAt<float>(bytes, 4);
    m_fVolume = GetAt<float>(bytes, 8);
    m_bAutoPass = bytes[12] != 0;
    m_bFiveSameSuitCompareBySuit = bytes[13] != 0;
    m_bSoundOn = bytes[14] != 0;
}

void CGameData::SaveGameSetting()
{
    unsigned char bytes[kSettingBlockSize];
    EncodeSettingBlock(bytes);
    SaveBlock(kSettingFile, bytes, sizeof bytes);
}

void CGameData::SaveFreemodeData()
{
    unsigned char bytes[kModeBlockSize];
    EncodeFreemodeBlock(bytes);
    SaveBlock(kFreemodeFile, bytes, sizeof bytes);
}

void CGameData::SaveChipmodeData()
{
    unsigned char bytes[kModeBlockSize];
    EncodeChipmodeBlock(bytes);
    SaveBlock(kChipmodeFile, bytes, sizeof bytes);
}

namespace {

// "<file>.tmp.<at least 6 letters or digits>": a temporary of a save of <file> (ours are made by
// mkstemp, the desktop host's by the JVM).
bool IsTemporaryOf(const std::string &name, const std::string &file)
{
    const std::string prefix = file + ".tmp.";
    if (name.size() < prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

void RemoveTemporariesIn(const std::filesystem::path &dir, const std::vector<std::string> &files)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        for (const std::string &file : files) {
            if (IsTemporaryOf(name, file) && !it->is_symlink(typeError)) {
                std::error_code removeError;
                std::filesystem::remove(it->path(), removeError);
                break;
            }
        }
    }
}

} // namespace

void CGameData::RemoveStaleTemporaries()
{
    zarn::FlushRecordSaves(); // a save of this process in progress keeps its temporary
    const std::string dir = zarn::WritableDirectory();
    if (dir.empty())
        return;
    RemoveTemporariesIn(dir, zarn::OwnFileNames());
    // A file of ours that is a link is saved beside its final target: its temporaries too.
    for (const std::string &file : zarn::OwnFileNames()) {
        const std::string link = dir + file;
        const std::string target = zarn::FinalLinkTarget(link);
        if (target.empty() || target == link)
            continue;
        const std::filesystem::path t(target);
        RemoveTemporariesIn(t.parent_path(), {t.filename().string()});
    }
}

void CGameData::InitGameData()
{
    for (int i = 0; i < 4; ++i)
        m_nCoin[i] = kDefaultCoin;
    m_nWin = 0;
    m_nLost = 0;
    LoadFreemodeData();

    m_nChipBase = kDefaultChipBase;
    m_nTopScore = 0;
    for (int i = 0; i < 4; ++i)
        m_nChip[i] = m_nChipBase;
    LoadChipmodeData();
}

int CGameData::getLaguage()
{
    return m_nLanguage;
}

void CGameData::setLanguage(int language)
{
    CatchUpSettings();
    m_nLanguage = language;
    SaveGameSetting();
}

float CGameData::getSpeed()
{
    return m_fSpeed;
}

void CGameData::setSpeed(float speed)
{
    CatchUpSettings();
    m_fSpeed = speed;
    SaveGameSetting();
}

float CGameData::getVolume()
{
    return m_fVolume;
}

void CGameData::setVolume(float volume)
{
    CatchUpSettings();
    m_fVolume = volume;
    SaveGameSetting();
}

bool CGameData::isAutoPass()
{
    return m_bAutoPass;
}

void CGameData::setAutoPass(bool autoPass)
{
    CatchUpSettings();
    m_bAutoPass = autoPass;
    SaveGameSetting();
}

bool CGameData::isFiveSameSuitCompareBySuit()
{
    return m_bFiveSameSuitCompareBySuit;
}

void CGameData::setFiveSameSuitCompareBySuit(bool bySuit)
{
    CatchUpSettings();
    m_bFiveSameSuitCompareBySuit = bySuit;
    SaveGameSetting();
}

bool CGameData::isSoundOn()
{
    return m_bSoundOn;
}

void CGameData::setSoundOn(bool soundOn)
{
    CatchUpSettings();
    m_bSoundOn = soundOn;
    SaveGameSetting();
}

void CGameData::chipModeInitChip()
{
    for (int i = 0; i < 4; ++i)
        m_nChip[i] = m_nChipBase;
    SaveChipmodeData();
}

bool CGameData::chipModeContinuGame()
{
    for (int i = 0; i < 4; ++i) {
        if (m_nChip[i] != m_nChipBase)
            return true;
    }
    return false;
}

void CGameData::clearData()
{
    // A missing file counts as removed; with no usable directory there is nothing to remove.
    // Saves still queued are written first, so none of them brings a file back.
    zarn::FlushRecordSaves();
    for (const char *name : {kFreemodeFile, kChipmodeFile}) {
        zarn::ForgetNewestRecordBytes(name);
        std::string path = zarn::WritablePath(name);
        if (!path.empty() && std::remove(path.c_str()) != 0 && errno != ENOENT)
            zarn::ReportRecordProblem("cannot remove \"" + path + "\": " + std::strerror(errno));
    }
    InitGameData();
}
