# Tests of the image numbers, the confirmation dialog, the settings view and the help panel.
if(ZARN_ENGINE AND ZARN_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/tests/dialogs)
  file(GLOB ZARN_DIALOGS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/dialogs/*.cpp)
  if(ZARN_DIALOGS_TEST_SOURCES)
    add_executable(test_dialogs ${ZARN_DIALOGS_TEST_SOURCES})
    target_link_libraries(test_dialogs PRIVATE zarn_game zarn_test_support GTest::gtest_main zarn_warnings)
    gtest_add_tests(TARGET test_dialogs TEST_LIST ZARN_DIALOGS_TESTS)
    set_tests_properties(${ZARN_DIALOGS_TESTS} PROPERTIES
                         ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endif()
