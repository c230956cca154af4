/*
 * Connects the bridge's method table to a Java activity through JNI, in both directions. install
 * looks the methods up on their Java classes and registers a callable for each one found; the
 * callable fetches the calling thread's environment and goes through callJava, which converts the
 * arguments, makes the call and turns a failure into the signature's default result. The other
 * way, Java calls an entryPoint function, which passes its name to NativeEntryQueue. The callables
 * use class references that uninstall deletes, so uninstall takes them out of the bridge first.
 */
#include "platform/jni/JniActivity.h"

#include <array>
#include <utility>

#include "engine/base/Log.h"
#include "platform/ActivityBridge.h"
#include "platform/JavaClasses.h"
#include "platform/JniSignature.h"
#include "platform/NativeEntryQueue.h"
#include "platform/jni/JniText.h"

namespace platform {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Null for a null vm, for a thread that is not attached and for a VM without this JNI version.
// GetEnv looks the thread up but does not attach it, so callers have to handle null.
JNIEnv* environmentOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return nullptr;
    return env;
}

// The exception's own toString(), read with the exception already cleared (no JNI call is allowed while
// one is pending).
std::string describe(JNIEnv* env, jthrowable thrown) {
    std::string text = "an exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable != nullptr ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString != nullptr) {
        auto message = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString() may itself throw; the text set at the start then stays.
        if (!env->ExceptionCheck() && message != nullptr) text = JniText::fromJava(env, message);
        if (message != nullptr) env->DeleteLocalRef(message);
    }
    // Clears whatever the lookup or toString() raised, so clearException leaves nothing pending
    // for its caller.
    env->ExceptionClear();
    if (throwable != nullptr) env->DeleteLocalRef(throwable);
    return text;
}

// True when a Java exception was pending; it is cleared and logged so the game carries on.
bool clearException(JNIEnv* env, const std::string& during) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // The local reference from ExceptionOccurred keeps the object alive after the clearing, so
    // describe can still question it.
    env->ExceptionClear();
    const std::string what = describe(env, thrown);
    env->DeleteLocalRef(thrown);
    engine::logf("bridge: %s threw %s; ignored", during.c_str(), what.c_str());
    return true;
}

// Fills the Java arguments; false when a string could not be made (its exception is pending).
bool toJavaArguments(JNIEnv* env, const JniSignature& signature, const std::vector<JniValue>& args,
                     std::vector<jvalue>& values) {
    // args has to match the signature in number and type: the index runs over args, and std::get
    // throws when a value holds another type.
    for (std::size_t i = 0; i < args.size(); ++i) {
        switch (signature.parameters()[i]) {
            case JniSignature::Type::Boolean:
                values[i].z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
                break;
            case JniSignature::Type::Int:
                values[i].i = std::get<int>(args[i]);
                break;
            case JniSignature::Type::Float:
                values[i].f = std::get<float>(args[i]);
                break;
            case JniSignature::Type::String:
                values[i].l = JniText::toJava(env, std::get<std::string>(args[i]));
                // Strings made for earlier arguments need no release here; they go with callJava's
                // local frame.
                if (values[i].l == nullptr) return false;
                break;
            case JniSignature::Type::Void:
                return false;
        }
    }
    return true;
}

// The "A" forms take their arguments as a jvalue array, which lets one function serve signatures
// of different lengths. JNI has a separate call for each return type, hence the switch.
JniValue callStatic(JNIEnv* env, jclass owner, jmethodID id, JniSignature::Type returns,
                    const jvalue* values) {
    switch (returns) {
        case JniSignature::Type::Void:
            env->CallStaticVoidMethodA(owner, id, values);
            return {};
        case JniSignature::Type::Boolean:
            return env->CallStaticBooleanMethodA(owner, id, values) == JNI_TRUE;
        case JniSignature::Type::Int:
            return static_cast<int>(env->CallStaticIntMethodA(owner, id, values));
        case JniSignature::Type::Float:
            return static_cast<float>(env->CallStaticFloatMethodA(owner, id, values));
        case JniSignature::Type::String: {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(owner, id, values));
            // The string calls in fromJava are not allowed while an exception is pending. callJava
            // then puts the signature's default in place of this value.
            if (env->ExceptionCheck()) return {};
            return JniText::fromJava(env, text);
        }
    }
    return {};
}

