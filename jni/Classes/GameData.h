// The user's settings and the progress of both modes, kept in three record files.
#ifndef ZARN_GAME_DATA_H
#define ZARN_GAME_DATA_H

#include <cstdint>

class CGameData
{
public:
    CGameData();
    ~CGameData();

    // Lazily built shared instance (never freed); the settings view keeps it in step with the
    // instance of the screen that opened it.
    static CGameData *getInstance();

    bool LoadGameSetting();
    bool LoadFreemodeData();
    bool LoadChipmodeData();
    void SaveGameSetting();
    void SaveFreemodeData();
    void SaveChipmodeData();

    void InitGameData();

    // Removes the temporary files that saves interrupted by a killed process left in the data
    // folder ("zarn_setting.save.tmp.*" and so on, of any file there) and beside the final
    // target of each link in it. Run at start, while this process holds the data folder
    // (DataFolderLock), so no other copy is saving.
    static void RemoveStaleTemporaries();

    int getLaguage();
    void setLanguage(int language);
    float getSpeed();
    void setSpeed(float speed);
    float getVolume();
    void setVolume(float volume);
    bool isAutoPass();
    void setAutoPass(bool autoPass);
    bool isFiveSameSuitCompareBySuit();
    void setFiveSameSuitCompareBySuit(bool bySuit);
    bool isSoundOn();
    void setSoundOn(bool soundOn);

    void chipModeInitChip();
    bool chipModeContinuGame();
    void clearData();

    // Free-mode block (24 bytes, saved as one raw image).
    int32_t m_nCoin[4];
    int32_t m_nWin;
    int32_t m_nLost;

    // Chip-mode block (24 bytes).
    int32_t m_nChipBase;
    int32_t m_nTopScore;
    int32_t m_nChip[4];

private:
    // Byte images of the three blocks as the record files hold them (after the version word).
    // Decoding a settings image replaces out-of-range values with the defaults.
    void EncodeSettingBlock(unsigned char *bytes) const;
    void DecodeSettingBlock(const unsigned char *bytes);
    void EncodeFreemodeBlock(unsigned char *bytes) const;
    void DecodeFreemodeBlock(const unsigned char *bytes);
    void EncodeChipmodeBlock(unsigned char *bytes) const;
    void DecodeChipmodeBlock(const unsigned char *bytes);
    // Before a setter saves the whole settings block: takes in the settings another copy saved
    // since this one was built, so that its save keeps their changes.
    void CatchUpSettings();

    // Settings block (16 bytes); reached through the getters and setters.
    int32_t m_nLanguage;
    float m_fSpeed;
    float m_fVolume;
    bool m_bAutoPass;
    bool m_bFiveSameSuitCompareBySuit;
    bool m_bSoundOn;
    uint8_t m_reserved;

    static CGameData *s_sharedGameData;
};

#endif
