#pragma once
#include <functional>
#include <list>
#include <memory>

#include "engine/media/HttpRequest.h"
#include "engine/media/HttpResponse.h"

struct emscripten_fetch_t;

namespace engine {

// The browser build's transfers: each GET goes through the browser's fetch (emscripten's Fetch API), with
// the same limits as the desktop's transfers where a browser lets a page set them: http and https only,
// the total timeout, and the body cap, checked as the bytes arrive. The browser follows redirects itself
// (http and https only, its own count). Completion runs on the page's one thread, between frames; the
// finished transfer is handed to the deliver function, which only queues it.
class FetchTransfers {
  public:
    using Deliver =
        std::function<void(std::function<void(const HttpResponse&)> callback, HttpResponse response)>;

    explicit FetchTransfers(Deliver deliver);
    // Transfers still under way are closed; their callbacks never run.
    ~FetchTransfers();
    FetchTransfers(const FetchTransfers&) = delete;
    FetchTransfers& operator=(const FetchTransfers&) = delete;

    void submit(HttpRequest request, std::function<void(const HttpResponse&)> callback);

  private:
    struct Transfer;
    static void onSuccess(emscripten_fetch_t* fetch);
    static void onError(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
    void finish(Transfer& transfer, emscripten_fetch_t* fetch, bool transferred);

    Deliver m_deliver;
    std::list<std::unique_ptr<Transfer>> m_running;
};

}  // namespace engine
