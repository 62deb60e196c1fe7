# Runs the headless runner for a soak: 300 matches, or 10,000 with ZARN_SOAK=1; every turn checked,
# the human taking every path (settings, auto-pass, language, leaving, continued chip matches).
set(matches 300)
if("$ENV{ZARN_SOAK}" STREQUAL "1")
  set(matches 10000)
endif()
execute_process(COMMAND ${RUNNER} --autoplay ${matches} --mode ${MODE} --seed 20261223 --speed 1 --no-draw
  --check --paths all
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zarn_headless exited with ${rc}")
endif()
