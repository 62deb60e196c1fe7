# Tests and benchmark of the engine's widgets, text and audio (their sources are part of
# zarn_engine, cmake/sources.cmake).
if(ZARN_ENGINE AND TARGET zarn_engine)
  set(ZGE_WIDGET_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/engine/widgets)
  if(ZARN_TESTS AND EXISTS ${ZGE_WIDGET_TEST_DIR}/CMakeLists.txt)
    add_subdirectory(${ZGE_WIDGET_TEST_DIR} ${CMAKE_BINARY_DIR}/tests/engine/widgets)
  endif()
  if(ZARN_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/engine/bench_widgets.cpp)
    add_executable(bench_widgets ${CMAKE_SOURCE_DIR}/bench/engine/bench_widgets.cpp
                                 ${CMAKE_SOURCE_DIR}/tests/engine/EngineTestUtil.cpp)
    target_include_directories(bench_widgets PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine)
    target_link_libraries(bench_widgets PRIVATE zarn_engine benchmark::benchmark zarn_warnings)
  endif()
endif()
