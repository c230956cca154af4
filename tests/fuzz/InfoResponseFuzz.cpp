// The cross-promotion information response, the way the game receives it: the request goes out through
// the HTTP client, whose transport answers with the fuzzer's bytes, and the whole handling runs (records,
// the banner decision, image names, the image downloads and their checks). Whatever arrives, every cached
// picture lands in the writable directory under a plain picture name, never over a save or settings file.
//
// Input: the information body, then optionally a NUL byte and the bytes every image request is answered
// with (without them, image requests fail).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/FileUtils.h"
#include "engine/media/HttpClient.h"
#include "phone/OrvoAdManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string g_infoBody;
std::string g_imageBytes;
bool g_imagesAnswer = false;

engine::HttpResponse answer(const engine::HttpRequest& request) {
    engine::HttpResponse response;
    const bool info = request.url.ends_with(OrvoAdManager::kInfoPath);
    if (!info && !g_imagesAnswer) {
        response.error = "no route";
        return response;
    }
    const std::string& body = info ? g_infoBody : g_imageBytes;
    // The real transport refuses a body over the request's cap and hands over none of it.
    if (request.options.maxBodyBytes > 0 && body.size() > request.options.maxBodyBytes) {
        response.error = "body too large";
        return response;
    }
    response.succeeded = true;
    response.status = 200;
    response.body = body;
    return response;
}

void prepareOnce() {
    static const bool prepared = [] {
        engine::FileUtils::getInstance().setWritablePath(fuzz::scratchDirectory());
        engine::HttpClient::getInstance().setTransport(answer);
        return true;
    }();
    (void)prepared;
}

void receiveEverything() {
    auto& client = engine::HttpClient::getInstance();
    while (client.hasPending()) client.drain();
    OrvoAdManager* manager = OrvoAdManager::getInstance();
    while (manager->isCheckingImages()) manager->storeCheckedImages();
}

template <class Records>
void checkImagePaths(const Records& records) {
    const std::string& directory = fuzz::scratchDirectory();
    for (const auto& record : records) {
        if (record.imagePath.empty()) continue;
        fuzz::require(record.imagePath.starts_with(directory),
                      "an image path outside the writable directory");
        const std::string name = record.imagePath.substr(directory.size());
        fuzz::require(name.find('/') == std::string::npos, "an image name with a folder in it");
        fuzz::require(!OrvoAdManager::isSaveOrSettingsFileName(name), "an image named like a save file");
    }
}

void checkWritableDirectory() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDirectory(), ignored)) {
        const std::string name = entry.path().filename().string();
        if (name == "UserDefault.plist") continue;
        fuzz::require(!OrvoAdManager::isSaveOrSettingsFileName(name), "a download written over a save file");
        fuzz::require(entry.is_regular_file(), "a download made something other than a file");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepareOnce();
    fuzz::clearScratch();
    const std::string input = fuzz::text(data, size);
    const std::size_t nul = input.find('\0');
    g_infoBody = input.substr(0, nul);
    g_imagesAnswer = nul != std::string::npos;
    g_imageBytes = g_imagesAnswer ? input.substr(nul + 1) : std::string();

    OrvoAdManager::resetInstance();
    OrvoAdManager* manager = OrvoAdManager::getInstance();
    manager->setInfoUrl("http://info.invalid");
    manager->requestInfo();
    receiveEverything();
    checkImagePaths(manager->ads());
    checkImagePaths(manager->banners());
    checkWritableDirectory();
    // The checks shuffle and copy the records the screens are given.
    manager->checkOrvoAd();
    manager->getOrvoAd(2);
    manager->checkOrvoAdBanner();
    manager->getOrvoAdBanner();
    manager->getPopUp();
    return 0;
}
