/*
 * Carries GET requests from the game loop to a transport and brings their results back through one
 * queue. send() either asks the replacement transport at once or submits to the Worker, whose
 * thread drives libcurl; in a browser build the Worker wraps FetchTransfers instead. Every
 * outcome, failures included, goes through deliver() into m_done, and drain() runs the callbacks
 * from there. m_doneMutex guards m_done and the Worker's own mutex guards its inbox and stop flag.
 * m_pending has no lock, so send() and drain() belong on the same thread.
 */
#include "engine/media/HttpClient.h"

#ifdef __EMSCRIPTEN__
#include "engine/media/FetchTransfers.h"
#else
#include "engine/media/CurlLibrary.h"
#endif

#include <atomic>
#include <list>
#include <mutex>

#include "engine/core/Director.h"

namespace engine {
#ifndef __EMSCRIPTEN__
namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Loopback never goes through a proxy, whatever the environment says.
constexpr const char* kNoProxy = "localhost,127.0.0.1,::1";

// Only called once the library is loaded: the worker that makes every call exists only then.
const CurlLibrary& curl() {
    return *CurlLibrary::get();
}

// Everything one curl transfer needs for as long as it runs. configure() gives curl the address of
// this object, so it is held by unique_ptr and must not move in memory until its easy handle has
// left the multi handle.
struct Transfer {
    HttpRequest request;
    HttpClient::Callback callback;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Header bytes seen in the current hop, including lines that were not kept.
    std::size_t headerBytes = 0;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes before the header list it refers to. It must already be off the
        // multi handle, which Worker sees to.
        if (easy) curl().easyCleanup(easy);
        if (headerList) curl().slistFreeAll(headerList);
    }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Checked before appending, so the body never grows past the limit. With a limit of 1048576
    // and 1048000 bytes held, a chunk of 1000 would make 1049000 and ends the transfer; a body of
    // exactly 1048576 passes.
    if (transfer->body.size() + length > transfer->request.options.maxBodyBytes) {
        // Lets responseOf() tell this abort from any other write error.
        transfer->bodyTooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->body.append(data, length);
    return length;
}

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace becomes empty; without this test the substr() below would
    // start at npos and throw.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Each hop of a redirect starts with its status line; only the final hop's headers are kept.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    const std::string line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->headers.clear();
        transfer->headerBytes = 0;
        return length;
    }
    transfer->headerBytes += length;
    // Lines past the cap are dropped, yet the full length is returned, because curl takes any
    // other count as an error and aborts the transfer.
    if (transfer->headerBytes > kMaxHeaderBytes) return length;
    const auto colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped here. The split is at the
    // first colon, so "Host: a:80" gives "Host" and "a:80".
    if (colon == std::string::npos) return length;
    transfer->headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    return length;
}

void configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpOptions& options = transfer.request.options;
    for (const auto& header : transfer.request.headers) {
        transfer.headerList = curl().slistAppend(transfer.headerList, header.c_str());
    }
    curl().easySetopt(easy, CURLOPT_URL, transfer.request.url.c_str());
    curl().easySetopt(easy, CURLOPT_HTTPGET, 1L);
    // curl keeps only the pointer to this list, which is why the Transfer owns it until the handle
    // is cleaned up.
    curl().easySetopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easySetopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl().easySetopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl().easySetopt(easy, CURLOPT_TIMEOUT, options.totalTimeoutSeconds);
    // Refuses a body whose announced length is already too large; onBody() catches those that
    // announce none.
    curl().easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl().easySetopt(easy, CURLOPT_NOPROXY, kNoProxy);
    curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl().easySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl().easySetopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl().easySetopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl().easySetopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    // The way back from a finished easy handle to its Transfer, read in collectFinished().
    curl().easySetopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(&transfer));
}

