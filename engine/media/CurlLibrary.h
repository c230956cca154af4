#pragma once
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

namespace engine {

// libcurl, loaded the first time a request is made rather than with the program: the library and the
// dozen it brings (TLS, Kerberos, LDAP, SSH) cost every start, and most sessions make one request or
// none. The functions the client uses, resolved once; thread-safe to get, the functions as libcurl says.
class CurlLibrary {
  public:
    // nullptr, with a log line said once, when libcurl cannot be loaded; then no request can be made.
    static const CurlLibrary* get();
    // True once get() has loaded it (for the start-up's own check that nothing did so early).
    static bool isLoaded();

    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    void (*easyCleanup)(CURL* easy) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
    CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs,
                           int* ready) = nullptr;
    CURLMcode (*multiWakeup)(CURLM* multi) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
    CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;

  private:
    CurlLibrary() = default;
    bool resolve(void* handle);
};

}  // namespace engine

#endif  // __EMSCRIPTEN__