// One call, inside its own local frame so that every reference it made is gone when it returns.
JniValue callJava(JNIEnv* env, jclass owner, jmethodID id, const JniSignature& signature,
                  const std::vector<JniValue>& args, const std::string& label) {
    // A string argument takes one local reference, so two arguments ask for 6 slots: up to 2 for
    // them and 4 for the returned string and what clearException makes.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != 0) {
        clearException(env, label);
        return signature.defaultResult();
    }
    // The spare element keeps data() pointing at real storage when the method takes no arguments.
    std::vector<jvalue> values(args.size() + 1);
    JniValue result = signature.defaultResult();
    if (toJavaArguments(env, signature, args, values)) {
        result = callStatic(env, owner, id, signature.returnType(), values.data());
    }
    // Catches a string that could not be made as well as a method that threw; the caller gets the
    // default in both cases.
    if (clearException(env, label)) result = signature.defaultResult();
    env->PopLocalFrame(nullptr);
    return result;
}

// RegisterNatives takes a bare function pointer with no room for extra data, so each name needs a
// function of its own; the template index tells them apart.
template <std::size_t Index>
void JNICALL entryPoint(JNIEnv*, jclass) {
    JniActivity::enter(BridgeTable::entryPoints()[Index]);
}

template <std::size_t... Index>
std::array<void*, sizeof...(Index)> entryFunctions(std::index_sequence<Index...>) {
    return {reinterpret_cast<void*>(&entryPoint<Index>)...};
}

// The number of entryPoint functions made at compile time. registerEntryPoints stops at the
// shorter of this and the name list, so a seventh name would stay unregistered until this is
// raised.
constexpr std::size_t kEntryPoints = 6;

}  // namespace

JniActivity& JniActivity::getInstance() {
    // Created on first use and never destroyed, so no destructor runs at exit, when the Java VM
    // may already be gone.
    static JniActivity* instance = new JniActivity();
    return *instance;
}

bool JniActivity::install(JavaVM* vm, ActivityBridge& bridge) {
    return install(vm, bridge, JavaClasses::kActivity);
}

bool JniActivity::install(JavaVM* vm, ActivityBridge& bridge, const std::string& activityClass) {
    // A second install starts from nothing: the earlier methods, references and lists go first.
    uninstall();
    JNIEnv* env = environmentOf(vm);
    if (env == nullptr) {
        engine::log("bridge: this thread is not attached to the Java VM; the activity stays unreachable");
        return false;
    }
    m_vm = vm;
    m_activity = findClass(env, activityClass);
    if (m_activity == nullptr) {
        engine::logf("bridge: no activity class %s; the activity stays unreachable", activityClass.c_str());
        m_vm = nullptr;
        return false;
    }
    m_bridge = &bridge;
    // May be null. The methods of this class then end up in m_missing, and the install still
    // succeeds.
    jclass imobile = findClass(env, JavaClasses::kImobileModule);
    for (const BridgeMethod& method : BridgeTable::methods()) {
        // Decided by the path in the table, not by activityClass: a replaced activity still owns
        // these methods, while the bridge goes on knowing them by the table's class name.
        const bool ofActivity = method.className == JavaClasses::kActivity;
        resolve(env, method, ofActivity ? m_activity : imobile, bridge);
    }
    registerEntryPoints(env, m_activity);
    NativeEntryQueue& queue = NativeEntryQueue::getInstance();
    queue.setBridge(&bridge);
    queue.attachToDirector();
    return true;
}

