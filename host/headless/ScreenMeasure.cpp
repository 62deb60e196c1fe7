/*
 * Finds the smallest touch target, text and card index by walking the scene graph once the covered
 * parts have been left out. MeasureScreen hands Walker the visible area and the pixel density;
 * walkScreen chooses the subtrees, visit and hand measure their nodes, and touch, text and card
 * keep the minimum in points. Image text is scaled from the sizes ImageTextSizes has loaded, so an
 * image absent from that table adds no text. MeasureLine and MeasureShortfall turn the result into
 * words.
 */
#include "ScreenMeasure.h"

#include "ConfirmView.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "PullDownView.h"
#include "TapPoints.h"

#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/Label.h"
#include "zge/NineSlice.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace zarn_headless {

namespace {

constexpr float kTouchPoints = 44.0f, kTextPoints = 12.0f, kIndexPoints = 16.0f;

// Images whose text is a decoration of a picture, not something to read.
bool IsDecoration(const std::string &image)
{
    return image == "poker_back.png" || image == "coinIcon.png" || image == "chipIcon.png";
}

// Card faces are told by the suit prefix of their file name; visit then measures their ink height
// as a card index instead of their font size as text.
bool IsCardFace(const std::string &image)
{
    for (const char *suit : {"fangpian_", "meihua_", "hongtao_", "heitao_"})
        if (image.compare(0, std::strlen(suit), suit) == 0)
            return true;
    return false;
}

std::string BaseName(const zge::Texture *texture)
{
    if (!texture)
        return "";
    const std::string &path = texture->getPath();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    return path.substr(path.find_last_of('/') + 1);
}

zge::Rect Intersect(const zge::Rect &a, const zge::Rect &b)
{
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that merely touch, or miss each other, give an empty one, so callers can test its
    // width alone.
    return x1 > x0 && y1 > y0 ? zge::Rect(x0, y0, x1 - x0, y1 - y0) : zge::Rect();
}

// Walks one screen once and gathers result. Sizes arrive in frame pixels and are divided by m_pt,
// the pixels per point: 88 px at density 2 is 44 points.
class Walker
{
public:
    Walker(const ImageTextSizes &sizes, float pointPx, const zge::Rect &screen)
        : m_sizes(sizes), m_pt(pointPx), m_screen(screen)
    {
    }

    // A full-screen panel (settings, help, the chip panel) hides what lies under it; a dialog
    // dims it and takes its input.
    void walkScreen(zge::Node *root)
    {
        std::vector<zge::Node *> panels;
        collect(
            root, [](zge::Node *n) { return dynamic_cast<OptionView *>(n) || dynamic_cast<PullDownView *>(n); },
            panels);
        std::vector<zge::Node *> dialogs;
        collect(
            root, [](zge::Node *n) { return dynamic_cast<ConfirmView *>(n) != nullptr; }, dialogs);
        // A dialog without a panel still leaves the whole root to be walked: the table's text and
        // buttons count, but its hand cards do not.
        m_handTakesTouches = dialogs.empty() && panels.empty();
        if (panels.empty()) {
            walk(root);
            return;
        }
        // The last panel in tree order is taken as the one on top; dialogs are added because they
        // may lie outside it.
        walk(panels.back());
        for (zge::Node *dialog : dialogs)
            walk(dialog);
    }

    void walk(zge::Node *node)
    {
        // A hidden or fully transparent node takes its whole subtree out of the measure.
        if (!node || !node->isVisible() || node->getDisplayedOpacity() == 0)
            return;
        visit(node);
        if (auto *table = dynamic_cast<PlayPokerView *>(node))
            if (m_handTakesTouches)
                hand(table);
        for (zge::Node *child : node->getChildren())
            walk(child);
    }

    SScreenMeasure result;

private:
    template <class Pred>
    static void collect(zge::Node *node, Pred pred, std::vector<zge::Node *> &out)
    {
        if (!node || !node->isVisible())
            return;
        // Stops at a match, so a panel inside another panel is not listed by itself.
        if (pred(node)) {
            out.push_back(node);
            return;
        }
        for (zge::Node *child : node->getChildren())
            collect(child, pred, out);
    }

