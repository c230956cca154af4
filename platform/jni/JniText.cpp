/*
 * Converts between the game's UTF-8 strings and Java strings, with Utf16 doing the change of
 * encoding in both directions.
 */
#include "platform/jni/JniText.h"

#include "platform/Utf16.h"

namespace platform {

jstring JniText::toJava(JNIEnv* env, const std::string& utf8) {
    const std::u16string units = Utf16::fromUtf8(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed in UTF-16 units, so a zero character inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JniText::fromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) return {};
    const std::u16string_view view(reinterpret_cast<const char16_t*>(units),
                                   static_cast<std::size_t>(length));
    // Converted before the release, because view points into the buffer that ReleaseStringChars
    // gives back.
    std::string utf8 = Utf16::toUtf8(view);
    env->ReleaseStringChars(text, units);
    return utf8;
}

}  // namespace platform
