// The game table: four seats, the per-frame turn loop, dealing, settlement, the table's
// layout, images, sound and exits.
//
// Sources, one concern each:
//   PlayPokerView.cpp        creation of the scene, match data, the turn loop
//   PlayPokerViewDeal.cpp    shuffle, deal animation, ready flow, game-over panel buttons
//   PlayPokerViewSettle.cpp  settlement, scores, score panel, game-over panel, leaderboards
//   PlayPokerViewLayout.cpp  creation step, layout, templates, language fallback, dressing,
//                            exit and settings flows
//   PlayPokerViewControls.cpp push-buttons, sound, the dialogs the table opens
//   PlayPokerViewHand.cpp    the human's hand: layout, touch selection, action buttons
//   PlayPokerViewBubble.cpp  the message bubble
//   PlayPokerViewKeys.cpp    the keys of the human's turn
//   PlayPokerViewPlayer.cpp  outside classic mode: the four-colour deck, the hand's order, the
//                            hint to lead, statistics, the chip-match summary, deal codes
//   PlayPokerViewResume.cpp  the deal in progress kept beside the records, and its resume
#ifndef ZARN_PLAY_POKER_VIEW_H
#define ZARN_PLAY_POKER_VIEW_H

#include "ChipMatchLog.h"
#include "ConfirmView.h"
#include "GameData.h"
#include "KeptDeal.h"
#include "LevelChooser.h"
#include "Match.h"
#include "Npc.h"
#include "OptionView.h"
#include "PlayerOptions.h"
#include "PlayerStats.h"
#include "TidiedCard.h"

#include "zge/Button.h"
#include "zge/Event.h"
#include "zge/Label.h"
#include "zge/Layer.h"
#include "zge/NineSlice.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"
#include "zge/Types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSeatChooser;
class ImageNumberLayer;
class TableCues;
namespace zge {
class DrawNode;
class Event;
class Ref;
class Touch;
} // namespace zge

// The on-screen objects of one seat. Plain pointers: the nodes belong to the tree, the number
// layers to the table.
struct NPC_UI_VIEWS
{
    std::map<SCard, zge::Sprite *, SCardSort> m_mapHandSprite; // seat 0 only
    std::vector<zge::Sprite *> m_vBackSprite;
    ImageNumberLayer *m_pCardNumLayer = nullptr;
    zge::Sprite *m_pMoneyIcon = nullptr;
    ImageNumberLayer *m_pMoneyLayer = nullptr;
    std::vector<zge::Sprite *> m_vOutSprite;
    zge::Sprite *m_pPassBubble = nullptr;
    zge::Sprite *m_pPassText = nullptr;
    ImageNumberLayer *m_pResultLayer = nullptr;
};

// Where the upright layout of a tall screen puts what the wide one derives from the seats'
// anchors (PlayPokerView's Portrait* helpers read it). Rows are given by their centre lines.
struct STablePortrait
{
    float fLeft = 0, fRight = 0; // the side margins' inner edges
    float fRowA = 0;             // the top seat's play and revealed hand
    float fRowB = 0;             // the side seats' plays and revealed hands
    float fHumanRow = 0;         // the human's own play (above the hand)
    float fButtonsY = 0;         // the action buttons and the ready button
    float fButtonPitch = 0;      // distance between neighbouring action buttons
    float fHandRowStep = 0;      // rise of the hand's second row
    int nHandRowCards = 13;      // most cards in one row of the hand
    float fStackStep = 0;        // a revealed side hand that does not fit beside the other drops this far
};

