#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

// Sprite frames by name, filled from atlases: a frame-list property list and its texture, usually a
// ".pvr.ccz" container. The list is a dictionary: "frames" maps each frame name to "frame" "{{x,y},{w,h}}"
// (texture pixels, origin top-left), "offset" "{x,y}", "rotated" (false), "sourceSize" "{w,h}" and
// "sourceColorRect"; "metadata" holds "format" 2, "textureFileName" (relative to the list's folder) and
// "size" "{w,h}". One instance, game-loop thread only; holds a reference on each frame.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Reads the frame list and loads the texture it names (relative to the list's folder). On a missing or
    // malformed list, a missing texture or a wrong texture key it logs why and adds no frame at all.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture named by the caller instead of the list's "textureFileName".
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Remembers an atlas to load the first time a frame is asked for that no loaded atlas has: a large
    // atlas costs nothing until a screen uses it. Every remembered atlas loads then, in the order given.
    void addSpriteFramesWhenNeeded(const std::string& plist, const std::string& textureFile);

    // Calls an atlas remembered with addSpriteFramesWhenNeeded may find it unused before it goes.
    static constexpr int kIdleRounds = 6;
    // Lets go of every atlas remembered with addSpriteFramesWhenNeeded that nothing has used (no frame of
    // it and no picture of its texture held outside the caches) at this call and the kIdleRounds - 1
    // before, its texture too; it is remembered again, to load the next time a frame of it is asked for.
    // The frames asked for while it was loaded stay, each cut out into a small picture of its own, so
    // that the screens showing the same few frames again need not decode the whole atlas. Returns how
    // many atlases were released.
    std::size_t releaseUnusedAtlases();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when there is no frame of that name (the caller logs what it was building).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t size() const { return m_frames.size(); }

  private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);
    void loadWaitingAtlases(const std::string& frameName);

    struct WaitingAtlas {
        std::string plist;
        std::string textureFile;
        // Known once it has been loaded: a released atlas loads again only for one of its own frames.
        std::unordered_set<std::string> frameNames;
        int idleRounds = 0;  // releaseUnusedAtlases() calls in a row that found it unused
    };
    std::vector<WaitingAtlas> m_waiting;
    std::vector<WaitingAtlas> m_loadedWhenNeeded;
    bool isInUse(const WaitingAtlas& atlas) const;
    void release(WaitingAtlas& atlas);

    std::unordered_set<std::string> m_askedSinceLoad;  // frame names found since an atlas last loaded
    std::vector<std::string> m_cutOuts;                // frames kept cut out of a released atlas

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_map<std::string, std::vector<std::string>> m_framesOfFile;
};

}  // namespace engine
