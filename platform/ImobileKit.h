#pragma once
#include <set>
#include <string>
#include <vector>

namespace platform {

// Stands in for the i-mobile advertisement kit, which the game calls directly rather than through the
// activity. It keeps what was asked so tests can check it. Game-loop thread only.
class ImobileKit {
  public:
    struct ShownAd {
        int handle = 0;
        std::string spotId;
        int adType = 0;
        int x = 0;
        int y = 0;
        bool visible = false;
    };

    static ImobileKit& getInstance();

    void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                            const std::string& spotId);
    bool isRegistered(const std::string& spotId) const { return m_spots.count(spotId) > 0; }
    // Shows a new ad of the spot at (x, y) in device-independent pixels; a handle above 0, or 0 when the
    // spot was never registered.
    int showAd(const std::string& spotId, int adType, int x, int y);
    // Unknown handles are ignored.
    void setAdVisibility(int handle, bool visible);

    const std::vector<ShownAd>& shownAds() const { return m_ads; }
    void reset();

  private:
    ImobileKit() = default;

    std::set<std::string> m_spots;
    std::vector<ShownAd> m_ads;
};

}  // namespace platform
