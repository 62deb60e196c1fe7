/*
 * Builds and runs the panel in which a player enters a deal code, by on-screen keys or a keyboard.
 * build lays out the title, the slots and the message, then addKeys places the buttons from the
 * positions build stored, so that order matters. Both kinds of input go through typeCharacter and
 * eraseCharacter, which change m_sTyped and call refresh to redraw the slots and check a whole
 * code. playBtnDown parses the text once more and passes the key to the m_play callback; from then
 * on m_bPlayed makes input do nothing.
 */
#include "DealCodeView.h"

#include "DealCode.h"
#include "ScreenControls.h"
#include "ScreenFit.h"

#include "zge/Audio.h"
#include "zge/Director.h"
#include "zge/DrawNode.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Label.h"
#include "zge/NineSlice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char *const kFont = "宋体";
const char *const kTitle[3] = {"Enter a deal code", "輸入牌局代碼", "输入牌局代码"};
// Each text is a printf format and must keep exactly one %s, which refresh fills with a sample
// code.
const char *const kHint[3] = {"A deal code has 8 characters, like %s.", "牌局代碼有 8 個字元，例如 %s。",
                              "牌局代码有 8 个字符，例如 %s。"};
// Must agree with the length ParseDealCode expects, or a full row of slots would be refused.
constexpr size_t kCodeLength = 8;
const zge::Color3B kHeadColour{255, 222, 130};
const zge::Color3B kSlotColour{59, 34, 8};
const zge::Color3B kKeyColour{255, 241, 207};
const zge::Color3B kHintColour{246, 218, 123};
const zge::Color3B kRefusedColour{255, 150, 130};
const zge::Color4F kSlotFill(0.98f, 0.94f, 0.84f, 1.0f);
const zge::Color4F kSlotEdge(0.85f, 0.65f, 0.23f, 1.0f);

const char *LanguageHint(int language)
{
    return language == 1 ? "zh-tw" : language == 2 ? "zh-cn" : "";
}

void Box(zge::DrawNode *node, float x0, float y0, float x1, float y1, const zge::Color4F &colour)
{
    node->drawPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour);
}

// The code as typed, in the alphabet's own characters (o for 0, i and l for 1), or 0.
char CodeCharacter(char c)
{
    // The folding must match what ParseDealCode accepts, because the result is both shown in a
    // slot and parsed later.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        return '0';
    if (c == 'I' || c == 'L')
        return '1';
    // The loop stops at the terminator. A letter outside the alphabet, such as U, falls through to
    // 0 and is refused by typeCharacter.
    for (const char *a = zarn::kDealCodeAlphabet; *a; ++a)
        if (*a == c)
            return c;
    return 0;
}

} // namespace

// Gives null when the label cannot be created, so callers test the result. It reads m_nLanguage,
// which build must have set by then.
zge::Label *DealCodeView::makeLabel(const std::string &text, float size, const zge::Color3B &colour)
{
    zge::Label *label =
        zge::Label::create(text, kFont, size, {0, 0}, zge::TextHAlignment::Center, zge::TextVAlignment::Center);
    if (!label)
        return nullptr;
    if (*LanguageHint(m_nLanguage))
        label->setLanguageHint(LanguageHint(m_nLanguage));
    label->setColor(colour);
    return label;
}

