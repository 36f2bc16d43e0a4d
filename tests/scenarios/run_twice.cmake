# Plays one scenario script twice with seed 7, each in a fresh process with a fresh data
# folder, and fails unless the two outputs are the same byte for byte. With -DOTHER_SEED=N
# it plays once more with seed N, which must print something else (or the seed would not
# reach the game at all); leave it out for scripts that expect one seed's draws.
# Called by ctest with -DRUNNER= -DSCRIPT= -DWORK_DIR=; the script's "#! OPTIONS" lines
# are read as run_scenario.cmake reads them.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

include("${CMAKE_CURRENT_LIST_DIR}/scenario_options.cmake")
read_script_options("${SCRIPT}" extra)

function(play name seed)
  file(MAKE_DIRECTORY "${WORK_DIR}/${name}")
  execute_process(
    COMMAND "${RUNNER}" --headless --seed ${seed} ${SCENARIO_FIXED_OPTIONS} --data-dir "${WORK_DIR}/${name}/data"
            ${extra} --script "${SCRIPT}"
    WORKING_DIRECTORY "${WORK_DIR}/${name}"
    OUTPUT_FILE "${WORK_DIR}/${name}.out" ERROR_FILE "${WORK_DIR}/${name}.err" RESULT_VARIABLE status)
  file(READ "${WORK_DIR}/${name}.err" err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "run ${name} ended with status ${status}:\n${err}")
  endif()
  file(SIZE "${WORK_DIR}/${name}.out" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "run ${name} printed nothing")
  endif()
endfunction()

play(first 7)
play(second 7)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/first.out" "${WORK_DIR}/second.out"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff -u "${WORK_DIR}/first.out" "${WORK_DIR}/second.out")
  message(FATAL_ERROR "two runs with the same seed printed different lines (diff above)")
endif()
if(DEFINED OTHER_SEED)
  play(other_seed ${OTHER_SEED})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/first.out" "${WORK_DIR}/other_seed.out"
                  RESULT_VARIABLE differ)
  if(differ EQUAL 0)
    message(FATAL_ERROR "seeds 7 and ${OTHER_SEED} printed the same lines: the seed does not reach the game")
  endif()
endif()
