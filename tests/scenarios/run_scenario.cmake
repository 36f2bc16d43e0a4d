# Plays one scenario script with the headless runner and compares what it printed with
# the expected file. Called by ctest with -DRUNNER= -DSCRIPT= -DEXPECTED= -DWORK_DIR=.
#
# Fixed options: --seed 7, --date 2026-04-01 --lang ja (scenario_options.cmake) and a
# fresh data folder; lines "#! OPTIONS" in the script add options after them (a later
# option wins). The compared
# text is standard output, then "--- stderr" and standard error if there was any, then
# "--- exit N" if the status was not 0.
# To write the expected file from the current output: TP_UPDATE_SCENARIOS=1 ctest -R scenario.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

include("${CMAKE_CURRENT_LIST_DIR}/scenario_options.cmake")
read_script_options("${SCRIPT}" extra)

execute_process(
  COMMAND "${RUNNER}" --headless --seed 7 ${SCENARIO_FIXED_OPTIONS} --data-dir "${WORK_DIR}/data"
          ${extra} --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK_DIR}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)

set(actual "${out}")
if(NOT err STREQUAL "")
  string(APPEND actual "--- stderr\n${err}")
endif()
if(NOT status EQUAL 0)
  string(APPEND actual "--- exit ${status}\n")
endif()

if(DEFINED ENV{TP_UPDATE_SCENARIOS})
  file(WRITE "${EXPECTED}" "${actual}")
  message(STATUS "wrote ${EXPECTED}")
  return()
endif()
if(NOT EXISTS "${EXPECTED}")
  file(WRITE "${WORK_DIR}/actual.txt" "${actual}")
  message(FATAL_ERROR "no expected file ${EXPECTED}; this run printed ${WORK_DIR}/actual.txt")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  file(WRITE "${WORK_DIR}/actual.txt" "${actual}")
  execute_process(COMMAND diff -u "${EXPECTED}" "${WORK_DIR}/actual.txt")
  message(FATAL_ERROR "the output differs from ${EXPECTED} (diff above)")
endif()
