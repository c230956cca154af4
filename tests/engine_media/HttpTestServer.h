#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A real HTTP server on a free loopback port for the lifetime of the object. Routes are set up before it
// starts. Handlers that must hang use holdUntilReleased(), which the destructor ends, so a test never waits
// for a sleeping handler.
class HttpTestServer {
  public:
    explicit HttpTestServer(const std::function<void(httplib::Server&, HttpTestServer&)>& routes) {
        routes(m_server, *this);
        // The client keeps connections open; one request per connection lets stop() return at once.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() does nothing until the server runs, and a server that starts after it never ends:
        // a test that finishes quickly would hang in the destructor's join.
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~HttpTestServer() {
        release();
        m_server.stop();
        m_thread.join();
    }

    int port() const { return m_port; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string url(const std::string& path) const { return base() + path; }

    // Blocks the calling handler until release() or the timeout.
    void holdUntilReleased(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(m_mutex);
        m_signal.wait_for(lock, timeout, [this] { return m_released; });
    }

    void release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_signal.notify_all();
    }

    int hits() const { return m_hits; }
    void countHit() { ++m_hits; }

  private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    bool m_released = false;
    std::atomic<int> m_hits{0};
};
