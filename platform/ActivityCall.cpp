/*
 * Prints a recorded call as one line of text: the method, its signature, then the arguments in
 * order, each put into words according to the type it holds. The class name is left out.
 */
#include "platform/ActivityCall.h"

#include <cstdio>

namespace platform {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Quotes and backslashes are escaped so the end of the text stays clear, newlines so that
        // the call stays on one line: a"b becomes "a\"b".
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string argumentText(const JniValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) {
        char buffer[32];
        // %g keeps six significant digits and drops trailing zeros, so 2.50 prints as 2.5 and 3.0
        // as 3.
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(*real));
        return buffer;
    }
    if (const auto* text = std::get_if<std::string>(&value)) return quoted(*text);
    return "void";
}

}  // namespace

std::string ActivityCall::toLine() const {
    std::string line = method + " " + signature;
    for (const auto& arg : args) line += " " + argumentText(arg);
    return line;
}

}  // namespace platform
