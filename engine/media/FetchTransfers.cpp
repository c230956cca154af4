/*
 * Runs GET requests through emscripten's fetch and turns each outcome into an HttpResponse for the
 * deliver function. submit() parks a Transfer in m_running and passes its address to the fetch as
 * user data, which is how the static callbacks find their way back to the object. The callbacks
 * meet in finish(), which builds the response, closes the fetch and drops the Transfer. The
 * finished flag keeps a late report from completing a transfer twice.
 */
#ifdef __EMSCRIPTEN__
#include "engine/media/FetchTransfers.h"

#include <emscripten/fetch.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

bool isWebUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has no first character to keep, so it ends here. Otherwise "  gzip\r" gives first
    // 2 and last 5, hence 4 characters.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "Name: value" lines, as the browser hands them over (the final hop's only).
std::vector<std::pair<std::string, std::string>> headersOf(emscripten_fetch_t* fetch) {
    std::vector<std::pair<std::string, std::string>> headers;
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return headers;
    // One byte more than the text, for the terminator the call writes; the resize below drops it
    // again.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(length);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const auto colon = line.find(':');
        // Only the first colon splits, so a value holding a URL stays whole; lines without a colon
        // are skipped. Trimming also removes the carriage return left before each newline.
        if (colon != std::string::npos)
            headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        start = end + 1;
    }
    return headers;
}

}  // namespace

// One request under way. The fetch holds raw pointers to this object and its header strings, so
// its address must stay fixed and it must outlive the fetch; m_running owns it through a
// unique_ptr.
struct FetchTransfers::Transfer {
    FetchTransfers* owner = nullptr;
    HttpRequest request;
    std::function<void(const HttpResponse&)> callback;
    // The header pairs the fetch reads from, kept alive with it.
    std::vector<std::string> headerStrings;
    std::vector<const char*> headerPointers;
    emscripten_fetch_t* fetch = nullptr;
    bool bodyTooLarge = false;
    // Closing a fetch in flight reports it as failed; a finished transfer ignores that report.
    bool finished = false;
};

FetchTransfers::FetchTransfers(Deliver deliver) : m_deliver(std::move(deliver)) {}

FetchTransfers::~FetchTransfers() {
    // All are marked before the first close, because closing can call onError, which would
    // otherwise run finish() and erase from the list being walked.
    for (auto& transfer : m_running) transfer->finished = true;
    for (auto& transfer : m_running) {
        if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
    }
}

void FetchTransfers::submit(HttpRequest request, std::function<void(const HttpResponse&)> callback) {
    if (!isWebUrl(request.url)) {
        HttpResponse response;
        response.url = request.url;
        response.tag = request.tag;
        response.error = "only http and https addresses are fetched";
        // A refusal takes the same delivery path as a finished transfer, so the callback is not
        // run directly from here.
        m_deliver(std::move(callback), std::move(response));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    for (const std::string& line : transfer->request.headers) {
        const auto colon = line.find(':');
        // A line without a colon has no name and value to pair, so it is left out of the request.
        if (colon == std::string::npos) continue;
        transfer->headerStrings.push_back(trimmed(line.substr(0, colon)));
        transfer->headerStrings.push_back(trimmed(line.substr(colon + 1)));
    }
    // Pointers are taken only once all strings are in place: a growing vector moves its strings,
    // and earlier c_str() results would dangle. The result reads name, value, name, value,
    // nullptr, the null marking the end.
    for (const std::string& text : transfer->headerStrings) transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(transfer->request.options.totalTimeoutSeconds) * 1000;
    attr.requestHeaders = transfer->headerPointers.data();
    attr.userData = transfer.get();
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    // The unique_ptr is moved into the list on the next line, so the plain pointer is kept to
    // reach the transfer afterwards.
    Transfer* started = transfer.get();
    m_running.push_back(std::move(transfer));
    started->fetch = emscripten_fetch(&attr, started->request.url.c_str());
}

// The cap holds while receiving: a declared length over it, or more bytes than it, ends the transfer.
void FetchTransfers::onProgress(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    const std::size_t cap = transfer->request.options.maxBodyBytes;
    // The offset of this chunk plus its size is the count received so far. With a cap of 1000,
    // offset 900 and 101 bytes make 1001 and end the transfer; exactly 1000 passes.
    const std::uint64_t received = fetch->dataOffset + fetch->numBytes;
    if (!transfer->finished && (fetch->totalBytes > cap || received > cap)) {
        transfer->bodyTooLarge = true;
        // finish() destroys the transfer, so nothing may touch it after this call.
        transfer->owner->finish(*transfer, fetch, false);
    }
}

void FetchTransfers::onSuccess(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (!transfer->finished) transfer->owner->finish(*transfer, fetch, true);
}

void FetchTransfers::onError(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (!transfer->finished) transfer->owner->finish(*transfer, fetch, false);
}

// Ends a transfer. The order at the bottom matters: take what is still needed out of the transfer,
// mark it finished, close the fetch, erase the entry, and deliver last.
void FetchTransfers::finish(Transfer& transfer, emscripten_fetch_t* fetch, bool transferred) {
    HttpResponse response;
    response.url = transfer.request.url;
    response.tag = transfer.request.tag;
    response.status = fetch->status;
    const std::size_t cap = transfer.request.options.maxBodyBytes;
    if (transferred && fetch->numBytes > cap) transfer.bodyTooLarge = true;
    // The size test comes before the status tests because an oversized body may well carry status
    // 200.
    if (transfer.bodyTooLarge) {
        response.error = "body larger than " + std::to_string(cap) + " bytes";
    } else if (!transferred && fetch->status == 0) {
        response.error = "the browser could not fetch it";
    } else if (fetch->status < 200 || fetch->status > 299) {
        response.error = "HTTP status " + std::to_string(fetch->status);
    } else {
        response.headers = headersOf(fetch);
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        response.succeeded = true;
    }
    // Moved out first, since erasing the entry below destroys the transfer that holds it.
    auto callback = std::move(transfer.callback);
    transfer.finished = true;
    transfer.fetch = nullptr;
    // Closing may call onError with this transfer as user data, so the entry must still exist here
    // and already be marked finished.
    emscripten_fetch_close(fetch);
    std::erase_if(m_running,
                  [&transfer](const std::unique_ptr<Transfer>& entry) { return entry.get() == &transfer; });
    m_deliver(std::move(callback), std::move(response));
}

}  // namespace engine
#endif
