// The table's images decoded ahead, on the main view's frames, so that the click on a mode
// builds the table without reading a file: a few images a frame once the view has settled (its
// own full-size images let go, so that both are never held at once), or, when the menu starts
// to leave before that, in the second half of its fade-out. Each is kept until this node goes
// with the view (by then the table holds them; a view built again keeps them at once).
#ifndef ZARN_TABLE_IMAGES_AHEAD_H
#define ZARN_TABLE_IMAGES_AHEAD_H

#include "zge/Node.h"

#include <string>
#include <vector>

namespace zge {
class Texture;
} // namespace zge

class TableImagesAhead : public zge::Node
{
public:
    // Time the decoding may take in one frame, and the frames to wait before the first: the
    // menu's fade-in, the frames after which its full-size images go (Texture.h) and a host's
    // trim of the heap once drawing has stopped for a second. When the menu leaves sooner: the
    // frames to wait then, and the frame by which all is decoded (its fade takes 36), shared
    // out evenly over the frames between, however long each image takes.
    static constexpr double kBudgetMs = 3.0;
    static constexpr int kStartFrames = 120;
    static constexpr int kHurriedStartFrames = 20;
    static constexpr int kHurriedDoneFrames = 33;

    // Images already decoded (a table shown before, a menu laid out again) are kept at once.
    static TableImagesAhead *create(const std::vector<std::string> &names)
    {
        return zge::createAndInit<TableImagesAhead>(names);
    }

    TableImagesAhead() = default;
    ~TableImagesAhead() override;
    bool init(const std::vector<std::string> &names);

    // The menu is leaving (a mode chosen, a panel that leads to the table opened): decoding
    // starts in the second half of its fade. Finds the node in the running scene; nothing when
    // there is none.
    static void Hurry();

    // Decodes images for up to the budget, and at least `atLeast`; called every frame once started.
    void decodeSome(double budgetMs, size_t atLeast = 1);
    bool isDone() const { return m_vWaiting.empty(); }
    size_t heldCount() const { return m_vHeld.size(); }

private:
    // Keeps the image's texture; false when it is not packaged or cannot be read.
    bool hold(const std::string &name, bool decode);

    void step();

    std::vector<std::string> m_vWaiting; // in the order given
    std::vector<zge::Texture *> m_vHeld; // retained
    int m_nFrames = 0;
    int m_nHurriedAt = -1; // the frame the menu started to leave; -1: not yet
};

#endif
