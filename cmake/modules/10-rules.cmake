# Card rules, the score table and hand tidying, the seat's hand and the beat search: their tests,
# benchmark and fuzzer (sources: cmake/sources.cmake).

set(ZARN_SCORE_CSV ${CMAKE_SOURCE_DIR}/assets/cardtype_score.csv)

if(ZARN_TESTS)
  file(GLOB ZARN_RULES_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/rules/*.cpp)
  add_executable(test_rules ${ZARN_RULES_TESTS})
  target_link_libraries(test_rules PRIVATE zarn_core zarn_test_support GTest::gtest zarn_warnings)
  target_compile_definitions(test_rules PRIVATE ZARN_SCORE_CSV="${ZARN_SCORE_CSV}")
  gtest_discover_tests(test_rules DISCOVERY_TIMEOUT 60)
endif()

if(ZARN_BENCH)
  add_executable(bench_tidy ${CMAKE_SOURCE_DIR}/bench/bench_tidy.cpp)
  target_link_libraries(bench_tidy PRIVATE zarn_core benchmark::benchmark zarn_warnings)
  target_compile_definitions(bench_tidy PRIVATE ZARN_SCORE_CSV="${ZARN_SCORE_CSV}")
endif()

if(ZARN_FUZZ)
  zarn_add_fuzzer(score_table SOURCES ${CMAKE_SOURCE_DIR}/fuzz/fuzz_score_table.cpp LIBS zarn_core)
endif()
