/*
 * Compares the list of methods in BridgeTable with what the desktop activity registers, and checks
 * the list for repeats. The first test installs DesktopActivity on a freshly reset bridge and
 * looks up each row, then resets the singletons; the second reads the table alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "platform/ActivityBridge.h"
#include "platform/BridgeTable.h"
#include "platform/DesktopActivity.h"

using platform::ActivityBridge;
using platform::BridgeTable;

namespace {

// The desktop stand-in answers for exactly the methods the JNI bridge resolves on a phone.
TEST(BridgeTable, TheDesktopActivityServesEveryMethodOfTheTable) {
    ActivityBridge& bridge = ActivityBridge::getInstance();
    bridge.reset();
    platform::DesktopActivity::getInstance().install(bridge);
    for (const auto& method : BridgeTable::methods()) {
        EXPECT_TRUE(bridge.hasStaticMethod(method.className, method.name, method.signature))
            << method.name << " " << method.signature;
    }
    platform::DesktopActivity::getInstance().reset();
    bridge.reset();
    engine::Director::getInstance()->reset();
}

TEST(BridgeTable, NamesEachMethodOnce) {
    const auto& methods = BridgeTable::methods();
    for (std::size_t i = 0; i < methods.size(); ++i) {
        // Starting at i + 1 compares each pair once and no row with itself. The signature is left
        // out, so two overloads of one name count as a repeat.
        for (std::size_t j = i + 1; j < methods.size(); ++j) {
            EXPECT_FALSE(methods[i].className == methods[j].className && methods[i].name == methods[j].name)
                << methods[i].name;
        }
    }
    EXPECT_EQ(BridgeTable::entryPoints().size(), 6u);
}

}  // namespace