void DealCodeView::build(zge::Layer *parent, float scale, int language, std::function<void(std::uint32_t)> play,
                         std::function<void(const char *)> sound)
{
    // Any other number falls back to 0, as the value indexes the three-entry text tables and goes
    // into the play button's picture names.
    m_nLanguage = (language >= 0 && language <= 2) ? language : 0;
    m_play = std::move(play);
    m_sound = std::move(sound);
    buildView(parent, scale);

    const zge::Size visible = zge::Director::getInstance()->getVisibleSize();
    const float W = visible.width, H = visible.height;
    const float top = H * (1.0f - 90.0f / 1080.0f);

    if (zge::Label *title = makeLabel(kTitle[m_nLanguage], std::round(0.055f * H), kHeadColour)) {
        title->setPosition(W / 2, top - 0.035f * H);
        addChild(title, 2);
    }

    // Eight slots in two groups of four, as the code is written, and the backspace after them; all
    // within the width, the backspace never smaller than a finger on a phone.
    const bool phone = zarn::KeepsPhoneMinimums(W, H);
    const float minTouch = phone ? zarn::MinTouchPx() : 0.0f;
    // In units of one slot the row is 8 slots, 7 gaps of 0.14 and a dash of 0.6, together 9.58; a
    // backspace of the same size makes 10.58. On a 1920 by 1080 screen the height decides: 91.8
    // against about 167.
    float slot = std::min(0.085f * H, 0.92f * W / 10.58f);
    m_fEraseSize = std::max(slot, minTouch);
    // When the finger minimum makes the backspace larger than a slot, the slots give up the width
    // instead.
    if (9.58f * slot + m_fEraseSize > 0.92f * W)
        slot = (0.92f * W - m_fEraseSize) / 9.58f;
    slot = std::round(slot);
    const float gap = std::round(0.14f * slot), dash = 0.6f * slot;
    const float rowW = kCodeLength * slot + (kCodeLength - 1) * gap + dash;
    // Upright, the code's slots are narrow: the slots, the message and the keypad move up under
    // the title, leaving the keypad the room for keys a finger can press.
    const bool upright = zarn::IsPortraitScreen(W, H);
    // Heights grow upwards, so moving down the panel subtracts. This is the title's centre less
    // half its font size.
    const float titleBottom = top - 0.035f * H - 0.5f * std::round(0.055f * H);
    const float slotY = upright ? titleBottom - 0.03f * H - slot / 2 : 0.72f * H;
    // The message may take two lines there.
    const float messageSize = std::round(0.032f * H);
    // Upright, the centre lies a full text size below the gap under the slots, leaving room for
    // two lines. At 1080 by 1920 with a 94-pixel slot, the slots centre at about 1535, the message
    // at 1404, and the keys start at 1314 instead of 1094.
    const float messageY = upright ? slotY - slot / 2 - 0.012f * H - messageSize : 0.615f * H;
    m_fKeysTop = upright ? messageY - messageSize - 0.015f * H : 0.57f * H;
    // Slots, gap and backspace are centred as one row; this is the right edge of the slots, from
    // which addKeys places the backspace.
    m_fSlotRowRight = W / 2 - (rowW + gap + m_fEraseSize) / 2 + rowW;
    m_fSlotY = slotY;
    if (zge::DrawNode *boxes = zge::DrawNode::create()) {
        float x = W / 2 - (rowW + gap + m_fEraseSize) / 2;
        for (size_t i = 0; i < kCodeLength; ++i) {
            if (i == 4) {
                // By now x is one gap past the fourth slot, so moving back half a gap centres the
                // dash between the two groups.
                Box(boxes, x + 0.15f * dash - gap / 2, slotY - 0.04f * slot, x + 0.85f * dash - gap / 2,
                    slotY + 0.04f * slot, kSlotEdge);
                x += dash;
            }
            // The edge is drawn first and 2 units larger on each side, so the fill over it leaves
            // a frame.
            Box(boxes, x - 2, slotY - slot / 2 - 2, x + slot + 2, slotY + slot / 2 + 2, kSlotEdge);
            Box(boxes, x, slotY - slot / 2, x + slot, slotY + slot / 2, kSlotFill);
            if (zge::Label *ch = makeLabel("", std::round(0.7f * slot), kSlotColour)) {
                ch->setPosition(x + slot / 2, slotY);
                addChild(ch, 3);
                // The order of m_vSlots is the order of the code: refresh writes character i into
                // label i.
                m_vSlots.push_back(ch);
            }
            x += slot + gap;
        }
        addChild(boxes, 2);
    }
    m_pMessage = makeLabel("", messageSize, kHintColour);
    if (m_pMessage) {
        // The fixed width lets a long message wrap instead of running off the screen.
        m_pMessage->setWidth(0.9f * W);
        m_pMessage->setPosition(W / 2, messageY);
        addChild(m_pMessage, 2);
    }
    addKeys(W, H, scale);

    // Typing: letters and digits add to the code, Backspace takes the last one back; with nothing
    // typed, Backspace is the back key again (as Escape is), and closes the panel.
    if (zge::Node *keyTarget = zge::Node::create()) {
        // The listener takes its priority from this node's place in the scene, so the node is
        // added to the panel.
        addChild(keyTarget, 10);
        zge::EventListenerKeyboard *keys = zge::EventListenerKeyboard::create();
        if (keys) {
            keys->onKeyPressed = [this](zge::KeyCode key, zge::Event *event) {
                if (const char c = zge::keyCharacter(key)) {
                    typeCharacter(c);
                    event->stopPropagation();
                } else if (key == zge::KeyCode::Backspace) {
                    // This must be noted before erasing: after the only character is removed the
                    // text is empty, yet the key's release still has to be held back.
                    m_bErased = !m_sTyped.empty();
                    eraseCharacter();
                    event->stopPropagation();
                }
            };
            keys->onKeyReleased = [this](zge::KeyCode key, zge::Event *event) {
                // The release of a Backspace that erased a character stays here; any other goes on
                // to the panel's back key.
                if (key == zge::KeyCode::Backspace && m_bErased)
                    event->stopPropagation();
                if (key == zge::KeyCode::Backspace)
                    m_bErased = false;
            };
            zge::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, keyTarget);
        }
    }
    refresh();
}

