# The computer opponents (lead and follow strategies, CNpc), the engine-free match driver,
# the match simulator zarn_sim, their tests and benchmarks.
target_sources(zarn_core PRIVATE
  ${CMAKE_SOURCE_DIR}/jni/Classes/TidiedCardLead.cpp
  ${CMAKE_SOURCE_DIR}/jni/Classes/TidiedCardFollow.cpp
  ${CMAKE_SOURCE_DIR}/jni/Classes/Npc.cpp
  ${CMAKE_SOURCE_DIR}/jni/Classes/MatchRules.cpp
  ${CMAKE_SOURCE_DIR}/jni/Classes/Match.cpp
  ${CMAKE_SOURCE_DIR}/jni/Classes/Seat0Policy.cpp
  ${CMAKE_SOURCE_DIR}/jni/Classes/MatchDriver.cpp)

# Invariant checks over a played match (a CMatch observer), shared by the simulator, the headless
# runner and the tests; beside the test support, but without GoogleTest.
add_library(zarn_match_check STATIC ${CMAKE_SOURCE_DIR}/tests/support/check/MatchCheck.cpp)
target_include_directories(zarn_match_check PUBLIC ${CMAKE_SOURCE_DIR}/tests/support/check)
target_link_libraries(zarn_match_check PUBLIC zarn_core PRIVATE zarn_warnings)

add_executable(zarn_sim ${CMAKE_SOURCE_DIR}/host/sim/main.cpp ${CMAKE_SOURCE_DIR}/host/sim/SimOptions.cpp)
target_include_directories(zarn_sim PRIVATE ${CMAKE_SOURCE_DIR}/host/sim)
target_link_libraries(zarn_sim PRIVATE zarn_match_check zarn_core zarn_warnings)
target_compile_definitions(zarn_sim PRIVATE ZARN_SOURCE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")

file(GLOB ZARN_AI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ai/*.cpp)
if(ZARN_TESTS AND ZARN_AI_TESTS)
  add_executable(test_ai ${ZARN_AI_TESTS} ${CMAKE_SOURCE_DIR}/host/sim/SimOptions.cpp)
  target_include_directories(test_ai PRIVATE ${CMAKE_SOURCE_DIR}/tests/ai ${CMAKE_SOURCE_DIR}/host/sim)
  target_link_libraries(test_ai PRIVATE zarn_match_check zarn_core zarn_test_support GTest::gtest zarn_warnings)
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
