/*
 * Builds the dialog from scaled images, adds it to the running scene and reports one answer to its
 * delegate. The long init() lays out the dim layer, panel, message and two buttons, starts the
 * fade-in and registers the key handler. Button presses and keys end in takeAnswer(), which lets
 * just the first one through; answer() then starts the fade-out and calls the delegate at once,
 * while the dialog is still in the scene. The dialog removes itself from its parent when the
 * fade-out ends. Both fades need the opacity cascade set in the short init().
 */
#include "ConfirmView.h"

#include "EngineSetup.h"
#include "ScreenControls.h"
#include "ScreenFit.h"

#include "zge/Action.h"
#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Log.h"
#include "zge/NineSlice.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"

#include <algorithm>

namespace {
constexpr float kFadeSeconds = 0.6f;
const zge::Color4B kDimColor{1, 1, 1, 125};

// Cancel images exist for English and Chinese; OK images per language.
const char *const kCancelUp[3] = {"inquiry_cancel_up_0.png", "inquiry_cancel_up_1.png", "inquiry_cancel_up_1.png"};
const char *const kCancelDown[3] = {"inquiry_cancel_down_0.png", "inquiry_cancel_down_1.png",
                                    "inquiry_cancel_down_1.png"};
const char *const kOkUp[3] = {"inquiry_ok_up_0.png", "inquiry_ok_up_1.png", "inquiry_ok_up_2.png"};
const char *const kOkDown[3] = {"inquiry_ok_down_0.png", "inquiry_ok_down_1.png", "inquiry_ok_down_2.png"};
// The panel, its message and buttons' pixel sizes (inquiry_pannel.png, inquiry_*_up_%d.png).
constexpr float kPanelPx[2] = {1800.0f, 1100.0f};
constexpr float kButtonHeightPx = 260.0f;

// Outside classic mode: the buttons large enough to touch and the text to read, the panel
// within the screen.
float FittedScale(float scale, const zge::Size &visible)
{
    // The upper limit is applied last, so fitting the screen wins over the touch and text
    // minimums. For a visible size of 1280 x 720, most is min(0.668, 0.615) = 0.615, and a
    // requested scale of 1 comes out as 0.615.
    const float least = std::max(zarn::MinTouchPx() / kButtonHeightPx, zarn::MinTextPx() / zarn::image_text::kDialog);
    const float most = std::min(0.94f * visible.width / kPanelPx[0], 0.94f * visible.height / kPanelPx[1]);
    return std::min(std::max(scale, least), most);
}
} // namespace

bool ConfirmView::init()
{
    zarn::ConfigureEngine();
    if (!zge::Layer::init())
        return false;
    setCascadeOpacityEnabled(true);
    return true;
}

std::string ConfirmView::messageImageName(const std::string &format, int language)
{
    // "ask_%d.png" with language 2 gives "ask_2.png". A second '%' before or after the first "%d",
    // as in "ask_%%d.png" or "ask_%d_%d.png", gives the empty name, which init() logs instead of
    // loading.
    const size_t at = format.find("%d");
    if (at == std::string::npos)
        return "";
    std::string rest = format.substr(at + 2);
    if (format.substr(0, at).find('%') != std::string::npos || rest.find('%') != std::string::npos)
        return "";
    return format.substr(0, at) + std::to_string(language) + rest;
}

