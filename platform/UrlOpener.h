#pragma once
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Opens web and store links with the desktop's URL opener ("xdg-open"), started directly, never through
// a shell. Only http and https links are opened; a "market://details?id=" link opens the store's web
// page for that package instead. Anything else is refused with a log line.
class UrlOpener {
  public:
    // Starts argv[0] (looked up in PATH) with those arguments; true when it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // The address the desktop opens for url, or nothing when it is refused.
    static std::optional<std::string> desktopUrlFor(const std::string& url);

    // The default spawner starts the real program; tests and headless runs pass a recorder.
    UrlOpener();
    explicit UrlOpener(Spawner spawner);
    void setSpawner(Spawner spawner) { m_spawner = std::move(spawner); }

    bool open(const std::string& url);

    // posix_spawnp without a shell; children that have ended are reaped on later calls.
    static bool spawnDetached(const std::vector<std::string>& argv);

  private:
    Spawner m_spawner;
};

}  // namespace platform
