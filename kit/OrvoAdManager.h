#pragma once
#include <string>
#include <vector>

#include "kit/OrvoAd.h"
#include "kit/OrvoAdBanner.h"
#include "kit/PopUp.h"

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
    bool isInstalled(const OrvoAdBanner& banner) const;
    // Drops, in order, the banners whose app is installed; ads and notices stay.
    void removeInstalled();
    void cachingOrvoAdImg();
    void cachingOrvoAdBannerImg();

    // Scheme, host and port of the endpoint, overriding the launch option and the build setting.
    void setInfoUrl(const std::string& baseUrl) { m_infoUrl = baseUrl; }
    // The full request URL, or "" when no usable endpoint is set.
    std::string infoEndpoint() const;

    const std::vector<OrvoAd>& ads() const { return m_ads; }
    const std::vector<OrvoAdBanner>& banners() const { return m_banners; }
    const std::vector<PopUp>& popUps() const { return m_popUps; }

  private:
    OrvoAdManager() = default;

    void onInfoResponse(const engine::HttpResponse& response);
    void useAdMobBannerAfterFailure();
    void readResponse(const std::string& body);
    // Fetches imageUrl into path unless the file is there already.
    void cacheImage(const std::string& imageUrl, const std::string& path);

    std::vector<OrvoAd> m_ads;
    std::vector<OrvoAdBanner> m_banners;
    std::vector<PopUp> m_popUps;
    std::string m_infoUrl;
};
