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
  # The player's panels and controls walked in a desktop window: each step finds what it taps.
  add_test(NAME ScreenTour.PlayerFeatures
           COMMAND $<TARGET_FILE:zarn_screens> --out ${CMAKE_BINARY_DIR}/tests/feature-screens --features)
  set_tests_properties(ScreenTour.PlayerFeatures PROPERTIES TIMEOUT 600
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # Every screen on a phone (the player's panels and controls too), upright and on its side, in
  # the three languages: touch targets, text and (upright) card indices at least a phone's
  # minimums, measured from the scene graph.
  foreach(size 360x640 390x844 430x932 844x390)
    foreach(language 0 1 2)
      add_test(NAME ScreenTour.PhoneMinimums.${size}.${language}
               COMMAND $<TARGET_FILE:zarn_screens> --out ${CMAKE_BINARY_DIR}/tests/phone-screens/${size}-${language}
                       --size ${size} --language ${language} --gameover --features --check-sizes --measure)
      set_tests_properties(ScreenTour.PhoneMinimums.${size}.${language} PROPERTIES TIMEOUT 600
                           ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    endforeach()
  endforeach()
endif()
