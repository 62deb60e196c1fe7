# zarn_screens: every screen of the game drawn offscreen into PNGs (scripts/contact-sheet).
if(ZARN_ENGINE AND TARGET zarn_headless_driver)
  add_executable(zarn_screens ${CMAKE_SOURCE_DIR}/host/headless/screens_main.cpp
    ${CMAKE_SOURCE_DIR}/host/headless/ScreenTour.cpp)
  target_link_libraries(zarn_screens PRIVATE zarn_headless_driver zarn_warnings)
endif()
