#pragma once
#include <jni.h>

#include <string>
#include <vector>

#include "platform/BridgeTable.h"

namespace platform {

class ActivityBridge;

// The activity bridge spoken over real JNI: each method of the bridge table is looked up once on its
// Java class by name and signature and put behind the bridge, so the game's calls reach Java; a method
// the Java side lacks stays unregistered, which keeps the bridge's "missing method is a silent no-op"
// rule. The six native entry points are registered on the activity class; Java may call them from any
// thread, and they reach the game through the game loop (NativeEntryQueue).
//
// Every call makes its Java strings through UTF-16, frees its local references before it returns, and
// clears (and logs) a Java exception it raised: a throwing method does nothing for the game, a query
// answers false.
class JniActivity {
  public:
    static JniActivity& getInstance();

    // On the game-loop thread, attached to vm. activityClass replaces the activity's class path (the
    // build setting) for every table method of the activity. False, with a log line, when the activity
    // class cannot be found; the bridge is then left as it was.
    bool install(JavaVM* vm, ActivityBridge& bridge, const std::string& activityClass);
    bool install(JavaVM* vm, ActivityBridge& bridge);
    // Takes the methods out of the bridge and drops the Java references (tests; before the VM goes).
    void uninstall();

    // Table methods found on the Java side, and those it lacks ("name signature").
    const std::vector<BridgeMethod>& resolved() const { return m_resolved; }
    const std::vector<std::string>& missing() const { return m_missing; }

    // From the native entry points, on whichever thread Java called them.
    static void enter(const std::string& name);

  private:
    struct Resolved;
    JniActivity() = default;
    jclass findClass(JNIEnv* env, const std::string& path);
    void resolve(JNIEnv* env, const BridgeMethod& method, jclass owner, ActivityBridge& bridge);
    void registerEntryPoints(JNIEnv* env, jclass activity);

    JavaVM* m_vm = nullptr;
    ActivityBridge* m_bridge = nullptr;
    std::vector<jclass> m_classes;  // global references, one per Java class the table names
    std::vector<BridgeMethod> m_resolved;
    std::vector<std::string> m_missing;
    jclass m_activity = nullptr;
};

}  // namespace platform
