// Why a play is refused, shown above the human's buttons: bold light text on a dark plate with a
// gold edge, sized from the table's cards so that it reads at every window size.
#ifndef ZARN_REFUSAL_NOTE_H
#define ZARN_REFUSAL_NOTE_H

#include "zge/Layer.h"

#include <string>

namespace zge {
class Label;
} // namespace zge

class RefusalNote : public zge::Layer
{
public:
    // The text in the language (0 English, 1 and 2 Chinese), its letters cardHeight / 8 high, on
    // `lines` lines of about equal width (more when it is wider than maxWidth). Centre-anchored:
    // its position is its centre. Null when it cannot be built.
    static RefusalNote *create(const std::string &text, int language, float cardHeight, float maxWidth, int lines = 1)
    {
        return zge::createAndInit<RefusalNote>(text, language, cardHeight, maxWidth, lines);
    }

    RefusalNote() = default;
    bool init(const std::string &text, int language, float cardHeight, float maxWidth, int lines);

    // Fades in; fades out and leaves its parent.
    void show();
    void dismiss();
    bool isDismissed() const { return m_bDismissed; }
    const zge::Label *getLabel() const { return m_pLabel; }

private:
    zge::Label *m_pLabel = nullptr; // a child
    bool m_bDismissed = false;
};

#endif
