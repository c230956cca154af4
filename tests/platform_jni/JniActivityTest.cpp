/*
 * Runs the JNI side of the activity bridge against Java classes in a real VM, in both directions.
 * Outgoing calls and queries go through the bridge, and the Java side's own record shows what
 * arrived; incoming entry points are called from Java and must reach the registered native
 * methods, at once or through the queue. Further tests install activities that lack methods or do
 * not exist, or let Java throw, and expect neutral answers with no exception left pending. The
 * last one repeats calls in bulk to find references that are not released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JavaVmFixture.h"
#include "platform/BridgeTable.h"
#include "platform/JavaClasses.h"

using platform::BridgeTable;
using platform::JavaClasses;
using platform::JniActivity;
using platform::JniValue;

namespace {

class JniActivityTest : public JavaVmFixture {
  protected:
    static void call(const char* method, const char* signature, const std::vector<JniValue>& args = {}) {
        bridge().callStaticVoidMethod(JavaClasses::kActivity, method, signature, args);
    }
    static bool ask(const char* method, const char* signature, const std::vector<JniValue>& args = {}) {
        return bridge().callStaticBooleanMethod(JavaClasses::kActivity, method, signature, args);
    }
};

// The names and signatures of the table are what the Java side declares: a signature changed on either
// side leaves a method unresolved here.
TEST_F(JniActivityTest, EveryTableMethodResolvesOnTheJavaSide) {
    EXPECT_EQ(JniActivity::getInstance().missing(), std::vector<std::string>{});
    // Together with the empty list of missing methods, the equal count shows that no row of the
    // table was passed over.
    EXPECT_EQ(JniActivity::getInstance().resolved().size(), BridgeTable::methods().size());
    for (const auto& method : BridgeTable::methods()) {
        EXPECT_TRUE(bridge().hasStaticMethod(method.className, method.name, method.signature)) << method.name;
    }
}

// One call and the line Java records for it. Arguments follow the method name after spaces; a
// number stands bare, and a text is followed by its UTF-16 units and its code points. "勝った🎉" is
// recorded with |5|4, because the emoji takes two units but is one code point.
struct Crossing {
    const char* label;
    const char* method;
    const char* signature;
    std::vector<JniValue> args;
    std::string seenByJava;
};

// Text arrives as the same characters: Japanese, an emoji outside the Basic Multilingual Plane (two
// UTF-16 units, one code point), the empty string and a long text.
TEST_F(JniActivityTest, EveryCallReachesJavaWithItsArguments) {
    const std::string share = "借金返済まであと99,999,000G！ #Quillmoor";
    const std::string emoji = "勝った🎉";
    const std::string longText(3000, 'a');
    const std::vector<Crossing> crossings = {
        {"notification",
         "setLocalNotification",
         "(Ljava/lang/String;II)V",
         {std::string("勇者「やべー！寝すぎた！」"), 43200, 1},
         "setLocalNotification 勇者「やべー！寝すぎた！」|13|13 43200 1"},
        {"cancel", "cancelLocalNotification", "(I)V", {1}, "cancelLocalNotification 1"},
        {"tweet with emoji",
         "openTweetDialog",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {emoji, std::string("/data/shot.png")},
         "openTweetDialog 勝った🎉|5|4 /data/shot.png|14|14"},
        {"facebook",
         "openFacebookDialog",
         "(Ljava/lang/String;)V",
         {std::string("https://example.org/a")},
         "openFacebookDialog https://example.org/a|21|21"},
        {"line share",
         "openLineDialog",
         "(Ljava/lang/String;)V",
         {share},
         "openLineDialog " + share + "|31|31"},
        {"empty text", "openLineDialog", "(Ljava/lang/String;)V", {std::string()}, "openLineDialog |0|0"},
        {"long text", "sendView", "(Ljava/lang/String;)V", {longText}, "sendView " + longText + "|3000|3000"},
        {"review",
         "openReview",
         "(Ljava/lang/String;)V",
         {std::string("org.quillmoor.game")},
         "openReview org.quillmoor.game|18|18"},
        {"url",
         "openUrl",
         "(Ljava/lang/String;)V",
         {std::string("market://details?id=a.b")},
         "openUrl market://details?id=a.b|23|23"},
        {"video",
         "showUnityAds",
         "(Ljava/lang/String;)V",
         {std::string("expBoost")},
         "showUnityAds expBoost|8|8"},
        {"no arguments", "showNendIcon", "()V", {}, "showNendIcon"},
    };
    for (const Crossing& crossing : crossings) {
        call(crossing.method, crossing.signature, crossing.args);
        // javaCalls also empties the record, so each line is compared alone and nothing carries
        // over to the next crossing.
        EXPECT_EQ(javaCalls(), crossing.seenByJava) << crossing.label;
    }
}

TEST_F(JniActivityTest, QueriesAnswerWhatJavaAnswers) {
    setAnswers(true, false, true);
    EXPECT_TRUE(ask("isInstalled", "(Ljava/lang/String;)Z", {std::string("jp.example.other")}));
    EXPECT_FALSE(ask("isUnityAds", "()Z"));
    EXPECT_TRUE(ask("isAdfurikun", "()Z"));
    // The answers are turned round, so a query that returned a constant would fail in one of the
    // two halves.
    setAnswers(false, true, false);
    EXPECT_FALSE(ask("isInstalled", "(Ljava/lang/String;)Z", {std::string("jp.example.other")}));
    EXPECT_TRUE(ask("isUnityAds", "()Z"));
    // The density belongs to a second Java class, which covers calls that do not go to the
    // activity.
    EXPECT_EQ(bridge().callStaticFloatMethod(JavaClasses::kImobileModule, "getDeviceDensity", "()F"), 2.0f);
    EXPECT_EQ(callInt("org/quillmoor/game/ImobileModule", "askedCount"), 1);
}

TEST_F(JniActivityTest, AThrowingMethodIsANoOpAndItsQueryAnswersFalse) {
    // With Java set to answer true, the false below can only come from the throw.
    setAnswers(true, true, true);
    callVoid("org/quillmoor/game/AppActivity", "throwIn", "(Ljava/lang/String;)V", text("isInstalled"));
    EXPECT_FALSE(ask("isInstalled", "(Ljava/lang/String;)Z", {std::string("jp.example.other")}));
    // The bridge has to clear the exception itself; most JNI calls are not allowed while one is
    // pending.
    EXPECT_FALSE(m_env->ExceptionCheck());
    EXPECT_TRUE(logged("isInstalled threw java.lang.IllegalStateException: asked to fail in isInstalled"));

    callVoid("org/quillmoor/game/AppActivity", "throwIn", "(Ljava/lang/String;)V", text("openUrl"));
    call("openUrl", "(Ljava/lang/String;)V", {std::string("https://example.org")});
    EXPECT_FALSE(m_env->ExceptionCheck());
    // The bridge goes on working after a throw.
    EXPECT_TRUE(ask("isUnityAds", "()Z"));
}

TEST_F(JniActivityTest, MethodsTheJavaSideLacksAreSilentNoOps) {
    // Installs a second time over the activity from SetUp, now with a class that declares few of
    // the methods.
    ASSERT_TRUE(JniActivity::getInstance().install(javaVm(), bridge(), "org/quillmoor/game/PartialActivity"));
    const auto& missing = JniActivity::getInstance().missing();
    EXPECT_EQ(missing.size(), BridgeTable::methods().size() - 2);  // it has the tweet; the module has density
    EXPECT_FALSE(m_env->ExceptionCheck());

    call("openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V", {std::string("t"), std::string("p")});
    // Asked through JNI directly, so this question does not appear among the bridge's calls
    // counted below.
    EXPECT_EQ(callInt("org/quillmoor/game/PartialActivity", "tweetCount"), 1);
    call("openUrl", "(Ljava/lang/String;)V", {std::string("https://example.org")});
    EXPECT_FALSE(ask("isInstalled", "(Ljava/lang/String;)Z", {std::string("jp.example.other")}));
    EXPECT_FALSE(ask("isUnityAds", "()Z"));
    EXPECT_FALSE(m_env->ExceptionCheck());
    // Four calls were made through the bridge: the tweet, openUrl and two queries. Those without a
    // Java method behind them are not recorded.
    EXPECT_TRUE(bridge().calls().size() == 1) << "only the tweet reached a method";
}

TEST_F(JniActivityTest, WithoutTheActivityClassNothingIsInstalled) {
    EXPECT_FALSE(JniActivity::getInstance().install(javaVm(), bridge(), "org/quillmoor/game/NoSuchActivity"));
    // A failed class lookup leaves an exception pending in JNI, so install must clear it before it
    // returns false.
    EXPECT_FALSE(m_env->ExceptionCheck());
    EXPECT_TRUE(logged("no activity class org/quillmoor/game/NoSuchActivity"));
    EXPECT_FALSE(ask("isUnityAds", "()Z"));
}

// Registers a recorder for each entry point of the table, noting its name and the thread it ran
// on. The Java side calls its native methods, which must end up in these recorders.
class JniEntryPointTest : public JavaVmFixture {
  protected:
    void SetUp() override {
        // The base comes first because it resets the bridge, which would drop methods registered
        // earlier.
        JavaVmFixture::SetUp();
        for (const std::string& name : BridgeTable::entryPoints()) {
            // The lambda owns a copy of the name and uses the fixture, which TearDown releases by
            // resetting the bridge.
            bridge().registerNativeMethod(name, [this, name] {
                m_reached.push_back(name);
                m_threads.push_back(std::this_thread::get_id());
            });
        }
    }
    std::vector<std::string> m_reached;
    std::vector<std::thread::id> m_threads;
};

TEST_F(JniEntryPointTest, AnEntryPointCalledOnTheGameLoopRunsAtOnce) {
    for (const std::string& name : BridgeTable::entryPoints()) callEntry("callEntry", name);
    // Comparing whole lists checks the order as well, and that no entry ran twice.
    EXPECT_EQ(m_reached, BridgeTable::entryPoints());
    for (const auto& thread : m_threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(JniEntryPointTest, AnEntryPointCalledFromAJavaThreadWaitsForTheNextFrame) {
    // The checks below read the queue straight away, so they rely on the entry being queued when
    // this call returns.
    for (const std::string& name : BridgeTable::entryPoints()) callEntry("callEntryFromThread", name);
    EXPECT_TRUE(m_reached.empty()) << "ran on the Java thread";
    EXPECT_EQ(platform::NativeEntryQueue::getInstance().waiting(), BridgeTable::entryPoints().size());

    // The frame is stepped on the test's thread, which stands for the game loop, so the entries
    // run here and not on the Java threads that asked for them.
    engine::Director::getInstance()->stepFrame();
    EXPECT_EQ(m_reached, BridgeTable::entryPoints());
    for (const auto& thread : m_threads) EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(platform::NativeEntryQueue::getInstance().waiting(), 0u);
}

TEST_F(JniEntryPointTest, AnActivityDeclaringFewerEntryPointsStillInstalls) {
    // An entry point the class does not declare is logged and skipped; the others must still be
    // bound.
    ASSERT_TRUE(JniActivity::getInstance().install(javaVm(), bridge(), "org/quillmoor/game/PartialActivity"));
    EXPECT_TRUE(logged("the activity declares no native updateExpNum"));
    // Calls the native method directly on the Java class, which works only if install has bound
    // it.
    callVoid("org/quillmoor/game/PartialActivity", "bgmPause", "()V");
    EXPECT_EQ(m_reached, std::vector<std::string>{"bgmPause"});
}

// What the frame test runs inside the Java-called native frame.
std::function<void()> g_frameBody;

// JNI hands a native method just the environment and the class, so the work to do is passed
// through g_frameBody. An empty body does nothing.
void JNICALL runFrameBody(JNIEnv*, jclass) {
    if (g_frameBody) g_frameBody();
}

// Each call frees what it made. The calls run as the phone runs a frame, inside a native method Java
// called, where -Xcheck:jni reports a frame holding more local references than it planned for (the
// CTest fails on that report); and the Java side still answers after ten thousand calls.
TEST_F(JniActivityTest, TenThousandCallsLeaveNoLocalReferenceBehind) {
    setAnswers(true, false, false);
    jclass loop = javaClass("org/quillmoor/game/GameLoop");
    JNINativeMethod frame{const_cast<char*>("frame"), const_cast<char*>("()V"),
                          reinterpret_cast<void*>(&runFrameBody)};
    // Binds the Java method "frame" to the function above; runFrame below then enters native code
    // from Java.
    ASSERT_EQ(m_env->RegisterNatives(loop, &frame, 1), JNI_OK);
    m_env->DeleteLocalRef(loop);
    int answered = 0;
    // Holds a reference to the local counter, so it is emptied again below before the counter goes
    // out of scope.
    g_frameBody = [&answered] {
        for (int i = 0; i < 10000; ++i) {
            call("openLineDialog", "(Ljava/lang/String;)V", {std::string("ゴールドを手に入れた！")});
            // Counting the true answers shows that the query still works in late rounds, not just
            // that nothing crashed.
            if (ask("isInstalled", "(Ljava/lang/String;)Z", {std::string("jp.example.other")})) ++answered;
        }
    };
    callVoid("org/quillmoor/game/GameLoop", "runFrame", "()V");
    g_frameBody = nullptr;
    EXPECT_EQ(answered, 10000);
    // One call and one query in each of 10000 rounds.
    EXPECT_EQ(callInt("org/quillmoor/game/AppActivity", "callCount"), 20000);
    bridge().takeCalls();
}

}  // namespace
