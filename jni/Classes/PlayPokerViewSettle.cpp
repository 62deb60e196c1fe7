// Settlement of a match: points, both modes' progress, leaderboards, the revealed hands, the
// score panel and the chip-mode game-over panel.
#include "PlayPokerView.h"

#include "AdmobHelper.h"
#include "ClassicMode.h"
#include "GameFault.h"
#include "ImageNumberLayer.h"
#include "ScreenControls.h"

#include "zge/Action.h"
#include "zge/Layer.h"

#include <string>

void PlayPokerView::gameoverJiesuan(float)
{
    // 1, 3. Points: each loser owes its cards (doubled at ten or more, and per 2 held); the
    // winner takes the sum.
    m_match.Advance();
    const SMatchResult &result = m_match.Result();
    const int *points = result.aPoints;
    const int winner = result.nWinner;
    for (int p = 0; p < 4; ++p)
        m_nLastPoints[p] = points[p];

    // 2. Free mode: wins and losses (the coins of step 6 are booked with them).
    if (m_nMode == 0) {
        SettleFreeMode(*m_pGameData, result);
        if (winner == 0)
            submitBoardScore(0, m_pGameData->m_nWin);
        refreshJifenPannel();
    }

    // 4.
    submitBoardScore(4, points[0]);

    // 5. Chip mode.
    m_bChallengeWon = false;
    if (m_nMode == 1) {
        const SChipSettlement chips = SettleChipMode(*m_pGameData, result);
        m_bSomeoneBroke = chips.bSomeoneBroke;
        noteChipDeal();
        refreshCoinOrChip();
        if (chips.bChallengeWon) {
            m_bChallengeWon = true;
            PlayEMSound("record.mp3", false);
            submitBoardScore(2, m_pGameData->m_nChipBase);
        }
        if (m_bSomeoneBroke) {
            if (chips.bNewTopScore) {
                submitBoardScore(3, m_pGameData->m_nTopScore);
                refreshJifenPannel();
            }
            showGameoverPannel();
            // The kept deal is marked settled before the record is saved.
            keepDealBooked(true);
            // The table keeps showing the final chips until the next match starts.
            m_pGameData->chipModeInitChip();
        }
    } else {
        // 6. Free mode: coins.
        submitBoardScore(1, m_pGameData->m_nCoin[0]);
        refreshCoinOrChip();
    }

    // 7. A finished chip match was saved by chipModeInitChip above.
    keepDealBooked(false);
    if (m_nMode == 1) {
        if (!m_bSomeoneBroke)
            m_pGameData->SaveChipmodeData();
    } else {
        m_pGameData->SaveFreemodeData();
    }
    // The deal is booked: it is kept no more (its removal is queued after the record's save).
    dropKeptDeal();

    // 8. A won chip match sounds "record.mp3" alone.
    if (!m_bChallengeWon)
        PlayEMSound(points[0] < 1 ? "lose.mp3" : "win.mp3", false);

    // 9. Result numbers.
    for (int p = 0; p < 4; ++p) {
        NPC_UI_VIEWS &view = m_seatViews[p];
        if (view.m_pResultLayer) {
            view.m_pResultLayer->removeFromParent();
            view.m_pResultLayer->release();
        }
        const std::vector<zge::Sprite *> &digits = p == winner ? m_vWinResultDigit : m_vLoseResultDigit;
        view.m_pResultLayer = ImageNumberLayer::create(digits, m_layout.fResultScale, 255);
        if (!view.m_pResultLayer)
            continue;
        view.m_pResultLayer->retain();
        drawResult(p, false);
        view.m_pResultLayer->fadeIn();
    }

    // 10. Clear the plays.
    for (int p = 0; p < 4; ++p)
        clearOutSprites(p);

    // 11. Reveal the computer seats' cards.
    for (int p = 1; p < 4; ++p) {
        if (m_pPlayer[p]->GetHandCardNum() == 0)
            continue;
        removeNode(m_seatViews[p].m_pCardNumLayer);
        revealSeatHand(p);
    }

    // A side seat's revealed row can reach under the top seat's money and result: keep every
    // seat's numbers above the revealed cards so that the settlement stays readable.
    for (int p = 1; p < 4; ++p) {
        NPC_UI_VIEWS &view = m_seatViews[p];
        for (zge::Node *n : {static_cast<zge::Node *>(view.m_pMoneyIcon), static_cast<zge::Node *>(view.m_pMoneyLayer),
                             static_cast<zge::Node *>(view.m_pResultLayer)}) {
            if (n && n->getParent())
                n->setLocalZOrder(CARD_VALUE_COUNT + 1);
        }
    }

    // 12. The ready button.
    zge::NineSlice *up = createNineSliceByLanguage("ready_up_%d.png", m_pGameData->getLaguage());
    zge::NineSlice *down = createNineSliceByLanguage("ready_down_%d.png", m_pGameData->getLaguage());
    // Without it the next match could never start.
    if (!up) {
        GameCannotLoadLanguageImage("ready_up_%d.png");
    } else {
        up->setScale(m_fBtnScale);
        if (down)
            down->setScale(m_fBtnScale);
        if (zge::Node *ready = makeButton(up, down, &PlayPokerView::readyBtnDown)) {
            ready->setTag(kReadyBtnTag);
            ready->setPosition(readyButtonPos(up->getContentSize().height * m_fBtnScale));
            addChild(ready);
            keepInertUnderOverlay(ready);
            // Enter deals the next match (the game-over panel, when open, has the focus instead).
            if (!m_pGameoverPannel)
                focusFirstControlOf(ready);
            else
                keepInputOnGameoverPannel();
        } else {
            GameCannotGoOn("a button cannot be made (out of memory)");
        }
    }

    afterSettlement(result);

    // 13.
    changeFrameState(FRAME_MATCH_OVER);
}

