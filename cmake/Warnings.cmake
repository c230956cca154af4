# quillmoor_warnings(TARGET): the one warning set every target of the project builds with.
# QUILLMOOR_WARNINGS_AS_ERRORS turns them into errors (the test command builds that way).
option(QUILLMOOR_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

# Third-party headers (SDL, gtest, pugixml, curl, pango) arrive through imported targets or /usr/include,
# so they are system includes and their warnings do not count. -Woverloaded-virtual holds the engine's
# rule that a class adding init(args) also says `using Base::init;`.
function(quillmoor_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
  # GCC 12 warns -Wrestrict inside libstdc++'s own string concatenation when optimising (GCC bug 105651):
  # a release build would print it for plain `"a" + std::string` lines. Later GCCs have the fix.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(QUILLMOOR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
