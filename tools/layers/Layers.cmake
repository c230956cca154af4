# The include-layer check (the table is at the top of check_layers.py) and the test of that check.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME layers.check COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_layers.py)
add_test(NAME layers.check_faults COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/test_check_layers.py)
