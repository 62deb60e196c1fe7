# The game's native library for the hosts (libzarn.so: the native entry, the desktop host's
# native methods, the screens), the desktop Java host, the install rules, and the menu tests.
if(ZARN_ENGINE)
  find_package(JNI REQUIRED COMPONENTS JVM)
  find_package(Java REQUIRED COMPONENTS Development)
  include(GNUInstallDirs)

  set(ZARN_DESKTOP_NATIVE_SOURCES)
  foreach(f DesktopLoop DesktopNatives DesktopPrefs DesktopRenderer DesktopWindowSize IdleTrim StepReport)
    list(APPEND ZARN_DESKTOP_NATIVE_SOURCES ${CMAKE_SOURCE_DIR}/host/desktop/native/${f}.cpp)
  endforeach()
  add_library(zarn SHARED ${CMAKE_SOURCE_DIR}/jni/main.cpp ${ZARN_DESKTOP_NATIVE_SOURCES})
  target_include_directories(zarn PRIVATE ${CMAKE_SOURCE_DIR}/host/desktop/native)
  target_link_libraries(zarn PRIVATE zarn_game zarn_warnings)
  # Only the JNI entry points leave the library.
  set_target_properties(zarn PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

  # The Java host, compiled with javac into a jar.
  set(ZARN_HOST_JAVA_DIR ${CMAKE_SOURCE_DIR}/host/desktop/java)
  set(ZARN_HOST_GEN_DIR ${CMAKE_BINARY_DIR}/host/desktop/gen)
  set(ZARN_HOST_CLASSES ${CMAKE_BINARY_DIR}/host/desktop/classes)
  set(ZARN_HOST_JAR ${CMAKE_BINARY_DIR}/host/desktop/zarn-host.jar)
  configure_file(${ZARN_HOST_JAVA_DIR}/org/zarn/game/BuildInfo.java.in
                 ${ZARN_HOST_GEN_DIR}/org/zarn/game/BuildInfo.java @ONLY)
  file(GLOB ZARN_HOST_JAVA_SOURCES CONFIGURE_DEPENDS ${ZARN_HOST_JAVA_DIR}/org/zarn/game/*.java)
  add_custom_command(
    OUTPUT ${ZARN_HOST_JAR}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZARN_HOST_CLASSES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARN_HOST_CLASSES}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror --release 17 -d ${ZARN_HOST_CLASSES}
            ${ZARN_HOST_JAVA_SOURCES} ${ZARN_HOST_GEN_DIR}/org/zarn/game/BuildInfo.java
    COMMAND ${Java_JAR_EXECUTABLE} cfe ${ZARN_HOST_JAR} org.zarn.game.AppActivity -C ${ZARN_HOST_CLASSES} .
    DEPENDS ${ZARN_HOST_JAVA_SOURCES} ${ZARN_HOST_GEN_DIR}/org/zarn/game/BuildInfo.java
    COMMENT "Building the desktop Java host"
    VERBATIM)
  add_custom_target(zarn_host_jar ALL DEPENDS ${ZARN_HOST_JAR})

  # Installed layout: bin/zarn (launcher), lib/zarn/libzarn.so, share/zarn/{zarn-host.jar,assets/},
  # the desktop entry, the icons, the manual page and the AppStream description.
  install(TARGETS zarn LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zarn)
  install(FILES ${ZARN_HOST_JAR} DESTINATION ${CMAKE_INSTALL_DATADIR}/zarn)
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/host/desktop/zarn DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zarn/assets
          FILES_MATCHING PATTERN "*.png" PATTERN "*.wav" PATTERN "*.mp3" PATTERN "*.csv" PATTERN "*.txt"
                         PATTERN "*.conf" PATTERN "*.ttf" PATTERN "*.otf")
  install(FILES ${CMAKE_SOURCE_DIR}/host/desktop/zarn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The manual page and the AppStream description, dated by SOURCE_DATE_EPOCH when it is set.
  string(TIMESTAMP ZARN_RELEASE_DATE "%Y-%m-%d" UTC)
  set(ZARN_MAN_DATE ${ZARN_RELEASE_DATE})
  configure_file(${CMAKE_SOURCE_DIR}/host/desktop/zarn.6.in ${CMAKE_BINARY_DIR}/host/desktop/zarn.6 @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/host/desktop/org.zarn.Zarn.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/host/desktop/org.zarn.Zarn.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/host/desktop/zarn.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${CMAKE_BINARY_DIR}/host/desktop/org.zarn.Zarn.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(px 64 128 256)
    if(EXISTS ${CMAKE_SOURCE_DIR}/host/desktop/icons/zarn-${px}.png)
      install(FILES ${CMAKE_SOURCE_DIR}/host/desktop/icons/zarn-${px}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps RENAME zarn.png)
    endif()
  endforeach()

  if(ZARN_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/tests/menu/menu.cmake)
    include(${CMAKE_SOURCE_DIR}/tests/menu/menu.cmake)
  endif()
endif()
