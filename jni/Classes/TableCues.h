// The table's cues for a desktop player, drawn over what the table shows without moving,
// hiding or re-timing any of it: a marker on the seat whose turn it is, a glow beneath the play
// to beat, plays sliding from their seat to their places, the reason a play is refused, and a
// settlement banner. Classic mode has none of them (attach gives null).
//
// The cues observe the table's match: its events say whose turn it is, which play lies on the
// desk, when a turn ends, and when a match is settled or dealt anew. The table tells them of
// Play pressed while inactive (explainRefusal) and of a change of the human's selection
// (onSelectionChanged), and runs their frame step after its own (step), in which slides move,
// the marker follows its seat's cards and a due banner is laid.
#ifndef ZARN_TABLE_CUES_H
#define ZARN_TABLE_CUES_H

#include "Match.h"
#include "TidiedCard.h"

#include "zge/Node.h"
#include "zge/Types.h"

#include <map>
#include <string>
#include <vector>

class PlayPokerView;
class RefusalNote;
namespace zge {
class DrawNode;
class Label;
class Sprite;
} // namespace zge

class TableCues : public zge::Node, public CMatchObserver
{
public:
    // Slides end by this time and by this many frames after the play, whichever comes first
    // (the shortest wait after a play is ten frames).
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr int kSlideFrames = 9;
    // z-order of the banner among the table's children: over the cards and the numbers, under
    // the game-over panel.
    static constexpr int kBannerZ = 15;

    // Adds the cues to the table as a child drawn beneath its cards (call it right after the
    // table's background is laid) and as an observer of its match, told after the table's own
    // (a turn's sprites are on the table when the cues hear of it); null in classic mode or when
    // they cannot be built. The table removes them from its match when it goes.
    static TableCues *attach(PlayPokerView *table);

    // The table's frame step has run: slides move on, the marker follows its seat's cards, a
    // banner due is laid (among everything the settlement put on the table).
    void step(float dt);
    // Play was pressed while inactive: the reason shows above the buttons, in the place of the
    // message bubble, until the selection changes, a play is made or the turn ends.
    void explainRefusal();
    // The table was laid out anew (a new frame size): the glow and the banner follow.
    void relayout();
    // The human raised or lowered a card.
    void onSelectionChanged();

    // --- the match's events ------------------------------------------------------------------
    // A new deal: the banner goes, nothing is marked.
    void OnReset(const CMatch &match) override;
    // The leader is marked; the desk is empty.
    void OnTrick(int leader, const CMatch &match) override;
    // A play slides to the desk and glows while it is the play to beat; the next seat is marked
    // (nobody after a seat's last card).
    void OnTurn(const SPlayRecord &record, const CMatch &match) override;
    // Settled: the banner is laid at the end of the frame.
    void OnEnd(const SMatchResult &result, const CMatch &match) override;
    // A resumed deal, laid as after its last turn: the seat about to act is marked (the leader
    // before the first lead), and the play to beat glows as it did.
    void OnResume(const CMatch &match) override;

    // --- read access for tests ---------------------------------------------------------------
    int getMarkedSeat() const { return m_nMarkedSeat; }
    const zge::Rect &getMarkerRect() const { return m_markerRect; }
    int getGlowSeat() const { return m_bGlowShown ? m_nGlowSeat : -1; }
    const zge::Rect &getGlowRect() const { return m_glowRect; }
    bool isSliding() const { return !m_vSlides.empty(); }
    bool isSlidingSprite(const zge::Node *node) const;
    // The banner's text; empty when none is shown.
    std::string getBannerText() const;
    zge::Node *getBanner() const { return m_pBanner; }
    // The last refusal's text (empty before any), and the note showing it (null when gone).
    const std::string &getLastRefusal() const { return m_sLastRefusal; }
    const RefusalNote *getRefusalNote() const { return m_pRefusal; }

    ~TableCues() override;

private:
    struct SSlide
    {
        zge::Sprite *sprite; // retained while it slides
        zge::Vec2 from, to;
    };

    explicit TableCues(PlayPokerView *table);
    bool build();
    // seat's play (cards, in the order of its sprites) was laid on the desk.
    void slidePlay(int seat, const VecCard &cards);
    void updateSlides(float dt);
    void updateMarker();
    // The glow shows while the glowing seat's play is the desk.
    void showGlowIf(const CMatch &match);
    void hideGlow();
    void showBanner();
    void removeBanner();
    zge::Label *createBannerLabel(const std::string &text, int language) const;
    void prepareBanner();
    void endSlides();
    void drawGlow(const zge::Rect &around);
    // The rectangle of a seat's cards: the human's hand, or a computer seat's face-down card.
    bool seatRect(int seat, zge::Rect &out) const;
    void hideRefusal();
    // Boxes (in the table's space) of everything drawn under node, backgrounds left out (and
    // the message bubbles, when a new message takes their place).
    void collectBoxes(zge::Node *node, std::vector<zge::Rect> &out, bool skipMessages) const;
    // The centre nearest `preferred` of a free rectangle of the size on the table (`preferred`
    // itself, with *found false, when there is none).
    zge::Vec2 freeSpot(const zge::Size &size, const zge::Vec2 &preferred, bool skipMessages = false,
                       bool *found = nullptr) const;

    PlayPokerView *m_pTable;            // the parent
    zge::DrawNode *m_pMarker = nullptr; // children of this node
    zge::DrawNode *m_pGlow = nullptr;
    zge::Node *m_pBanner = nullptr; // a child of the table while shown
    zge::Label *m_pBannerLabel = nullptr;

    int m_nTurnSeat = -1;   // the seat to act next, by the match's events; -1: none
    int m_nMarkedSeat = -1; // the seat the marker is drawn on
    zge::Rect m_markerRect;
    int m_nGlowSeat = -1;
    bool m_bGlowShown = false;
    zge::Rect m_glowRect;
    std::vector<SSlide> m_vSlides;
    float m_fSlideTime = 0;
    int m_nSlideFrames = 0;
    std::map<SCard, zge::Vec2, SCardSort> m_mapHandPos; // the hand's sprites as last drawn
    bool m_bBannerDue = false;                          // settled in this frame: the banner is laid by the frame step
    bool m_bTurnPassed = false; // a seat passed in this frame: a refusal note goes with the frame step
    int m_nBannerWinner = -1;
    int m_nBannerPoints = 0; // the human's points of the settled match
    std::string m_sLastRefusal;
    RefusalNote *m_pRefusal = nullptr; // retained while shown
    int m_nBannerLanguage = -1;        // the language the banner's font was prepared for
};

#endif
