# Tests of the main menu, the application start and the desktop host.
set(ZARN_MENU_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/menu)

find_package(ZLIB REQUIRED)
add_executable(test_menu_start
  ${ZARN_MENU_TEST_DIR}/test_asset_check.cpp
  ${ZARN_MENU_TEST_DIR}/test_desktop_window.cpp
  ${ZARN_MENU_TEST_DIR}/test_desktop_renderer.cpp
  ${ZARN_MENU_TEST_DIR}/test_idle_trim.cpp
  ${ZARN_MENU_TEST_DIR}/test_step_report.cpp
  ${CMAKE_SOURCE_DIR}/host/desktop/native/DesktopPrefs.cpp
  ${CMAKE_SOURCE_DIR}/host/desktop/native/DesktopRenderer.cpp
  ${CMAKE_SOURCE_DIR}/host/desktop/native/IdleTrim.cpp
  ${CMAKE_SOURCE_DIR}/host/desktop/native/StepReport.cpp
  ${CMAKE_SOURCE_DIR}/host/desktop/native/DesktopWindowSize.cpp)
target_include_directories(test_menu_start PRIVATE ${CMAKE_SOURCE_DIR}/host/desktop/native)
target_link_libraries(test_menu_start PRIVATE zarn_game zarn_test_support ZLIB::ZLIB GTest::gtest_main zarn_warnings)
target_compile_definitions(test_menu_start PRIVATE ZARN_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}"
  ZARN_TEST_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets" ZARN_TEST_INSTALL_LIBDIR="${CMAKE_INSTALL_LIBDIR}")
