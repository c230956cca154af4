# The crash harness: a saver that runs the real state library saving in a loop, and a driver that kills it
# with SIGKILL at random moments and checks every save the next start-up loads (tests/state/crash/).
# QUILLMOOR_CRASH_TRIALS sets the number of trials (200 by default, a few seconds).
file(GLOB crash_harness_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/crash/*.cpp)
add_executable(state_crash_harness ${crash_harness_sources})
target_link_libraries(state_crash_harness PRIVATE state)
target_compile_definitions(state_crash_harness PRIVATE QUILLMOOR_CRASH_TABLES="${CMAKE_CURRENT_LIST_DIR}/fixtures/")
quillmoor_warnings(state_crash_harness)
add_test(NAME state.crash_harness COMMAND state_crash_harness)
set_tests_properties(state.crash_harness PROPERTIES TIMEOUT 120)
