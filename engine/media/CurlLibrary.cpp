/*
 * Opens libcurl at run time and fills a table of function pointers from it, so callers reach the
 * library through that table. The first get() does the loading and keeps its outcome, good or bad,
 * for the rest of the run. isLoaded() reads a separate flag, so asking does not trigger the load.
 */
#include "engine/media/CurlLibrary.h"

#ifndef __EMSCRIPTEN__

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The library's names as Debian's packages install it (OpenSSL's build, then GnuTLS's).
constexpr const char* kSonames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

std::atomic<bool> g_loaded{false};

template <typename Function>
bool bind(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

bool CurlLibrary::resolve(void* handle) {
    // The chain stops at the first missing name and leaves the later pointers null; get() then
    // hands out no table.
    return bind(handle, "curl_global_init", globalInit) && bind(handle, "curl_easy_init", easyInit) &&
           bind(handle, "curl_easy_setopt", easySetopt) && bind(handle, "curl_easy_getinfo", easyGetinfo) &&
           bind(handle, "curl_easy_cleanup", easyCleanup) &&
           bind(handle, "curl_easy_strerror", easyStrerror) && bind(handle, "curl_multi_init", multiInit) &&
           bind(handle, "curl_multi_add_handle", multiAddHandle) &&
           bind(handle, "curl_multi_remove_handle", multiRemoveHandle) &&
           bind(handle, "curl_multi_perform", multiPerform) && bind(handle, "curl_multi_poll", multiPoll) &&
           bind(handle, "curl_multi_wakeup", multiWakeup) &&
           bind(handle, "curl_multi_info_read", multiInfoRead) &&
           bind(handle, "curl_multi_cleanup", multiCleanup) &&
           bind(handle, "curl_slist_append", slistAppend) &&
           bind(handle, "curl_slist_free_all", slistFreeAll);
}

const CurlLibrary* CurlLibrary::get() {
    // A function-local static is initialized once while other threads wait, so a failed load is
    // not retried and its log line is not repeated.
    static const CurlLibrary* library = []() -> const CurlLibrary* {
        for (const char* soname : kSonames) {
            void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
            // The second name is tried only when the first cannot be opened, not when it opens but
            // lacks a function.
            if (handle == nullptr) continue;
            static CurlLibrary loaded;
            if (!loaded.resolve(handle)) {
                logf("http: %s lacks a function the client needs; no request can be made", soname);
                return nullptr;
            }
            // libcurl's global set-up has to precede its other calls, so it runs before the table
            // is handed out.
            loaded.globalInit(CURL_GLOBAL_DEFAULT);
            g_loaded = true;
            return &loaded;
        }
        logf("http: libcurl could not be loaded (%s); no request can be made", ::dlerror());
        return nullptr;
    }();
    return library;
}

bool CurlLibrary::isLoaded() {
    return g_loaded;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
