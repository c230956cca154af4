#pragma once
#include <string>
#include <vector>

namespace platform {

// One static method of the Java side, as the game looks it up: class path, name, JNI signature.
struct BridgeMethod {
    std::string className;
    std::string name;
    std::string signature;
};

// Everything the game and the Java side must agree on by name: the static methods the game calls and the
// native entry points the activity calls back. The desktop stand-in serves exactly these, and the JNI
// bridge resolves exactly these, so a name or signature changed on one side only shows in the tests.
class BridgeTable {
  public:
    static const std::vector<BridgeMethod>& methods();
    // Each is a static native method "()V" of the activity class.
    static const std::vector<std::string>& entryPoints();
    // The table's method of that class and name, or nullptr.
    static const BridgeMethod* find(const std::string& className, const std::string& name);
};

}  // namespace platform
