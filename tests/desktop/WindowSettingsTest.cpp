/*
 * Checks that a window placement saved in one run is loaded in the next, and that an unusable
 * settings file gives none. The fixture picks a directory named after the process and clears it
 * without creating it, so the first load finds nothing and save has to make the folder. Tests that
 * need particular contents build them with plist and store them with writeFile under the name that
 * WindowSettings itself uses.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/WindowSettings.h"

using desktop::WindowSettings;

namespace {

class WindowSettingsTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running side by side apart. Clearing first removes what
    // an earlier run with the same id may have left.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("quillmoor-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void writeFile(const std::string& text) {
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_dir / WindowSettings::kFileName) << text;
    }
    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
               "</dict></plist>\n";
    }

    std::filesystem::path m_dir;
};

}  // namespace

TEST_F(WindowSettingsTest, KeepsSizePositionAndFullscreenBetweenRuns) {
    const WindowSettings settings(m_dir.string());
    EXPECT_FALSE(settings.load().has_value()) << "nothing before the first run";
    engine::WindowPlacement placement;
    placement.width = 1000;
    placement.height = 700;
    // A negative position is an ordinary value and has to survive the round trip.
    placement.x = -40;
    placement.y = 30;
    placement.fullscreen = true;
    placement.maximised = true;
    ASSERT_TRUE(settings.save(placement)) << "the folder is made on the way";
    // A second object reads the placement back, so the comparison depends on the file and not on
    // anything held by the first.
    EXPECT_EQ(WindowSettings(m_dir.string()).load(), placement);
    // The file now holds a position, so this save must drop it rather than leave the old numbers
    // behind.
    placement.x.reset();
    placement.y.reset();
    ASSERT_TRUE(settings.save(placement));
    EXPECT_EQ(settings.load(), placement) << "a window never placed is centred next time";
}

// A damaged or strange file opens the default window; it never stops the game.
TEST_F(WindowSettingsTest, AnUnusableFileGivesNoPlacement) {
    const WindowSettings settings(m_dir.string());
    // In order: no plist, no keys, no height, a width too small, a width too large, a width of the
    // wrong type, and an array where a dictionary belongs.
    const std::string cases[] = {
        "not a plist at all",
        plist(""),
        plist("<key>width</key><integer>800</integer>"),
        plist("<key>width</key><integer>10</integer><key>height</key><integer>600</integer>"),
        plist("<key>width</key><integer>99999</integer><key>height</key><integer>600</integer>"),
        plist("<key>width</key><string>800</string><key>height</key><integer>600</integer>"),
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>",
    };
    for (const std::string& text : cases) {
        writeFile(text);
        EXPECT_FALSE(settings.load().has_value()) << text;
    }
    // The size is usable and only x is absurd, so the placement is kept without x. The missing
    // fullscreen key reads as false.
    writeFile(
        plist("<key>width</key><integer>800</integer><key>height</key><integer>600</integer>"
              "<key>x</key><integer>99999999</integer><key>y</key><integer>5</integer>"));
    const auto placement = settings.load();
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->width, 800);
    EXPECT_FALSE(placement->x.has_value()) << "a position far off every desktop is dropped";
    EXPECT_FALSE(placement->fullscreen);
}

TEST_F(WindowSettingsTest, WithoutAConfigDirectoryNothingIsKept) {
    const WindowSettings settings("");
    EXPECT_FALSE(settings.save(engine::WindowPlacement{}));
    EXPECT_FALSE(settings.load().has_value());
    // An empty directory joined with the file name would give a relative path, so this looks for a
    // stray file in the working directory.
    EXPECT_FALSE(std::filesystem::exists(WindowSettings::kFileName));
}
