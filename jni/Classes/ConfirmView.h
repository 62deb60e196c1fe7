// The yes/no dialog: dims the screen, shows a question image in the current language, a cancel
// button on the left and an OK button on the right, and tells its delegate the answer.
#ifndef ZARN_CONFIRM_VIEW_H
#define ZARN_CONFIRM_VIEW_H

#include "zge/Button.h"
#include "zge/Layer.h"

#include <cstdint>
#include <string>

class ConfirmViewDelegate
{
public:
    virtual ~ConfirmViewDelegate() = default;
    virtual void inquiryOk() = 0;
    virtual void inquiryCancel() = 0;
};

class ConfirmView : public zge::Layer
{
public:
    ZGE_CREATE_FUNC(ConfirmView)
    bool init() override;

    // msgImageFormat names the question image with one "%d" for the language index.
    // The dialog fades in on top of the running scene. backKeyAnswersOk: whether the back key
    // answers OK (false: it answers Cancel).
    bool init(const std::string &msgImageFormat, ConfirmViewDelegate *delegate, float scale, int language,
              bool backKeyAnswersOk = true);

    // Escape and Backspace answer Cancel, whatever the back key answers (a desktop's dialogs).
    void setEscapeCancels(bool on) { m_bEscapeCancels = on; }

    void okBtnDownAction(zge::Ref *sender, zge::ControlEvent controlEvent);
    void cancelBtnDownAction(zge::Ref *sender, zge::ControlEvent controlEvent);
    void ExitThisView();
    void OkFadeOutThisViewStop();
    void CancelFadeOutThisViewStop();

    ConfirmViewDelegate *getDelegate() const { return m_pDelegate; }
    // The delegate is going away: the dialog answers nobody from now on.
    void detachDelegate() { m_pDelegate = nullptr; }
    bool isAnswered() const { return m_bAnswered; }

    // The image name for a language: the format's "%d" replaced by the index; empty when the
    // format holds no "%d" or any other conversion.
    static std::string messageImageName(const std::string &format, int language);

private:
    // Disables the sender when it is an enabled button; false once the dialog has answered.
    bool takeAnswer(zge::Ref *sender);
    void answer(bool ok);
    // A push button over the two images, wired to the OK or the cancel handler.
    zge::Node *makeButton(const char *upImage, const char *downImage, bool ok);

    int32_t m_nLanguage = 0;
    float m_fScale = 1.0f;
    ConfirmViewDelegate *m_pDelegate = nullptr;
    bool m_bBackKeyAnswersOk = true;
    bool m_bEscapeCancels = false;
    bool m_bAnswered = false;
};

#endif
