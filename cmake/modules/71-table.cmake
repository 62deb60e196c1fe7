# The game table (PlayPokerView): its tests through the offscreen harness, the driver that plays
# the human's seat through the table's buttons, and the headless runner zarn_headless.
if(ZARN_ENGINE AND TARGET zarn_game)
  add_library(zarn_headless_driver STATIC ${CMAKE_SOURCE_DIR}/host/headless/HumanDriver.cpp
    ${CMAKE_SOURCE_DIR}/host/headless/TapPoints.cpp
    ${CMAKE_SOURCE_DIR}/host/headless/ScreenMeasure.cpp
    ${CMAKE_SOURCE_DIR}/host/headless/HeadlessOptions.cpp ${CMAKE_SOURCE_DIR}/host/headless/HeadlessRunner.cpp
    ${CMAKE_SOURCE_DIR}/host/headless/Detours.cpp)
  target_include_directories(zarn_headless_driver PUBLIC ${CMAKE_SOURCE_DIR}/host/headless)
  target_link_libraries(zarn_headless_driver PUBLIC zarn_game zarn_core PRIVATE zarn_warnings)
  add_executable(zarn_headless ${CMAKE_SOURCE_DIR}/host/headless/main.cpp)
  target_link_libraries(zarn_headless PRIVATE zarn_headless_driver zarn_warnings)
endif()

if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_game AND TARGET zarn_test_support)
  file(GLOB ZARN_TABLE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/table/test_table_*.cpp)
  if(ZARN_TABLE_TEST_SOURCES)
    add_executable(test_table ${ZARN_TABLE_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/table/TableTestUtil.cpp)
    target_include_directories(test_table PRIVATE ${CMAKE_SOURCE_DIR}/tests/table)
    target_compile_definitions(test_table PRIVATE ZARN_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets"
      ZARN_TEXT_SIZES="${CMAKE_SOURCE_DIR}/tools/art/text-sizes.txt")
    target_link_libraries(test_table PRIVATE zarn_headless_driver zarn_test_support zarn_warnings GTest::gtest_main)
    gtest_add_tests(TARGET test_table TEST_LIST ZARN_TABLE_TESTS)
    set_tests_properties(${ZARN_TABLE_TESTS} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ZARN_SEED="
      LABELS table)
  endif()
endif()

# Leaderboard submissions checked against a real JVM host (the bridge's recording classes).
if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_game AND TARGET zarn_test_support AND TARGET zarn_bridge_test_classes)
  add_executable(test_table_jvm ${CMAKE_SOURCE_DIR}/tests/table/jvm_table_leaderboards.cpp
    ${CMAKE_SOURCE_DIR}/tests/table/TableTestUtil.cpp ${CMAKE_SOURCE_DIR}/tests/bridge/JvmTestSupport.cpp)
  target_include_directories(test_table_jvm PRIVATE ${CMAKE_SOURCE_DIR}/tests/table ${CMAKE_SOURCE_DIR}/tests/bridge)
  target_compile_definitions(test_table_jvm PRIVATE ZARN_BRIDGE_TEST_CLASSPATH="${ZARN_BRIDGE_CLASSES}")
  target_link_libraries(test_table_jvm PRIVATE zarn_headless_driver zarn_test_support JNI::JVM zarn_warnings GTest::gtest_main)
  add_dependencies(test_table_jvm zarn_bridge_test_classes)
  gtest_add_tests(TARGET test_table_jvm TEST_LIST ZARN_TABLE_JVM_TESTS)
  set_tests_properties(${ZARN_TABLE_JVM_TESTS} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ZARN_SEED="
    LABELS table)
endif()

# Soak: a few hundred matches of each mode through the real application; ZARN_SOAK=1 plays 10,000.
if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_headless)
  foreach(mode free chip)
    add_test(NAME table_soak_${mode}
      COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:zarn_headless> -DMODE=${mode}
        -P ${CMAKE_SOURCE_DIR}/tests/table/soak.cmake)
    set_tests_properties(table_soak_${mode} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ZARN_DATA_DIR=;ZARN_SEED="
      LABELS "table;soak" TIMEOUT 1800)
  endforeach()
endif()

# Two runs on one data folder: the second is refused, a killed run's lock does not block.
if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_headless)
  add_test(NAME table_two_games_one_folder
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/table/two_games_one_folder.sh $<TARGET_FILE:zarn_headless>)
  set_tests_properties(table_two_games_one_folder PROPERTIES LABELS table TIMEOUT 600)
endif()

# Left mid-deal (closed at a turn, SIGKILL) and started again: the same deal resumes, booked once.
if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_headless)
  add_test(NAME table_headless_resume
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/table/headless_resume.sh $<TARGET_FILE:zarn_headless>)
  set_tests_properties(table_headless_resume PROPERTIES ENVIRONMENT "ZARN_DATA_DIR=;ZARN_SEED=;ZARN_CLASSIC="
    LABELS table TIMEOUT 600)
endif()

# A damaged asset folder, SIGTERM and SIGINT, and a small address space against zarn_headless.
if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_headless)
  add_test(NAME headless_faults
    COMMAND ${CMAKE_SOURCE_DIR}/tests/table/headless_faults.sh $<TARGET_FILE:zarn_headless>
      ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/tests/headless-faults ${ZARN_SANITIZE})
  set_tests_properties(headless_faults PROPERTIES ENVIRONMENT "ZARN_DATA_DIR=;ZARN_SEED=;ZARN_ASSETS_DIR="
    LABELS table TIMEOUT 600)
endif()

if(ZARN_ENGINE AND ZARN_BENCH AND TARGET zarn_headless_driver AND TARGET zarn_test_support)
  add_executable(bench_table ${CMAKE_SOURCE_DIR}/bench/table/bench_table.cpp ${CMAKE_SOURCE_DIR}/tests/table/TableTestUtil.cpp)
  target_include_directories(bench_table PRIVATE ${CMAKE_SOURCE_DIR}/tests/table)
  target_link_libraries(bench_table PRIVATE zarn_headless_driver zarn_test_support benchmark::benchmark GTest::gtest zarn_warnings)
endif()

if(ZARN_ENGINE AND ZARN_BENCH AND TARGET zarn_headless_driver AND TARGET zarn_test_support)
  add_executable(bench_frames ${CMAKE_SOURCE_DIR}/bench/table/bench_frames.cpp ${CMAKE_SOURCE_DIR}/tests/table/TableTestUtil.cpp)
  target_include_directories(bench_frames PRIVATE ${CMAKE_SOURCE_DIR}/tests/table)
  target_link_libraries(bench_frames PRIVATE zarn_headless_driver zarn_test_support benchmark::benchmark GTest::gtest zarn_warnings)
endif()
