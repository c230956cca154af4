#pragma once
#include <jni.h>

#include <string>

namespace platform {

// Java strings made and read through UTF-16 (NewString, GetStringChars), so every character of the
// game's UTF-8 text arrives as itself, emoji included.
class JniText {
  public:
    // A new local reference; nullptr (with a pending OutOfMemoryError) when Java has no room.
    static jstring toJava(JNIEnv* env, const std::string& utf8);
    // "" for a null reference.
    static std::string fromJava(JNIEnv* env, jstring text);
};

}  // namespace platform
