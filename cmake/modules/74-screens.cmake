# zarn_screens: every screen of the game drawn offscreen into PNGs (scripts/contact-sheet).
if(ZARN_ENGINE AND TARGET zarn_headless_driver)
  add_executable(zarn_screens ${CMAKE_SOURCE_DIR}/host/headless/screens_main.cpp
    ${CMAKE_SOURCE_DIR}/host/headless/ScreenTour.cpp)
  target_link_libraries(zarn_screens PRIVATE zarn_headless_driver zarn_warnings)
  # The images' text sizes, for --measure and --check-sizes run from the build tree.
  target_compile_definitions(zarn_screens PRIVATE ZARN_TEXT_SIZES="${CMAKE_SOURCE_DIR}/tools/art/text-sizes.txt")
endif()

if(ZARN_ENGINE AND ZARN_TESTS AND TARGET zarn_screens)
  add_test(NAME ScreenTour.EveryScreenIsSaved
           COMMAND ${CMAKE_SOURCE_DIR}/tests/menu/screen_tour_test.sh $<TARGET_FILE:zarn_screens>
                   ${CMAKE_BINARY_DIR}/tests/screen-tour)
  set_tests_properties(ScreenTour.EveryScreenIsSaved PROPERTIES TIMEOUT 600)
endif()
