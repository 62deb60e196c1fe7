# The game's screens (table, menus, dialogs, image numbers, cues; sources: cmake/sources.cmake).
if(ZARN_ENGINE)
  zarn_sources(ZARN_GAME_PATHS ZARN_GAME_SOURCES)
  add_library(zarn_game STATIC ${ZARN_GAME_PATHS})
  # Where the packaged files are looked up (AssetDirs.cpp): the install layout, and the build
  # and source trees for a build run where it was built.
  include(GNUInstallDirs)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/jni/Classes/AssetDirs.cpp PROPERTIES COMPILE_DEFINITIONS
    "ZARN_INSTALL_LIBDIR=\"${CMAKE_INSTALL_LIBDIR}\";ZARN_INSTALL_DATADIR=\"${CMAKE_INSTALL_DATADIR}\";ZARN_BUILD_DIR=\"${CMAKE_BINARY_DIR}\";ZARN_SOURCE_ASSETS_DIR=\"${CMAKE_SOURCE_DIR}/assets\"")
  target_link_libraries(zarn_game PUBLIC zarn_core zarn_engine zarn_bridge PRIVATE zarn_warnings)
  # The settings view's version row; the desktop host's --version prints the same.
  target_compile_definitions(zarn_game PRIVATE ZARN_VERSION="${PROJECT_VERSION}")
endif()