void DealCodeView::addKeys(float W, float H, float scale)
{
    // 32 keys in rows of eight, or of six or four (upright) or sixteen (a wide phone) where eight
    // would be smaller than a finger on a phone; between the message and the footer.
    const bool phone = zarn::KeepsPhoneMinimums(W, H);
    const float minTouch = phone ? zarn::MinTouchPx() : 0.0f;
    const float top = m_fKeysTop, bottom = H * (124.0f / 1080.0f) + 0.02f * H;
    int cols = 8;
    float step = 0;
    for (int c : {8, 6, 4, 16}) {
        // Rounded up: six columns need 6 rows, the last holding two keys.
        const int rows = (32 + c - 1) / c;
        // The pitch is limited by the width, by the height between message and footer, and by a
        // cap that rises when a finger needs more. At 1920 by 1080 off a phone these are 225.6,
        // 117.5 and 108, so eight columns get a pitch of 108.
        const float s = std::min({0.94f * W / c, (top - bottom) / rows, std::max(0.1f * H, minTouch / 0.85f)});
        // Only a strictly larger pitch replaces the best so far, so on a tie the earlier layout in
        // the list stays.
        if (s > step) {
            cols = c;
            step = s;
        }
        // Off a phone minTouch is 0, so the first layout, eight columns, is taken.
        if (0.85f * step >= minTouch)
            break;
    }
    // A key normally fills 85% of its pitch. If that is below the finger minimum it grows into the
    // gap, but never past the pitch, so neighbours do not overlap.
    const float k = std::max(0.85f * step, std::min(minTouch, step));
    float keyScale = scale;
    float erasePx = 200.0f;
    if (zge::NineSlice *measure = zge::NineSlice::create("key_up.png")) {
        // The picture's own height turns the wanted size into a scale; the floor of 1 avoids
        // dividing by zero. The backspace below is scaled by this same height.
        erasePx = std::max(1.0f, measure->getContentSize().height);
        keyScale = k / erasePx;
    }
    for (int i = 0; i < 32; ++i) {
        const char c = zarn::kDealCodeAlphabet[i];
        zge::Button *key = CreateImageButton("key_up.png", "key_down.png", keyScale,
                                             [this, c](zge::Ref *, zge::ControlEvent) { typeCharacter(c); });
        if (!key)
            return;
        // Columns are centred on the screen: with eight, the first key lies 3.5 pitches left of
        // the middle. Rows run downwards from the top.
        key->setPosition(W / 2 + (i % cols - (cols - 1) / 2.0f) * step, top - step / 2 - (i / cols) * step);
        if (zge::Label *caption = makeLabel(std::string(1, c), std::round(0.55f * k), kKeyColour)) {
            caption->setPosition(key->getContentSize().width / 2, key->getContentSize().height / 2);
            key->addChild(caption, 5);
        }
        key->setFocusOrder(1);
        addChild(key, 2);
    }
    if (zge::Button *erase = CreateImageButton("key_back_up.png", "key_back_down.png", m_fEraseSize / erasePx,
                                               [this](zge::Ref *, zge::ControlEvent) { eraseCharacter(); })) {
        erase->setPosition(m_fSlotRowRight + 0.14f * m_fEraseSize + m_fEraseSize / 2, m_fSlotY);
        erase->setFocusOrder(1);
        addChild(erase, 2);
    }
    char up[32], down[32];
    std::snprintf(up, sizeof up, "dealcode_play_up_%d.png", m_nLanguage);
    std::snprintf(down, sizeof down, "dealcode_play_down_%d.png", m_nLanguage);
    float playScale = scale;
    // The button keeps the panel's scale unless its picture would then be lower than a finger
    // needs on a phone.
    if (zge::NineSlice *measure = zge::NineSlice::create(up))
        playScale = std::max(scale, minTouch / std::max(1.0f, measure->getContentSize().height));
    if (zge::Button *play = CreateImageButton(
            up, down, playScale, [this](zge::Ref *sender, zge::ControlEvent e) { playBtnDown(sender, e); })) {
        float backHeight = play->getBoundingBox().size.height;
        if (zge::NineSlice *back = zge::NineSlice::create("back_btn_up_0.png"))
            backHeight = back->getContentSize().height * scale;
        // Set in from the left edge by 4% of the width, and high enough that its lower edge stays
        // 1% of the height above the bottom.
        play->setPosition(0.04f * W + play->getBoundingBox().size.width / 2,
                          std::max(backHeight, play->getBoundingBox().size.height / 2 + 0.01f * H));
        // First in focus (left of the back button): Enter plays what was typed.
        addChild(play, 2);
    }
}