// Moves the headers and body out of the transfer, so it can be called once for each.
HttpResponse responseOf(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    response.url = transfer.request.url;
    response.tag = transfer.request.tag;
    // Read before the result is judged, so a transfer that broke off after its status line still
    // reports that status.
    curl().easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.headers = std::move(transfer.headers);
    // Tested before the general failure, since an abort from onBody() would otherwise be reported
    // as a plain write error.
    if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "body larger than " + std::to_string(transfer.request.options.maxBodyBytes) + " bytes";
        return response;
    }
    if (result != CURLE_OK) {
        response.error = curl().easyStrerror(result);
        if (transfer.errorBuffer[0] != '\0') response.error += std::string(": ") + transfer.errorBuffer;
        return response;
    }
    // The body is handed over before the status is judged, so a 404 fails with "HTTP status 404"
    // and still carries the server's error page.
    response.body = std::move(transfer.body);
    if (response.status < 200 || response.status > 299) {
        response.error = "HTTP status " + std::to_string(response.status);
        return response;
    }
    response.succeeded = true;
    return response;
}

}  // namespace

// Owns the curl multi handle and every transfer under way; all curl calls except wakeup happen on its thread.
class HttpClient::Worker {
  public:
    explicit Worker(HttpClient& client) : m_client(client), m_multi(curl().multiInit()) {
        // Started in the constructor's body, when every member that run() touches has been built.
        m_thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        // Cuts short a poll that could otherwise hold up the join for as long as a second.
        curl().multiWakeup(m_multi);
        m_thread.join();
        // The thread has ended, so this one may touch the handles. Each must leave the multi
        // handle before clear() destroys its Transfer and cleans up the easy handle.
        for (auto& transfer : m_running) curl().multiRemoveHandle(m_multi, transfer->easy);
        m_running.clear();
        curl().multiCleanup(m_multi);
    }

    void submit(HttpRequest request, Callback callback) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->callback = std::move(callback);
        {
            std::lock_guard lock(m_mutex);
            m_incoming.push_back(std::move(transfer));
        }
        // A wakeup that arrives while the worker is not polling makes its next poll return at
        // once, so a request queued just after takeIncoming() does not wait out the timeout.
        curl().multiWakeup(m_multi);
    }

  private:
    void run() {
        while (takeIncoming()) {
            int running = 0;
            curl().multiPerform(m_multi, &running);
            collectFinished();
            // Sleeps until a socket is ready, a wakeup comes or 1000 ms pass. Results are
            // collected before it, so none waits for a poll to end.
            curl().multiPoll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    // False once the client is stopping.
    bool takeIncoming() {
        std::deque<std::unique_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return false;
            // The swap keeps the lock short: submit() is not held up while the transfers are being
            // started.
            incoming.swap(m_incoming);
        }
        for (auto& transfer : incoming) start(std::move(transfer));
        return true;
    }

    void start(std::unique_ptr<Transfer> transfer) {
        transfer->easy = curl().easyInit();
        if (!transfer->easy) {
            HttpResponse response;
            response.url = transfer->request.url;
            response.tag = transfer->request.tag;
            response.error = "could not create a transfer";
            // Even a transfer that never began is delivered, otherwise its callback would not run
            // and m_pending would never fall back.
            m_client.deliver({std::move(transfer->callback), std::move(response)});
            return;
        }
        configure(*transfer);
        curl().multiAddHandle(m_multi, transfer->easy);
        m_running.push_back(std::move(transfer));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl().multiInfoRead(m_multi, &left)) {
            // The message belongs to curl and is invalid once its handle is removed, so the result
            // is copied out first.
            if (message->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            curl().easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
            const auto* done = reinterpret_cast<const Transfer*>(priv);
            const CURLcode result = message->data.result;
            curl().multiRemoveHandle(m_multi, message->easy_handle);
            for (auto it = m_running.begin(); it != m_running.end(); ++it) {
                // `done` serves only for comparing addresses; the owning entry in the list is what
                // gets used and erased.
                if (it->get() != done) continue;
                HttpResponse response = responseOf(**it, result);
                m_client.deliver({std::move((*it)->callback), std::move(response)});
                m_running.erase(it);
                // The erase has invalidated `it`, so the loop must not advance.
                break;
            }
        }
    }

    HttpClient& m_client;
    CURLM* m_multi;
    std::mutex m_mutex;
    bool m_stopping = false;
    std::deque<std::unique_ptr<Transfer>> m_incoming;
    // Touched by the worker thread alone until the destructor has joined it, hence no lock.
    std::list<std::unique_ptr<Transfer>> m_running;
    std::thread m_thread;
};
#else
// The browser fetches for the page; its completions arrive between frames on the one thread.
class HttpClient::Worker : public FetchTransfers {
  public:
    explicit Worker(HttpClient& client)
        : FetchTransfers([&client](Callback callback, HttpResponse response) {
              client.deliver({std::move(callback), std::move(response)});
          }) {}
};
#endif

