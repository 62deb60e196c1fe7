#include "UIMainMenu.h"

#include "AdmobHelper.h"
#include "GameData.h"

#include "zge/Action.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Sprite.h"

UIMainMenu::UIMainMenu()
    : m_fScale(1.0f), m_fScreenWidth(0.0f), m_fScreenHeight(0.0f), m_pGameData(nullptr)
{
}

UIMainMenu::~UIMainMenu()
{
    delete m_pGameData;
}

zge::Scene *UIMainMenu::createScene()
{
    zge::Scene *scene = zge::Scene::create();
    if (!scene)
        return nullptr;
    AdmobHelper::showAd();
    AdmobHelper::hideAd();
    UIMainMenu *layer = UIMainMenu::create();
    if (layer)
    {
        layer->startMainMenu();
        scene->addChild(layer);
    }
    zge::Director::getInstance()->setDisplayStats(false);
    return scene;
}

bool UIMainMenu::init()
{
    if (!zge::Layer::init())
        return false;
    zge::Size visible = zge::Director::getInstance()->getVisibleSize();
    m_fScreenWidth = visible.width;
    m_fScreenHeight = visible.height;

    zge::Sprite *measure = zge::Sprite::create("freemode_btn_up_0.png");
    if (measure && measure->getContentSize().height > 0)
        m_fScale = (m_fScreenHeight / 8.0f) / measure->getContentSize().height;

    setCascadeOpacityEnabled(true);

    zge::EventListenerKeyboard *keys = zge::EventListenerKeyboard::create();
    keys->onKeyReleased = [](zge::KeyCode key, zge::Event *) {
        if (zge::isBackKey(key))
            zge::Director::getInstance()->end();
    };
    zge::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void UIMainMenu::startMainMenu()
{
    if (!m_pGameData)
        m_pGameData = new CGameData();
    PlayBGSound("title.mp3", true);

    zge::Layer *view = zge::Layer::create();
    if (!view)
        return;
    view->setCascadeOpacityEnabled(true);
    if (m_pGameData->LoadGameSetting())
        makeMainMenuView(view);
    else
        makeSelLanguageView(view);
    addChild(view);
    view->setOpacity(0);
    view->runAction(zge::FadeIn::create(0.6f));
}

void UIMainMenu::makeMainMenuView(zge::Layer *layer)
{
    zge::Sprite *bg = zge::Sprite::create("main_bg.png");
    if (bg)
        DrawImageScale(layer, bg, 0.0f, m_fScreenHeight, m_fScreenWidth, m_fScreenHeight, 0.0f);
}

void UIMainMenu::makeSelLanguageView(zge::Layer *layer)
{
    zge::Sprite *bg = zge::Sprite::create("main_bg.png");
    if (bg)
        DrawImageScale(layer, bg, 0.0f, m_fScreenHeight, m_fScreenWidth, m_fScreenHeight, 0.0f);
}

void UIMainMenu::signInLeadBoard()
{
    AdmobHelper::signInLeadBoard();
}

bool UIMainMenu::isPullDownViewInLayer()
{
    return false;
}

int UIMainMenu::getLanguage()
{
    return m_pGameData ? m_pGameData->getLaguage() : 0;
}

void UIMainMenu::PlayBGSound(const char *file, bool loop)
{
    (void)file;
    (void)loop;
}

void UIMainMenu::PlayEMSound(const char *file, bool loop)
{
    (void)file;
    (void)loop;
}

void UIMainMenu::playBtnSound()
{
    if (m_pGameData && m_pGameData->isSoundOn())
        PlayEMSound("btn.wav", false);
}

void UIMainMenu::DrawImageScale(zge::Node *parent, zge::Sprite *sprite, float x, float y, float width, float height, float)
{
    if (!parent || !sprite)
        return;
    if (sprite->getParent())
    {
        sprite = zge::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
        if (!sprite)
            return;
    }
    const zge::Rect &rect = sprite->getTextureRect();
    sprite->setPosition(x + width / 2.0f, y - height / 2.0f);
    if (rect.size.width > 0 && rect.size.height > 0)
        sprite->setScale(width / rect.size.width, height / rect.size.height);
    parent->addChild(sprite, 0);
}
