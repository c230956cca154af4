#include "desktop/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace desktop {
namespace {

enum class Arg { Name, Text, Number, Integer, Clock };

// The argument shapes of every command; a trailing Text takes the rest of the line.
const std::map<std::string, std::vector<Arg>>& grammar() {
    static const std::map<std::string, std::vector<Arg>> table = {
        {"wait", {Arg::Number}},
        {"tap", {Arg::Name}},
        {"tap-tag", {Arg::Integer}},
        {"tap-at", {Arg::Number, Arg::Number}},
        {"tap-image", {Arg::Name}},
        {"press", {Arg::Name}},
        {"release", {}},
        {"drag", {Arg::Number, Arg::Number, Arg::Number, Arg::Number, Arg::Number}},
        {"back", {}},
        {"background", {}},
        {"foreground", {}},
        {"activity", {Arg::Name}},
        {"clock", {Arg::Clock}},
        {"settle", {}},
        {"text", {Arg::Name}},
        {"expect-text", {Arg::Name, Arg::Text}},
        {"expect-scene", {Arg::Name}},
        {"expect-visible", {Arg::Name}},
        {"expect-hidden", {Arg::Name}},
        {"dump", {}},
        {"calls", {}},
        {"screenshot", {Arg::Name}},
        {"quit", {}},
    };
    return table;
}

bool isNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool isInteger(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size() && value >= INT32_MIN && value <= INT32_MAX;
}

bool isClock(const std::string& text) {
    if (text.empty()) return false;
    if (text[0] == '+' || text[0] == '-') return isInteger(text.substr(1)) && text.size() > 1;
    return isInteger(text);
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits one line into words; double quotes group words, a '#' that begins a word ends the line.
// With `restFrom` set, everything from that word on is returned as one trimmed text.
bool splitLine(const std::string& line, std::size_t restFrom, std::vector<std::string>& words,
               std::string& error) {
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    while (true) {
        skipSpace();
        if (i >= line.size() || line[i] == '#') return true;
        if (words.size() == restFrom) {
            std::size_t end = line.size();
            if (line[i] != '"') {
                // An unquoted text runs to a comment or the end of the line.
                for (std::size_t j = i; j < line.size(); ++j) {
                    if (line[j] == '#' && (line[j - 1] == ' ' || line[j - 1] == '\t')) {
                        end = j;
                        break;
                    }
                }
                std::string text = line.substr(i, end - i);
                while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
                    text.pop_back();
                }
                words.push_back(unescape(text));
                return true;
            }
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i];
                    word += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                word += line[i++];
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            words.push_back(unescape(word));
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            words.push_back(word);
        }
    }
}

std::string describe(Arg arg) {
    switch (arg) {
        case Arg::Number:
            return "a number";
        case Arg::Integer:
            return "a whole number";
        case Arg::Clock:
            return "+SECONDS, -SECONDS or EPOCH";
        default:
            return "a word";
    }
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, std::string* error) {
    Script script;
    std::istringstream stream(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) {
        if (error) *error = "script:" + std::to_string(lineNumber) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(stream, line)) {
        ++lineNumber;
        std::vector<std::string> head;
        std::string splitError;
        // The first word decides the grammar, which decides whether the line ends in free text.
        if (!splitLine(line, SIZE_MAX, head, splitError) && head.empty()) return fail(splitError);
        if (head.empty()) continue;
        const auto found = grammar().find(head[0]);
        if (found == grammar().end()) return fail("unknown command \"" + head[0] + "\"");
        const std::vector<Arg>& shape = found->second;
        const bool endsInText = !shape.empty() && shape.back() == Arg::Text;
        std::vector<std::string> words;
        if (!splitLine(line, endsInText ? shape.size() : SIZE_MAX, words, splitError))
            return fail(splitError);
        const std::size_t given = words.size() - 1;
        if (given != shape.size()) {
            return fail(head[0] + " takes " + std::to_string(shape.size()) + " argument" +
                        (shape.size() == 1 ? "" : "s") + ", got " + std::to_string(given));
        }
        for (std::size_t k = 0; k < shape.size(); ++k) {
            const std::string& word = words[k + 1];
            const bool ok = shape[k] == Arg::Number    ? isNumber(word)
                            : shape[k] == Arg::Integer ? isInteger(word)
                            : shape[k] == Arg::Clock   ? isClock(word)
                                                       : true;
            if (!ok)
                return fail(head[0] + ": argument " + std::to_string(k + 1) + " must be " +
                            describe(shape[k]) + ", got \"" + word + "\"");
        }
        if ((head[0] == "wait" || head[0] == "drag") && std::strtod(words.back().c_str(), nullptr) < 0) {
            return fail(head[0] + ": seconds must not be negative");
        }
        ScriptCommand command;
        command.line = lineNumber;
        command.name = words[0];
        command.args.assign(words.begin() + 1, words.end());
        script.m_commands.push_back(std::move(command));
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "script:0: cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return parse(content.str(), error);
}

}  // namespace desktop