// Layout quantities derived from the visible size, the banner, the safe insets and the pixel
// size of the card back. Pure, so that it can be checked for any screen.
struct STableLayout
{
    float fCardWidth = 0, fCardHeight = 0;
    float fDeckY = 0;
    zge::Vec2 ptSeatPos[4];
    float fUIScale = 0;
    float fHandCardWidth = 0, fHandCardHeight = 0;
    float fHandCardStep = 0;
    float fSelectRaise = 0;
    float fBtnHeight = 0, fBtnScale = 0;
    float fDeskStep = 0, fDeskGap = 0, fRevealStep = 0;
    bool bNarrow = false;
    // The scales of the table's parts. The rules give them all as fUIScale (the card counts
    // 1.2 and the money 1.36 times it); outside classic mode each keeps its text and touch
    // minimums (TableFit).
    float fIconScale = 0;                          // exit, settings and sound buttons
    float fPanelScale = 0;                         // the score panel with its labels, numbers and coin icon
    float fCountScale = 0;                         // the computer seats' card counts
    float fMoneyScale = 0;                         // the computer seats' money
    float fSeatIconScale = 0;                      // the computer seats' coin icons
    float fBubbleScale = 0;                        // a pass's bubble and its text
    float fResultScale = 0;                        // the points after a match
    float fGameOverScale = 0;                      // the chip match's game-over panel
    float fMsgFontSize = 0;                        // the message bubble's text
    float fMsgMaxWidth = 0;                        // its widest line
    float fSeatCardWidth = 0, fSeatCardHeight = 0; // a computer seat's face-down card
    // The upright layout of a tall screen (never in classic mode).
    bool bPortrait = false;
    STablePortrait portrait;
};

struct STableLayoutInput
{
    float fWidth = 0, fHeight = 0; // visible size W × H
    float fAdHeight = 0;           // banner band kept free at the top
    float fInsetBottom = 0, fInsetLeft = 0, fInsetRight = 0;
    float fBackWidth = 0, fBackHeight = 0; // pixel size of the card back
    float fPromptHeight = 0;               // pixel height of the prompt button image
    // Outside classic mode (TableFit): the minimums count screen points of this many pixels,
    // and these images' pixel sizes place the upright layout.
    bool bFit = false;
    bool bTouch = false; // a touched screen keeps them at every size, not only a phone's
    float fPointPx = 1;
    float fPromptWidth = 640;
    float fIconWidth = 210;
    float fPanelWidth = 900, fPanelHeight = 341;
};

// The layout the rules give (one set of proportions, a second for narrow screens).
STableLayout ComputeTableLayout(const STableLayoutInput &in);
// With in.bFit: the upright layout on a tall screen, otherwise the rules' layout with the
// minimum sizes kept (TableFit.cpp); without it, ComputeTableLayout.
STableLayout ComputeFittedTableLayout(const STableLayoutInput &in);

// Outline of a rounded rectangle between two corner points, clockwise from the top-left corner:
// 4 (segments + 1) vertices, the quarter-circle offsets truncated to whole units.
std::vector<zge::Vec2> RoundRectOutline(zge::Vec2 origin, zge::Vec2 destination, float radius, unsigned segments);

// The band the human's hand covers: its bottom edge and height (both rows, raises left out).
struct HandBand
{
    float fBottom = 0, fHeight = 0;
};

class PlayPokerView : public zge::Layer, public OptionViewRemovedDelegate, public ConfirmViewDelegate
{
public:
    // Tag of the ready button among the table's children.
    static constexpr int kReadyBtnTag = 19830712;
    // Tag of the message bubble layer.
    static constexpr int kMsgViewTag = 88888;
    // Tag of the marker of the hand's keyboard focus (not in classic mode).
    static constexpr int kHandMarkerTag = 88889;
    // Tag of an action button that is active, and of a hand card's sprite that is raised
    // (selected); 0 otherwise.
    static constexpr int kTagActive = 1;
    static constexpr int kTagRaised = 1;
    // Tag of the sound button while the sound is on; 0 while it is off.
    static constexpr int kTagSoundOn = 1;
    // Indexes of the action buttons in getActionButtons().
    enum ActionButton { kPromptButton = 0, kReselectButton = 1, kPassButton = 2, kPlayButton = 3 };