void PlayPokerView::refreshJifenPannel()
{
    const float s = m_layout.fPanelScale;
    auto labelWidth = [this](const char *name) {
        zge::Texture *texture = packagedTexture(name);
        return texture ? static_cast<float>(texture->getPixelsWide()) : 0.0f;
    };
    ImageNumberLayer *money = m_seatViews[0].m_pMoneyLayer;
    if (m_nMode == 0) {
        if (!m_pWinLabel || !m_pLostLabel)
            return;
        const float x = m_pWinLabel->getPositionX() + labelWidth("lost_0.png") * s * 1.36f;
        if (m_pWinNumLayer)
            m_pWinNumLayer->DrawNumberAtLeft(m_pGameData->m_nWin, x, m_pWinLabel->getPositionY(), this);
        if (m_pLostNumLayer)
            m_pLostNumLayer->DrawNumberAtLeft(m_pGameData->m_nLost, x, m_pLostLabel->getPositionY(), this);
        if (money && m_pCoinIcon)
            money->DrawNumberAtLeft(m_pGameData->m_nCoin[0], x, m_pCoinIcon->getPositionY(), this);
    } else {
        if (!m_pTopScoreLabel)
            return;
        const float x = m_pTopScoreLabel->getPositionX() + labelWidth("topScore_0.png") * s * 1.36f / 1.5f;
        if (m_pTopScoreNumLayer)
            m_pTopScoreNumLayer->DrawNumberAtLeft(m_pGameData->m_nTopScore, x, m_pTopScoreLabel->getPositionY(), this);
        if (money && m_pCoinIcon)
            money->DrawNumberAtLeft(m_pGameData->m_nChip[0], x, m_pCoinIcon->getPositionY(), this);
    }
}

void PlayPokerView::refreshCoinOrChip()
{
    refreshJifenPannel();
    for (int p = 1; p < 4; ++p)
        drawSeatMoney(p);
}

