# quillmoor_library(NAME DIR [DEPS ...]): a static library of every .cpp directly in DIR.
# Globbing keeps each folder's owner from editing shared build files when adding a class.
function(quillmoor_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${name} ${scope} ${ARGN})
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  quillmoor_warnings(${name})
endfunction()

# quillmoor_test(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp in DIR.
function(quillmoor_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUILLMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUILLMOOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  quillmoor_warnings(${name})
  # NO_PRETTY_VALUES: a parameter's byte dump (pointers among it) never becomes part of a test's name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
