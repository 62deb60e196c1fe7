// The deal in progress kept beside the records outside classic mode: saved when it is shuffled and
// after every turn, dropped once it is settled; and a table that comes back to it, its turns
// played again through the match and the table laid as it was after the last of them.
#include "PlayPokerView.h"

#include "AdmobHelper.h"
#include "ClassicMode.h"
#include "GameFault.h"

#include "zge/Scene.h"

#include <cstdio>
#include <cstdlib>

zge::Scene *PlayPokerView::createScene(int mode)
{
    return createSceneFor(mode == 1 ? 1 : 0, nullptr);
}

zge::Scene *PlayPokerView::createResumedScene(const zarn::SKeptDeal &deal)
{
    return createSceneFor(deal.nMode == 1 ? 1 : 0, &deal);
}

zge::Scene *PlayPokerView::createSceneFor(int mode, const zarn::SKeptDeal *resume)
{
    zge::Scene *scene = zge::Scene::create();
    if (!scene)
        return nullptr;
    AdmobHelper::showAd();
    PlayPokerView *table = PlayPokerView::create();
    if (!table) {
        GameCannotGoOn("the game table cannot be built"); // a missing image was named first
        return nullptr;
    }
    if (resume && !IsClassicMode()) {
        table->m_keptDeal = *resume;
        table->m_bResumed = true; // played again once the table is dressed (startGame)
    }
    table->startGame(mode);
    scene->addChild(table);
    scene->setFrameResizedCallback([table](const zge::Size &) {
        table->prepareCardFacesAgain();
        table->relayoutSoon();
    });
    return scene;
}

void PlayPokerView::keepNewDeal(std::uint64_t dealSeed)
{
    m_bKeepsDeal = !IsClassicMode();
    if (!m_bKeepsDeal)
        return;
    zarn::SKeptDeal &k = m_keptDeal;
    k = zarn::SKeptDeal();
    k.nMode = m_nMode;
    k.record = zarn::RecordOfMode(*m_pGameData, m_nMode);
    k.uTableSeed = m_uSeed;
    k.uNextDeal = static_cast<std::uint64_t>(m_nMatchIndex);
    k.uDealSeed = dealSeed;
    for (int p = 1; p <= 3; ++p)
        k.aLevels[p] = SeatLevelName(m_eSeatLevel);
    k.vSupply = m_vSupplyCard;
    k.vRules.push_back({0, m_match.RuleOptions()});
    zarn::SaveKeptDeal(k);
}

void PlayPokerView::keepDealTurn()
{
    if (!m_bKeepsDeal)
        return;
    // The rules the turn was checked by, when the player switched them since the last.
    const int turn = m_match.Turns() - 1;
    std::vector<SRuleChange> &rules = m_keptDeal.vRules;
    if (rules.empty() || rules.back().options != m_match.RuleOptions()) {
        if (!rules.empty() && rules.back().nTurn == turn)
            rules.back().options = m_match.RuleOptions();
        else
            rules.push_back({turn, m_match.RuleOptions()});
    }
    m_keptDeal.vTurns = m_match.TurnLog();
    zarn::SaveKeptDeal(m_keptDeal);
}

void PlayPokerView::keepDealBooked(bool chipsReset)
{
    if (!m_bKeepsDeal || m_keptDeal.bBooked)
        return;
    zarn::SModeRecord after = zarn::RecordOfMode(*m_pGameData, m_nMode);
    if (chipsReset && m_nMode == 1)
        for (int p = 0; p < 4; ++p)
            after.aValues[2 + p] = m_pGameData->m_nChipBase;
    zarn::BookedKeptDeal(m_keptDeal, after);
}

void PlayPokerView::dropKeptDeal()
{
    if (!m_bKeepsDeal)
        return;
    m_bKeepsDeal = false;
    zarn::DropKeptDeal();
}

bool PlayPokerView::resumeKeptDeal(const zarn::SKeptDeal &deal)
{
    std::string why;
    // The table's own observer lays the table when the match has taken the turns in (OnResume).
    if (!zarn::ReplayKeptDeal(deal, m_match, &why)) {
        std::fprintf(stderr, "zarn: the deal in progress is not resumed: %s; a new deal starts\n", why.c_str());
        std::fflush(stderr);
        return false;
    }
    // The computer seats go on at the level the deal was dealt at (the next deal takes the one
    // chosen); a searching seat starts its belief afresh from the turns taken.
    ESeatLevel level = ESeatLevel::Classic;
    if (!ParseSeatLevel(deal.aLevels[1], level))
        level = ESeatLevel::Classic;
    setSeatLevel(level, deal.uDealSeed);
    // The deals after this one come as they would have.
    m_uSeed = deal.uTableSeed;
    m_nMatchIndex = static_cast<int>(deal.uNextDeal);
    m_uDealSeed = deal.uDealSeed; // its code, and the same deal again after it

    m_bKeepsDeal = true;
    m_keptDeal = deal;
    m_keptDeal.vTurns = m_match.TurnLog();
    m_keptDeal.bBooked = false; // settled again here when its record was not saved
    m_vSupplyCard.clear();
    m_nDealtCount = CARD_TYPE_COUNT * CARD_VALUE_COUNT;
    if (m_match.Turns() > 0)
        changeFrameState(m_match.TurnLog().back().nCount == 0 ? FRAME_AFTER_PASS : FRAME_AFTER_PLAY);
    // With ZARN_DEBUG set, the host's debug line says where the deal came back.
    const char *debug = std::getenv("ZARN_DEBUG");
    if (debug && *debug) {
        std::fprintf(stderr, "D/table: resumed the deal in progress (%s mode, after %d turns)\n",
                     m_nMode == 1 ? "chip" : "free", m_match.Turns());
        std::fflush(stderr);
    }
    return true;
}

void PlayPokerView::layResumedTable()
{
    layHandCards(m_pPlayer[0]->GetHandCard());
    refreshPlayer0HandCardViewPos();
    for (int p = 1; p < 4; ++p)
        laySeatStack(p);
    // Each seat's last turn lies on the desk when it was a play (a seat's next turn, and the
    // human's next one as it opens, clear it); a pass shows in its bubble during the wait after it.
    const VecTurnEntry &log = m_match.TurnLog();
    int last[4] = {-1, -1, -1, -1};
    for (size_t i = 0; i < log.size(); ++i)
        last[log[i].nSeat & 3] = static_cast<int>(i);
    for (int p = 0; p < 4; ++p) {
        if (last[p] >= 0 && log[last[p]].nCount > 0)
            layPlay(p, log[last[p]].Cards());
    }
    if (!log.empty() && log.back().nCount == 0)
        layPassBubble(log.back().nSeat & 3);
}

void PlayPokerView::continueResumedDeal()
{
    // With turns taken, the wait after the last goes on in its frame state (Update).
    if (m_match.Turns() == 0 && m_match.OnTurn() && m_match.Active())
        NewDiscardLoop(m_match.Active());
}
