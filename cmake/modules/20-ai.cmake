# The computer opponents, the match and its driver (sources: cmake/sources.cmake): the match
# simulator zarn_sim, the tests and the benchmarks.

find_package(Threads REQUIRED)
add_executable(zarn_sim ${CMAKE_SOURCE_DIR}/host/sim/main.cpp ${CMAKE_SOURCE_DIR}/host/sim/SimOptions.cpp
                        ${CMAKE_SOURCE_DIR}/host/sim/Arena.cpp ${CMAKE_SOURCE_DIR}/host/sim/AbortNote.cpp)
target_include_directories(zarn_sim PRIVATE ${CMAKE_SOURCE_DIR}/host/sim)
target_link_libraries(zarn_sim PRIVATE zarn_core Threads::Threads zarn_warnings)
target_compile_definitions(zarn_sim PRIVATE ZARN_SOURCE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")

file(GLOB ZARN_AI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ai/*.cpp)
if(ZARN_TESTS AND ZARN_AI_TESTS)
  add_executable(test_ai ${ZARN_AI_TESTS} ${CMAKE_SOURCE_DIR}/host/sim/SimOptions.cpp
                         ${CMAKE_SOURCE_DIR}/host/sim/AbortNote.cpp)
  target_include_directories(test_ai PRIVATE ${CMAKE_SOURCE_DIR}/tests/ai ${CMAKE_SOURCE_DIR}/host/sim)
  target_link_libraries(test_ai PRIVATE zarn_core zarn_test_support GTest::gtest zarn_warnings)
  target_compile_definitions(test_ai PRIVATE ZARN_SCORE_CSV="${CMAKE_SOURCE_DIR}/assets/cardtype_score.csv"
                                             ZARN_SIM_PATH="$<TARGET_FILE:zarn_sim>")
  add_dependencies(test_ai zarn_sim)
  gtest_discover_tests(test_ai DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endif()

if(ZARN_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/bench_ai.cpp)
  add_executable(bench_ai ${CMAKE_SOURCE_DIR}/bench/bench_ai.cpp)
  target_link_libraries(bench_ai PRIVATE zarn_core benchmark::benchmark zarn_warnings)
  target_compile_definitions(bench_ai PRIVATE ZARN_SCORE_CSV="${CMAKE_SOURCE_DIR}/assets/cardtype_score.csv")
endif()

# The random-play floor timed beside zarn_sim (no Google Benchmark needed).
add_executable(bench_random_floor ${CMAKE_SOURCE_DIR}/bench/random_floor.cpp)
target_link_libraries(bench_random_floor PRIVATE zarn_core zarn_warnings)

# The searching levels' strength and cost with any budget (for tuning; no Google Benchmark needed).
add_executable(bench_levels ${CMAKE_SOURCE_DIR}/bench/bench_levels.cpp)
target_link_libraries(bench_levels PRIVATE zarn_core Threads::Threads zarn_warnings)
target_compile_definitions(bench_levels PRIVATE ZARN_SCORE_CSV="${CMAKE_SOURCE_DIR}/assets/cardtype_score.csv")
