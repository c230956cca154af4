/*
 * Checks that integer settings survive a reload, follow the writable directory and recover from a
 * broken file. UserDefault and FileUtils are singletons shared by these tests, so each test points
 * the writable path at its own TempDir before it reads or sets a value.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Plist.h"
#include "engine/base/UserDefault.h"

using engine::FileUtils;
using engine::UserDefault;

TEST(UserDefault, DefaultsUntilSetThenPersistsAcrossReloads) {
    TempDir dir;
    FileUtils::getInstance().setWritablePath(dir.path());
    auto& settings = UserDefault::getInstance();
    EXPECT_EQ(settings.getIntegerForKey("bgmKey", 1), 1);
    EXPECT_EQ(settings.getIntegerForKey("modeKey", 0), 0);

    settings.setIntegerForKey("bgmKey", 0);
    settings.setIntegerForKey("modeKey", 1);
    ASSERT_TRUE(settings.flush());
    settings.reload();
    // The defaults passed here are the opposite of the stored values, so a lost setting cannot
    // pass for a saved one.
    EXPECT_EQ(settings.getIntegerForKey("bgmKey", 1), 0);
    EXPECT_EQ(settings.getIntegerForKey("modeKey", 0), 1);

    const auto onDisk = engine::Plist::getValueMapFromFile(dir.file(UserDefault::kFileName));
    EXPECT_EQ(onDisk.at("bgmKey").asInt(), 0);
}

TEST(UserDefault, FollowsTheWritableDirectory) {
    TempDir first;
    TempDir second;
    auto& settings = UserDefault::getInstance();
    FileUtils::getInstance().setWritablePath(first.path());
    settings.setIntegerForKey("autoKey", 1);
    // No flush comes before the switch, yet the value set above must be found again once the first
    // directory is back.
    FileUtils::getInstance().setWritablePath(second.path());
    EXPECT_EQ(settings.getIntegerForKey("autoKey", 0), 0) << "a new directory starts empty";
    FileUtils::getInstance().setWritablePath(first.path());
    EXPECT_EQ(settings.getIntegerForKey("autoKey", 0), 1);
}

TEST(UserDefault, ADamagedFileReadsAsDefaultsAndIsRepairedOnTheNextSet) {
    TempDir dir;
    FileUtils::getInstance().setWritablePath(dir.path());
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("<plist><dict><key>seKey",
                                                           dir.file(UserDefault::kFileName)));
    auto& settings = UserDefault::getInstance();
    // Makes the settings read the file just written, whose XML stops inside a key.
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("seKey", 1), 1);
    settings.setIntegerForKey("seKey", 0);
    // Reloading without a flush shows that the set alone is enough for the value to last.
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("seKey", 1), 0);
}
