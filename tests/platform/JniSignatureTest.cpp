/*
 * Checks that a JNI signature string is parsed into parameter types and a return type, and that
 * the parsed form can then judge an argument list and supply a fallback result. Parsing gives a
 * result that tests false for refused text, so it has to be checked before types are read from it.
 */
#include <gtest/gtest.h>

#include "platform/JniSignature.h"

using platform::JniSignature;
using platform::JniValue;
using Type = JniSignature::Type;

TEST(JniSignature, ReadsTheSignaturesTheGameUses) {
    struct Case {
        const char* text;
        std::vector<Type> parameters;
        Type result;
    };
    const std::vector<Case> cases = {
        {"()V", {}, Type::Void},
        {"()Z", {}, Type::Boolean},
        {"()F", {}, Type::Float},
        {"(I)V", {Type::Int}, Type::Void},
        {"(Ljava/lang/String;)Z", {Type::String}, Type::Boolean},
        {"(Ljava/lang/String;II)V", {Type::String, Type::Int, Type::Int}, Type::Void},
        {"(Ljava/lang/String;Ljava/lang/String;)V", {Type::String, Type::String}, Type::Void},
    };
    for (const Case& c : cases) {
        const auto signature = JniSignature::parse(c.text);
        // An assertion that ends the test, because the next lines dereference the result.
        ASSERT_TRUE(signature) << c.text;
        EXPECT_EQ(signature->parameters(), c.parameters) << c.text;
        EXPECT_EQ(signature->returnType(), c.result) << c.text;
    }
}

TEST(JniSignature, RefusesMalformedOrUnsupportedSignatures) {
    // Valid JNI is refused too when it falls outside the supported set, such as J (long) and
    // java.lang.Object. V is a result type, so "(V)V" fails although "()V" parses.
    for (const char* text : {"", "V", "()", "(V)V", "(I", "(I)VV", "(Ljava/lang/Object;)V",
                             "(Ljava/lang/String)V", "(J)V", "()Ljava/lang/String", "(X)V"}) {
        EXPECT_FALSE(JniSignature::parse(text)) << text;
    }
}

TEST(JniSignature, AcceptsOnlyArgumentsOfTheParameterTypes) {
    const auto signature = *JniSignature::parse("(Ljava/lang/String;II)V");
    EXPECT_TRUE(signature.accepts({std::string("text"), 1, 2}));
    EXPECT_FALSE(signature.accepts({std::string("text"), 1}));
    EXPECT_FALSE(signature.accepts({std::string("text"), 1, 2, 3}));
    EXPECT_FALSE(signature.accepts({1, std::string("text"), 2}));
    EXPECT_FALSE(signature.accepts({std::string("text"), 1.0f, 2}));
    EXPECT_FALSE(signature.accepts({std::string("text"), true, 2}));
}

TEST(JniSignature, DefaultResultsAreFalseAndZero) {
    EXPECT_EQ(JniSignature::parse("()Z")->defaultResult(), JniValue(false));
    EXPECT_EQ(JniSignature::parse("()F")->defaultResult(), JniValue(0.0f));
    EXPECT_EQ(JniSignature::parse("()V")->defaultResult(), JniValue());
}
