#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ActivityCall.h"
#include "platform/JniSignature.h"
#include "platform/JniValue.h"

namespace platform {

// The game's one way to the phone's activity, shaped like JNI: static methods are looked up by class,
// name and signature. A lookup that fails makes the call a silent no-op whose result is the signature's
// default (false for a query). In the other direction the activity calls the game's native entry points
// by name. Game-loop thread only; the process-wide instance lives until the end.
class ActivityBridge {
  public:
    using StaticMethod = std::function<JniValue(const std::vector<JniValue>& args)>;
    using NativeMethod = std::function<void()>;

    static ActivityBridge& getInstance();

    // False, with a log line, for a signature outside the supported types. Replaces an earlier method of
    // the same class, name and signature.
    bool registerStaticMethod(const std::string& className, const std::string& method,
                              const std::string& signature, StaticMethod implementation);
    void unregisterStaticMethod(const std::string& className, const std::string& method,
                                const std::string& signature);
    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) const;

    // Nothing when the method is not there. Arguments that do not fit the signature are refused with a
    // log line, as a real JNI call would crash on them. Every call that reaches a method is recorded.
    std::optional<JniValue> callStaticMethod(const std::string& className, const std::string& method,
                                             const std::string& signature, const std::vector<JniValue>& args);
    void callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature, const std::vector<JniValue>& args = {});
    bool callStaticBooleanMethod(const std::string& className, const std::string& method,
                                 const std::string& signature, const std::vector<JniValue>& args = {});
    float callStaticFloatMethod(const std::string& className, const std::string& method,
                                const std::string& signature, const std::vector<JniValue>& args = {});

    // The calls that reached a method, oldest first; takeCalls() empties the record.
    const std::vector<ActivityCall>& calls() const { return m_calls; }
    std::vector<ActivityCall> takeCalls();

    // The native entry points the game offers the activity ("bgmPause", "updateExpNum", ...).
    void registerNativeMethod(const std::string& name, NativeMethod implementation);
    bool hasNativeMethod(const std::string& name) const { return m_natives.count(name) > 0; }
    // Runs the entry point on the calling thread; false when the game has none of that name.
    bool callNativeMethod(const std::string& name);

    // Forgets every method, entry point and recorded call (tests).
    void reset();

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    struct Registered {
        JniSignature signature;
        StaticMethod implementation;
    };

    ActivityBridge() = default;

    std::map<Key, Registered> m_methods;
    std::map<std::string, NativeMethod> m_natives;
    std::vector<ActivityCall> m_calls;
};

}  // namespace platform
