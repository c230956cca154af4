/*
 * Gives tests a real Java VM and a fixture that connects the game's bridge to it. The VM is
 * created on first use and shared by the tests of the process, while the bridge, director and log
 * sink are set up and released around each test. Tests call the bridge as the game would, then use
 * the helpers, which go straight through JNI, to set up the Java classes and read back what they
 * recorded.
 */
#pragma once
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "platform/ActivityBridge.h"
#include "platform/NativeEntryQueue.h"
#include "platform/jni/JniActivity.h"
#include "platform/jni/JniText.h"

// One Java VM per test process (HotSpot starts once per process), with the test activity's classes on
// its class path and every JNI call checked (-Xcheck:jni).
inline JavaVM* javaVm() {
    // The static initialiser runs once, so a failed start is remembered as null and not tried
    // again by later tests.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + QUILLMOOR_JVM_CLASS_PATH;
        std::vector<JavaVMOption> options(3);
        // The options hold raw pointers, so classPath must stay alive and unchanged until the VM
        // has been created.
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("-Xrs");  // leaves SIGINT/SIGTERM to the test runner
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        // A VM that does not know one of the options refuses to start instead of running without
        // it, for example without the JNI checks.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        const bool started = JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) == JNI_OK;
        return started ? created : nullptr;
    }();
    return vm;
}

// A test against the real Java side: the JNI bridge installed on the activity bridge, the log captured,
// and small helpers to ask the Java stand-ins what they saw.
class JavaVmFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(javaVm(), nullptr) << "the Java VM did not start";
        // The environment belongs to the calling thread, which must be attached to the VM; the
        // thread that created the VM is. Code on other threads must not use m_env.
        ASSERT_EQ(javaVm()->GetEnv(reinterpret_cast<void**>(&m_env), JNI_VERSION_1_6), JNI_OK);
        engine::Director::getInstance()->reset();
        bridge().reset();
        // The sink is a plain function, so the lambda captures nothing and reaches m_log through
        // the context pointer. Each line is copied, as the view is not kept.
        engine::setLogSink(
            [](std::string_view line, void* context) {
                static_cast<std::vector<std::string>*>(context)->emplace_back(line);
            },
            &m_log);
        ASSERT_TRUE(platform::JniActivity::getInstance().install(javaVm(), bridge()));
        // The VM outlives a single test and so do the statics of its classes, hence the Java side
        // is prepared again each time.
        callVoid("org/quillmoor/game/AppActivity", "clearCalls", "()V");
        callVoid("org/quillmoor/game/AppActivity", "throwIn", "(Ljava/lang/String;)V", text(""));
    }

    void TearDown() override {
        platform::JniActivity::getInstance().uninstall();
        bridge().reset();
        engine::Director::getInstance()->reset();
        // Detaches the log before m_log is destroyed; a line written later would otherwise go to a
        // dead vector.
        engine::setLogSink(nullptr, nullptr);
        EXPECT_FALSE(m_env->ExceptionCheck()) << "a Java exception was left pending";
        // Clearing comes after the check, so the failure is reported but the exception does not
        // break the JNI calls of the next test.
        m_env->ExceptionClear();
    }

    static platform::ActivityBridge& bridge() { return platform::ActivityBridge::getInstance(); }

    // A local reference the caller's frame owns; the helpers below delete those they make themselves.
    jstring text(const std::string& utf8) { return platform::JniText::toJava(m_env, utf8); }

    jclass javaClass(const char* path) {
        jclass found = m_env->FindClass(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    // Takes over the argument and deletes its reference, so the caller must not use it afterwards.
    // A null argument means a call without arguments, so null itself cannot be passed to Java this
    // way. A failed assertion here returns from this helper, not from the test that called it.
    void callVoid(const char* owner, const char* method, const char* signature, jstring argument = nullptr) {
        jclass type = javaClass(owner);
        jmethodID id = m_env->GetStaticMethodID(type, method, signature);
        ASSERT_NE(id, nullptr) << method;
        if (argument != nullptr) {
            m_env->CallStaticVoidMethod(type, id, argument);
            m_env->DeleteLocalRef(argument);
        } else {
            m_env->CallStaticVoidMethod(type, id);
        }
        ASSERT_FALSE(m_env->ExceptionCheck()) << method;
        m_env->DeleteLocalRef(type);
    }

    std::string callText(const char* owner, const char* method) {
        jclass type = javaClass(owner);
        jmethodID id = m_env->GetStaticMethodID(type, method, "()Ljava/lang/String;");
        auto result = static_cast<jstring>(m_env->CallStaticObjectMethod(type, id));
        EXPECT_FALSE(m_env->ExceptionCheck()) << method;
        // The text is copied out before the reference to the Java string is deleted.
        std::string utf8 = platform::JniText::fromJava(m_env, result);
        m_env->DeleteLocalRef(result);
        m_env->DeleteLocalRef(type);
        return utf8;
    }

    int callInt(const char* owner, const char* method) {
        jclass type = javaClass(owner);
        jmethodID id = m_env->GetStaticMethodID(type, method, "()I");
        const int result = m_env->CallStaticIntMethod(type, id);
        EXPECT_FALSE(m_env->ExceptionCheck()) << method;
        m_env->DeleteLocalRef(type);
        return result;
    }

    // The activity's calls since the last look, one "method arg arg" line each.
    std::string javaCalls() { return callText("org/quillmoor/game/AppActivity", "takeCalls"); }

    void setAnswers(bool installed, bool unityAds, bool adfurikun) {
        jclass type = javaClass("org/quillmoor/game/AppActivity");
        jmethodID id = m_env->GetStaticMethodID(type, "answers", "(ZZZ)V");
        m_env->CallStaticVoidMethod(type, id, static_cast<jboolean>(installed),
                                    static_cast<jboolean>(unityAds), static_cast<jboolean>(adfurikun));
        EXPECT_FALSE(m_env->ExceptionCheck());
        m_env->DeleteLocalRef(type);
    }

    void callEntry(const char* method, const std::string& name) {
        // The string made here is released by callVoid.
        callVoid("org/quillmoor/game/AppActivity", method, "(Ljava/lang/String;)V", text(name));
    }

    // Searches for a part of a line, among the lines captured since SetUp.
    bool logged(const std::string& part) const {
        for (const std::string& line : m_log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    JNIEnv* m_env = nullptr;
    std::vector<std::string> m_log;
};
