# Java classes standing in for the activity and the i-mobile module are compiled with the JDK's javac;
# the test program starts a Java VM in-process with them on its class path. HotSpot catches its own
# SIGSEGVs, which the address sanitizer would take for crashes, so a sanitizer build leaves these out.
if(TARGET platform_jni AND NOT QUILLMOOR_SANITIZE)
  find_package(Java COMPONENTS Development)
  find_package(JNI COMPONENTS JVM)
endif()
if(NOT TARGET platform_jni OR QUILLMOOR_SANITIZE OR NOT Java_JAVAC_EXECUTABLE OR NOT TARGET JNI::JVM)
  if(QUILLMOOR_SANITIZE)
    set(jvm_skip_reason "the Java VM does not run under the address sanitizer")
  else()
    set(jvm_skip_reason "no JDK (javac, jni.h, libjvm) was found; scripts/install-deps installs one")
  endif()
  add_test(NAME platform_jni.skipped COMMAND ${CMAKE_COMMAND} -E echo "JVM bridge tests skipped: ${jvm_skip_reason}")
  set_tests_properties(platform_jni.skipped PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
  return()
endif()

set(java_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform_jni/java)
file(GLOB_RECURSE java_sources CONFIGURE_DEPENDS ${java_dir}/*.java)
set(java_classes ${CMAKE_CURRENT_BINARY_DIR}/jvm-classes)
add_custom_command(OUTPUT ${java_classes}/compiled.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${java_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${java_classes} ${java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${java_classes}/compiled.stamp
  DEPENDS ${java_sources}
  COMMENT "Compiling the Java test activity")
add_custom_target(jvm_test_classes DEPENDS ${java_classes}/compiled.stamp)

file(GLOB jvm_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform_jni/*.cpp)
add_executable(platform_jni_tests ${jvm_test_sources})
target_link_libraries(platform_jni_tests PRIVATE platform_jni JNI::JVM GTest::gtest GTest::gtest_main)
target_compile_definitions(platform_jni_tests PRIVATE QUILLMOOR_JVM_CLASS_PATH="${java_classes}")
quillmoor_warnings(platform_jni_tests)
add_dependencies(platform_jni_tests jvm_test_classes)
# -Xcheck:jni reports a misused JNI call as a warning on the output and carries on: any such line fails.
gtest_discover_tests(platform_jni_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES NO_PRETTY_TYPES
  PROPERTIES FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method|JNI local refs")
