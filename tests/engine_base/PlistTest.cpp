/*
 * Checks the plist writer and reader against each other, against Python's plistlib, and against
 * damaged input. Values go out through toXml or writeFile and come back through readString or
 * readFile, which give no value and an error text on failure, while the getValue...FromFile
 * readers fall back to an empty container. The Python tests exchange files with a script in the
 * same temporary directory and need python3 on the path. One sample tree serves the round trip,
 * the Python comparison and the truncation test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "TempDir.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Plist.h"

using engine::Plist;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The name check.py matters, because the scripts find their plist by replacing it in sys.argv[0].
// Error output is merged into the result, so a Python traceback appears in the failed comparison.
// If the pipe cannot be opened the result is empty, which also fails the comparison.
std::string runPython(const TempDir& dir, const std::string& script) {
    const std::string scriptPath = dir.file("check.py");
    std::ofstream(scriptPath) << script;
    std::string output;
    if (FILE* pipe = ::popen(("python3 " + scriptPath + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// Has the same digits once as text and once as an integer, so a reader that guesses types is
// caught. The padded text shows whether spaces are trimmed, the markup whether characters special
// to XML are escaped, and the list includes empty containers.
Value sampleTree() {
    return Value(ValueMap{
        {"name", Value("勇者クィルムーア")},
        {"_money", Value("999999999999")},
        {"count", Value(std::int64_t{999999999999})},
        {"negative", Value(-42)},
        {"ratio", Value(1.5)},
        {"flag", Value(true)},
        {"off", Value(false)},
        {"empty", Value("")},
        {"markup", Value("a < b & \"c\" > 'd'")},
        {"padded", Value("  spaced  ")},
        {"list", Value(ValueVector{Value(1), Value("二"), Value(ValueMap{}), Value(ValueVector{})})},
    });
}

}  // namespace

TEST(Plist, WritesTheStandardHeader) {
    const std::string xml = Plist::toXml(Value(ValueMap{{"a", Value(1)}}));
    // The declaration has to be the very first bytes of the document, so this is a prefix test.
    // The other parts may stand anywhere.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << xml;
    EXPECT_NE(xml.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos) << xml;
}

TEST(Plist, RoundTripsEveryTypeIncludingJapanese) {
    TempDir dir;
    const std::string path = dir.file("tree.plist");
    ASSERT_TRUE(Plist::writeFile(sampleTree(), path));
    std::string error;
    const auto read = Plist::readFile(path, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, sampleTree());
}

TEST(Plist, TwelveNinesStoredAsTextComeBackUnchanged) {
    const auto read = Plist::readString(Plist::toXml(Value(ValueMap{{"_money", Value("999999999999")}})));
    ASSERT_TRUE(read);
    const Value& money = read->asValueMap().at("_money");
    // The type is checked as well because the number alone proves little: asInt64 converts text
    // too. The value is also far beyond the 2147483647 of a 32-bit integer.
    EXPECT_EQ(money.getType(), Value::Type::String);
    EXPECT_EQ(money.asString(), "999999999999");
    EXPECT_EQ(money.asInt64(), 999999999999LL);
}

TEST(Plist, StringsXmlCannotCarryComeBackByteForByte) {
    // The string with a NUL is given its length of 6, since building it from the literal alone
    // would stop at the NUL.
    const std::string cases[] = {
        std::string("Hello\0", 6),  // a NUL used to end the string
        "line\r\nend",              // readers turn a carriage return into a line feed
        "\xff\xfe bytes",           // not UTF-8
        "\xed\xa0\x80",             // a surrogate in UTF-8 form
        "bell\x07",                 // a control character XML 1.0 forbids
        "\xef\xbf\xbf",             // U+FFFF
    };
    for (const std::string& text : cases) {
        // Such a string is written as a data element, which holds base64 text, and asString gives
        // the original bytes back.
        const std::string xml = Plist::toXml(Value(ValueMap{{"text", Value(text)}}));
        const auto read = Plist::readString(xml);
        ASSERT_TRUE(read) << xml;
        EXPECT_EQ(read->asValueMap().at("text").asString(), text) << xml;
        EXPECT_NE(xml.find("<data>"), std::string::npos) << xml;
    }
    // Text XML carries stays a <string>, tabs, line feeds and characters beyond the basic plane included.
    const std::string plain = "\t勇者\n\xf0\x9f\x97\xa1";
    EXPECT_NE(Plist::toXml(Value(plain)).find("<string>"), std::string::npos);
}

TEST(Plist, PlistlibReadsTheStringsWrittenAsData) {
    TempDir dir;
    // To plistlib a data element is a bytes object, so other readers see b'...' here and not a
    // str. Only our own reader treats the two alike.
    ASSERT_TRUE(Plist::writeFile(Value(ValueMap{{"blob", Value(std::string("A\0\xff\r", 4))}}),
                                 dir.file("ours.plist")));
    const std::string output = runPython(dir, R"(
import plistlib, sys
with open(sys.argv[0].replace('check.py', 'ours.plist'), 'rb') as f:
    d = plistlib.load(f)
print('OK' if d == {'blob': b'A\x00\xff\r'} else 'MISMATCH ' + repr(d))
)");
    EXPECT_EQ(output, "OK\n");
}

TEST(Plist, PythonPlistlibReadsWhatWeWrite) {
    TempDir dir;
    const std::string path = dir.file("ours.plist");
    ASSERT_TRUE(Plist::writeFile(sampleTree(), path));
    // The expected dictionary repeats sampleTree in Python, so a change to one needs the same
    // change in the other.
    const std::string output = runPython(dir, R"(
import plistlib, sys
with open(sys.argv[0].replace('check.py', 'ours.plist'), 'rb') as f:
    d = plistlib.load(f)
expected = {
    'name': '勇者クィルムーア', '_money': '999999999999', 'count': 999999999999, 'negative': -42,
    'ratio': 1.5, 'flag': True, 'off': False, 'empty': '', 'markup': 'a < b & "c" > \'d\'',
    'padded': '  spaced  ', 'list': [1, '二', {}, []],
}
print('OK' if d == expected else 'MISMATCH ' + repr(d))
)");
    EXPECT_EQ(output, "OK\n");
}

TEST(Plist, WeReadWhatPythonPlistlibWrites) {
    TempDir dir;
    const std::string output = runPython(dir, R"(
import plistlib, sys
d = {'name': '魔物図鑑', 'big': 999999999999, 'neg': -7, 'real': 0.25, 'yes': True, 'no': False,
     'text': '999999999999', 'rows': [{'No': 3, 'Lv': 12}, {'No': 4, 'Lv': 1}], 'blob': b'\x00\x01AB',
     'empty': '', 'space': ' '}
with open(sys.argv[0].replace('check.py', 'theirs.plist'), 'wb') as f:
    plistlib.dump(d, f)
print('written')
)");
    // Fatal, because without this output there may be no file to read. The line feed comes from
    // Python's print.
    ASSERT_EQ(output, "written\n");
    std::string error;
    const auto read = Plist::readFile(dir.file("theirs.plist"), &error);
    ASSERT_TRUE(read) << error;
    const ValueMap& map = read->asValueMap();
    EXPECT_EQ(map.at("name").asString(), "魔物図鑑");
    EXPECT_EQ(map.at("big").asInt64(), 999999999999LL);
    EXPECT_EQ(map.at("neg").asInt(), -7);
    EXPECT_EQ(map.at("real").asDouble(), 0.25);
    EXPECT_TRUE(map.at("yes").asBool());
    EXPECT_FALSE(map.at("no").asBool());
    // Stored as text by Python, yet readable as a number.
    EXPECT_EQ(map.at("text").asInt64(), 999999999999LL);
    ASSERT_EQ(map.at("rows").asValueVector().size(), 2u);
    EXPECT_EQ(map.at("rows").asValueVector()[0].asValueMap().at("Lv").asInt(), 12);
    // The literal is split because a hex escape takes in every hex digit that follows, so \x01AB
    // would be read as one escape. The length of 4 is needed because the first byte is a NUL.
    EXPECT_EQ(map.at("blob").asString(), std::string("\x00\x01"
                                                     "AB",
                                                     4));
    EXPECT_EQ(map.at("empty").asString(), "");
    // A string of nothing but white space must not be dropped as if it were indentation.
    EXPECT_EQ(map.at("space").asString(), " ");
}

TEST(Plist, EveryTruncationOfAFileIsRejectedCleanly) {
    const std::string xml = Plist::toXml(sampleTree());
    const std::size_t lastClose = xml.rfind('>');
    // The loop ends before the last '>', since a prefix that includes it is a complete document.
    // Cutting at each byte also splits tags, entities and the multi-byte Japanese characters.
    for (std::size_t length = 0; length < lastClose; ++length) {
        std::string error;
        const auto read = Plist::readString(std::string_view(xml).substr(0, length), &error);
        EXPECT_FALSE(read) << "accepted a file cut at " << length;
        EXPECT_FALSE(error.empty()) << "no reason for a file cut at " << length;
    }
}

TEST(Plist, MalformedDocumentsAreErrorsNotCrashes) {
    const std::string header = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // One fault each: a key without a value, a value without a key, text for an integer, an
    // integer beyond 64 bits, characters after a real number, an unknown element, invalid base64,
    // and no value at all.
    const char* bodies[] = {
        "<dict><key>a</key></dict>", "<dict><integer>1</integer></dict>",
        "<integer>twelve</integer>", "<integer>99999999999999999999</integer>",
        "<real>1.5x</real>",         "<widget/>",
        "<data>!!!</data>",          "",
    };
    for (const char* body : bodies) {
        std::string error;
        EXPECT_FALSE(Plist::readString(header + body + "</plist>", &error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
    std::string error;
    EXPECT_FALSE(Plist::readString("not xml at all", &error));
    EXPECT_FALSE(Plist::readString("<html><body/></html>", &error));
    EXPECT_FALSE(Plist::readString("", &error));
}

TEST(Plist, AbsurdNestingIsRefusedWithoutExhaustingTheStack) {
    // The tags are balanced, so depth is the only reason to refuse the document. A reader that
    // recursed once per level without a limit could use up the stack at 100000 levels.
    std::string xml = "<plist version=\"1.0\">";
    for (int i = 0; i < 100000; ++i) xml += "<array>";
    for (int i = 0; i < 100000; ++i) xml += "</array>";
    xml += "</plist>";
    std::string error;
    EXPECT_FALSE(Plist::readString(xml, &error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

TEST(Plist, LenientReadersGiveEmptyContainersForMissingOrWrongShapes) {
    TempDir dir;
    EXPECT_TRUE(Plist::getValueMapFromFile(dir.file("absent.plist")).empty());
    ASSERT_TRUE(Plist::writeFile(Value(ValueVector{Value(1)}), dir.file("array.plist")));
    EXPECT_TRUE(Plist::getValueMapFromFile(dir.file("array.plist")).empty());
    // Reading the same file as an array works, which shows that the empty map came from the wrong
    // shape and not from an unreadable file.
    EXPECT_EQ(Plist::getValueVectorFromFile(dir.file("array.plist")).size(), 1u);
}

TEST(Plist, NullValuesAreLeftOutWithTheirKeys) {
    // A plist has no element for null, and a key without a value is malformed, so the writer has
    // to leave out both.
    const auto read = Plist::readString(Plist::toXml(Value(ValueMap{{"gone", Value()}, {"kept", Value(1)}})));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->asValueMap().count("gone"), 0u);
    EXPECT_EQ(read->asValueMap().at("kept").asInt(), 1);
}
