# The assertion macro's own test.
if(ZARN_TESTS)
  add_executable(test_assert tests/assert/test_assert.cpp)
  target_link_libraries(test_assert PRIVATE zarn_core zarn_warnings GTest::gtest_main)
  gtest_discover_tests(test_assert)
endif()