    void touch(float px, const std::string &what)
    {
        ++result.touchTargets;
        const float pt = px / m_pt;
        // The minimum starts at -1, meaning none yet, so the first size is taken whatever it is;
        // on a tie the earlier name stays.
        if (result.touch < 0 || pt < result.touch) {
            result.touch = pt;
            result.touchWhat = what;
        }
    }
    void text(float px, const std::string &what)
    {
        ++result.texts;
        const float pt = px / m_pt;
        if (result.text < 0 || pt < result.text) {
            result.text = pt;
            result.textWhat = what;
        }
    }
    void card(float px, const std::string &what)
    {
        ++result.cards;
        const float pt = px / m_pt;
        if (result.cardIndex < 0 || pt < result.cardIndex) {
            result.cardIndex = pt;
            result.cardWhat = what;
        }
    }
    bool onScreen(const zge::Node *node) const
    {
        const zge::Rect box = Intersect(node->getWorldBoundingBox(), m_screen);
        return box.size.width > 0 && box.size.height > 0;
    }
    static std::string ControlName(zge::Control *control)
    {
        if (auto *button = dynamic_cast<zge::Button *>(control)) {
            zge::Node *bg = button->getBackgroundForState(zge::ButtonState::Normal);
            if (auto *slice = dynamic_cast<zge::NineSlice *>(bg))
                return BaseName(slice->getTexture());
            if (auto *sprite = dynamic_cast<zge::Sprite *>(bg))
                return BaseName(sprite->getTexture());
            return "button without an image";
        }
        if (dynamic_cast<zge::FocusProxy *>(control))
            return "row";
        return "control";
    }
    // Whether all of the rectangle shows through the windows (table views) above the node.
    static bool WhollyShown(const zge::Node *node, const zge::Rect &r)
    {
        // Climbs to the root because windows can be nested, and all four corners must show in each
        // one.
        for (const zge::Node *p = node->getParent(); p; p = p->getParent()) {
            auto *window = dynamic_cast<const zge::TouchWindow *>(p);
            if (!window)
                continue;
            // Half a pixel inwards, so a row that exactly fills the window is not lost to its
            // edge.
            const float e = 0.5f;
            for (const zge::Vec2 &corner :
                 {zge::Vec2(r.getMinX() + e, r.getMinY() + e), zge::Vec2(r.getMaxX() - e, r.getMinY() + e),
                  zge::Vec2(r.getMinX() + e, r.getMaxY() - e), zge::Vec2(r.getMaxX() - e, r.getMaxY() - e)})
                if (!window->showsWorldPoint(corner))
                    return false;
        }
        return true;
    }

    void visit(zge::Node *node)
    {
        if (auto *control = dynamic_cast<zge::Control *>(node)) {
            const bool row = dynamic_cast<zge::FocusProxy *>(control) != nullptr;
            // Rows count through their FocusProxy even when it takes no input itself.
            if ((row || control->takesInput()) && control->isEnabled()) {
                const zge::Rect area = row ? control->getWorldBoundingBox() : control->getWorldTouchArea();
                const zge::Rect shown = Intersect(area, m_screen);
                // The frame edge clips a target, while a window cutting it drops it altogether:
                // scrolling can bring a list row into full view. A 200 x 60 px button with 20 px
                // of its height off the frame measures 40 px.
                if (shown.size.width > 0 && WhollyShown(control, area))
                    touch(std::min(shown.size.width, shown.size.height), ControlName(control));
            }
        }
        if (auto *label = dynamic_cast<zge::Label *>(node)) {
            if (!label->getString().empty() && onScreen(label)) {
                // The font size is in the label's own units; the world scale brings it to frame
                // pixels, with fabs for a flipped label.
                const float scale = std::fabs(label->getNodeToWorldTransform().sy);
                std::string shown = label->getString().substr(0, 24);
                std::replace(shown.begin(), shown.end(), '\n', ' ');
                text(label->getFontSize() * scale, "label \"" + shown + "\"");
            }
            return;
        }
        std::string image;
        float drawnHeight = 0, imageHeight = 0;
        if (auto *sprite = dynamic_cast<zge::Sprite *>(node)) {
            image = BaseName(sprite->getTexture());
            imageHeight = sprite->getTextureRect().size.height;
        } else if (auto *slice = dynamic_cast<zge::NineSlice *>(node)) {
            image = BaseName(slice->getTexture());
            imageHeight = slice->getOriginalSize().height;
        } else {
            return;
        }
        const zge::Size *sizes = m_sizes.find(image);
        if (!sizes || imageHeight <= 0 || IsDecoration(image) || !onScreen(node))
            return;
        drawnHeight = node->getWorldBoundingBox().size.height;
        // The recorded size is in image pixels. An image 100 px high drawn 50 px high gives k =
        // 0.5, so its 24 px font counts as 12 px.
        const float k = drawnHeight / imageHeight;
        if (IsCardFace(image))
            card(sizes->height * k, image);
        else
            text(sizes->width * k, image);
    }

