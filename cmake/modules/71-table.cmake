# Tests of the game table (PlayPokerView) through the offscreen harness.
if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_game AND TARGET zarn_test_support)
  file(GLOB ZARN_TABLE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/table/test_table_*.cpp)
  if(ZARN_TABLE_TEST_SOURCES)
    add_executable(test_table ${ZARN_TABLE_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/table/TableTestUtil.cpp)
    target_include_directories(test_table PRIVATE ${CMAKE_SOURCE_DIR}/tests/table)
    target_compile_definitions(test_table PRIVATE ZARN_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
    target_link_libraries(test_table PRIVATE zarn_game zarn_test_support zarn_warnings GTest::gtest_main)
    gtest_add_tests(TARGET test_table TEST_LIST ZARN_TABLE_TESTS)
    set_tests_properties(${ZARN_TABLE_TESTS} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ZARN_SEED="
      LABELS table)
  endif()
endif()