    // The frame states of Update; m_nFrameState holds these numbers.
    enum FrameState {
        FRAME_DEALING = 0,    // the deal runs; when it is complete the first trick starts
        FRAME_AFTER_PLAY = 1, // a seat played: the next turn, or settlement after its last card
        FRAME_HUMAN_TURN = 2, // the human's buttons move the table on
        FRAME_AFTER_PASS = 3, // a seat passed: the next turn
        FRAME_MATCH_OVER = 4, // settled; the ready button (or the game-over panel) deals the next match
        // A computer seat with a chooser of its own waits for its choice, and plays or passes on
        // the frame it arrives. A seat choosing by its own strategy chooses at once, and the
        // table never enters this state.
        FRAME_COMPUTER_TURN = 5,
    };
    // The scheduler's key of the table's frame step (Update).
    static constexpr const char *kUpdateKey = "PlayPokerView::Update";
    // Reminder that the first play must include the 3 of diamonds, by language index.
    static const char *const kDiamond3Reminder[3];
    // Leaderboard identifiers 1 to 5 (index 0 is leaderboard 1).
    static const char *const kLeaderboardIds[5];

    PlayPokerView();
    ~PlayPokerView() override;
    ZGE_CREATE_FUNC(PlayPokerView)
    bool init() override;
    // While the table is in front, a record file that cannot be saved or read is told in the
    // message bubble (once per run).
    void onEnter() override;
    void onExit() override;

    // Mode 0 free, 1 chip.
    static zge::Scene *createScene(int mode);
    // A table of the kept deal's mode that comes back to it where it was left (the turns so far
    // played again through its match, the table laid as it was after the last of them), then
    // plays on. A deal that no longer replays is said in one line and the table deals anew.
    static zge::Scene *createResumedScene(const zarn::SKeptDeal &deal);
    // The table came back to a kept deal.
    bool isResumedDeal() const { return m_bResumed; }

    // Shuffling seed. By default the table seeds from the time; a seed set here (or in the
    // environment variable ZARN_SEED) makes every match replayable: match k of a table is
    // shuffled from MatchSeed(seed, k).
    static void setShuffleSeed(std::uint64_t seed);
    static void clearShuffleSeed();
    std::uint64_t getShuffleSeed() const { return m_uSeed; }
    int getMatchIndex() const { return m_nMatchIndex; }
    // The next shuffle deals this supply (52 cards, dealt from its back) instead of a random one.
    void setNextSupply(const VecCard &supply) { m_vNextSupply = supply; }
    // Computer seat `seat` (1 to 3) takes its choices from the chooser (not owned; it must
    // outlive the table or be set back to null) instead of its own strategy; null: its own.
    void setSeatChooser(int seat, CSeatChooser *chooser);

    // --- the opponents' level (outside classic mode) -----------------------------------
    // The level of the computer seats in the match on the table: the player's choice
    // (ChosenSeatLevel) taken at each deal; always Classic in classic mode. Only matches at the
    // Classic level go to the leaderboards.
    ESeatLevel getSeatLevel() const { return m_eSeatLevel; }
    // How the searching levels think: on a thread of their own (the desktop, the default), in
    // slices of each frame (the browser, which has no threads) or within the frame they are
    // asked in (the headless runner and tests, so that every run takes the same frames).
    static void setLevelChooserMode(CLevelChooser::EMode mode);

    // --- match flow ---------------------------------------------------------------------
    void startGame(int mode);
    void PlayPokerViewFadeinStop();
    void startUpdate();
    void stopUpdate();
    void Update(float dt);
    void changeFrameState(int state);
    void NewDiscardLoop(CPlayer *leader);
    void NextPlayerTurn(float dt);
    bool npcOutCard(float dt);
    bool autoPass();
    void playerOp(float dt);
    void PlayerOutCards(VecCard cards);
    void passFinish(float dt);

    // --- dealing and the ready flow ----------------------------------------------------
    // The match's rules follow the player's setting in the table's game data: set at each deal,
    // and on the frame after the settings view switched it during a match.
    void applyRuleOptions();
    void Shuffle();
    void NewRound();
    void dealPokerAni(float dt);
    void dealPokerSpriteMoveFinish(zge::Node *sprite);
    int getPokerImgIndexByCard(SCard card);
    // The packaged face of card index i (getPokerImgIndexByCard), in the two- or four-colour deck.
    static std::string cardFaceName(int index, bool fourColour);
    VecCard getPlay0CardInDesk();
    void refreshPlayer0HandCardViewPos();
    void readyBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void fadeoutReadyFinish();
    void gorButtonDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void gorBtnFadeoutStop(zge::Node *panel);
    // Disables the pressed game-over button and fades its panel out, then calls stop with the panel.
    void fadeOutGameoverPannel(zge::Ref *sender, void (PlayPokerView::*stop)(zge::Node *));
    void gonButtonDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void gonBtnFadeoutStop(zge::Node *panel);

