# The host bridge: static calls into the Java host activity through JNI. The library needs only
# the JNI headers; the JVM comes from the host process. The tests create a real JVM.
find_package(JNI REQUIRED COMPONENTS JVM)

zarn_sources(ZARN_BRIDGE_PATHS ZARN_BRIDGE_SOURCES)
add_library(zarn_bridge STATIC ${ZARN_BRIDGE_PATHS})
target_include_directories(zarn_bridge PUBLIC ${CMAKE_SOURCE_DIR}/jni/Classes ${JNI_INCLUDE_DIRS})
target_link_libraries(zarn_bridge PRIVATE zarn_warnings)

if(ZARN_TESTS)
  find_package(Java REQUIRED COMPONENTS Development)
  set(ZARN_BRIDGE_JAVA_DIR ${CMAKE_SOURCE_DIR}/tests/bridge/java)
  set(ZARN_BRIDGE_CLASSES ${CMAKE_BINARY_DIR}/tests/bridge/classes)
  file(GLOB_RECURSE ZARN_BRIDGE_JAVA_SOURCES CONFIGURE_DEPENDS ${ZARN_BRIDGE_JAVA_DIR}/*.java)
  set(ZARN_BRIDGE_STAMP ${CMAKE_BINARY_DIR}/tests/bridge/classes.stamp)
  add_custom_command(
    OUTPUT ${ZARN_BRIDGE_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZARN_BRIDGE_CLASSES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARN_BRIDGE_CLASSES}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${ZARN_BRIDGE_CLASSES} ${ZARN_BRIDGE_JAVA_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZARN_BRIDGE_STAMP}
    DEPENDS ${ZARN_BRIDGE_JAVA_SOURCES}
    COMMENT "Compiling the Java test host classes"
    VERBATIM)
  add_custom_target(zarn_bridge_test_classes DEPENDS ${ZARN_BRIDGE_STAMP})

  add_executable(test_bridge
    ${CMAKE_SOURCE_DIR}/tests/bridge/JvmTestSupport.cpp
    ${CMAKE_SOURCE_DIR}/tests/bridge/test_admob_helper.cpp
    ${CMAKE_SOURCE_DIR}/tests/bridge/test_jni_helper.cpp)
  target_link_libraries(test_bridge PRIVATE zarn_bridge JNI::JVM zarn_warnings GTest::gtest_main)
  target_compile_definitions(test_bridge PRIVATE ZARN_BRIDGE_TEST_CLASSPATH="${ZARN_BRIDGE_CLASSES}")
  add_dependencies(test_bridge zarn_bridge_test_classes)
  gtest_discover_tests(test_bridge)
endif()
