#include "phone/OrvoAdManager.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "BuildSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/media/Application.h"
#include "engine/media/HttpClient.h"
#include "engine/media/Image.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdJson.h"
#include "platform/PackageId.h"
#include "platform/Random.h"
#include "platform/Shuffle.h"
#include "state/DataManager.h"

namespace {

OrvoAdManager*& instanceSlot() {
    static OrvoAdManager* instance = nullptr;
    return instance;
}

bool isHttpUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > OrvoAdManager::kMaxCacheNameLength || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// The URL's extension when it is short and plain; ".png" otherwise, so the image can still be saved.
std::string safeExtension(const std::string& url) {
    std::string name = OrvoAdManager::getFileName(url);
    name = name.substr(0, name.find_first_of("?#"));
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return ".png";
    std::string extension = name.substr(dot + 1);
    const bool plain = !extension.empty() && extension.size() <= 5 &&
                       std::all_of(extension.begin(), extension.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    return plain ? "." + lowercase(extension) : ".png";
}

engine::HttpRequest requestFor(const std::string& url, std::size_t maxBytes, long totalSeconds) {
    engine::HttpRequest request;
    request.url = url;
    request.headers = {OrvoAdManager::kJsonHeader};
    request.options.connectTimeoutSeconds = 5;
    request.options.totalTimeoutSeconds = totalSeconds;
    request.options.maxBodyBytes = maxBytes;
    request.options.maxRedirects = 3;
    return request;
}

template <class Record>
void shuffle(std::vector<Record>& records) {
    std::mt19937 generator = platform::Random::freshMt19937();
    platform::Shuffle::inPlace(records.begin(), records.end(), generator);
}

template <class Record>
bool allImagesCached(const std::vector<Record>& records) {
    auto& files = engine::FileUtils::getInstance();
    return std::all_of(records.begin(), records.end(), [&files](const Record& record) {
        return !record.imagePath.empty() && files.isFileExist(record.imagePath);
    });
}

// The record is kept (a notice still shows); only the steps that need the id leave it out.
void noteUnusablePackage(const std::string& package, const char* list) {
    if (platform::PackageId::isValid(package)) return;
    engine::logf("orvoad: %s entry kept, but \"%s\" is not a package id", list, package.c_str());
}

bool hasPictureExtension(const std::string& name) {
    static constexpr std::array<const char*, 3> kExtensions = {".png", ".jpg", ".jpeg"};
    const std::string lower = lowercase(name);
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&lower](const char* extension) { return lower.ends_with(extension); });
}

std::string sizeText(const engine::Image::Header& header) {
    return std::to_string(header.width) + " x " + std::to_string(header.height);
}

bool fitsTheCache(const engine::Image::Header& header) {
    return header.width <= OrvoAdManager::kMaxImageSide && header.height <= OrvoAdManager::kMaxImageSide;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// "" when the bytes decode; otherwise why not. Runs on the game loop or on a worker.
std::string decodeVerdict(const std::string& bytes) {
    std::string error;
    return engine::Image::decode(bytesOf(bytes), &error) ? std::string() : error;
}

// Replaced atomically, so an interrupted write never leaves a file that looks cached. The bytes are the ones
// just decoded, so the cache holds the picture exactly as served.
void storePicture(const std::string& url, const std::string& path, const std::string& bytes,
                  const std::string& verdict) {
    if (!verdict.empty()) {
        engine::logf("orvoad: image dropped, not a picture: %s: %s", url.c_str(), verdict.c_str());
        return;
    }
    if (!engine::FileUtils::getInstance().writeStringToFile(bytes, path))
        engine::logf("orvoad: image could not be saved: %s", path.c_str());
}

// Elements that are not objects are skipped; so is a list of another type.
template <class Read>
void forEachObject(const picojson::object& root, const char* key, Read read) {
    const auto found = root.find(key);
    if (found == root.end()) return;
    if (!found->second.is<picojson::array>()) {
        engine::logf("orvoad: \"%s\" is not a list", key);
        return;
    }
    for (const auto& element : found->second.get<picojson::array>()) {
        if (element.is<picojson::object>()) {
            read(element.get<picojson::object>());
        } else {
            engine::logf("orvoad: an entry of \"%s\" is not an object", key);
        }
    }
}

template <class Record>
Record promotionFrom(const picojson::object& object) {
    Record record;
    record.imageUrl = OrvoAdJson::stringField(object, "imageurl");
    record.iosUrl = OrvoAdJson::stringField(object, "iosurl");
    record.iosUrlSchemes = OrvoAdJson::stringField(object, "iosurlschemes");
    return record;
}

PopUp popUpFrom(const picojson::object& object) {
    PopUp popUp;
    popUp.urlSchemes = OrvoAdJson::stringField(object, "urlschemes");
    popUp.iosUrl = OrvoAdJson::stringField(object, "iosurl");
    popUp.text = OrvoAdJson::stringField(object, "text");
    if (const auto version = OrvoAdJson::numberField(object, "version"))
        popUp.version = OrvoAdJson::toInt32(*version);
    return popUp;
}

}  // namespace