    // Each card of the hand is a target where no card above it covers it.
    void hand(PlayPokerView *table)
    {
        std::vector<zge::Sprite *> cards;
        for (const auto &entry : table->getSeatViews(0).m_mapHandSprite)
            if (entry.second->isVisible() && entry.second->getParent())
                cards.push_back(entry.second);
        for (zge::Sprite *c : cards) {
            std::vector<zge::Rect> covers;
            // Cards with equal z order do not cover one another here. What is left of a card is
            // measured as its largest free square, since a thin strip is hard to hit however long
            // it is.
            for (zge::Sprite *above : cards)
                if (above != c && above->getLocalZOrder() > c->getLocalZOrder())
                    covers.push_back(above->getWorldBoundingBox());
            const zge::Rect box = Intersect(c->getWorldBoundingBox(), m_screen);
            if (box.size.width <= 0)
                continue;
            touch(LargestFreeSquare(box, covers).size.width, "hand card " + BaseName(c->getTexture()));
        }
    }

    const ImageTextSizes &m_sizes;
    float m_pt;
    zge::Rect m_screen;
    bool m_handTakesTouches = true;
};

std::string Part(const char *name, float size, const std::string &what)
{
    char buf[64];
    if (size < 0)
        return std::string(name) + " none";
    std::snprintf(buf, sizeof buf, "%s %.1f", name, size);
    return std::string(buf) + " (" + what + ")";
}

} // namespace

bool ImageTextSizes::load(const std::string &path, std::string *error)
{
    std::ifstream in(path);
    if (!in) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        float font = 0, ink = 0;
        // A line with fewer fields, or a font size of zero or less, is skipped without an error; a
        // repeated name keeps its last values.
        if (fields >> name >> font >> ink && font > 0)
            m_sizes[name] = zge::Size(font, ink);
    }
    if (m_sizes.empty() && error)
        *error = path + " lists no image";
    // A readable file without one usable line also fails.
    return !m_sizes.empty();
}

// The pointer leads into m_sizes and stays good as long as the entry does.
const zge::Size *ImageTextSizes::find(const std::string &image) const
{
    auto it = m_sizes.find(image);
    return it == m_sizes.end() ? nullptr : &it->second;
}

SScreenMeasure MeasureScreen(const ImageTextSizes &sizes, zge::Node *root)
{
    zge::Director *director = zge::Director::getInstance();
    if (!root)
        root = director->getRunningScene();
    const zge::Vec2 origin = director->getVisibleOrigin();
    const zge::Size visible = director->getVisibleSize();
    Walker walker(sizes, director->getPixelDensity(), zge::Rect(origin.x, origin.y, visible.width, visible.height));
    walker.walkScreen(root);
    return walker.result;
}

std::string MeasureLine(const SScreenMeasure &m)
{
    return Part("touch", m.touch, m.touchWhat) + " " + Part("text", m.text, m.textWhat) + " " +
           Part("card-index", m.cardIndex, m.cardWhat);
}

std::string MeasureShortfall(const SScreenMeasure &m, bool cardIndex)
{
    std::string out;
    auto add = [&](const char *what, float size, float least, const std::string &which) {
        // The 0.05 matches the one decimal printed, so a size shown as 44.0 does not fail: 43.96
        // passes, 43.9 is reported. A negative size, nothing of that kind on the screen, is no
        // shortfall.
        if (size < 0 || size >= least - 0.05f)
            return;
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %.1f < %.0f", what, size, least);
        out += (out.empty() ? "" : "; ") + std::string(buf) + " (" + which + ")";
    };
    add("touch target", m.touch, kTouchPoints, m.touchWhat);
    add("text", m.text, kTextPoints, m.textWhat);
    if (cardIndex)
        add("card index", m.cardIndex, kIndexPoints, m.cardWhat);
    return out;
}

} // namespace zarn_headless
