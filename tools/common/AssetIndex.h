#pragma once
#include <set>
#include <string>
#include <vector>

namespace assetgen {

// What a built asset tree offers: its files (paths relative to the tree) and the frame names of its
// atlases. Answers whether a name the game uses can be found, the way the game would look it up.
class AssetIndex {
  public:
    static AssetIndex scan(const std::string& treeDir);

    bool hasFile(const std::string& path) const { return m_files.count(path) > 0; }
    bool hasFrame(const std::string& name) const { return m_frames.count(name) > 0; }
    // A literal from the game's code: a file of the tree (also under "data/" for bare table names), an
    // atlas frame, a suffix ("_0.png") some file or frame ends with, or a printf pattern
    // ("Battle/stage_bg%02d.jpg") at least one file or frame matches.
    bool resolves(const std::string& literal) const;

    const std::set<std::string>& files() const { return m_files; }
    const std::set<std::string>& frames() const { return m_frames; }
    const std::vector<std::string>& atlases() const { return m_atlases; }

    // The regular expression a printf pattern stands for ("%02d" is digits, "%s" any text without '/').
    static std::string patternToRegex(const std::string& pattern);

  private:
    std::set<std::string> m_files;
    std::set<std::string> m_frames;
    std::vector<std::string> m_atlases;  // frame-list files found in the tree
};

}  // namespace assetgen
