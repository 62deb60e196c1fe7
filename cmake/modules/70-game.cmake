# The game's screens (table, menus, dialogs, image numbers): every jni/Classes source that is
# not already part of the engine-free core or the host bridge.
if(ZARN_ENGINE)
  file(GLOB ZARN_CLASSES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/jni/Classes/*.cpp)
  get_target_property(ZARN_CORE_SOURCES zarn_core SOURCES)
  get_target_property(ZARN_BRIDGE_SOURCES zarn_bridge SOURCES)
  set(ZARN_GAME_SOURCES)
  foreach(src IN LISTS ZARN_CLASSES_SOURCES)
    get_filename_component(name ${src} NAME)
    set(taken FALSE)
    foreach(other IN LISTS ZARN_CORE_SOURCES ZARN_BRIDGE_SOURCES)
      get_filename_component(oname ${other} NAME)
      if(name STREQUAL oname)
        set(taken TRUE)
      endif()
    endforeach()
    if(NOT taken)
      list(APPEND ZARN_GAME_SOURCES ${src})
    endif()
  endforeach()

  if(ZARN_GAME_SOURCES)
    add_library(zarn_game STATIC ${ZARN_GAME_SOURCES})
  else()
    add_library(zarn_game INTERFACE)
  endif()
  # Where the packaged files are looked up (AssetDirs.cpp): the install layout, and the build
  # and source trees for a build run where it was built.
  include(GNUInstallDirs)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/jni/Classes/AssetDirs.cpp PROPERTIES COMPILE_DEFINITIONS
    "ZARN_INSTALL_LIBDIR=\"${CMAKE_INSTALL_LIBDIR}\";ZARN_INSTALL_DATADIR=\"${CMAKE_INSTALL_DATADIR}\";ZARN_BUILD_DIR=\"${CMAKE_BINARY_DIR}\";ZARN_SOURCE_ASSETS_DIR=\"${CMAKE_SOURCE_DIR}/assets\"")
  if(ZARN_GAME_SOURCES)
    target_link_libraries(zarn_game PUBLIC zarn_core zarn_engine zarn_bridge PRIVATE zarn_warnings)
    # The settings view's version row; the desktop host's --version prints the same.
    target_compile_definitions(zarn_game PRIVATE ZARN_VERSION="${PROJECT_VERSION}")
  else()
    target_link_libraries(zarn_game INTERFACE zarn_core zarn_engine zarn_bridge)
  endif()
endif()
