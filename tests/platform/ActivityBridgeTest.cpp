/*
 * Exercises a table of callbacks, keyed by class, name and signature, through which C++ calls
 * static methods as it would over JNI. The tests register handlers on the ActivityBridge
 * singleton, call them through the typed functions, and check the answer, the handler's side
 * effects or the recorded calls. A call that finds no handler, or whose arguments do not fit the
 * signature, runs nothing and leaves no record. The bridge is one object for the whole process, so
 * the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include "platform/ActivityBridge.h"

using platform::ActivityBridge;
using platform::JniValue;

namespace {

constexpr const char* kClass = "org/example/Activity";

class ActivityBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override { bridge().reset(); }
    void TearDown() override { bridge().reset(); }
    static ActivityBridge& bridge() { return ActivityBridge::getInstance(); }
};

}  // namespace

TEST_F(ActivityBridgeTest, AMissingMethodIsASilentNoOpAndQueriesAnswerFalse) {
    // Nothing is registered in this test, so each lookup misses and the caller gets the zero value
    // of the type it asked for: false or 0.0f.
    EXPECT_FALSE(bridge().callStaticMethod(kClass, "openUrl", "(Ljava/lang/String;)V", {std::string("x")}));
    bridge().callStaticVoidMethod(kClass, "initBannerAdMob", "()V");
    EXPECT_FALSE(bridge().callStaticBooleanMethod(kClass, "isInstalled", "(Ljava/lang/String;)Z",
                                                  {std::string("a.b")}));
    EXPECT_EQ(bridge().callStaticFloatMethod(kClass, "getDeviceDensity", "()F"), 0.0f);
    EXPECT_TRUE(bridge().calls().empty());
}

TEST_F(ActivityBridgeTest, LookupNeedsClassNameAndSignatureToMatch) {
    int called = 0;
    bridge().registerStaticMethod(kClass, "isInstalled", "(Ljava/lang/String;)Z",
                                  [&](const std::vector<JniValue>&) -> JniValue {
                                      ++called;
                                      return true;
                                  });
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        bool answer;
    };
    // Each case after the first changes one part of the key: the class, the case of one letter in
    // the name, or the return type. The handler returns true, so a false answer means it was not
    // reached.
    for (const Case& c : {Case{kClass, "isInstalled", "(Ljava/lang/String;)Z", true},
                          Case{"org/example/Other", "isInstalled", "(Ljava/lang/String;)Z", false},
                          Case{kClass, "isinstalled", "(Ljava/lang/String;)Z", false},
                          Case{kClass, "isInstalled", "(Ljava/lang/String;)V", false}}) {
        EXPECT_EQ(bridge().callStaticBooleanMethod(c.className, c.method, c.signature, {std::string("a.b")}),
                  c.answer)
            << c.className << " " << c.method << " " << c.signature;
    }
    EXPECT_EQ(called, 1);
}

TEST_F(ActivityBridgeTest, ArgumentsOfOtherTypesAreRefusedNotPassedOn) {
    bool called = false;
    bridge().registerStaticMethod(kClass, "cancelLocalNotification", "(I)V",
                                  [&](const std::vector<JniValue>&) -> JniValue {
                                      called = true;
                                      return {};
                                  });
    // The signature asks for one int. The first call has the right count but a string, the second
    // has no argument at all; both are turned away before the handler and the record.
    bridge().callStaticVoidMethod(kClass, "cancelLocalNotification", "(I)V", {std::string("1")});
    bridge().callStaticVoidMethod(kClass, "cancelLocalNotification", "(I)V", {});
    EXPECT_FALSE(called);
    EXPECT_TRUE(bridge().calls().empty());
}

TEST_F(ActivityBridgeTest, AResultOfTheWrongTypeReadsAsTheDefault) {
    // The signature promises a boolean but the handler returns the int 1, which is not converted
    // to true.
    bridge().registerStaticMethod(kClass, "isUnityAds", "()Z",
                                  [](const std::vector<JniValue>&) -> JniValue { return 1; });
    EXPECT_FALSE(bridge().callStaticBooleanMethod(kClass, "isUnityAds", "()Z"));
}

TEST_F(ActivityBridgeTest, UnsupportedSignaturesCannotBeRegistered) {
    // J is JNI's code for a long. The null handler is not what gets this refused: the next test
    // registers null handlers and their calls are recorded.
    EXPECT_FALSE(bridge().registerStaticMethod(kClass, "m", "(J)V", nullptr));
    EXPECT_FALSE(bridge().hasStaticMethod(kClass, "m", "(J)V"));
}

TEST_F(ActivityBridgeTest, CallsThatReachAMethodAreRecordedAsLines) {
    // A null handler makes a method that does nothing but still exists, so calls to it are
    // recorded.
    bridge().registerStaticMethod(kClass, "setLocalNotification", "(Ljava/lang/String;II)V", nullptr);
    bridge().registerStaticMethod(kClass, "showBannerAdMob", "()V", nullptr);
    // The text mixes Japanese, quotes and a newline to pin the line format: strings are quoted,
    // with the inner quotes and the newline escaped and the Japanese left as it is, while ints
    // stand bare.
    bridge().callStaticVoidMethod(kClass, "setLocalNotification", "(Ljava/lang/String;II)V",
                                  {std::string("勇者「\"寝すぎた\"」\n"), 43200, 1});
    bridge().callStaticVoidMethod(kClass, "showBannerAdMob", "()V");
    bridge().callStaticVoidMethod(kClass, "absent", "()V");
    const auto calls = bridge().takeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].toLine(),
              "setLocalNotification (Ljava/lang/String;II)V \"勇者「\\\"寝すぎた\\\"」\\n\" 43200 1");
    EXPECT_EQ(calls[1].toLine(), "showBannerAdMob ()V");
    EXPECT_TRUE(bridge().calls().empty()) << "taking the calls empties the record";
}

TEST_F(ActivityBridgeTest, NativeEntryPointsAreCalledByName) {
    int paused = 0;
    bridge().registerNativeMethod("bgmPause", [&] { ++paused; });
    EXPECT_TRUE(bridge().callNativeMethod("bgmPause"));
    EXPECT_FALSE(bridge().callNativeMethod("bgmStop"));
    EXPECT_EQ(paused, 1);
}

TEST_F(ActivityBridgeTest, AMethodMayReplaceItselfWhileItRuns) {
    int first = 0;
    // The handler overwrites its own table entry and still has to return afterwards, so the bridge
    // must keep the running callable alive through the replacement. The second call finds the null
    // handler, and the count stays at 1.
    bridge().registerStaticMethod(kClass, "showGoodAd", "()V", [&](const std::vector<JniValue>&) -> JniValue {
        ++first;
        bridge().registerStaticMethod(kClass, "showGoodAd", "()V", nullptr);
        return {};
    });
    bridge().callStaticVoidMethod(kClass, "showGoodAd", "()V");
    bridge().callStaticVoidMethod(kClass, "showGoodAd", "()V");
    EXPECT_EQ(first, 1);
}
