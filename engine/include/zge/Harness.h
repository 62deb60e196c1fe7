// The test harness: an engine instance on the offscreen backend, stepped at exactly
// 1/60 s per frame, with input synthesised through the same queue as real input.
//
//   zge::Harness h(1280, 720);          // draws frames; Harness(w, h, false) skips drawing
//   h.runScene(MyScene::create());      // or h.launch(app)
//   h.step(36);
//   h.tapNode(h.findByTag(19830712));
//   h.saveScreenshot(dir + "/table.png");
//
// One harness at a time per process; its destructor purges the director and quits SDL.
#ifndef ZGE_HARNESS_H
#define ZGE_HARNESS_H

#include "zge/Backend.h"
#include "zge/Event.h"
#include "zge/FrameLoop.h"
#include "zge/SoundLog.h"
#include "zge/Types.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zge {

class Application;
class Node;
class Scene;

class Harness
{
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // density: frame pixels per point of the screen the frame stands for (Backend::pixelDensity).
    Harness(int width, int height, bool draw = true, float density = 1.0f);
    ~Harness();
    Harness(const Harness &) = delete;
    Harness &operator=(const Harness &) = delete;

    // False when the backend could not start; error() says why.
    bool ok() const { return _backend != nullptr; }
    const std::string &error() const { return _error; }
    Backend *backend() const { return _backend.get(); }

    // Runs the application's launch callback (it installs its view and first scene).
    bool launch(Application &app);
    // Installs a view the size of the frame (if none) and runs or replaces the scene.
    void runScene(Scene *scene);
    Scene *scene() const;

    // Steps frames of exactly kFrameTime, as the frame loop would (polling included).
    void step(int frames = 1);
    // Steps until pred() holds or maxFrames pass; returns whether it held.
    bool stepUntil(const std::function<bool()> &pred, int maxFrames);
    unsigned frameCount() const { return _frames; }
    // Real time: each step starts no sooner than kFrameTime after the one before, as a window
    // showing 60 frames a second would (work done elsewhere meanwhile gets a frame's time).
    void setRealTime(bool on) { _realTime = on; }
    // Durations of the steps so far (logic and draw).
    const FrameStats &frameStats() const;
    // The duration of the last step's logic and draw (ms; without a real-time wait).
    double lastStepMs() const { return _loop ? _loop->lastStepMs() : 0.0; }
    // Draws every frame whose draw was skipped anyway and counts those that differ from the
    // frame kept (a change the scene did not report); see Director::setCheckSkippedFrames.
    void setCheckSkippedFrames(bool on);
    unsigned skippedFrameMismatches() const;

    // Input: each call queues the event(s) and steps one frame. Positions in world units.
    void touchBegan(const Vec2 &p);
    void touchMoved(const Vec2 &p);
    void touchEnded(const Vec2 &p);
    void touchCancelled();
    void tap(const Vec2 &p); // began and ended in the same frame
    // Drags from a to b in `moves` equal moves: began, moves, ended (one frame each).
    void drag(const Vec2 &a, const Vec2 &b, int moves);
    // Taps the centre of a node's box; false when the node is null, not in the running scene
    // or hidden.
    bool tapNode(Node *node);
    bool tapTag(int tag);
    void keyPressed(KeyCode key, unsigned modifiers = 0);
    void keyReleased(KeyCode key, unsigned modifiers = 0);
    // A key pressed and released in the same frame, as a person types it.
    void typeKey(KeyCode key, unsigned modifiers = 0);
    // The pointer resting over p with no button held; the wheel turned over p.
    void hover(const Vec2 &p);
    void scroll(const Vec2 &p, float notches);
    // Resizes the frame (as a resized window would) and steps one frame.
    bool resize(int width, int height);
    // Queues without stepping (several events in one frame).
    void queue(const InputEvent &event);
    // Pushes a raw SDL event (window, app lifecycle, quit) for the backend to translate.
    void pushSdlEvent(const union SDL_Event &event);

    // Scene graph. Searches depth-first in insertion order from root (default: the scene).
    Node *findByTag(int tag, Node *root = nullptr) const;
    Node *findFirst(const std::function<bool(Node *)> &pred, Node *root = nullptr) const;
    std::vector<Node *> findAll(const std::function<bool(Node *)> &pred, Node *root = nullptr) const;
    template <class T>
    T *findFirstOf(const std::function<bool(T *)> &pred = {}, Node *root = nullptr) const
    {
        Node *n = findFirst(
            [&](Node *x) {
                T *t = dynamic_cast<T *>(x);
                return t && (!pred || pred(t));
            },
            root);
        return dynamic_cast<T *>(n);
    }
    // Visits every node depth-first; the visitor gets the depth and returns false to skip
    // the node's children.
    void walk(const std::function<bool(Node *, int)> &visitor, Node *root = nullptr) const;
    // True when the node is in the running scene and it and its ancestors are visible.
    bool isShown(const Node *node) const;
    // Centre of the node's box in world coordinates.
    static Vec2 worldCenter(const Node *node);

    // Sounds recorded by the audio module since the start or the last clearSounds().
    const std::vector<SoundRecord> &sounds() const { return SoundLog::instance().records(); }
    void clearSounds() { SoundLog::instance().clear(); }

    // Frames. In no-draw mode these draw the scene on demand first.
    bool saveScreenshot(const std::string &path);
    // The colour at a world point of the last drawn frame (alpha 0 when out of range).
    Color4B pixelAt(float x, float y);

private:
    void ensureView();
    bool ensureFrame();
    std::unique_ptr<Backend> _backend;
    std::unique_ptr<FrameLoop> _loop;
    std::string _error;
    unsigned _frames = 0;
    bool _draw = true;
    bool _frameFresh = false;
    bool _realTime = false;
    std::chrono::steady_clock::time_point _nextFrame;
    SDL_Surface *_frame = nullptr;
};

} // namespace zge

#endif
