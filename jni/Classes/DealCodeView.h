// The deal-code panel, opened from the main menu outside classic mode: the player types a deal's
// code (on its keys, by touch or mouse, or on the keyboard) and plays that deal in free mode. A
// code that cannot be a deal's is refused with a message saying what is wrong.
#ifndef ZARN_DEAL_CODE_VIEW_H
#define ZARN_DEAL_CODE_VIEW_H

#include "PullDownView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zge {
class Label;
}

class DealCodeView : public PullDownView
{
public:
    ZGE_CREATE_FUNC(DealCodeView)

    // Builds the panel over `parent` (whose input pauses while it is open); `play` is called with
    // the deal's key once a valid code is played; `sound` plays an effect by name (the click of a
    // key, the error of a refused code) as the opener plays its own. The caller adds the panel to
    // `parent`.
    void build(zge::Layer *parent, float scale, int language, std::function<void(std::uint32_t)> play,
               std::function<void(const char *)> sound = {});

    // What the keys do: a character of the code, the backspace, the play button.
    void typeCharacter(char c);
    void eraseCharacter();
    void playBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);

    const std::string &getTyped() const { return m_sTyped; }
    std::string getMessage() const;
    bool isRefused() const { return m_bRefused; }

private:
    void refresh();
    void showMessage(const std::string &text, bool refused);
    zge::Label *makeLabel(const std::string &text, float size, const zge::Color3B &colour);
    void addKeys(float W, float H, float scale);

    int m_nLanguage = 0;
    std::string m_sTyped; // the code's characters, without the hyphen
    std::function<void(std::uint32_t)> m_play;
    std::function<void(const char *)> m_sound;
    std::vector<zge::Label *> m_vSlots; // children
    zge::Label *m_pMessage = nullptr;   // a child
    bool m_bRefused = false;
    bool m_bPlayed = false;
    bool m_bErased = false;    // the Backspace held down erased a character
    float m_fEraseSize = 0;    // the backspace key's side
    float m_fSlotRowRight = 0; // the right end of the code's slots
    float m_fSlotY = 0;
    float m_fKeysTop = 0; // the keypad's top edge
};

#endif
