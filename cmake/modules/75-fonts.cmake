# The browser's label font: the game's serif face cut down to the characters of every text the
# game can show (tools/web/make-font, the same script scripts/web packages it with), and the test
# that renders every text of every language through it.
if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_headless_driver)
  find_program(ZARN_PYFTSUBSET pyftsubset)
  set(ZARN_SERIF_FACE /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc)
  if(NOT ZARN_PYFTSUBSET OR NOT EXISTS ${ZARN_SERIF_FACE})
    message(WARNING "pyftsubset or ${ZARN_SERIF_FACE} is missing (scripts/setup installs fonttools and "
                    "fonts-noto-cjk): the browser font's coverage test is left out")
  else()
    file(GLOB ZARN_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/jni/Classes/*.cpp
         ${CMAKE_SOURCE_DIR}/jni/Classes/*.h)
    set(ZARN_WEB_FONT ${CMAKE_BINARY_DIR}/web-font/zarn-serif.otf)
    set(ZARN_GAME_TEXTS ${CMAKE_BINARY_DIR}/web-font/game-texts.txt)
    add_custom_command(OUTPUT ${ZARN_WEB_FONT} ${ZARN_GAME_TEXTS}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-font
      COMMAND ${CMAKE_SOURCE_DIR}/tools/web/make-font ${ZARN_WEB_FONT} ${ZARN_GAME_TEXTS}
      DEPENDS ${ZARN_TEXT_SOURCES} ${CMAKE_SOURCE_DIR}/tools/web/make-font ${CMAKE_SOURCE_DIR}/tools/web/game-texts
      COMMENT "The browser's label font, cut down to the game's texts")
    add_custom_target(zarn_web_font ALL DEPENDS ${ZARN_WEB_FONT})
    find_package(SDL2_ttf CONFIG REQUIRED)
    add_executable(test_font_coverage ${CMAKE_SOURCE_DIR}/tests/fonts/test_font_coverage.cpp)
    add_dependencies(test_font_coverage zarn_web_font)
    target_compile_definitions(test_font_coverage PRIVATE ZARN_WEB_FONT="${ZARN_WEB_FONT}"
                               ZARN_GAME_TEXTS="${ZARN_GAME_TEXTS}")
    target_link_libraries(test_font_coverage PRIVATE zarn_headless_driver zarn_test_support SDL2_ttf::SDL2_ttf
                          GTest::gtest_main zarn_warnings)
    gtest_add_tests(TARGET test_font_coverage TEST_LIST ZARN_FONT_TESTS)
    set_tests_properties(${ZARN_FONT_TESTS} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endif()