void DealCodeView::typeCharacter(char c)
{
    if (m_bPlayed)
        return;
    const char code = CodeCharacter(c);
    // The sound is chosen before the tests below, so its condition must match theirs: a known
    // character and a free slot.
    if (m_sound)
        m_sound(code && m_sTyped.size() < kCodeLength ? "btn.wav" : "error.wav");
    if (!code) {
        zarn::SDealCodeRead read;
        read.error = zarn::EDealCodeError::BadCharacter;
        read.bad = std::string(1, c);
        showMessage(zarn::DealCodeErrorText(read, m_nLanguage), true);
        return;
    }
    if (m_sTyped.size() >= kCodeLength) {
        zarn::SDealCodeRead read;
        read.error = zarn::EDealCodeError::TooLong;
        // The refused character counts as the ninth, so the message reports 9 although only 8 are
        // kept.
        read.count = static_cast<int>(kCodeLength + 1);
        showMessage(zarn::DealCodeErrorText(read, m_nLanguage), true);
        return;
    }
    m_sTyped += code;
    refresh();
}

void DealCodeView::eraseCharacter()
{
    if (m_bPlayed || m_sTyped.empty())
        return;
    if (m_sound)
        m_sound("btn.wav");
    m_sTyped.pop_back();
    refresh();
}

void DealCodeView::refresh()
{
    // Slots past the end of the text are cleared, which is how an erased character disappears.
    for (size_t i = 0; i < m_vSlots.size(); ++i)
        m_vSlots[i]->setString(i < m_sTyped.size() ? std::string(1, m_sTyped[i]) : "");
    // A whole code is checked at once; until then the panel says what a code looks like.
    if (m_sTyped.size() == kCodeLength) {
        const zarn::SDealCodeRead read = zarn::ParseDealCode(m_sTyped);
        if (read.error != zarn::EDealCodeError::None) {
            showMessage(zarn::DealCodeErrorText(read, m_nLanguage), true);
            return;
        }
    }
    char hint[160];
    // The sample is made by FormatDealCode, so it is itself a valid code. The hint also replaces
    // an earlier refusal, and it stays up when a whole code passes the check.
    std::snprintf(hint, sizeof hint, kHint[m_nLanguage], zarn::FormatDealCode(0x5EED2025u).c_str());
    showMessage(hint, false);
}

void DealCodeView::showMessage(const std::string &text, bool refused)
{
    // Recorded before the label is tested, so the state is right even without a label.
    m_bRefused = refused;
    if (!m_pMessage)
        return;
    m_pMessage->setString(text);
    m_pMessage->setColor(refused ? kRefusedColour : kHintColour);
}

std::string DealCodeView::getMessage() const
{
    return m_pMessage ? m_pMessage->getString() : std::string();
}

void DealCodeView::playBtnDown(zge::Ref *, zge::ControlEvent)
{
    if (m_bPlayed)
        return;
    // Parsed again here because refresh checks only whole codes; this is where an empty or short
    // one is refused.
    const zarn::SDealCodeRead read = zarn::ParseDealCode(m_sTyped);
    if (read.error != zarn::EDealCodeError::None) {
        if (m_sound)
            m_sound("error.wav");
        showMessage(zarn::DealCodeErrorText(read, m_nLanguage), true);
        return;
    }
    // Set before the callback runs, so a second press, even one made during it, cannot start the
    // deal twice.
    m_bPlayed = true;
    if (m_play)
        m_play(read.key);
}
