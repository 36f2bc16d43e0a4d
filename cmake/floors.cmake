# The source folders by floor, highest first: a file includes only its own folder and
# folders on lower floors, and folders on one floor do not include one another. This is
# the one list: the targets below are made from it, tools/check-layers reads it, and it
# checks the README's source tree against it.
set(TP_FLOORS
  "app/web"
  "app"
  "scenes"
  "menus ads review decor"
  "puzzle"
  "startup house"
  "platform/sdl platform/web platform/headless"
  "platform/services"
  "platform/ads"
  "platform/stores"
  "platform/system"
  "platform/engine")

# The game library: every folder outside app/ and platform/. The engine layer: platform/
# but the backends (the desktop's, the browser's and the headless runner's script), which
# each toolchain adds as it needs them.
set(TP_GAME_FOLDERS)
set(TP_PLATFORM_FOLDERS)
foreach(floor IN LISTS TP_FLOORS)
  string(REPLACE " " ";" folders "${floor}")
  foreach(folder IN LISTS folders)
    if(folder MATCHES "^platform/")
      if(NOT folder MATCHES "^platform/(sdl|web|headless)$")
        list(APPEND TP_PLATFORM_FOLDERS ${folder})
      endif()
    elseif(NOT folder MATCHES "^app(/|$)")
      list(APPEND TP_GAME_FOLDERS ${folder})
    endif()
  endforeach()
endforeach()

# The files of `folders` whose names end in one of `suffixes` (".cpp" when none), into `out`.
function(tp_folder_files out folders)
  set(suffixes ${ARGN})
  if(NOT suffixes)
    set(suffixes .cpp)
  endif()
  set(patterns)
  foreach(folder IN LISTS folders)
    foreach(suffix IN LISTS suffixes)
      list(APPEND patterns ${CMAKE_SOURCE_DIR}/${folder}/*${suffix})
    endforeach()
  endforeach()
  file(GLOB files CONFIGURE_DEPENDS ${patterns})
  set(${out} ${files} PARENT_SCOPE)
endfunction()
