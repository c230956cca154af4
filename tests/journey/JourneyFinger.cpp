/*
 * Turns named taps, waits and label reads into driver calls, and turns a missing node, a timeout
 * or blocked input into a JourneyFailure that carries the current step and screen. The constructor
 * installs the frame stepper, which advances the director, counts the frame and then runs the
 * optional check. The scene and visibility waits are both built on waitUntil, and tap and press
 * wait for their node before touching it. Since fail() throws, code after a call to it can rely on
 * the condition it guarded.
 */
#include "tests/journey/JourneyFinger.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/media/Driver.h"
#include "tests/journey/JourneyFailure.h"

// The stepper keeps a pointer to this object, so the finger must stay alive for as long as the
// driver runs frames.
JourneyFinger::JourneyFinger(engine::Driver& driver) : m_driver(driver) {
    // Every frame the driver runs (taps and fades included) passes here, so none goes uncounted or unchecked.
    m_driver.setFrameStepper([this] {
        engine::Director::getInstance()->stepFrame();
        ++m_frames;
        // The check comes after the count, so it sees a total that includes the frame just run,
        // and a frame whose check throws is still counted.
        if (m_afterFrame) m_afterFrame();
    });
}

void JourneyFinger::fail(const std::string& problem) const {
    throw JourneyFailure(m_step, problem + " (screen " + screen() + ")");
}

void JourneyFinger::frame(int count) {
    m_driver.step(count);
}

void JourneyFinger::wait(double seconds) {
    m_driver.advance(seconds);
}

void JourneyFinger::waitUntil(const std::function<bool()>& ready, const std::string& awaited,
                              double patience) {
    const int limit = engine::Driver::framesFor(patience, kFrameSeconds);
    for (int i = 0; i < limit; ++i) {
        // Testing before each frame means a condition that already holds costs no frame; the test
        // after the loop accepts one that comes true on the very last frame.
        if (ready()) return;
        frame();
    }
    if (!ready()) fail("waited " + std::to_string(static_cast<int>(patience)) + " s for " + awaited);
}

void JourneyFinger::waitForScene(const std::string& scene, double patience) {
    waitUntil([this, &scene] { return screen() == scene; }, "the screen " + scene, patience);
    // Input is off until the fade in is over; the next tap should not have to wait for it.
    try {
        m_driver.waitForInput();
    } catch (const engine::Driver::InputBlocked& blocked) {
        // InputBlocked is turned into a JourneyFailure here and in the gestures below, because
        // that is the type main catches to report the step.
        fail(blocked.what());
    }
}

engine::Node* JourneyFinger::waitForVisible(const std::string& name, double patience) {
    waitUntil([this, &name] { return m_driver.find(name) != nullptr; }, "a visible \"" + name + "\"",
              patience);
    return m_driver.find(name);
}

std::string JourneyFinger::screen() const {
    const std::string name = m_driver.screenName();
    return name.empty() ? "(none)" : name;
}

bool JourneyFinger::isVisible(const std::string& name) const {
    return m_driver.find(name) != nullptr;
}

bool JourneyFinger::exists(const std::string& name) const {
    return m_driver.findAny(name) != nullptr;
}

std::string JourneyFinger::text(const std::string& name) const {
    // findAny also finds hidden nodes, so a label can be read without being on view.
    const engine::Node* node = m_driver.findAny(name);
    if (node == nullptr) fail("no label \"" + name + "\"");
    return engine::Driver::text(node);
}

std::vector<std::string> JourneyFinger::texts(const std::string& name) const {
    std::vector<std::string> found;
    for (const engine::Node* node : m_driver.findAll(name)) found.push_back(engine::Driver::text(node));
    return found;
}

void JourneyFinger::tap(const std::string& name) {
    try {
        m_driver.waitForInput();
    } catch (const engine::Driver::InputBlocked& blocked) {
        fail(blocked.what());
    }
    // The node is looked up only after the input wait, since frames run during that wait may have
    // changed the screen.
    tapNode(waitForVisible(name));
}

void JourneyFinger::tapNode(const engine::Node* node) {
    try {
        // A false answer from the driver fails the step, so a caller that gets control back knows
        // the tap was accepted.
        if (!m_driver.tap(node)) fail("nothing to tap");
    } catch (const engine::Driver::InputBlocked& blocked) {
        fail(blocked.what());
    }
}

void JourneyFinger::press(const std::string& name) {
    const engine::Node* node = waitForVisible(name);
    try {
        // Unlike tap, this does not call waitForInput first, so blocked input fails the step. The
        // finger stays down until release().
        m_driver.press(node);
    } catch (const engine::Driver::InputBlocked& blocked) {
        fail(blocked.what());
    }
}

void JourneyFinger::release() {
    // Does nothing when no press is held, so callers need not keep track.
    if (m_driver.isPressed()) m_driver.release();
}

void JourneyFinger::drag(float fromX, float fromY, float toX, float toY, double seconds) {
    try {
        m_driver.drag(engine::Vec2(fromX, fromY), engine::Vec2(toX, toY), seconds);
    } catch (const engine::Driver::InputBlocked& blocked) {
        fail(blocked.what());
    }
}
