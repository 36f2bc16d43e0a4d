# The options every scenario is played with, shared by run_scenario.cmake and
# run_twice.cmake: a fixed date and language, and the script's own "#! OPTIONS" lines
# (added after them, so a later option wins). The seed and the data folder are the
# caller's.
set(SCENARIO_FIXED_OPTIONS --date 2026-04-01 --lang ja)

# Sets `out` to the words of the "#! " lines of `script`, in order.
function(read_script_options script out)
  file(STRINGS "${script}" headers REGEX "^#! ")
  set(words_all)
  foreach(header IN LISTS headers)
    string(REGEX REPLACE "^#! +" "" header "${header}")
    separate_arguments(words UNIX_COMMAND "${header}")
    list(APPEND words_all ${words})
  endforeach()
  set(${out} ${words_all} PARENT_SCOPE)
endfunction()
