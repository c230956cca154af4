#pragma once
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/media/Image.h"
#include "phone/OrvoAd.h"
#include "phone/OrvoAdBanner.h"
#include "phone/PopUp.h"

namespace engine {
struct HttpResponse;
}

// The maker's cross-promotion: one information request at start-up fills the ads, banners and notices,
// whose images are then cached in the writable directory; the response also decides whether the AdMob
// banner is used. Screens ask whether something is ready and take copies. One instance for the process,
// created empty on first use; game-loop thread only (HTTP callbacks run there too).
class OrvoAdManager {
  public:
    static constexpr const char* kInfoPath = "/quillmoor/info.php";
    static constexpr const char* kJsonHeader = "Content-Type: application/json; charset=utf-8";
    static constexpr const char* kStorePrefix = "market://details?id=";
    static constexpr std::size_t kMaxInfoBytes = 64 * 1024;
    static constexpr std::size_t kMaxImageBytes = 2 * 1024 * 1024;
    static constexpr std::size_t kMaxCacheNameLength = 128;
    // A downloaded picture is refused, by its header and before it is decoded, beyond this many pixels on
    // either side: a small download can declare a picture too big to hold.
    static constexpr std::uint32_t kMaxImageSide = 2048;
    // Pictures up to this many pixels (a 640 x 100 banner) are checked by decoding them right away on the
    // game loop, in about 2 ms on a desktop; larger ones are decoded on a worker thread and stored once that
    // has finished.
    static constexpr std::uint64_t kMaxInlineDecodePixels = 256 * 256;
    // One response is taken up to this many ads and as many banners; the screens show two ads and one
    // banner at a time, and each record is a download and a decode.
    static constexpr std::size_t kMaxRecordsPerList = 8;
    // What the pictures of one response may decode to in all (RGBA bytes, by their headers): each large one
    // is kept decoded, ready to draw, so that no screen decodes it on the game loop.
    static constexpr std::uint64_t kMaxDecodedBytesPerResponse = 32 * 1024 * 1024;

    ~OrvoAdManager();
    OrvoAdManager(const OrvoAdManager&) = delete;
    OrvoAdManager& operator=(const OrvoAdManager&) = delete;

    static OrvoAdManager* getInstance();
    // A fresh, empty instance on the next getInstance() (tests).
    static void resetInstance();

    // Sends the information request and returns at once. Without an endpoint the request counts as failed.
    void requestInfo();

    // At least two ads, every image cached; shuffles the ads first.
    bool checkOrvoAd();
    // Copies of the first n ads; empty when there are fewer.
    std::vector<OrvoAd> getOrvoAd(int n) const;
    // Some banner and every image cached; shuffles the banners first.
    bool checkOrvoAdBanner();
    // A copy of the first banner (an empty record when there is none).
    OrvoAdBanner getOrvoAdBanner() const;
    bool checkOrvoAdPopUp() const { return !m_popUps.empty(); }
    PopUp getPopUp() const;

    // The part of url after its last "/", or url itself without one.
    static std::string getFileName(const std::string& url);
    // The name the image of url is cached under: getFileName(url) when it is a plain file name, otherwise
    // one derived from a hash of url. Never contains a path separator.
    static std::string cacheFileName(const std::string& url);
    // Whether a cache name could belong to the save or the settings store, which share the writable
    // directory: one of their files, a backup, a damaged copy, a temporary file or the save's commit record
    // (any case).
    static bool isSaveOrSettingsFileName(const std::string& name);
    // False, without asking, when the banner carries no valid package id.
    bool isInstalled(const OrvoAdBanner& banner) const;
    // Drops, in order, the banners whose app is installed; ads and notices stay.
    void removeInstalled();
    void cachingOrvoAdImg();
    void cachingOrvoAdBannerImg();

    // Pictures still being decoded off the game loop (downloaded, or cached and large), or waiting to be.
    bool isCheckingImages() const { return !m_checks.empty() || !m_waiting.empty(); }
    // Stores every picture whose decoding has finished (or drops it), and starts the next one waiting.
    // Runs at the start of each frame while pictures are being checked; tests may call it directly.
    void storeCheckedImages();
    // Whether the picture at path is cached and can be drawn without decoding it on the game loop.
    bool isImageReady(const std::string& path) const;

    // Scheme, host and port of the endpoint, overriding the launch option and the build setting.
    void setInfoUrl(const std::string& baseUrl) { m_infoUrl = baseUrl; }
    // The full request URL, or "" when no usable endpoint is set.
    std::string infoEndpoint() const;

    const std::vector<OrvoAd>& ads() const { return m_ads; }
    const std::vector<OrvoAdBanner>& banners() const { return m_banners; }
    const std::vector<PopUp>& popUps() const { return m_popUps; }

  private:
    // What decoding a picture on a worker gave: the pixels, or why it is not a picture.
    struct Decoded {
        std::optional<engine::RgbaImage> image;
        std::string error;
    };
    // A large picture to decode off the game loop: downloaded (stored once it decodes) or already cached
    // (kept as a texture once it decodes, so that the screens never decode it on the loop).
    struct ImageCheck {
        std::string url;
        std::string path;
        bool downloaded = false;
        std::shared_ptr<const std::string> bytes;
        std::future<Decoded> result;
    };

    OrvoAdManager() = default;

    void onInfoResponse(const engine::HttpResponse& response);
    void useAdMobBannerAfterFailure();
    void readResponse(const std::string& body);
    // Sets imagePath and fetches imageUrl into it unless a usable file is there already. imagePath stays
    // empty (never ready) when the cache name is a save or settings name or not a picture name.
    void cacheImage(const std::string& imageUrl, std::string& imagePath);
    void onImageDownloaded(const engine::HttpResponse& response, const std::string& path);
    // Counts the picture against the response's decoding budget; false, with a log line, past it.
    bool withinDecodeBudget(const engine::Image::Header& header, const std::string& url);
    // A large picture waits its turn: one decodes at a time, so a response of many costs one at a time.
    void checkOffTheLoop(ImageCheck check);
    void startNextCheck();
    void finishCheck(ImageCheck& check, Decoded decoded);
    // Has a cached large picture decoded off the loop for the screens; false when it cannot be shown.
    bool prepareCachedPicture(const std::string& url, const std::string& path,
                              const engine::Image::Header& header);
    template <class Record>
    void keepFirstRecords(std::vector<Record>& records, const char* list);
    template <class Record>
    bool allImagesReady(const std::vector<Record>& records) const;

    std::vector<ImageCheck> m_checks;
    std::deque<ImageCheck> m_waiting;
    std::uint64_t m_decodedBytes = 0;
    std::set<std::string> m_budgeted;
    int m_frameHook = 0;

    std::vector<OrvoAd> m_ads;
    std::vector<OrvoAdBanner> m_banners;
    std::vector<PopUp> m_popUps;
    std::string m_infoUrl;
};