// Works on an instance that was never installed too, since each step tests for null. The fields
// are cleared last because the steps before read them.
void JniActivity::uninstall() {
    if (m_bridge != nullptr) {
        for (const BridgeMethod& method : m_resolved) {
            m_bridge->unregisterStaticMethod(method.className, method.name, method.signature);
        }
    }
    if (JNIEnv* env = environmentOf(m_vm)) {
        if (m_activity != nullptr) {
            env->UnregisterNatives(m_activity);
            clearException(env, "UnregisterNatives");
        }
        // m_activity is one of these references, so it gets no delete of its own, and
        // UnregisterNatives has to come before this while the reference is still valid.
        for (jclass owner : m_classes) env->DeleteGlobalRef(owner);
    }
    if (m_bridge != nullptr) NativeEntryQueue::getInstance().detachFromDirector();
    m_classes.clear();
    m_resolved.clear();
    m_missing.clear();
    m_activity = nullptr;
    m_bridge = nullptr;
    m_vm = nullptr;
}

void JniActivity::enter(const std::string& name) {
    NativeEntryQueue::getInstance().enter(name);
}

// A global reference, kept for the bridge's lifetime: on the phone, FindClass from a thread the VM did
// not start finds only system classes, so the classes are looked up once, here, on the installing thread.
jclass JniActivity::findClass(JNIEnv* env, const std::string& path) {
    jclass local = env->FindClass(path.c_str());
    if (local == nullptr) {
        // A failed FindClass leaves an exception pending, which would forbid the JNI calls that
        // follow.
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // Recorded so that uninstall can delete it; m_activity alone does not own its reference.
    if (global != nullptr) m_classes.push_back(global);
    return global;
}

void JniActivity::resolve(JNIEnv* env, const BridgeMethod& method, jclass owner, ActivityBridge& bridge) {
    // A signature that does not parse is treated like a method Java lacks.
    const auto signature = JniSignature::parse(method.signature);
    jmethodID id = nullptr;
    if (owner != nullptr && signature) {
        id = env->GetStaticMethodID(owner, method.name.c_str(), method.signature.c_str());
        if (id == nullptr) env->ExceptionClear();
    }
    if (id == nullptr) {
        // Whatever stood behind the name before must not answer for a method Java does not have.
        bridge.unregisterStaticMethod(method.className, method.name, method.signature);
        m_missing.push_back(method.name + " " + method.signature);
        engine::logf("bridge: Java has no %s %s; calls to it do nothing", method.name.c_str(),
                     method.signature.c_str());
        return;
    }
    JavaVM* vm = m_vm;
    const std::string label = method.name;
    // The callable keeps the VM and not env, because a JNIEnv belongs to one thread. It has its
    // own copies of the signature and label; owner and id stay valid through the global class
    // reference.
    bridge.registerStaticMethod(
        method.className, method.name, method.signature,
        [vm, owner, id, parsed = *signature, label](const std::vector<JniValue>& args) -> JniValue {
            JNIEnv* callEnv = environmentOf(vm);
            if (callEnv == nullptr) return parsed.defaultResult();
            return callJava(callEnv, owner, id, parsed, args, label);
        });
    m_resolved.push_back(method);
}

void JniActivity::registerEntryPoints(JNIEnv* env, jclass activity) {
    static_assert(kEntryPoints > 0);
    const auto functions = entryFunctions(std::make_index_sequence<kEntryPoints>{});
    const std::vector<std::string>& names = BridgeTable::entryPoints();
    for (std::size_t i = 0; i < names.size() && i < functions.size(); ++i) {
        JNINativeMethod native{const_cast<char*>(names[i].c_str()), const_cast<char*>("()V"), functions[i]};
        // Registered one at a time, so a name the class does not declare costs only itself and the
        // others still get through.
        if (env->RegisterNatives(activity, &native, 1) != JNI_OK) {
            env->ExceptionClear();
            engine::logf("bridge: the activity declares no native %s; Java cannot call it", names[i].c_str());
        }
    }
}

}  // namespace platform
