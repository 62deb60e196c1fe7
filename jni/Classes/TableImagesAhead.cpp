/*
 * Decodes a list of images into the director's texture cache in small steps over many frames, and
 * keeps a reference to each so that it stays loaded while the node lives. Init holds what the
 * cache already has and queues the rest; the scheduled step counts frames and picks the pace, and
 * decodeSome empties the queue through hold. Hurry decodes nothing itself: it records a frame
 * number, which later steps read to start earlier.
 */
#include "TableImagesAhead.h"

#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/Scene.h"
#include "zge/Texture.h"

#include <algorithm>
#include <chrono>

bool TableImagesAhead::init(const std::vector<std::string> &names)
{
    if (!zge::Node::init())
        return false;
    for (const std::string &name : names)
        if (std::find(m_vWaiting.begin(), m_vWaiting.end(), name) == m_vWaiting.end() && !hold(name, false))
            m_vWaiting.push_back(name);
    if (!m_vWaiting.empty())
        schedule([this](float) { step(); }, 0, "TableImagesAhead::step");
    return true;
}

void TableImagesAhead::Hurry()
{
    std::vector<zge::Node *> stack;
    if (zge::Scene *scene = zge::Director::getInstance()->getRunningScene())
        stack.push_back(scene);
    while (!stack.empty()) {
        zge::Node *node = stack.back();
        stack.pop_back();
        // The first call counts; a later one would push the start and the deadline back.
        if (auto *ahead = dynamic_cast<TableImagesAhead *>(node); ahead && ahead->m_nHurriedAt < 0)
            ahead->m_nHurriedAt = ahead->m_nFrames;
        for (zge::Node *child : node->getChildren())
            stack.push_back(child);
    }
}

void TableImagesAhead::step()
{
    ++m_nFrames;
    if (m_nHurriedAt >= 0 && m_nFrames < kStartFrames) {
        if (m_nFrames < m_nHurriedAt + kHurriedStartFrames)
            return;
        // Hurried at frame 50, decoding starts at frame 70 with 14 frames left: 30 waiting images
        // give 3 in that frame, rounded up, and the queue is empty by frame 83.
        const int framesLeft = std::max(1, m_nHurriedAt + kHurriedDoneFrames - m_nFrames + 1);
        const size_t share =
            (m_vWaiting.size() + static_cast<size_t>(framesLeft) - 1) / static_cast<size_t>(framesLeft);
        decodeSome(0, share);
    } else if (m_nFrames >= kStartFrames) {
        decodeSome(kBudgetMs);
    }
}

TableImagesAhead::~TableImagesAhead()
{
    for (zge::Texture *texture : m_vHeld)
        texture->release();
}

bool TableImagesAhead::hold(const std::string &name, bool decode)
{
    const std::string path = zge::FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty())
        return decode; // not packaged (a language the table falls back from): nothing to wait for
    zge::TextureCache *cache = zge::Director::getInstance()->getTextureCache();
    zge::Texture *texture = decode ? cache->addImage(name) : cache->getTextureForKey(path);
    if (!texture)
        return decode;
    texture->retain();
    m_vHeld.push_back(texture);
    return true;
}

void TableImagesAhead::decodeSome(double budgetMs, size_t atLeast)
{
    const auto start = std::chrono::steady_clock::now();
    for (size_t done = 0; !m_vWaiting.empty(); ++done) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (done >= atLeast && ms >= budgetMs)
            break;
        // The result is ignored: an image that cannot be read leaves the queue too, else it would
        // be tried again every frame.
        hold(m_vWaiting.front(), true);
        m_vWaiting.erase(m_vWaiting.begin());
    }
    if (m_vWaiting.empty())
        unschedule("TableImagesAhead::step");
}
