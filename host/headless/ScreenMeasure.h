// Measures a screen as a person on a phone meets it: the smallest touch target, the smallest
// text and the smallest card index it shows, in screen points (CSS pixels in a browser),
// computed from the scene graph. Text drawn into images counts by the font size the art
// pipeline used for it (tools/art/text-sizes.txt).
#ifndef ZARN_HEADLESS_SCREEN_MEASURE_H
#define ZARN_HEADLESS_SCREEN_MEASURE_H

#include "zge/Types.h"

#include <map>
#include <string>

namespace zge {
class Node;
}

namespace zarn_headless {

// The smallest text of each image with text: font size and ink height in the image's pixels.
class ImageTextSizes
{
public:
    // Reads "name font-px ink-px" lines ('#' starts a comment); false when the file cannot be read.
    bool load(const std::string &path, std::string *error = nullptr);
    bool empty() const { return m_sizes.empty(); }
    // Null when the image draws no text.
    const zge::Size *find(const std::string &image) const;

private:
    std::map<std::string, zge::Size> m_sizes; // width: font px, height: ink px
};

struct SScreenMeasure
{
    // Each smallest in screen points, with what it is; a negative size when there is none.
    float touch = -1, text = -1, cardIndex = -1;
    std::string touchWhat, textWhat, cardWhat;
    int touchTargets = 0, texts = 0, cards = 0;
};

// Everything shown under root (the running scene when null) within the visible area.
SScreenMeasure MeasureScreen(const ImageTextSizes &sizes, zge::Node *root = nullptr);

// "touch 44.0 (exit_btn_up.png) text 12.3 (label \"Volume\") card-index 18.1 (heitao_10.png)"
std::string MeasureLine(const SScreenMeasure &m);

// The minimums a phone needs: touch targets 44, text 12, card indices 16 points. Empty when the
// screen keeps them, otherwise what falls short. cardIndex false: card indices are not checked.
std::string MeasureShortfall(const SScreenMeasure &m, bool cardIndex);

} // namespace zarn_headless

#endif