bool ConfirmView::init(const std::string &msgImageFormat, ConfirmViewDelegate *delegate, float scale, int language,
                       bool backKeyAnswersOk)
{
    // Also when built in one step without create(): the fade must cascade to every part.
    if (!init())
        return false;
    m_pDelegate = delegate;
    // The language indexes the three-element image tables, so a value outside 0 to 2 falls back to
    // 0.
    m_nLanguage = (language >= 0 && language <= 2) ? language : 0;
    m_fScale = scale;
    m_bBackKeyAnswersOk = backKeyAnswersOk;
    m_bAnswered = false;

    zge::Director *director = zge::Director::getInstance();
    const zge::Size visible = director->getVisibleSize();
    // This must come before s is read: makeButton() uses m_fScale itself, and the panel, message
    // and buttons need the same final value.
    if (zarn::KeepsPhoneMinimums(visible.width, visible.height))
        m_fScale = FittedScale(m_fScale, visible);
    const float s = m_fScale;

    if (zge::ColorLayer *dim = zge::ColorLayer::create(kDimColor, visible.width, visible.height)) {
        dim->setPosition(0, 0);
        addChild(dim);
    }

    zge::Vec2 centre{visible.width / 2, visible.height / 2};
    zge::Size panelSize;
    if (zge::Sprite *panel = zge::Sprite::create("inquiry_pannel.png")) {
        panel->setScale(s);
        panel->setPosition(centre);
        panelSize = panel->getContentSize();
        addChild(panel);
    }

    // A bad pattern costs only the message: the panel and buttons are still built, so the dialog
    // can be answered.
    const std::string msgName = messageImageName(msgImageFormat, m_nLanguage);
    if (msgName.empty())
        zge::logMessage("ConfirmView: message image pattern \"" + msgImageFormat + "\" needs exactly one %d");
    else if (zge::Sprite *msg = zge::Sprite::create(msgName)) {
        msg->setScale(s);
        // The message sits a quarter of the scaled panel height above the centre and the buttons
        // as far below it: 137.5 units for a panel 1100 high at scale 0.5.
        msg->setPosition(centre.x, centre.y + panelSize.height * s / 4);
        addChild(msg);
    }

    const float buttonY = centre.y - panelSize.height * s / 4;
    if (zge::Node *cancel = makeButton(kCancelUp[m_nLanguage], kCancelDown[m_nLanguage], false)) {
        cancel->setPosition(centre.x - panelSize.width * s / 4, buttonY);
        addChild(cancel);
    }
    if (zge::Node *ok = makeButton(kOkUp[m_nLanguage], kOkDown[m_nLanguage], true)) {
        ok->setPosition(centre.x + panelSize.width * s / 4, buttonY);
        addChild(ok);
    }

    setOpacity(0);
    runAction(zge::FadeIn::create(kFadeSeconds));

    zge::Scene *scene = director->getRunningScene();
    if (!scene) {
        zge::logMessage("ConfirmView: no running scene to show the dialog on");
        return false;
    }
    scene->addChild(this);

    // With m_bEscapeCancels set, a key other than Back cancels, while Back still goes to
    // ExitThisView(). The flag is read at each key press, so it can be set after init().
    ListenForBackKey(this, std::function<void(zge::KeyCode)>([this](zge::KeyCode key) {
                         if (m_bEscapeCancels && key != zge::KeyCode::Back)
                             cancelBtnDownAction(nullptr, zge::ControlEvent::None);
                         else
                             ExitThisView();
                     }));
    return true;
}

zge::Node *ConfirmView::makeButton(const char *upImage, const char *downImage, bool ok)
{
    return CreateImageButton(upImage, downImage, m_fScale, [this, ok](zge::Ref *sender, zge::ControlEvent e) {
        if (ok)
            okBtnDownAction(sender, e);
        else
            cancelBtnDownAction(sender, e);
    });
}

bool ConfirmView::takeAnswer(zge::Ref *sender)
{
    // One answer per dialog: the buttons and the back key stay live during the fade-out.
    if (m_bAnswered)
        return false;
    m_bAnswered = true;
    // Keys arrive with a null sender, for which the cast gives null and no button is touched.
    if (auto *button = dynamic_cast<zge::Button *>(sender))
        if (button->isEnabled())
            button->setEnabled(false);
    return true;
}

void ConfirmView::answer(bool ok)
{
    // Removal waits for the end of the sequence, so the dialog still has its parent while the
    // delegate is called below.
    runAction(zge::Sequence::create(zge::FadeOut::create(kFadeSeconds), zge::CallFunc::create([this, ok]() {
                                        if (ok)
                                            OkFadeOutThisViewStop();
                                        else
                                            CancelFadeOutThisViewStop();
                                    })));
    // A null delegate is allowed, as after detachDelegate(): the dialog then fades out without
    // telling anyone.
    if (!m_pDelegate)
        return;
    if (ok)
        m_pDelegate->inquiryOk();
    else
        m_pDelegate->inquiryCancel();
}

void ConfirmView::okBtnDownAction(zge::Ref *sender, zge::ControlEvent)
{
    if (takeAnswer(sender))
        answer(true);
}

void ConfirmView::cancelBtnDownAction(zge::Ref *sender, zge::ControlEvent)
{
    if (takeAnswer(sender))
        answer(false);
}

void ConfirmView::ExitThisView()
{
    if (takeAnswer(nullptr))
        answer(m_bBackKeyAnswersOk);
}

void ConfirmView::OkFadeOutThisViewStop()
{
    removeFromParent();
}

void ConfirmView::CancelFadeOutThisViewStop()
{
    removeFromParent();
}