    // --- settlement ----------------------------------------------------------------------
    void gameoverJiesuan(float dt);
    void showGameoverPannel();
    void refreshCoinOrChip();
    void refreshJifenPannel();

    // --- layout, resources, sound, exits ---------------------------------------------------
    // The packaged images a table decodes while it is built (either mode, the language's and
    // those it falls back to), so that they can be decoded ahead.
    static std::vector<std::string> ImagesOfTheBuild(int language);
    // Outside classic mode: the deck the player's options choose, and the sort control.
    static void AddPlayerImagesOfTheBuild(std::vector<std::string> &names, int language);
    void loadRes();
    void releaseRes();
    void loadResByLanguage(int language);
    void releaseResByLanguage();
    // Images the match shows later, loaded one a frame ahead of the frames that show them.
    void startWarmUp(int language);
    void warmUpStep();
    void queueCardFaces();
    void prepareTemplateShownAt(zge::Sprite *sprite, float w, float h, bool now);
    void prepareCardFacesAgain();
    zge::Sprite *createTextureByLanguage(const char *pattern, int language);
    zge::NineSlice *createNineSliceByLanguage(const char *pattern, int language);
    void MakeLanguageUI();
    zge::Sprite *DrawImageScaleForLayer(zge::Sprite *sprite, float x, float y, float w, float h, zge::Node *parent,
                                        int z, uint8_t opacity);
    zge::Sprite *MirrorDrawImageScale(zge::Sprite *sprite, float x, float y, float w, float h, int mirror,
                                      zge::Node *parent, uint8_t opacity);
    float adBarHeight();
    float adBarWidth();
    void PlayBGSound(const char *name, bool loop);
    void PlayEMSound(const char *name, bool loop);
    void playBtnSound();
    void soundBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void quitButtonDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void setButtonDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void OptionViewRemoved(bool languageChanged) override;
    void addConfirmView();
    void inquiryOk() override;
    void inquiryCancel() override;
    void inquiryOkFadeoutViewStop();
    void pauseMainUIEvent();
    void resumeMainUIEvent();