void PlayPokerView::drawSeatMoney(int p)
{
    NPC_UI_VIEWS &view = m_seatViews[p & 3];
    if (!view.m_pMoneyIcon || !view.m_pMoneyLayer)
        return;
    const int money = m_nMode == 1 ? m_pGameData->m_nChip[p] : m_pGameData->m_nCoin[p];
    const float iw = view.m_pMoneyIcon->getContentSize().width * m_layout.fSeatIconScale;
    if (m_layout.bPortrait && p == 1) {
        // At the right edge: the number ends just left of the icon.
        const float k = m_layout.fMoneyScale;
        const float dw = m_vMoneyDigit[0] ? m_vMoneyDigit[0]->getContentSize().width * k : 0;
        const float sw = money < 0 && m_vMoneyDigit.size() > 10 && m_vMoneyDigit[10]
                             ? m_vMoneyDigit[10]->getContentSize().width * k
                             : 0;
        const int digits = static_cast<int>(std::to_string(money < 0 ? -static_cast<long long>(money) : money).size());
        const float right = view.m_pMoneyIcon->getPositionX() - 0.52f * iw;
        view.m_pMoneyLayer->DrawNumberAtLeft(money, right - (digits - 0.5f) * dw - sw,
                                             view.m_pMoneyIcon->getPositionY(), this);
        return;
    }
    view.m_pMoneyLayer->DrawNumberAtLeft(money, view.m_pMoneyIcon->getPositionX() + 1.02f * iw,
                                         view.m_pMoneyIcon->getPositionY(), this);
}

void PlayPokerView::showGameoverPannel()
{
    zge::Layer *panel = zge::Layer::create();
    if (!panel)
        return;
    addChild(panel, 20);
    m_pGameoverPannel = panel;
    const float s = m_layout.fGameOverScale;

    if (zge::ColorLayer *dim = zge::ColorLayer::create(zge::Color4B(1, 1, 1, 125), m_fWinWidth, m_fWinHeight)) {
        dim->setPosition(0, 0);
        panel->addChild(dim);
    }
    zge::Sprite *bg = packagedSprite(m_bChallengeWon ? "gameover_successful.png" : "gameover_failed.png");
    const zge::Vec2 at(m_fWinWidth / 2, (m_fWinHeight - AdmobHelper::getAdViewHeight()) / 2);
    if (bg) {
        bg->setScale(s);
        bg->setPosition(at);
        panel->addChild(bg);
    }
    if (zge::Sprite *title = createTextureByLanguage(
            m_bChallengeWon ? "gameover_successful_%d.png" : "gameover_failed_%d.png", m_pGameData->getLaguage())) {
        title->setScale(s);
        title->setPosition(at.x, at.y + 377 * s);
        panel->addChild(title);
    }
    // The panel closes only through its two buttons.
    for (const char *pattern : {"gameover_return_up_%d.png", "gameover_newgame_up_%d.png"}) {
        if (!packagedTexture(FormatImageName(pattern, 0))) {
            GameCannotLoadLanguageImage(pattern);
            return;
        }
    }
    float returnY = at.y, returnH = 0;
    zge::Button *returnButton = nullptr;
    if (zge::NineSlice *up = createNineSliceByLanguage("gameover_return_up_%d.png", m_pGameData->getLaguage())) {
        up->setScale(s);
        returnH = up->getContentSize().height * s;
        if (zge::Button *btn = makeButton(up, nullptr, &PlayPokerView::gorButtonDown)) {
            btn->setPosition(at);
            returnY = btn->getPositionY();
            panel->addChild(btn);
            returnButton = btn;
        }
    }
    if (zge::NineSlice *up = createNineSliceByLanguage("gameover_newgame_up_%d.png", m_pGameData->getLaguage())) {
        up->setScale(s);
        if (zge::Node *btn = makeButton(up, nullptr, &PlayPokerView::gonButtonDown)) {
            btn->setPosition(at.x, returnY - 1.5f * returnH);
            panel->addChild(btn);
        }
    }
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    // Its first button takes the keyboard focus once it shows.
    panel->runAction(zge::Sequence::create(zge::FadeIn::create(0.6f),
                                           zge::CallFunc::create([this, panel] { focusFirstControlOf(panel); })));
    keepInertUnderOverlay(panel);
    keepInputOnGameoverPannel();
    // The back key closes the panel as its return button does (not in classic mode, where the
    // table beneath still takes the keys).
    if (returnButton && !IsClassicMode())
        ListenForBackKey(panel, [returnButton] { returnButton->activate(); });
    if (m_bChallengeWon) {
        if (zge::Sprite *record = createTextureByLanguage("new_record_%d.png", m_pGameData->getLaguage())) {
            record->setScale(s);
            record->setPosition(at.x, at.y - 609 * s);
            panel->addChild(record);
        }
    }
    addChipMatchSummary(panel);
}
