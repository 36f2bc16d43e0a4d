# One fuzz test: MODE=corpus runs every file of CORPUS once; MODE=short fuzzes RUNS inputs
# from seed 1, starting from CORPUS, with new inputs kept in SCRATCH (never in the tree).
if(MODE STREQUAL "corpus")
  file(GLOB inputs "${CORPUS}/*")
  execute_process(COMMAND ${TARGET} -runs=1 ${inputs} RESULT_VARIABLE rc)
else()
  file(REMOVE_RECURSE "${SCRATCH}")
  file(MAKE_DIRECTORY "${SCRATCH}")
  execute_process(COMMAND ${TARGET} -seed=1 -runs=${RUNS} -max_len=4096 -timeout=10 -rss_limit_mb=2048
                          -artifact_prefix=${SCRATCH}/ "${SCRATCH}" "${CORPUS}"
                  RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${rc}); the input that failed is named above")
endif()