    // --- the human's selection and action buttons --------------------------------------------
    bool onTouchBegan(zge::Touch *touch, zge::Event *event);
    void onTouchMoved(zge::Touch *touch, zge::Event *event);
    void onTouchEnded(zge::Touch *touch, zge::Event *event);
    void exeSelectPoker(zge::Sprite *sprite, bool playSound);
    std::vector<int> getPlayer0DiscardCard();
    void promptBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void reslecetBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void passBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void discardBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);

    // --- the keys of the human's turn -----------------------------------------------------------
    // A key pressed at the table; true when the table used it.
    bool onTableKey(zge::KeyCode key);
    // The hand's cards from left to right; the one with the keyboard focus (null outside the
    // human's turn or while a button has the focus) and the part of it left showing.
    std::vector<zge::Sprite *> handSpritesLeftToRight() const;
    zge::Sprite *getHandFocusSprite() const;
    bool getHandFocusRect(zge::Rect *world) const;
    int getHandFocusIndex() const { return m_nHandFocus; }

    // --- the message bubble ------------------------------------------------------------------------
    void addMsgView(const std::string &text, float y);
    void disappearMsgView(float dt);
    void msgViewFadeoutStop(zge::Node *sender);
    void msgViewTouchDownAction(zge::Ref *sender, zge::ControlEvent controlEvent);
    zge::DrawNode *drawRoundRect(zge::Vec2 origin, zge::Vec2 destination, float radius, unsigned segments, bool fill,
                                 zge::Color4F color);

    // --- outside classic mode: the player's options, statistics and deal codes ---------------
    // The next table's first deal is the one of this deal code's key (the deal-code panel).
    static void setFirstDealKey(std::uint32_t key);
    // The seed the current deal was shuffled from, and its code ("XXXX-XXXX").
    std::uint64_t getDealSeed() const { return m_uDealSeed; }
    std::string getDealCode() const;
    // The next shuffle deals again what this seed dealt (the match sequence is not advanced).
    void setNextDealSeed(std::uint64_t seed);
    const SPlayerOptions &getPlayerOptions() const { return m_playerOptions; }
    EHandOrder getHandOrder() const { return m_playerOptions.eHandOrder; }
    // The sort control beside the hand (null in classic mode); the key S presses it.
    zge::Button *getSortButton() const { return m_pSortBtn; }
    void sortBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    // "Play this deal again" beside the ready button after a free-mode deal (null otherwise).
    zge::Button *getReplayButton() const { return m_pReplayBtn; }
    void replayBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    // The hint when leading: raises the next of the leads the computer seats' rule ranks.
    void hintLead();
    const std::vector<VecCard> &getLeadHints() const { return m_vLeadHints; }
    // The chip match's deals so far, as its summary shows them.
    const CChipMatchLog &getChipMatchLog() const { return m_chipLog; }
    zge::Node *getChipMatchSummary() const { return m_pGameoverPannel ? m_pChipSummary : nullptr; }
    // The sort control, the replay button or the chip-match summary.
    bool isPlayerFeatureNode(const zge::Node *node) const
    {
        return node && (node == m_pSortBtn || node == m_pReplayBtn || node == getChipMatchSummary());
    }

    // --- read access for tests and the headless runner ----------------------------------------
    int getFrameState() const { return m_nFrameState; }
    int getFrameCount() const { return m_nFrameCount; }
    int getMode() const { return m_nMode; }
    int getSpeedFactor() const { return m_nSpeed; }
    int getDealtCount() const { return m_nDealtCount; }
    CPlayer *getSeat(int pos) const { return (pos >= 0 && pos < 4) ? m_pPlayer[pos] : nullptr; }
    CPlayer *getActivePlayer() const { return m_match.Active(); }
    CPlayer *getLastOutPlayer() const { return m_match.LastOutPlayer(); }
    const VecCard &getDeskCard() const { return m_match.Desk(); }
    const VecCard &getOutHistory() const { return m_match.History(); }
    // The match the table plays: its seats, turns, desk, history and points (an observer may watch it).
    CMatch &getMatch() { return m_match; }
    const VecCard &getSupplyCard() const { return m_vSupplyCard; }
    const NPC_UI_VIEWS &getSeatViews(int pos) const { return m_seatViews[pos & 3]; }
    // The action buttons in ActionButton order; empty outside the human's turn.
    const std::vector<zge::Button *> &getActionButtons() const { return m_vActionBtn; }
    zge::Button *getSoundButton() const { return m_pSoundBtn; }
    zge::Button *getExitButton() const { return m_pExitBtn; }
    zge::Button *getSetButton() const { return m_pSetBtn; }
    int getLanguage() const { return m_nLanguage; }
    CGameData *getGameData() const { return m_pGameData; }
    const STableLayout &getLayout() const { return m_layout; }
    zge::Layer *getUILayer() const { return m_pUILayer; }
    zge::Node *getGameoverPannel() const { return m_pGameoverPannel; }
    // The band the hand covers now (two rows in the upright layout when it needs them).
    HandBand handBand() const;
    bool isChallengeWon() const { return m_bChallengeWon; }
    bool isSomeoneBroke() const { return m_bSomeoneBroke; }
    // The desktop's cues (turn marker, play to beat, slides, refusals, banner); null in classic mode.
    TableCues *getCues() const { return m_pCues; }
    // Points of the last settled match per seat.
    const int *getLastPoints() const { return m_nLastPoints; }

