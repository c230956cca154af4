/*
 * Turns JNI signature text into parameter types and a return type, then checks bridge values
 * against them. parse() walks the text with one position that readType() advances, and gives
 * nothing as soon as a character does not fit. The checks compare the type a value holds, without
 * converting.
 */
#include "platform/JniSignature.h"

namespace platform {
namespace {

constexpr const char* kStringType = "Ljava/lang/String;";

// Reads one type at text[pos], advancing pos; nothing for an unknown type.
std::optional<JniSignature::Type> readType(const std::string& text, std::size_t& pos, bool allowVoid) {
    if (pos >= text.size()) return std::nullopt;
    switch (text[pos]) {
        case 'Z':
            ++pos;
            return JniSignature::Type::Boolean;
        case 'I':
            ++pos;
            return JniSignature::Type::Int;
        case 'F':
            ++pos;
            return JniSignature::Type::Float;
        case 'V':
            if (!allowVoid) return std::nullopt;
            ++pos;
            return JniSignature::Type::Void;
        case 'L':
            // A class name that is cut short or names another class fails the comparison, which
            // stops at the end of the text.
            if (text.compare(pos, std::string(kStringType).size(), kStringType) != 0) return std::nullopt;
            pos += std::string(kStringType).size();
            return JniSignature::Type::String;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<JniSignature> JniSignature::parse(const std::string& text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    JniSignature signature;
    std::size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        auto type = readType(text, pos, false);
        if (!type) return std::nullopt;
        signature.m_parameters.push_back(*type);
    }
    // The loop also ends when the text runs out, so a missing closing bracket is caught here.
    if (pos >= text.size()) return std::nullopt;
    ++pos;
    auto result = readType(text, pos, true);
    // Anything after the return type, as in "()VI", leaves pos short of the end and rejects the
    // text.
    if (!result || pos != text.size()) return std::nullopt;
    signature.m_return = *result;
    return signature;
}

// An int does not match Float, nor a bool Int, so callers must pass the exact type.
bool JniSignature::matches(Type type, const JniValue& value) {
    switch (type) {
        case Type::Void:
            return std::holds_alternative<std::monostate>(value);
        case Type::Boolean:
            return std::holds_alternative<bool>(value);
        case Type::Int:
            return std::holds_alternative<int>(value);
        case Type::Float:
            return std::holds_alternative<float>(value);
        case Type::String:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

bool JniSignature::accepts(const std::vector<JniValue>& args) const {
    // Equal counts keep the index below within m_parameters.
    if (args.size() != m_parameters.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!matches(m_parameters[i], args[i])) return false;
    }
    return true;
}

bool JniSignature::returns(const JniValue& value) const {
    return matches(m_return, value);
}

JniValue JniSignature::defaultResult() const {
    switch (m_return) {
        case Type::Void:
            return std::monostate{};
        case Type::Boolean:
            return false;
        case Type::Int:
            return 0;
        case Type::Float:
            return 0.0f;
        case Type::String:
            return std::string();
    }
    return std::monostate{};
}

}  // namespace platform
