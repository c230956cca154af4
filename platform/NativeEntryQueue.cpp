/*
 * Makes named entry points run on the game-loop thread. enter() compares the calling thread with
 * the one attachToDirector() stored: on a match it runs the entry, otherwise the name waits until
 * drain() is called from the pre-frame hook. Before attaching, the stored id matches no running
 * thread, so entries wait.
 */
#include "platform/NativeEntryQueue.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "platform/ActivityBridge.h"

namespace platform {

NativeEntryQueue& NativeEntryQueue::getInstance() {
    static NativeEntryQueue* instance = new NativeEntryQueue();
    return *instance;
}

void NativeEntryQueue::attachToDirector() {
    engine::Director* director = engine::Director::getInstance();
    // Without this, attaching twice would leave two hooks draining the queue.
    if (m_directorHook != 0) director->removePreFrameHook(m_directorHook);
    m_directorHook = director->addPreFrameHook([this] { drain(); });
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gameThread = std::this_thread::get_id();
}

void NativeEntryQueue::detachFromDirector() {
    if (m_directorHook != 0) engine::Director::getInstance()->removePreFrameHook(m_directorHook);
    m_directorHook = 0;
}

void NativeEntryQueue::enter(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (std::this_thread::get_id() != m_gameThread) {
            m_waiting.push_back(name);
            return;
        }
    }
    // The lock is released by now, so an entry point may itself call enter() without deadlocking.
    run(name);
}

void NativeEntryQueue::drain() {
    std::vector<std::string> due;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Names added while this batch runs land in the emptied list and wait for the next drain.
        due.swap(m_waiting);
    }
    for (const std::string& name : due) run(name);
}

std::size_t NativeEntryQueue::waiting() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting.size();
}

void NativeEntryQueue::run(const std::string& name) {
    ActivityBridge& bridge = m_bridge ? *m_bridge : ActivityBridge::getInstance();
    if (!bridge.callNativeMethod(name)) engine::logf("bridge: the game has no entry point %s", name.c_str());
}

}  // namespace platform