gtest_add_tests(TARGET test_menu_start TEST_LIST ZARN_MENU_START_TESTS)
set_tests_properties(${ZARN_MENU_START_TESTS} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The menu and the application start on the offscreen harness.
file(GLOB ZARN_MENU_HARNESS_TESTS CONFIGURE_DEPENDS ${ZARN_MENU_TEST_DIR}/test_app_*.cpp ${ZARN_MENU_TEST_DIR}/test_menu_*.cpp)
add_executable(test_menu ${ZARN_MENU_HARNESS_TESTS} ${ZARN_MENU_TEST_DIR}/MenuTestUtil.cpp)
target_include_directories(test_menu PRIVATE ${ZARN_MENU_TEST_DIR})
target_link_libraries(test_menu PRIVATE zarn_game zarn_test_support GTest::gtest_main zarn_warnings)
gtest_add_tests(TARGET test_menu TEST_LIST ZARN_MENU_TESTS)
set_tests_properties(${ZARN_MENU_TESTS} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The monkey over every screen (its own binary: it runs for a while).
add_executable(test_menu_monkey ${ZARN_MENU_TEST_DIR}/test_monkey.cpp)
target_link_libraries(test_menu_monkey PRIVATE zarn_game zarn_core zarn_test_support GTest::gtest_main zarn_warnings)
# Four runs of 25,000 events with their own seeds: 100,000 events in all, in parallel under ctest -j.
foreach(seed 20261223 7 1985 424242)
  add_test(NAME Monkey.Seed${seed} COMMAND test_menu_monkey --gtest_filter=Monkey.*)
  set_tests_properties(Monkey.Seed${seed} PROPERTIES
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ZARN_MONKEY_SEED=${seed}"
                       TIMEOUT 900)
endforeach()

# The Java host's own checks (options, local leaderboards, mail addresses), on a real JVM.
set(ZARN_HOST_TEST_CLASSES ${CMAKE_BINARY_DIR}/tests/menu/classes)
set(ZARN_HOST_TEST_STAMP ${CMAKE_BINARY_DIR}/tests/menu/classes.stamp)
add_custom_command(
  OUTPUT ${ZARN_HOST_TEST_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZARN_HOST_TEST_CLASSES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARN_HOST_TEST_CLASSES}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror --release 17 -cp ${ZARN_HOST_JAR}
          -d ${ZARN_HOST_TEST_CLASSES} ${ZARN_MENU_TEST_DIR}/java/org/zarn/game/HostTests.java
  COMMAND ${CMAKE_COMMAND} -E touch ${ZARN_HOST_TEST_STAMP}
  DEPENDS ${ZARN_HOST_JAR} ${ZARN_MENU_TEST_DIR}/java/org/zarn/game/HostTests.java
  COMMENT "Compiling the desktop host's Java tests"
  VERBATIM)
add_custom_target(zarn_host_test_classes ALL DEPENDS ${ZARN_HOST_TEST_STAMP})
add_test(NAME DesktopHost.JavaSide
         COMMAND ${Java_JAVA_EXECUTABLE} -Djava.awt.headless=true
                 -cp ${ZARN_HOST_JAR}:${ZARN_HOST_TEST_CLASSES} org.zarn.game.HostTests)
# Its PATH holds an xdg-open that fails, as on a desktop without a mail program.
set_tests_properties(DesktopHost.JavaSide PROPERTIES ENVIRONMENT
  "ZARN_MAIL=;ZARN_FAKE_MAIL_LOG=${CMAKE_BINARY_DIR}/tests/menu/fake-mail.log;PATH=${ZARN_MENU_TEST_DIR}/fake-mail:$ENV{PATH}")

# An installation in a temporary prefix, then moved: it searches only its own files.
add_test(NAME DesktopHost.InstalledGameSearchesItsOwnPrefix
         COMMAND ${ZARN_MENU_TEST_DIR}/install_test.sh ${Java_JAVA_EXECUTABLE} ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/tests/menu/install-run)
set_tests_properties(DesktopHost.InstalledGameSearchesItsOwnPrefix PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)

# The real host: options, no display, and a real window under Xvfb (skipped without Xvfb).
add_test(NAME DesktopHost.RealWindow
         COMMAND ${ZARN_MENU_TEST_DIR}/desktop_host_test.sh ${Java_JAVA_EXECUTABLE} ${ZARN_HOST_JAR}
                 $<TARGET_FILE:zarn> ${CMAKE_BINARY_DIR}/tests/menu/host-run)
# Run alone: its waits are real time, and a loaded machine makes the JVM and the window slow.
set_tests_properties(DesktopHost.RealWindow PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)

if(ZARN_BENCH)
  add_executable(bench_menu_start ${CMAKE_SOURCE_DIR}/bench/menu/bench_menu_start.cpp)
  target_link_libraries(bench_menu_start PRIVATE zarn_game zarn_test_support benchmark::benchmark zarn_warnings)
endif()

# The menu's host calls against the recording Java host of the bridge tests, on a real JVM.
add_executable(test_menu_jvm ${ZARN_MENU_TEST_DIR}/jvm_menu_host.cpp ${ZARN_MENU_TEST_DIR}/MenuTestUtil.cpp
  ${CMAKE_SOURCE_DIR}/tests/bridge/JvmTestSupport.cpp)
target_include_directories(test_menu_jvm PRIVATE ${ZARN_MENU_TEST_DIR} ${CMAKE_SOURCE_DIR}/tests/bridge)
target_compile_definitions(test_menu_jvm PRIVATE ZARN_BRIDGE_TEST_CLASSPATH="${ZARN_BRIDGE_CLASSES}")
target_link_libraries(test_menu_jvm PRIVATE zarn_game zarn_test_support JNI::JVM zarn_warnings GTest::gtest_main)
add_dependencies(test_menu_jvm zarn_bridge_test_classes)
gtest_add_tests(TARGET test_menu_jvm TEST_LIST ZARN_MENU_JVM_TESTS)
set_tests_properties(${ZARN_MENU_JVM_TESTS} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The real host killed mid-deal and started again: the deal resumes, booked once (free and chip mode).
if(TARGET zarn_headless)
  add_test(NAME DesktopHost.KilledMidDealResumes
           COMMAND ${ZARN_MENU_TEST_DIR}/desktop_resume_test.sh ${Java_JAVA_EXECUTABLE} ${ZARN_HOST_JAR}
                   $<TARGET_FILE:zarn> $<TARGET_FILE:zarn_headless> ${CMAKE_BINARY_DIR}/tests/menu/host-resume)
  set_tests_properties(DesktopHost.KilledMidDealResumes PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RUN_SERIAL TRUE
                       ENVIRONMENT "ZARN_CLASSIC=;ZARN_SEED=")
endif()

# The host's own windows (leaderboards, the no-mail notice) in a real session under Xvfb.
add_test(NAME DesktopHost.HostWindows
         COMMAND ${ZARN_MENU_TEST_DIR}/host_windows_test.sh ${Java_JAVA_EXECUTABLE} ${ZARN_HOST_JAR}
                 $<TARGET_FILE:zarn> ${CMAKE_BINARY_DIR}/tests/menu/host-windows ${ZARN_MENU_TEST_DIR}/fake-mail)
set_tests_properties(DesktopHost.HostWindows PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)

# No sound device: one line, then a silent game (skipped where there is a sound card).
if(TARGET zarn_headless)
  add_test(NAME DesktopHost.NoSoundDevice
           COMMAND ${ZARN_MENU_TEST_DIR}/no_sound_test.sh $<TARGET_FILE:zarn_headless>)
  set_tests_properties(DesktopHost.NoSoundDevice PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# The host's window under Xvfb: reduced --size, resize, full screen, keys, remembered size.
add_test(NAME DesktopHost.Window
         COMMAND ${ZARN_MENU_TEST_DIR}/desktop_window_test.sh ${Java_JAVA_EXECUTABLE} ${ZARN_HOST_JAR}
                 $<TARGET_FILE:zarn> ${CMAKE_BINARY_DIR}/tests/menu/host-window)
set_tests_properties(DesktopHost.Window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)
