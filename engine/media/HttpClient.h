#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/media/HttpOptions.h"
#include "engine/media/HttpRequest.h"
#include "engine/media/HttpResponse.h"

namespace engine {

// Asynchronous GETs. Transfers run on one worker thread, started (and libcurl loaded) with the first
// request; every callback runs on the thread that calls drain() (the game loop, at the start of each
// frame), never on the worker. Without libcurl every request fails with "no HTTP library".
class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Answers a request in place of the network, on the calling thread (fuzzing, offline runs).
    using Transport = std::function<HttpResponse(const HttpRequest&)>;

    // The process-wide client; created on first use, never destroyed, drained by the Director each frame.
    static HttpClient& getInstance();

    HttpClient();
    // Stops the worker; transfers still under way are dropped and their callbacks never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the transfer and returns at once. The callback is kept until drain() runs it.
    void send(HttpRequest request, Callback callback);
    // send() with this client's default options.
    void get(const std::string& url, std::vector<std::string> headers, Callback callback);

    // Runs the callbacks of every transfer finished so far, in the order they finished. Callbacks may send.
    void drain();
    // Transfers sent whose callbacks have not run yet.
    std::size_t pendingCount() const { return m_pending; }
    bool hasPending() const { return m_pending > 0; }
    // Blocks until a finished transfer waits for drain() or the timeout passes; true when one waits.
    bool waitForResult(std::chrono::milliseconds timeout);

    // Makes the Director drain this client at the start of every frame (getInstance() does it once).
    // Call again after Director::reset(), which drops every hook; calling twice never drains twice.
    void attachToDirector();

    // Every later send() is answered by transport instead of curl; its response still reaches the callback
    // only in drain(), as a real one would. An empty function puts the network back.
    void setTransport(Transport transport) { m_transport = std::move(transport); }

  private:
    struct Finished {
        Callback callback;
        HttpResponse response;
    };
    class Worker;

    void deliver(Finished finished);
    bool startWorker();

    HttpOptions m_defaults;
    Transport m_transport;
    std::size_t m_pending = 0;
    int m_directorHook = 0;
    std::mutex m_doneMutex;
    std::condition_variable m_doneSignal;
    std::deque<Finished> m_done;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace engine
