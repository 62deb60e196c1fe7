// The main menu: the first scene of the application and the scene the table returns to.
// Shows the language choice on the first start, otherwise the mode buttons, the logo and the
// sound, leaderboard and settings buttons.
#ifndef ZARN_UI_MAIN_MENU_H
#define ZARN_UI_MAIN_MENU_H

#include "zge/Layer.h"
#include "zge/Scene.h"

class CGameData;

namespace zge {
class Sprite;
}

class UIMainMenu : public zge::Layer
{
public:
    UIMainMenu();
    ~UIMainMenu() override;

    static zge::Scene *createScene();
    ZGE_CREATE_FUNC(UIMainMenu)
    bool init() override;

    void startMainMenu();
    void makeMainMenuView(zge::Layer *layer);
    void makeSelLanguageView(zge::Layer *layer);

    void signInLeadBoard();
    bool isPullDownViewInLayer();
    int getLanguage();

    void PlayBGSound(const char *file, bool loop);
    void PlayEMSound(const char *file, bool loop);
    void playBtnSound();

    // Puts the sprite into the rectangle with top-left corner (x, y); the last argument is unused.
    void DrawImageScale(zge::Node *parent, zge::Sprite *sprite, float x, float y, float width, float height, float unused);

    float m_fScale;
    float m_fScreenWidth;
    float m_fScreenHeight;
    CGameData *m_pGameData;
};

#endif
