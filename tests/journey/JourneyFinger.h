#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Driver;
class Node;
}  // namespace engine

// The bot's finger and eyes on the running game: taps by name, reads labels, runs frames, and fails with
// the journey step it was in when a screen does not show what a player would need. Counts every frame,
// so the journey's game time is frames / 30.
class JourneyFinger {
  public:
    static constexpr double kFrameSeconds = 1.0 / 30.0;
    // How long a screen may take to show what the next step needs before the journey calls it stuck.
    static constexpr double kPatience = 12.0;

    explicit JourneyFinger(engine::Driver& driver);

    // The step the journey is in; every failure names it.
    void setStep(std::string step) { m_step = std::move(step); }
    const std::string& step() const { return m_step; }
    [[noreturn]] void fail(const std::string& problem) const;

    // Called after every frame (the log check, the save watch); a throw from it ends the journey there.
    void setAfterFrame(std::function<void()> check) { m_afterFrame = std::move(check); }

    void frame(int count = 1);
    void wait(double seconds);
    std::int64_t frames() const { return m_frames; }
    double gameHours() const { return static_cast<double>(m_frames) * kFrameSeconds / 3600.0; }

    // Runs frames until ready() or the patience runs out (then fails with what was awaited).
    void waitUntil(const std::function<bool()>& ready, const std::string& awaited,
                   double patience = kPatience);
    void waitForScene(const std::string& scene, double patience = kPatience);
    engine::Node* waitForVisible(const std::string& name, double patience = kPatience);

    std::string screen() const;
    bool isVisible(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The label's text; fails when there is no such node.
    std::string text(const std::string& name) const;
    // Every label of that name (visible or not), in drawing order.
    std::vector<std::string> texts(const std::string& name) const;

    // Waits for the node to be visible and taps its centre.
    void tap(const std::string& name);
    void tapNode(const engine::Node* node);
    void press(const std::string& name);
    void release();
    void drag(float fromX, float fromY, float toX, float toY, double seconds);

    engine::Driver& driver() { return m_driver; }

  private:
    engine::Driver& m_driver;
    std::string m_step = "start";
    std::function<void()> m_afterFrame;
    std::int64_t m_frames = 0;
};
