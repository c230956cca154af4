#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/JniValue.h"

namespace platform {

// A JNI method signature such as "(Ljava/lang/String;II)V", limited to the types the game passes:
// Z, I, F, Ljava/lang/String; and the V return.
class JniSignature {
  public:
    enum class Type { Void, Boolean, Int, Float, String };

    // Nothing when the text is not a signature of those types.
    static std::optional<JniSignature> parse(const std::string& text);

    const std::vector<Type>& parameters() const { return m_parameters; }
    Type returnType() const { return m_return; }
    // True when the arguments have exactly the parameter types, in order.
    bool accepts(const std::vector<JniValue>& args) const;
    // What a call answers when it cannot be made or its result has another type: void, false, 0, 0.0, "".
    JniValue defaultResult() const;
    bool returns(const JniValue& value) const;

  private:
    static bool matches(Type type, const JniValue& value);

    std::vector<Type> m_parameters;
    Type m_return = Type::Void;
};

}  // namespace platform
