/*
 * Builds a note as a layer: a text label over two nested rounded plates, of which the outer one
 * shows as the edge. init derives the measures from the card height and fits the layer to its
 * text, so a caller only has to place it. show fades the note in, and dismiss fades it out once
 * and then takes it off its parent.
 */
#include "RefusalNote.h"

#include "PlayPokerView.h"

#include "zge/Action.h"
#include "zge/DrawNode.h"
#include "zge/Label.h"

#include <algorithm>
#include <cmath>

namespace {

const char *const kFont = "sans-serif";
const zge::Color3B kText(255, 238, 196);
const zge::Color4F kEdge(0.86f, 0.66f, 0.24f, 1.0f);
const zge::Color4F kPlate(0.14f, 0.08f, 0.04f, 0.94f);
constexpr float kFadeInSeconds = 0.15f;
constexpr float kFadeOutSeconds = 0.12f;

zge::Label *MakeLabel(const std::string &text, int language, float size, float width)
{
    zge::Label *label = zge::Label::create(text, kFont, size, zge::Size(width, 0), zge::TextHAlignment::Center,
                                           zge::TextVAlignment::Center);
    if (!label)
        return nullptr;
    label->setBold(true);
    if (language == 1)
        label->setLanguageHint("zh-tw");
    else if (language == 2)
        label->setLanguageHint("zh-cn");
    return label;
}

} // namespace

bool RefusalNote::init(const std::string &text, int language, float cardHeight, float maxWidth, int lines)
{
    if (!zge::Layer::init())
        return false;
    // A card 160 high gives letters of 20, padding of 14 and 8 and a border of 2; cards up to 112
    // high get letters of 14.
    const float size = std::max(14.0f, std::round(cardHeight / 8));
    const float padX = 0.7f * size, padY = 0.4f * size;
    const float border = std::max(2.0f, std::round(size / 12));
    // At least one letter size, so a tiny maxWidth cannot make the room zero or negative.
    float textRoom = std::max(size, maxWidth - 2 * (padX + border));
    // As many lines as asked (a line's share of the text, and a letter to spare for the word
    // that does not divide evenly), or more when even that is too wide.
    m_pLabel = MakeLabel(text, language, size, 0);
    // The label made with width 0 gives the unwrapped width: 400 on 2 lines at size 20 allows 200
    // + 30 = 230, unless maxWidth leaves less.
    if (m_pLabel && lines > 1)
        textRoom = std::min(textRoom, m_pLabel->getContentSize().width / static_cast<float>(lines) + 1.5f * size);
    if (m_pLabel && m_pLabel->getContentSize().width > textRoom)
        m_pLabel = MakeLabel(text, language, size, textRoom);
    if (!m_pLabel)
        return false;
    m_pLabel->setColor(kText);

    const zge::Size ts = m_pLabel->getContentSize();
    const zge::Size outer(ts.width + 2 * (padX + border), ts.height + 2 * (padY + border));
    setContentSize(outer);
    setAnchorPoint({0.5f, 0.5f});
    zge::DrawNode *plate = zge::DrawNode::create();
    if (!plate)
        return false;
    const float radius = std::floor(std::min(0.35f * outer.height, 1.2f * size));
    plate->drawPolygon(RoundRectOutline({0, 0}, {outer.width, outer.height}, radius, 8), kEdge);
    // Inset by the border with the radius reduced by the same amount, which keeps the edge equally
    // wide round the corners.
    plate->drawPolygon(RoundRectOutline({border, border}, {outer.width - border, outer.height - border},
                                        std::max(0.0f, radius - border), 8),
                       kPlate);
    addChild(plate);
    m_pLabel->setPosition(outer.width / 2, outer.height / 2);
    addChild(m_pLabel);
    // The fades change this layer's own opacity; cascading carries it to the plate and the label.
    setCascadeOpacityEnabled(true);
    return true;
}

void RefusalNote::show()
{
    setOpacity(0);
    runAction(zge::FadeIn::create(kFadeInSeconds));
}

void RefusalNote::dismiss()
{
    if (m_bDismissed)
        return;
    m_bDismissed = true;
    // A fade-in still running would work against the fade-out on the same opacity.
    stopAllActions();
    runAction(zge::Sequence::create(zge::FadeOut::create(kFadeOutSeconds), zge::CallFuncN::create([](zge::Node *n) {
                                        if (n->getParent())
                                            n->removeFromParent();
                                    })));
}