OrvoAdManager* OrvoAdManager::getInstance() {
    OrvoAdManager*& instance = instanceSlot();
    if (!instance) instance = new OrvoAdManager();
    return instance;
}

void OrvoAdManager::resetInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

std::string OrvoAdManager::infoEndpoint() const {
    std::string base = m_infoUrl;
    if (base.empty()) {
        if (const engine::Application* application = engine::Application::getInstance()) {
            base = application->getOptions().infoUrl;
        }
    }
    if (base.empty()) base = build_settings::kInfoUrl;
    if (!isHttpUrl(base)) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kInfoPath;
}

void OrvoAdManager::requestInfo() {
    const std::string url = infoEndpoint();
    if (url.empty()) {
        engine::logDebug("orvoad: no information endpoint is set");
        useAdMobBannerAfterFailure();
        return;
    }
    engine::HttpClient::getInstance().send(
        requestFor(url, kMaxInfoBytes, 10),
        [](const engine::HttpResponse& response) { getInstance()->onInfoResponse(response); });
}

void OrvoAdManager::useAdMobBannerAfterFailure() {
    NativeLauncher::initAdMobBanner();
    DataManager::getInstance()->setIsAdMobBanner(true);
}

void OrvoAdManager::onInfoResponse(const engine::HttpResponse& response) {
    if (!response.succeeded) {
        engine::logf("orvoad: information request failed: %s", response.error.c_str());
        useAdMobBannerAfterFailure();
        return;
    }
    readResponse(response.body);
}

// A body that is not a JSON object is treated like a failed request: the game then runs with the AdMob
// banner, as it does when the server cannot be reached.
void OrvoAdManager::readResponse(const std::string& body) {
    std::string error;
    const auto document = OrvoAdJson::parse(body, &error);
    if (!document || !document->is<picojson::object>()) {
        engine::logf("orvoad: information response refused: %s",
                     document ? "not a JSON object" : error.c_str());
        useAdMobBannerAfterFailure();
        return;
    }
    const picojson::object& root = document->get<picojson::object>();

    if (const auto flag = OrvoAdJson::numberField(root, "admob_flg")) {
        if (OrvoAdJson::toInt32(*flag) == 1) {
            NativeLauncher::initAdMobBanner();
            DataManager::getInstance()->setIsAdMobBanner(true);
        } else {
            NativeLauncher::initAdMobBanner();
            DataManager::getInstance()->setIsAdMobBanner(false);
        }
    }
    forEachObject(root, "orvoad", [this](const picojson::object& object) {
        m_ads.push_back(promotionFrom<OrvoAd>(object));
        noteUnusablePackage(m_ads.back().iosUrlSchemes, "orvoad");
    });
    forEachObject(root, "orvoadbanner", [this](const picojson::object& object) {
        m_banners.push_back(promotionFrom<OrvoAdBanner>(object));
        noteUnusablePackage(m_banners.back().iosUrlSchemes, "orvoadbanner");
    });
    forEachObject(root, "popup", [this](const picojson::object& object) {
        m_popUps.push_back(popUpFrom(object));
        noteUnusablePackage(m_popUps.back().urlSchemes, "popup");
    });

    cachingOrvoAdImg();
    removeInstalled();
    cachingOrvoAdBannerImg();
}

bool OrvoAdManager::checkOrvoAd() {
    shuffle(m_ads);
    return m_ads.size() >= 2 && allImagesCached(m_ads);
}

std::vector<OrvoAd> OrvoAdManager::getOrvoAd(int n) const {
    if (n < 0 || m_ads.size() < static_cast<std::size_t>(n)) return {};
    return std::vector<OrvoAd>(m_ads.begin(), m_ads.begin() + n);
}

bool OrvoAdManager::checkOrvoAdBanner() {
    if (m_banners.empty()) return false;
    shuffle(m_banners);
    return allImagesCached(m_banners);
}

OrvoAdBanner OrvoAdManager::getOrvoAdBanner() const {
    return m_banners.empty() ? OrvoAdBanner{} : m_banners.front();
}

PopUp OrvoAdManager::getPopUp() const {
    return m_popUps.empty() ? PopUp{} : m_popUps.front();
}

std::string OrvoAdManager::getFileName(const std::string& url) {
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::string OrvoAdManager::cacheFileName(const std::string& url) {
    const std::string name = getFileName(url);
    if (isPlainFileName(name)) return name;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(url)));
    return std::string("orvo-") + hash + safeExtension(url);
}

// Every file of the save and of the settings store is a property list, and their companions carry the name
// on ("data.plist.bak", "data.plist.corrupt", "UserDefault.plist.tmp-XXXXXX", the save's commit record).
bool OrvoAdManager::isSaveOrSettingsFileName(const std::string& name) {
    const std::string lower = lowercase(name);
    return lower.find(".plist") != std::string::npos || lower.find("manifest") != std::string::npos;
}

