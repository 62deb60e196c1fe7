# Game data store, record files and the writable directory (sources: cmake/sources.cmake).
# Record files are written by a thread of their own.
find_package(Threads REQUIRED)
target_link_libraries(zarn_core PUBLIC Threads::Threads)

if(ZARN_TESTS)
  file(GLOB ZARN_DATA_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/data/*.cpp)
  if(ZARN_DATA_TEST_SOURCES)
    add_executable(test_data ${ZARN_DATA_TEST_SOURCES})
    target_link_libraries(test_data PRIVATE zarn_core zarn_test_support zarn_warnings GTest::gtest_main)
    # The kept deal's tests play real deals: the seats' strategy wants the shipped score table.
    target_compile_definitions(test_data PRIVATE ZARN_SCORE_CSV="${CMAKE_SOURCE_DIR}/assets/cardtype_score.csv")
    gtest_discover_tests(test_data)
  endif()
endif()

if(ZARN_FUZZ)
  foreach(f settings freemode chipmode)
    if(EXISTS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_record_${f}.cpp)
      zarn_add_fuzzer(record_${f} SOURCES ${CMAKE_SOURCE_DIR}/fuzz/fuzz_record_${f}.cpp LIBS zarn_core)
    endif()
  endforeach()
  zarn_add_fuzzer(kept_deal SOURCES ${CMAKE_SOURCE_DIR}/fuzz/fuzz_kept_deal.cpp LIBS zarn_core)
endif()

if(ZARN_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/bench_record_files.cpp)
  add_executable(bench_record_files ${CMAKE_SOURCE_DIR}/bench/bench_record_files.cpp)
  target_link_libraries(bench_record_files PRIVATE zarn_core benchmark::benchmark zarn_warnings)
endif()
