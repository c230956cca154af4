#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class ActivityBridge;

// The activity may call the game's native entry points from any of its threads, but they change the
// saved state and the running scene, which belong to the game loop. A call made on the game-loop thread
// runs at once; one made on any other thread waits here and runs at the start of the next frame.
class NativeEntryQueue {
  public:
    static NativeEntryQueue& getInstance();

    // Makes the calling thread the game loop's and drains the queue at the start of every frame (again
    // after a director reset, which drops its hooks).
    void attachToDirector();
    void detachFromDirector();

    // Any thread. An entry the game has no method for is logged and dropped when it is run.
    void enter(const std::string& name);
    // Game-loop thread: runs every waiting entry in the order they came.
    void drain();
    std::size_t waiting() const;

    void setBridge(ActivityBridge* bridge) { m_bridge = bridge; }

  private:
    NativeEntryQueue() = default;
    void run(const std::string& name);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_waiting;
    std::thread::id m_gameThread;
    ActivityBridge* m_bridge = nullptr;
    int m_directorHook = 0;
};

}  // namespace platform
