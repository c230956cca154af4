/*
 * Checks how named entries reach the game's native methods through a queue that depends on the
 * calling thread. On the game loop's thread an entry runs inside the call; from another thread it
 * is held until the director steps a frame, then runs on the loop's thread in arrival order. The
 * queue, bridge and director are singletons, so the fixture wires them together before each test
 * and takes them apart afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "platform/ActivityBridge.h"
#include "platform/NativeEntryQueue.h"

using platform::ActivityBridge;
using platform::NativeEntryQueue;

namespace {

class NativeEntryQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        bridge().reset();
        for (const char* name : {"bgmPause", "updateExpNum"}) {
            // The captured name is a pointer to a string literal, so it stays valid after this
            // loop ends.
            bridge().registerNativeMethod(name, [this, name] {
                m_ran.emplace_back(name);
                m_threads.push_back(std::this_thread::get_id());
            });
        }
        queue().setBridge(&bridge());
        queue().attachToDirector();
    }
    void TearDown() override {
        // Entries still waiting run while the bridge and the recording vectors exist; left in the
        // queue, they would carry over into the next test.
        queue().drain();
        queue().detachFromDirector();
        queue().setBridge(nullptr);
        bridge().reset();
        engine::Director::getInstance()->reset();
    }
    static ActivityBridge& bridge() { return ActivityBridge::getInstance(); }
    static NativeEntryQueue& queue() { return NativeEntryQueue::getInstance(); }

    std::vector<std::string> m_ran;
    std::vector<std::thread::id> m_threads;
};

TEST_F(NativeEntryQueueTest, OnTheGameLoopAnEntryRunsAtOnce) {
    queue().enter("bgmPause");
    EXPECT_EQ(m_ran, std::vector<std::string>{"bgmPause"});
    EXPECT_EQ(queue().waiting(), 0u);
}

TEST_F(NativeEntryQueueTest, FromAnotherThreadEntriesWaitForTheNextFrameInOrder) {
    std::thread caller([] {
        queue().enter("updateExpNum");
        queue().enter("bgmPause");
    });
    // Joining first means both entries are queued before the checks, so the counts do not depend
    // on thread timing.
    caller.join();
    EXPECT_TRUE(m_ran.empty());
    EXPECT_EQ(queue().waiting(), 2u);

    engine::Director::getInstance()->stepFrame();
    EXPECT_EQ(m_ran, (std::vector<std::string>{"updateExpNum", "bgmPause"}));
    for (const auto& thread : m_threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(NativeEntryQueueTest, AfterADirectorResetTheQueueStillDrainsOnceAttachedAgain) {
    // The reset discards the attachment made in SetUp, so the queue has to be attached again
    // before a frame can drain it.
    engine::Director::getInstance()->reset();
    queue().attachToDirector();
    std::thread caller([] { queue().enter("bgmPause"); });
    caller.join();
    engine::Director::getInstance()->stepFrame();
    EXPECT_EQ(m_ran, std::vector<std::string>{"bgmPause"});
}

TEST_F(NativeEntryQueueTest, AnEntryTheGameLacksIsDroppedWhenItsTurnComes) {
    std::thread caller([] {
        // The unknown name goes first, to show that it does not stop the entry behind it.
        queue().enter("noSuchEntry");
        queue().enter("bgmPause");
    });
    caller.join();
    engine::Director::getInstance()->stepFrame();
    EXPECT_EQ(m_ran, std::vector<std::string>{"bgmPause"});
}

}  // namespace