bool OrvoAdManager::isInstalled(const OrvoAdBanner& banner) const {
    return platform::PackageId::isValid(banner.iosUrlSchemes) &&
           NativeLauncher::isInstalled(banner.iosUrlSchemes);
}

void OrvoAdManager::removeInstalled() {
    std::erase_if(m_banners, [this](const OrvoAdBanner& banner) { return isInstalled(banner); });
}

void OrvoAdManager::cachingOrvoAdImg() {
    for (auto& ad : m_ads) cacheImage(ad.imageUrl, ad.imagePath);
}

void OrvoAdManager::cachingOrvoAdBannerImg() {
    for (auto& banner : m_banners) cacheImage(banner.imageUrl, banner.imagePath);
}

void OrvoAdManager::cacheImage(const std::string& imageUrl, std::string& imagePath) {
    const std::string name = cacheFileName(imageUrl);
    imagePath.clear();
    if (isSaveOrSettingsFileName(name)) {
        engine::logf("orvoad: image not cached, \"%s\" is a save or settings file: %s", name.c_str(),
                     imageUrl.c_str());
        return;
    }
    if (!hasPictureExtension(name)) {
        engine::logf("orvoad: image not cached, \"%s\" is not a .png or .jpg name", name.c_str());
        return;
    }
    auto& files = engine::FileUtils::getInstance();
    imagePath = files.getWritablePath() + name;
    if (files.isFileExist(imagePath)) {
        std::string error;
        const auto header = engine::Image::readFileHeader(imagePath, &error);
        if (header && fitsTheCache(*header)) {
            engine::log("fileあり");
            return;
        }
        // Only a picture name of the cache gets here, so the file is an earlier download.
        engine::logf("orvoad: cached image removed and fetched again: %s: %s", imagePath.c_str(),
                     header ? (sizeText(*header) + " is over the size limit").c_str() : error.c_str());
        files.removeFile(imagePath);
    }
    if (!isHttpUrl(imageUrl)) {
        engine::logf("orvoad: image not fetched, not an http or https URL: %s", imageUrl.c_str());
        return;
    }
    engine::HttpClient::getInstance().send(requestFor(imageUrl, kMaxImageBytes, 20),
                                           [path = imagePath](const engine::HttpResponse& response) {
                                               getInstance()->onImageDownloaded(response, path);
                                           });
}

// The header is read first: it costs nothing, and decoding a picture allocates its full size.
void OrvoAdManager::onImageDownloaded(const engine::HttpResponse& response, const std::string& path) {
    if (!response.succeeded) {
        engine::logf("orvoad: image download failed: %s: %s", response.url.c_str(), response.error.c_str());
        return;
    }
    std::string error;
    const auto header = engine::Image::readHeader(bytesOf(response.body), &error);
    if (!header) {
        engine::logf("orvoad: image dropped, not a picture: %s: %s", response.url.c_str(), error.c_str());
        return;
    }
    if (!fitsTheCache(*header)) {
        engine::logf("orvoad: image dropped, %s is over the %u x %u limit: %s", sizeText(*header).c_str(),
                     kMaxImageSide, kMaxImageSide, response.url.c_str());
        return;
    }
    const std::uint64_t pixels = static_cast<std::uint64_t>(header->width) * header->height;
    if (pixels <= kMaxInlineDecodePixels) {
        storePicture(response.url, path, response.body, decodeVerdict(response.body));
        return;
    }
    checkOffTheLoop(response.url, path, response.body);
}

void OrvoAdManager::checkOffTheLoop(const std::string& url, const std::string& path, std::string bytes) {
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    try {
        m_checks.push_back({url, path, shared, std::async(std::launch::async, [shared] {
                                std::string verdict = decodeVerdict(*shared);
                                engine::Image::releaseThreadState();
                                return verdict;
                            })});
    } catch (const std::system_error& failure) {
        engine::logf("orvoad: image dropped, no thread to decode it on: %s: %s", url.c_str(), failure.what());
        return;
    }
    if (m_frameHook == 0) {
        m_frameHook =
            engine::Director::getInstance()->addPreFrameHook([] { getInstance()->storeCheckedImages(); });
    }
}

void OrvoAdManager::storeCheckedImages() {
    std::erase_if(m_checks, [](ImageCheck& check) {
        if (check.verdict.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        storePicture(check.url, check.path, *check.bytes, check.verdict.get());
        return true;
    });
    if (m_checks.empty() && m_frameHook != 0) {
        engine::Director::getInstance()->removePreFrameHook(m_frameHook);
        m_frameHook = 0;
    }
}

OrvoAdManager::~OrvoAdManager() {
    // The futures' destructors wait for their workers; nothing is stored any more.
    if (m_frameHook != 0) engine::Director::getInstance()->removePreFrameHook(m_frameHook);
}