private:
    // Every play or pass the match takes, whoever made it, is shown and waited after: the match
    // tells this first.
    struct STurnShow : CMatchObserver
    {
        PlayPokerView *table = nullptr;
        void OnTurn(const SPlayRecord &record, const CMatch &) override
        {
            table->PlayerOutCards(record.vCards);
            table->changeFrameState(record.vCards.empty() ? FRAME_AFTER_PASS : FRAME_AFTER_PLAY);
            table->keepDealTurn();
        }
        // A resumed deal: the table shows it as it was after its last turn.
        void OnResume(const CMatch &) override { table->layResumedTable(); }
        // A match that cannot go on is not resumed either.
        void OnEnd(const SMatchResult &result, const CMatch &) override
        {
            if (!result.bFinished)
                table->dropKeptDeal();
        }
    };

    // The deal in progress, kept outside classic mode (PlayPokerViewResume.cpp): saved when it is
    // shuffled and after every turn, dropped when it is settled or cannot go on.
    static zge::Scene *createSceneFor(int mode, const zarn::SKeptDeal *resume);
    void keepNewDeal(std::uint64_t dealSeed);
    void keepDealTurn();
    // Settled: the kept deal is saved with the record it leaves, before the record file is
    // (`chipsReset`: a chip match ended and every seat is given the chip base); once per deal.
    void keepDealBooked(bool chipsReset);
    void dropKeptDeal();
    // Plays the kept deal again on the table's match (before the fade-in); false when it no longer
    // replays.
    bool resumeKeptDeal(const zarn::SKeptDeal &deal);
    // Lays the hands, the seats, the plays on the desk and a pass just made as the table showed
    // them after the match's last turn.
    void layResumedTable();
    // The loop starts on a resumed deal: the first lead when no turn was taken, else the wait
    // after the last turn goes on.
    void continueResumedDeal();
    // Shown pieces of the table, shared by the deal, a turn and a resumed deal.
    void layHandCards(const VecCard &cards);
    void laySeatStack(int p);
    void layPlay(int p, const VecCard &cards);
    void layPassBubble(int p);

    // The computer seat on turn chooses: at once by its own strategy, or through its chooser,
    // whose choice is played on the frame it arrives (FRAME_COMPUTER_TURN).
    void computerTurn();
    void applyLayout(const STableLayout &layout);
    void computeLayout();
    // Outside classic mode a new frame size lays the running table out again (PlayPokerViewRelay.cpp).
    void relayoutSoon();
    bool layoutIsStale() const;
    bool isAtRestForLayout() const;
    void relayoutWhenAtRest();
    void relayoutForFrame();
    // Places (PlayPokerViewPlaces.cpp): the upright layout's, or the rules' where both exist.
    zge::Vec2 playFirst(int p, int n) const;
    zge::Vec2 passBubblePos(int p, float bw, float bh) const;
    // Draws the seat's coin icon under its card (or moves it there), and its revealed hand.
    void placeSeatMoneyIcon(int p);
    void revealSeatHand(int p);
    zge::Vec2 portraitPlayFirst(int p, int n) const;
    zge::Vec2 portraitPassBubblePos(int p, float bw, float bh) const;
    zge::Vec2 portraitRevealFirst(int p) const;
    zge::Vec2 readyButtonPos(float bh) const;
    zge::Vec2 actionButtonPos(int i, float e, float bh) const;
    // Draws the seat's points of the last match into its result layer; `again` after a re-lay.
    void drawResult(int p, bool again);
    void drawSeatMoney(int p);
    int handBottomRowCards(int n) const;
    float handRowBaseY(int index, int n) const;
    float handRowBaseY(const zge::Sprite *sprite) const;
    void placeHandCardsUpright();
    void dressTable();
    void createFixedButtons();
    void buildActionButtons(bool canFollow);
    void skinActionButton(zge::Button *button, int index, bool active);
    void reskinActionButtons();
    void removeActionButtons();
    void lowerSelection();
    // The hand takes the keys for the turn (the keyboard focus parks), or gives them back to
    // the table, which holds the focus until the player moves it.
    void handKeysForTurn(bool turn);
    // The keyboard focus to the first control of the node that can take it now, if any.
    void focusFirstControlOf(zge::Node *node);
    // A dialog or the settings view lies over the table (or the table is being left): the
    // table's input is paused until it goes.
    bool isUnderOverlay() const;
    // A control made while the table's input is paused takes no input until it is resumed.
    void keepInertUnderOverlay(zge::Node *control);
    // While the game-over panel is open only its buttons take input (not in classic mode).
    void keepInputOnGameoverPannel();
    void releaseInputFromGameoverPannel();
    std::vector<zge::Sprite *> handSpritesTopFirst();
    void clearOutSprites(int pos);
    void removeNode(zge::Node *node);
    zge::Button *makeButton(zge::Node *normal, zge::Node *pressed,
                            void (PlayPokerView::*handler)(zge::Ref *, zge::ControlEvent));
    static bool isPushButton(zge::Node *node);
    static bool isButtonEnabled(zge::Node *node);
    static void setButtonEnabled(zge::Node *node, bool enabled);
    std::uint64_t nextMatchSeed();
    // The computer seats' choosers for the deal about to start: the level chosen now, each seat's
    // random numbers from the match's seed; and the caption beside the score panel.
    void applySeatLevel(std::uint64_t matchSeed);
    // The same for a given level (a resumed deal goes on at the level it was dealt at).
    void setSeatLevel(ESeatLevel level, std::uint64_t matchSeed);
    void layLevelCaption();
    // The level's choosers leave the match and the seats (the table goes).
    void dropLevelChoosers();
    // A score for leaderboard `board` (0 to 4), when the match was played at the Classic level.
    void submitBoardScore(int board, int value);
    // The seed of the deal to shuffle now: a deal to play again, else the next of the sequence.
    std::uint64_t takeDealSeed();
    // --- outside classic mode (PlayPokerViewPlayer.cpp) ---
    void loadPlayerFeatures();
    // The options changed in the settings: the faces and the hand's order follow.
    void applyPlayerOptions(const SPlayerOptions &options);
    void swapCardFaces(bool fourColour);
    // The sort control and the chip match's history, when the table starts.
    void startPlayerFeatures();
    void createSortButton();
    void skinSortButton();
    void sortButtonFollowsHand();
    // The sort control's scale and place: beside Play, bottoms in line, or above it when the row
    // has no room (upright).
    float sortButtonScale() const;
    void placeSortButton();
    // A new frame size: the sort control and the replay button go where the new layout puts them.
    void relayoutPlayerFeatures();
    // Whether Hint is offered when leading.
    bool hintsLeads() const;
    // A chip-mode deal is settled (before a finished chip match's chips are reset).
    void noteChipDeal();
    // The settled deal is counted; the replay button is offered.
    void afterSettlement(const SMatchResult &result);
    void addReplayButton();
    void removeReplayButton();
    void placeReplayButton(zge::Node *ready);
    // The standings, the deals and a chart of every seat's chips, below the panel's own content.
    void addChipMatchSummary(zge::Node *panel);
    bool onPlayerKey(zge::KeyCode key);
    // The images the settlement adds (the replay button) join the warm-up list.
    void addPlayerWarmUps();
    // Packaged images by name, looked up once per table (null: not packaged).
    zge::Texture *packagedTexture(const std::string &name);
    // A new sprite over a packaged image; null (reported once) when it is missing.
    zge::Sprite *packagedSprite(const std::string &name);
    zge::NineSlice *packagedNineSlice(const std::string &name);

    // --- match data ------------------------------------------------------------------------
    int m_nFrameState;
    int m_nFrameCount;
    zge::Layer *m_pUILayer;
    zge::Sprite *m_pPokerBack;
    NPC_UI_VIEWS m_seatViews[4];
    zge::Sprite *m_pDesktop;
    std::vector<zge::Sprite *> m_vCardFaceSprite;
    std::vector<zge::Sprite *> m_vCardNumDigit;
    std::vector<zge::Sprite *> m_vMoneyDigit;
    std::vector<zge::Sprite *> m_vWinResultDigit;
    std::vector<zge::Sprite *> m_vLoseResultDigit;
    zge::Sprite *m_pCoinIcon;
    zge::Sprite *m_pJifenPannel;
    zge::Sprite *m_pWinLabel;
    zge::Sprite *m_pLostLabel;
    zge::Sprite *m_pTopScoreLabel;
    VecCard m_vSupplyCard;
    // The match decides the turns, the tricks, the desk and the history; m_pPlayer are its seats.
    CMatch m_match;
    STurnShow m_turnShow; // the match's first observer
    CPlayer *m_pPlayer[4];
    std::vector<zge::Button *> m_vActionBtn;
    zge::Button *m_pSoundBtn;
    ImageNumberLayer *m_pWinNumLayer;
    ImageNumberLayer *m_pLostNumLayer;
    ImageNumberLayer *m_pTopScoreNumLayer;
    int m_nMode;
    CGameData *m_pGameData;

    // --- layout ------------------------------------------------------------------------------
    float m_fWinWidth;
    float m_fWinHeight;
    int m_nLanguage;
    float m_fUIScale;
    float m_fCardHeight;
    float m_fCardWidth;
    float m_fDeckY;
    zge::Vec2 m_ptSeatPos[4];
    float m_fHandCardWidth;
    float m_fHandCardHeight;
    float m_fHandCardStep;
    float m_fDeskStep;
    float m_fRevealStep;
    float m_fDeskGap;
    float m_fSelectRaise;
    float m_fBtnHeight;
    float m_fBtnScale;
    STableLayout m_layout;

    int m_nDealtCount;
    bool m_bChallengeWon;
    bool m_bSomeoneBroke;
    int m_nSpeed;

    // --- our own additions ----------------------------------------------------------------------
    zge::Node *m_pGameoverPannel; // shown between its creation and its fade-out
    std::vector<zge::Sprite *> m_vFlyingCards;
    std::uint64_t m_uSeed;
    int m_nMatchIndex;
    VecCard m_vNextSupply;
    int m_nLastPoints[4];
    bool m_bLeaving;
    zge::Button *m_pExitBtn;
    zge::Button *m_pSetBtn;
    std::vector<zge::Sprite *> m_vDesktopSprites;       // the four quarters of the felt
    std::map<std::string, zge::Texture *> m_mapTexture; // retained
    int m_nHandFocus = 0;                               // index into handSpritesLeftToRight()
    TableCues *m_pCues = nullptr;                       // a child; null in classic mode
    CSeatChooser *m_pChooser[4] = {};                   // by seat; null: the seat's own strategy
    CSeatChooser *m_pAsked = nullptr;                   // asked for the choice of the seat on turn
    std::unique_ptr<CLevelChooser> m_apLevelChooser[4]; // the level's own, by seat; none at Classic
    ESeatLevel m_eSeatLevel = ESeatLevel::Classic;
    zge::Label *m_pLevelCaption = nullptr; // beside the score panel; null in classic mode
    static CLevelChooser::EMode s_eLevelChooserMode;
    std::vector<const char *> m_vWarmUp; // patterns still to load, by language
    int m_nWarmUpLanguage = 0;
    bool m_bFacesQueued = false; // the card faces' desk-sized copies were asked for
    bool m_bKeepsDeal = false;   // the deal shown is kept beside the records
    bool m_bResumed = false;     // the table came back to a kept deal
    zarn::SKeptDeal m_keptDeal;  // its cards, record, seeds and rules (the turns are the match's)

    // Outside classic mode.
    SPlayerOptions m_playerOptions;
    CPlayerStats m_stats;
    CChipMatchLog m_chipLog;
    zge::Button *m_pSortBtn = nullptr;   // on m_pUILayer
    zge::Button *m_pReplayBtn = nullptr; // a child while shown
    zge::Node *m_pChipSummary = nullptr; // a child of the game-over panel while shown
    std::vector<VecCard> m_vLeadHints;   // this lead's, in the order Hint raises them
    size_t m_nLeadHint = 0;
    int m_nLeadHintTurn = -1;
    std::uint64_t m_uDealSeed = 0;
    bool m_bReplaySeedSet = false;
    std::uint64_t m_uReplaySeed = 0;

    static bool s_bSeedSet;
    static std::uint64_t s_uSeed;
    static bool s_bFirstDealSet;
    static std::uint32_t s_uFirstDealKey;
};

#endif
