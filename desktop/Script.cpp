#include "desktop/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/core/KeyNames.h"

namespace desktop {
namespace {

// Name and Text accept any word; the other three are checked for form before a command is stored.
// Text has an effect only as the last shape of a command, where it changes how the line is split.
enum class Arg { Name, Text, Number, Integer, Clock };

// The argument shapes of every command; a trailing Text takes the rest of the line.
const std::map<std::string, std::vector<Arg>>& grammar() {
    // The runner has a branch for each of these words, so a new entry here needs one there too.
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
        {"key", {Arg::Name}},
        {"key-down", {Arg::Name}},
        {"key-up", {Arg::Name}},
        {"wheel", {Arg::Name, Arg::Number}},
        {"expect-focus", {Arg::Name}},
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
        {"screenshot-window", {Arg::Name}},
        {"tap-window", {Arg::Number, Arg::Number}},
        {"quit", {}},
    };
    return table;
}

bool isNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer must reach the last character, so "3s" fails. errno catches overflow such as
    // 1e999, and isfinite turns away "inf" and "nan", which strtod itself accepts.
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool isInteger(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // long may be 64 bits wide, so the 32-bit limits are tested as well: 3000000000 can convert
    // without an error and is still refused.
    return errno == 0 && end == text.c_str() + text.size() && value >= INT32_MIN && value <= INT32_MAX;
}

// A sign must be followed by digits: "+-5" would pass strtol's own sign and fail later in std::stol.
bool isClock(const std::string& text) {
    if (text.empty()) return false;
    if (text[0] == '+' || text[0] == '-')
        return text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1])) &&
               isInteger(text.substr(1));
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
    // getline leaves the \r of a CRLF file on the line, so it has to count as space.
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    while (true) {
        skipSpace();
        if (i >= line.size() || line[i] == '#') return true;
        // For expect-text restFrom is 2: the command and the node name are split as usual and the
        // text begins at index 2. SIZE_MAX is never reached, which turns this part off.
        if (words.size() == restFrom) {
            std::size_t end = line.size();
            // A quoted text goes to the general quote code below, which keeps its outer spaces;
            // words after the closing quote then count as extra arguments.
            if (line[i] != '"') {
                // An unquoted text runs to a comment or the end of the line.
                for (std::size_t j = i; j < line.size(); ++j) {
                    // line[i] is known not to be '#', so a match has j > i and line[j - 1] exists.
                    // In "a#b" the '#' is text, in "a #b" the text ends after a.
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
                // An escape is copied whole so that \" does not close the word; unescape resolves
                // it once the closing quote is found.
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
            // Pushed even when nothing stood between the quotes, so it still counts as an
            // argument. Characters touching the closing quote start a new word: "a"b gives a and
            // b.
            words.push_back(unescape(word));
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            // Bare words are not unescaped, so a backslash or a quote inside one stays as typed.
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

std::string formatBound(double value) {
    std::ostringstream text;
    text << std::fixed;
    text.precision(0);
    text << value;
    return text.str();
}

// The range checks of numbers that parse but that the runner could not use: a frame count must fit, and a
// point must convert to float.
std::string outOfRange(const std::string& command, const std::vector<std::string>& args) {
    // Count and form have been checked by the time this is called, so the index exists and strtod
    // reads the whole word.
    const auto number = [&args](std::size_t index) { return std::strtod(args[index].c_str(), nullptr); };
    if (command == "wait" || command == "drag") {
        const double seconds = number(args.size() - 1);
        if (seconds < 0) return command + ": seconds must not be negative";
        if (seconds > Script::kMaxSeconds)
            return command + ": at most " + formatBound(Script::kMaxSeconds) +
                   " seconds (a day of game time), got " + args.back() +
                   "; move the wall clock with `clock +SECONDS`";
    }
    // The runner dereferences the result of codeFor without testing it, so an unknown key has to
    // be refused here.
    if ((command == "key" || command == "key-down" || command == "key-up") &&
        !engine::KeyNames::codeFor(args[0]))
        return command + ": no desktop key \"" + args[0] + "\" (known: " + engine::KeyNames::known() + ")";
    if (command == "wheel" && std::fabs(number(1)) > Script::kMaxWheelNotches)
        return "wheel: at most " + formatBound(Script::kMaxWheelNotches) + " notches either way, got " +
               args[1];
    if (command == "tap-at" || command == "tap-window" || command == "drag") {
        // A drag has two points, hence four coordinates; its fifth argument was checked as seconds
        // above. Messages count arguments from one, hence k + 1.
        for (std::size_t k = 0; k < (command == "drag" ? 4u : 2u); ++k) {
            if (std::fabs(number(k)) > Script::kMaxCoordinate)
                return command + ": argument " + std::to_string(k + 1) + " must lie between -" +
                       formatBound(Script::kMaxCoordinate) + " and " + formatBound(Script::kMaxCoordinate) +
                       ", got " + args[k];
        }
    }
    return {};
}

std::optional<std::string> failToRead(std::string* error, const std::string& reason) {
    if (error) *error = "script:0: " + reason;
    return std::nullopt;
}

// Read only when stat calls it a regular file; a file that grows past the limit while it is read is refused
// too.
std::optional<std::string> readOpenScript(int fd, const std::string& path, std::string* error) {
    struct stat status {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file read
    // below even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0)
        return failToRead(error, "cannot read " + path + ": " + std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return failToRead(error, path + " is a directory, not a script file");
    if (!S_ISREG(status.st_mode))
        return failToRead(error,
                          path + " is not a regular file (a device, FIFO or socket), not a script file");
    const std::string tooLarge = path + " is larger than the " +
                                 std::to_string(Script::kMaxFileBytes / 1024) + " KiB a script may have";
    if (static_cast<std::uintmax_t>(status.st_size) > Script::kMaxFileBytes)
        return failToRead(error, tooLarge);
    // One byte more than allowed, so that a file which grew after fstat shows itself: exactly
    // 1048576 bytes pass, and filling the extra byte means the file is too large.
    std::string text(Script::kMaxFileBytes + 1, '\0');
    std::size_t filled = 0;
    // read may deliver less than asked, so it is repeated until it returns 0 or the buffer is
    // full. A signal that interrupts it is no failure; the same read is tried again.
    while (filled < text.size()) {
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failToRead(error, "cannot read " + path + ": " + std::strerror(errno));
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > Script::kMaxFileBytes) return failToRead(error, tooLarge);
    text.resize(filled);
    return text;
}

// Opened without blocking: opening a FIFO would otherwise wait for a writer.
std::optional<std::string> readScriptFile(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failToRead(error, "cannot read " + path + ": " + std::strerror(errno));
    // readOpenScript returns from many places; holding its result here lets one close serve them
    // all.
    std::optional<std::string> text = readOpenScript(fd, path, error);
    ::close(fd);
    return text;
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
        // Only this pass knows where free text starts. In a line such as expect-text title say "hi
        // the first pass stops at the open quote, but the command word is known by then, so its
        // error is passed over and the quote is accepted here as text.
        if (!splitLine(line, endsInText ? shape.size() : SIZE_MAX, words, splitError))
            return fail(splitError);
        // words[0] is the command word. The first pass found one and this pass splits it the same
        // way, so the subtraction cannot wrap.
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
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (const std::string problem = outOfRange(head[0], args); !problem.empty()) return fail(problem);
        ScriptCommand command;
        command.line = lineNumber;
        command.name = words[0];
        command.args = args;
        script.m_commands.push_back(std::move(command));
    }
    return script;
}

// An empty file is not a failure: it gives a script with no commands.
std::optional<Script> Script::load(const std::string& path, std::string* error) {
    const std::optional<std::string> text = readScriptFile(path, error);
    if (!text) return std::nullopt;
    return parse(*text, error);
}

}  // namespace desktop
