/*
 * Fetches one JSON description of ads, banners and notices, then makes the pictures they name
 * available on disk. requestInfo sends the request, readResponse fills the three lists, and
 * cacheImage either reuses a file or starts a download. A downloaded picture must pass its header,
 * JPEG scan count and decoding budget; small ones are then decoded at once, while larger ones
 * queue for a worker thread. A per-frame hook collects finished work and is removed when none is
 * left. The ad and banner checks shuffle the lists whose front the getters copy, so the check
 * comes first.
 */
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
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "phone/NativeLauncher.h"
#include "phone/OrvoAdJson.h"
#include "phone/PictureCache.h"
#include "platform/PackageId.h"
#include "platform/Random.h"
#include "platform/Shuffle.h"
#include "state/DataManager.h"

namespace {

// Returning a reference to the pointer lets getInstance fill the slot and resetInstance empty it.
OrvoAdManager*& instanceSlot() {
    static OrvoAdManager* instance = nullptr;
    return instance;
}

bool isHttpUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Only letters, digits, dots, hyphens and underscores are accepted, which keeps path separators
// and query strings out of file names. "." and ".." would pass that test but name directories, so
// they are refused separately.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > OrvoAdManager::kMaxCacheNameLength || name == "." || name == "..")
        return false;
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // become where char is signed.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

// Each byte is mixed in by an xor and a multiplication that wraps modulo 2^64. The result depends
// on the text alone, so a URL gets the same cache name at every launch; changing the arithmetic
// would orphan files already cached under hashed names.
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
    // The query or fragment is cut before the last dot is looked for: "b.PNG?v=1.2" becomes
    // "b.PNG" and gives ".png", not an extension taken from "1.2".
    name = name.substr(0, name.find_first_of("?#"));
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return ".png";
    std::string extension = name.substr(dot + 1);
    const bool plain = !extension.empty() && extension.size() <= 5 &&
                       std::all_of(extension.begin(), extension.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    return plain ? "." + lowercase(extension) : ".png";
}

// Builds both the information request and the image downloads. Callers choose the body limit and
// the total time; the connection timeout and redirect limit are the same for both.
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

// The record is kept (a notice still shows); only the steps that need the id leave it out.
void noteUnusablePackage(const std::string& package, const char* list) {
    if (platform::PackageId::isValid(package)) return;
    engine::logf("orvoad: %s entry kept, but \"%s\" is not a package id", list, package.c_str());
}

std::string sizeText(const engine::Image::Header& header) {
    return std::to_string(header.width) + " x " + std::to_string(header.height);
}

// The limit is inclusive: 2048 x 2048 fits, 2049 x 10 does not.
bool fitsTheCache(const engine::Image::Header& header) {
    return header.width <= OrvoAdManager::kMaxImageSide && header.height <= OrvoAdManager::kMaxImageSide;
}

// The span only points into text and owns nothing, so the string must outlive it and stay
// unchanged while it is in use.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One side is widened before the multiplication, so the product is computed in 64 bits.
std::uint64_t pixelsOf(const engine::Image::Header& header) {
    return static_cast<std::uint64_t>(header.width) * header.height;
}

// "" when the bytes decode; otherwise why not. Runs on the game loop.
std::string decodeVerdict(const std::string& bytes) {
    // Only the verdict is wanted here; the decoded pixels are discarded at once.
    std::string error;
    return engine::Image::decode(bytesOf(bytes), &error) ? std::string() : error;
}

// Replaced atomically, so an interrupted write never leaves a file that looks cached. The bytes are the ones
// just decoded, so the cache holds the picture exactly as served. The cache is then brought back within its
// bounds, this picture kept.
bool storePicture(const std::string& url, const std::string& path, const std::string& bytes,
                  const std::string& verdict) {
    if (!verdict.empty()) {
        engine::logf("orvoad: image dropped, not a picture: %s: %s", url.c_str(), verdict.c_str());
        return false;
    }
    // Refused before writing because the trim below spares the picture just stored, so a file
    // above the bound could not be trimmed to fit.
    if (bytes.size() > PictureCache::kMaxBytes) {
        engine::logf("orvoad: image dropped, larger than the whole cache: %s", url.c_str());
        return false;
    }
    if (!engine::FileUtils::getInstance().writeStringToFile(bytes, path)) {
        engine::logf("orvoad: image could not be saved: %s", path.c_str());
        return false;
    }
    PictureCache::trim(path);
    return true;
}

// The screens find the picture by its path in the texture cache and draw it without decoding it again.
void keepForDrawing(const std::string& path, engine::RgbaImage image) {
    engine::Texture* texture = engine::Texture::createWithImage(std::move(image));
    engine::TextureCache::getInstance().addTexture(path, texture);
}

// Elements that are not objects are skipped; so is a list of another type.
template <class Read>
void forEachObject(const picojson::object& root, const char* key, Read read) {
    const auto found = root.find(key);
    // A missing list is not an error and leaves no log line; a list of the wrong type does.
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

// Serves both OrvoAd and OrvoAdBanner, which must therefore keep the same field names. Missing
// members become empty strings, and imagePath stays empty until cacheImage sets it.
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
    // Without a numeric version the record keeps the default of PopUp.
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

// The destructor waits for a decode still running, so this call can block for that long. Deleting
// a null slot does nothing.
void OrvoAdManager::resetInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

// The first non-empty source wins: the override, then the launch option, then the build setting. A
// chosen base that is not http or https gives "" and does not fall through to the next source.
// Trailing slashes are removed because kInfoPath starts with one.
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
    // Before any download of this launch can have started one.
    PictureCache::sweepTemporaries();
    PictureCache::trim();
    const std::string url = infoEndpoint();
    if (url.empty()) {
        engine::logDebug("orvoad: no information endpoint is set");
        useAdMobBannerAfterFailure();
        return;
    }
    // The callback looks the instance up again instead of capturing this, so a reply arriving
    // after resetInstance does not use a deleted object.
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

    // A missing or non-numeric flag leaves the banner and the setting untouched. The number is
    // truncated before the comparison, so 1.9 also counts as 1.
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
    // The lists are cut before caching starts, because each remaining record may cost a download
    // and a decode. Notices carry no picture and are not cut.
    keepFirstRecords(m_ads, "orvoad");
    keepFirstRecords(m_banners, "orvoadbanner");

    cachingOrvoAdImg();
    // Banners of installed apps go before the banner images are cached, so nothing is downloaded
    // for them. This runs after the cut to kMaxRecordsPerList, so a removed banner is not replaced
    // by a later entry of the response.
    removeInstalled();
    cachingOrvoAdBannerImg();
}

// Keeps the front of the list in the response's order: of ten entries, the last two are dropped.
// It must run before a check shuffles the list, or the choice would be random.
template <class Record>
void OrvoAdManager::keepFirstRecords(std::vector<Record>& records, const char* list) {
    if (records.size() <= kMaxRecordsPerList) return;
    engine::logf("orvoad: \"%s\" has %zu entries; the first %zu are used", list, records.size(),
                 kMaxRecordsPerList);
    records.resize(kMaxRecordsPerList);
}

bool OrvoAdManager::isImageReady(const std::string& path) const {
    // The file alone is not enough. A large cached picture is on disk while its decode is still
    // queued or running, and showing it then would make the game loop decode it. Both containers
    // are therefore searched for the path.
    if (path.empty() || !engine::FileUtils::getInstance().isFileExist(path)) return false;
    const auto checking = [&path](const ImageCheck& check) { return check.path == path; };
    return std::none_of(m_checks.begin(), m_checks.end(), checking) &&
           std::none_of(m_waiting.begin(), m_waiting.end(), checking);
}

// One picture that is not ready holds back the whole list, even if enough others are. An empty
// list passes, so callers test the size themselves.
template <class Record>
bool OrvoAdManager::allImagesReady(const std::vector<Record>& records) const {
    return std::all_of(records.begin(), records.end(),
                       [this](const Record& record) { return isImageReady(record.imagePath); });
}

// The shuffle happens even when the answer is false. Each call may change the order, so getOrvoAd
// should follow directly to take the ads this check put in front.
bool OrvoAdManager::checkOrvoAd() {
    shuffle(m_ads);
    return m_ads.size() >= 2 && allImagesReady(m_ads);
}

// Either n ads are returned or none: asking for 2 when only 1 is held gives an empty vector.
// Readiness is not tested here; that is the work of checkOrvoAd.
std::vector<OrvoAd> OrvoAdManager::getOrvoAd(int n) const {
    if (n < 0 || m_ads.size() < static_cast<std::size_t>(n)) return {};
    return std::vector<OrvoAd>(m_ads.begin(), m_ads.begin() + n);
}

bool OrvoAdManager::checkOrvoAdBanner() {
    if (m_banners.empty()) return false;
    shuffle(m_banners);
    return allImagesReady(m_banners);
}

OrvoAdBanner OrvoAdManager::getOrvoAdBanner() const {
    return m_banners.empty() ? OrvoAdBanner{} : m_banners.front();
}

PopUp OrvoAdManager::getPopUp() const {
    return m_popUps.empty() ? PopUp{} : m_popUps.front();
}

// A query stays in the result: "a/b.png?v=2" gives "b.png?v=2". A URL ending in "/" gives an empty
// name, which cacheFileName replaces with a hashed one.
std::string OrvoAdManager::getFileName(const std::string& url) {
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// "a/ad.png" is cached as "ad.png". "a/ad.png?v=2" contains a character that is not plain, so it
// becomes "orvo-", 16 hex digits of the hash of the whole URL, and ".png".
std::string OrvoAdManager::cacheFileName(const std::string& url) {
    const std::string name = getFileName(url);
    if (isPlainFileName(name)) return name;
    // Room for 16 hex digits and the terminator; the format pads with zeros, so the length does
    // not vary.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(url)));
    return std::string("orvo-") + hash + safeExtension(url);
}

bool OrvoAdManager::isSaveOrSettingsFileName(const std::string& name) {
    return PictureCache::isSaveOrSettingsFileName(name);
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
    // Cleared first, so each early return below leaves a record that isImageReady refuses.
    imagePath.clear();
    if (isSaveOrSettingsFileName(name)) {
        engine::logf("orvoad: image not cached, \"%s\" is a save or settings file: %s", name.c_str(),
                     imageUrl.c_str());
        return;
    }
    if (!PictureCache::isPictureName(name)) {
        engine::logf("orvoad: image not cached, \"%s\" is not a .png or .jpg name", name.c_str());
        return;
    }
    auto& files = engine::FileUtils::getInstance();
    imagePath = files.getWritablePath() + name;
    // An existing file is judged by its header alone at this point, which avoids both a download
    // and a full decode for small pictures.
    if (files.isFileExist(imagePath)) {
        std::string error;
        const auto header = engine::Image::readFileHeader(imagePath, &error);
        if (header && fitsTheCache(*header)) {
            engine::log("fileあり");
            PictureCache::markUsed(imagePath);
            // An empty path keeps the record from counting as ready when its large picture cannot
            // be prepared, although the file may still be on disk.
            if (!prepareCachedPicture(imageUrl, imagePath, *header)) imagePath.clear();
            return;
        }
        // Only a picture name of the cache gets here, so the file is an earlier download.
        engine::logf("orvoad: cached image removed and fetched again: %s: %s", imagePath.c_str(),
                     header ? (sizeText(*header) + " is over the size limit").c_str() : error.c_str());
        files.removeFile(imagePath);
    }
    // Tested only once no usable file was found, so a picture already cached does not need a
    // fetchable URL. imagePath stays set on this return, but the record is not ready while no file
    // exists there.
    if (!isHttpUrl(imageUrl)) {
        engine::logf("orvoad: image not fetched, not an http or https URL: %s", imageUrl.c_str());
        return;
    }
    // The path is captured by value: by the time the reply arrives, the records may have been
    // shuffled and the reference imagePath could belong to another ad.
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
    // Counting costs no more than reading the bytes; so a picture that would never decode takes nothing of
    // the budget.
    if (engine::Image::countJpegScans(bytesOf(response.body)) > engine::Image::kMaxJpegScans) {
        engine::logf("orvoad: image dropped, not a picture: %s: JPEG of more than %zu scans",
                     response.url.c_str(), engine::Image::kMaxJpegScans);
        return;
    }
    if (!withinDecodeBudget(*header, response.url)) return;
    // 640 x 100 is 64000 pixels, below the limit of 65536, and is decoded here. 300 x 250 is 75000
    // and goes to the worker.
    if (pixelsOf(*header) <= kMaxInlineDecodePixels) {
        storePicture(response.url, path, response.body, decodeVerdict(response.body));
        return;
    }
    // The body is copied into shared storage because the worker reads it after this response is
    // gone.
    checkOffTheLoop({response.url, path, true, std::make_shared<const std::string>(response.body), {}});
}

bool OrvoAdManager::withinDecodeBudget(const engine::Image::Header& header, const std::string& url) {
    // A picture listed twice (an ad and a banner) is decoded and kept once.
    if (m_budgeted.count(url) != 0) return true;
    // Four bytes per pixel: a 2048 x 2048 picture takes 16 MiB, so two of them fill the 32 MiB
    // exactly and are accepted, while a further one is refused.
    const std::uint64_t bytes = pixelsOf(header) * 4u;
    if (m_decodedBytes + bytes > kMaxDecodedBytesPerResponse) {
        engine::logf("orvoad: image dropped, the response's pictures would decode to more than %llu MiB: %s",
                     static_cast<unsigned long long>(kMaxDecodedBytesPerResponse >> 20), url.c_str());
        return false;
    }
    // Only accepted pictures are counted, so a smaller one may still fit after a refusal. The
    // amount is not given back if the picture later fails to decode.
    m_decodedBytes += bytes;
    m_budgeted.insert(url);
    return true;
}

// Small pictures decode in about the time of a frame's drawing; a large one is decoded now, off the loop,
// and held ready, rather than by the first screen that shows it. False when it cannot be shown this launch.
bool OrvoAdManager::prepareCachedPicture(const std::string& url, const std::string& path,
                                         const engine::Image::Header& header) {
    // Small pictures need no preparation, and neither does one whose texture is already held. Both
    // return before the budget is touched.
    if (pixelsOf(header) <= kMaxInlineDecodePixels ||
        engine::TextureCache::getInstance().getTextureForKey(path))
        return true;
    auto& files = engine::FileUtils::getInstance();
    auto bytes = files.getStringFromFile(path);
    if (!bytes) {
        engine::logf("orvoad: cached image unreadable, not shown: %s", path.c_str());
        return false;
    }
    if (engine::Image::countJpegScans(bytesOf(*bytes)) > engine::Image::kMaxJpegScans) {
        engine::logf("orvoad: cached image removed, not a picture: %s: JPEG of more than %zu scans",
                     path.c_str(), engine::Image::kMaxJpegScans);
        // With the file gone, a later launch finds nothing under this name and downloads the
        // picture again.
        files.removeFile(path);
        return false;
    }
    // Kept for a later launch, whose response may leave room for it.
    if (!withinDecodeBudget(header, url)) return false;
    checkOffTheLoop({url, path, false, std::make_shared<const std::string>(std::move(*bytes)), {}});
    return true;
}

void OrvoAdManager::checkOffTheLoop(ImageCheck check) {
    // Queued first and started second, so pictures are decoded in order of arrival. A new one
    // starts at once only if no other is in progress.
    m_waiting.push_back(std::move(check));
    if (m_checks.empty()) startNextCheck();
    // One hook serves the whole queue, and 0 means none is registered. The queue is tested again
    // because startNextCheck may have dropped the picture for lack of a thread, leaving nothing to
    // wait for.
    if (m_frameHook == 0 && isCheckingImages()) {
        m_frameHook =
            engine::Director::getInstance()->addPreFrameHook([] { getInstance()->storeCheckedImages(); });
    }
}

void OrvoAdManager::startNextCheck() {
    // At most one check is in progress. The loop goes round again only when no thread could be
    // started, so one failure does not strand the pictures behind it.
    while (m_checks.empty() && !m_waiting.empty()) {
        ImageCheck check = std::move(m_waiting.front());
        m_waiting.pop_front();
        try {
            // The async policy is needed: a deferred task would never report ready to the polling
            // in storeCheckedImages. The lambda holds its own share of the bytes, so moving the
            // check into m_checks does not affect the worker.
            check.result = std::async(std::launch::async, [bytes = check.bytes] {
                Decoded decoded;
                decoded.image = engine::Image::decode(bytesOf(*bytes), &decoded.error);
                engine::Image::releaseThreadState();
                return decoded;
            });
        } catch (const std::system_error& failure) {
            engine::logf("orvoad: image dropped, no thread to decode it on: %s: %s", check.url.c_str(),
                         failure.what());
            continue;
        }
        m_checks.push_back(std::move(check));
    }
}

void OrvoAdManager::finishCheck(ImageCheck& check, Decoded decoded) {
    // A download is written to disk before its texture is kept, and if it cannot be stored no
    // texture is made. A cached picture already has its file, so only a failed decode needs
    // handling.
    if (check.downloaded) {
        if (!storePicture(check.url, check.path, *check.bytes, decoded.image ? "" : decoded.error)) return;
    } else if (!decoded.image) {
        engine::logf("orvoad: cached image removed, not a picture: %s: %s", check.path.c_str(),
                     decoded.error.c_str());
        engine::FileUtils::getInstance().removeFile(check.path);
        return;
    }
    keepForDrawing(check.path, std::move(*decoded.image));
}

void OrvoAdManager::storeCheckedImages() {
    std::erase_if(m_checks, [this](ImageCheck& check) {
        // A wait of zero only asks for the state, so a frame is not held up by a decode still
        // running.
        if (check.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        finishCheck(check, check.result.get());
        return true;
    });
    // Comes after the erasing, since startNextCheck does nothing while a check remains in
    // m_checks.
    startNextCheck();
    // Removed once the queue is empty, so idle frames cost nothing; checkOffTheLoop registers a
    // new hook when needed.
    if (!isCheckingImages() && m_frameHook != 0) {
        engine::Director::getInstance()->removePreFrameHook(m_frameHook);
        m_frameHook = 0;
    }
}

OrvoAdManager::~OrvoAdManager() {
    // The futures' destructors wait for their workers; nothing is stored any more.
    if (m_frameHook != 0) engine::Director::getInstance()->removePreFrameHook(m_frameHook);
}
