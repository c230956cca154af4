/*
 * Keeps spot registrations and shown ads in memory and writes registrations, ads and visibility
 * changes to the debug log. A spot has to be registered before an ad of it can be shown, and the
 * handle returned then is what later shows or hides that ad.
 */
#include "platform/ImobileKit.h"

#include "engine/base/Log.h"

namespace platform {

ImobileKit& ImobileKit::getInstance() {
    static ImobileKit* instance = new ImobileKit();
    return *instance;
}

void ImobileKit::registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                                    const std::string& spotId) {
    engine::logDebug("i-mobile: spot %s registered (publisher %s, media %s)", spotId.c_str(),
                     publisherId.c_str(), mediaId.c_str());
    m_spots.insert(spotId);
}

int ImobileKit::showAd(const std::string& spotId, int adType, int x, int y) {
    if (!isRegistered(spotId)) {
        engine::logDebug("i-mobile: spot %s is not registered", spotId.c_str());
        return 0;
    }
    // A handle is the ad's position in m_ads plus one, so the first ad gets 1. Hidden ads stay in
    // the list, which keeps earlier handles valid until reset() starts the numbering again.
    const int handle = static_cast<int>(m_ads.size()) + 1;
    m_ads.push_back(ShownAd{handle, spotId, adType, x, y, true});
    engine::logDebug("i-mobile: ad %d of spot %s shown at %d,%d", handle, spotId.c_str(), x, y);
    return handle;
}

void ImobileKit::setAdVisibility(int handle, bool visible) {
    if (handle < 1 || handle > static_cast<int>(m_ads.size())) return;
    m_ads[static_cast<std::size_t>(handle - 1)].visible = visible;
    engine::logDebug("i-mobile: ad %d %s", handle, visible ? "shown" : "hidden");
}

void ImobileKit::reset() {
    m_spots.clear();
    m_ads.clear();
}

}  // namespace platform
