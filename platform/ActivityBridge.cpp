/*
 * Keeps two tables of callbacks and a record of calls. Calls from the game are found by the exact
 * triple of class, name and signature, checked against the parsed signature, recorded and then
 * run; the typed variants go through callStaticMethod() and unpack its result. Calls towards the
 * game need only a name and are not recorded.
 */
#include "platform/ActivityBridge.h"

#include "engine/base/Log.h"

namespace platform {

ActivityBridge& ActivityBridge::getInstance() {
    // Allocated once and not deleted, so code that runs during program exit can still reach the
    // bridge.
    static ActivityBridge* instance = new ActivityBridge();
    return *instance;
}

bool ActivityBridge::registerStaticMethod(const std::string& className, const std::string& method,
                                          const std::string& signature, StaticMethod implementation) {
    auto parsed = JniSignature::parse(signature);
    if (!parsed) {
        engine::logf("bridge: unsupported signature %s for %s", signature.c_str(), method.c_str());
        return false;
    }
    // The signature is parsed once here and kept beside the implementation, so a call checks its
    // arguments without parsing text again.
    m_methods[Key{className, method, signature}] = Registered{*parsed, std::move(implementation)};
    return true;
}

void ActivityBridge::unregisterStaticMethod(const std::string& className, const std::string& method,
                                            const std::string& signature) {
    m_methods.erase(Key{className, method, signature});
}

bool ActivityBridge::hasStaticMethod(const std::string& className, const std::string& method,
                                     const std::string& signature) const {
    return m_methods.count(Key{className, method, signature}) > 0;
}

std::optional<JniValue> ActivityBridge::callStaticMethod(const std::string& className,
                                                         const std::string& method,
                                                         const std::string& signature,
                                                         const std::vector<JniValue>& args) {
    auto found = m_methods.find(Key{className, method, signature});
    if (found == m_methods.end()) return std::nullopt;
    // A copy, so an implementation may register or remove methods while it runs.
    const Registered registered = found->second;
    // This check is what lets an implementation read its arguments with std::get by position. A
    // refused call returns before the record is written, so it does not show up in calls().
    if (!registered.signature.accepts(args)) {
        engine::logf("bridge: %s %s called with arguments of other types; skipped", method.c_str(),
                     signature.c_str());
        return std::nullopt;
    }
    // Recorded before the implementation runs, so when that makes calls of its own they follow
    // this one in the record.
    m_calls.push_back(ActivityCall{className, method, signature, args});
    JniValue result = registered.implementation ? registered.implementation(args) : JniValue{};
    // An implementation that returns another type than its signature promises, or an empty one
    // under a signature with a result, gives the caller the signature's default instead.
    if (!registered.signature.returns(result)) return registered.signature.defaultResult();
    return result;
}

void ActivityBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                          const std::string& signature, const std::vector<JniValue>& args) {
    callStaticMethod(className, method, signature, args);
}

bool ActivityBridge::callStaticBooleanMethod(const std::string& className, const std::string& method,
                                             const std::string& signature,
                                             const std::vector<JniValue>& args) {
    const auto result = callStaticMethod(className, method, signature, args);
    // A missing method, refused arguments and a result of another type end up the same here: no
    // bool to point at, hence false.
    const bool* flag = result ? std::get_if<bool>(&*result) : nullptr;
    return flag && *flag;
}

float ActivityBridge::callStaticFloatMethod(const std::string& className, const std::string& method,
                                            const std::string& signature, const std::vector<JniValue>& args) {
    const auto result = callStaticMethod(className, method, signature, args);
    const float* real = result ? std::get_if<float>(&*result) : nullptr;
    return real ? *real : 0.0f;
}

std::vector<ActivityCall> ActivityBridge::takeCalls() {
    std::vector<ActivityCall> taken;
    // The swap hands over the record and leaves m_calls empty in one step, without copying the
    // calls.
    taken.swap(m_calls);
    return taken;
}

void ActivityBridge::registerNativeMethod(const std::string& name, NativeMethod implementation) {
    m_natives[name] = std::move(implementation);
}

bool ActivityBridge::callNativeMethod(const std::string& name) {
    auto found = m_natives.find(name);
    if (found == m_natives.end()) return false;
    // Copied so that the entry point may register another function under its own name while it
    // runs.
    const NativeMethod implementation = found->second;
    // An empty function is skipped but still counts as found, so the result is true.
    if (implementation) implementation();
    return true;
}

void ActivityBridge::reset() {
    m_methods.clear();
    m_natives.clear();
    m_calls.clear();
}

}  // namespace platform