HttpClient& HttpClient::getInstance() {
    static HttpClient* instance = [] {
        auto* client = new HttpClient();
        client->attachToDirector();
        return client;
    }();
    return *instance;
}

void HttpClient::attachToDirector() {
    Director* director = Director::getInstance();
    // Zero means no hook is held. Removing the old hook first is what keeps a second call from
    // draining twice per frame.
    if (m_directorHook != 0) director->removePreFrameHook(m_directorHook);
    m_directorHook = director->addPreFrameHook([this] { drain(); });
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // The worker goes first: its thread calls deliver(), which needs the queue, mutex and
    // condition variable of this object.
    m_worker.reset();
    if (m_directorHook != 0) Director::getInstance()->removePreFrameHook(m_directorHook);
}

void HttpClient::send(HttpRequest request, Callback callback) {
    if (m_transport) {
        HttpResponse response = m_transport(request);
        // Overwrites whatever the transport filled in, so the response matches its request just as
        // a real one would.
        response.url = request.url;
        response.tag = request.tag;
        ++m_pending;
        deliver({std::move(callback), std::move(response)});
        return;
    }
    ++m_pending;
    // The failure is queued rather than reported here, so a callback never runs inside send().
    if (!startWorker()) {
        HttpResponse response;
        response.url = request.url;
        response.tag = request.tag;
        response.error = "no HTTP library";
        deliver({std::move(callback), std::move(response)});
        return;
    }
    m_worker->submit(std::move(request), std::move(callback));
}

// The worker, and with it libcurl, comes with the first request that needs them.
bool HttpClient::startWorker() {
    if (m_worker) return true;
#ifndef __EMSCRIPTEN__
    // m_worker stays empty on failure, so the next request asks for the library again.
    if (CurlLibrary::get() == nullptr) return false;
#endif
    m_worker = std::make_unique<Worker>(*this);
    return true;
}

void HttpClient::get(const std::string& url, std::vector<std::string> headers, Callback callback) {
    HttpRequest request;
    request.url = url;
    request.headers = std::move(headers);
    request.options = m_defaults;
    send(std::move(request), std::move(callback));
}

void HttpClient::deliver(Finished finished) {
    {
        std::lock_guard lock(m_doneMutex);
        m_done.push_back(std::move(finished));
    }
    // Signalled after the lock is released, so a woken waiter can take the mutex straight away.
    m_doneSignal.notify_all();
}

void HttpClient::drain() {
    std::deque<Finished> ready;
    {
        std::lock_guard lock(m_doneMutex);
        // Callbacks run without the lock because they may call send(), and deliver() locks the
        // same mutex. Results that arrive meanwhile wait for the next drain().
        ready.swap(m_done);
    }
    for (auto& finished : ready) {
        if (finished.callback) finished.callback(finished.response);
        // Lowered after the callback, so pendingCount() read inside a callback still counts that
        // transfer.
        --m_pending;
    }
}

bool HttpClient::waitForResult(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_doneMutex);
    // The predicate returns at once when a result is already queued and goes back to waiting after
    // a spurious wakeup.
    return m_doneSignal.wait_for(lock, timeout, [this] { return !m_done.empty(); });
}

}  // namespace engine
