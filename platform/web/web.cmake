# The browser build (emscripten): the engine, the game and the web backend, linked into
# trainpuzzle.js + trainpuzzle.wasm, and the site around them in build/web/site: the
# page, the pictures, the sounds as MP3 and the font cut down to the game's glyphs.
#
# Debian's emscripten lacks two things the game's code uses; both are solved here:
# - <coroutine> and the floating-point std::to_chars come from platform/web/compat,
#   found before the library's own headers.
# - exceptions are caught only when told: -fwasm-exceptions (WebAssembly's own, smaller
#   and faster than the JavaScript-based -fexceptions), on every compile and the link.

# Optimised for size (-Oz) rather than speed: the program is 29 % smaller (about 700
# instead of 980 KB, 245 instead of 310 KB sent), and it reaches its first frame as soon;
# a frame's work is a fraction of a millisecond either way.
string(REGEX REPLACE "-O[0-9s]" "-Oz" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REGEX REPLACE "-O[0-9s]" "-Oz" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")

# Link-time optimisation on top: what no caller of the whole program reaches goes, and
# small functions inline across files: 679 instead of 725 KB, 240 instead of 255 KB sent.
# The program links emmalloc, the small allocator, instead of dlmalloc (below): 3.2 KB
# less sent (231 instead of 234 KB), and neither the main scene's frame work (about 0.5 ms)
# nor the start-up measured any different with it.
set(TP_WEB_COMPAT ${CMAKE_SOURCE_DIR}/platform/web/compat)
add_compile_options(-fwasm-exceptions -flto -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -flto)
include_directories(BEFORE SYSTEM ${TP_WEB_COMPAT})

# nlohmann/json is header-only; the system's copy serves as it is.
find_path(TP_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(TP_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${TP_WEB_INCLUDE})
file(CREATE_LINK ${TP_NLOHMANN_INCLUDE}/nlohmann ${TP_WEB_INCLUDE}/nlohmann SYMBOLIC)
add_library(tp_json INTERFACE)
target_include_directories(tp_json SYSTEM INTERFACE ${TP_WEB_INCLUDE})

# The engine layer and the game, as the desktop declares them. The desktop's file-backed
# stores build too, though the browser's save file, preferences and consent answer live in
# localStorage.
set_source_files_properties(platform/stores/atomic_file.cpp platform/stores/file_ops.cpp
                            PROPERTIES COMPILE_OPTIONS "-include;${TP_WEB_COMPAT}/renameat2.h")
set(TP_JSON tp_json)
include(${CMAKE_SOURCE_DIR}/cmake/shared_targets.cmake)

# The web backend. The letterbox mapping, the pointer's per-frame edges and the
# allow-list of addresses are the engine layer's, shared with the desktop.
file(GLOB TP_WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
list(REMOVE_ITEM TP_WEB_SOURCES ${CMAKE_SOURCE_DIR}/platform/web/browser_stores.cpp
     ${CMAKE_SOURCE_DIR}/platform/web/device_readings.cpp ${CMAKE_SOURCE_DIR}/platform/web/atlas_places.cpp)
add_library(tp_web STATIC ${TP_WEB_SOURCES})
target_link_libraries(tp_web PUBLIC tp_platform)

# The data files the program reads, built into it; the lists of pictures and sounds.
set(TP_WEB_DATA ${CMAKE_BINARY_DIR}/data)
file(GLOB_RECURSE TP_PICTURES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/pictures assets/pictures/*.png)
file(GLOB TP_SOUNDS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/sounds assets/sounds/*.wav)
list(TRANSFORM TP_PICTURES REPLACE "\\.png$" "")
list(TRANSFORM TP_SOUNDS REPLACE "\\.wav$" "")
list(JOIN TP_PICTURES "\n" TP_PICTURE_LINES)
list(JOIN TP_SOUNDS "\n" TP_SOUND_LINES)
file(MAKE_DIRECTORY ${TP_WEB_DATA})
file(WRITE ${TP_WEB_DATA}/pictures.list "${TP_PICTURE_LINES}\n")
file(WRITE ${TP_WEB_DATA}/sounds.list "${TP_SOUND_LINES}\n")
file(GLOB TP_DATA_FILES CONFIGURE_DEPENDS assets/*.json)

set(TP_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB TP_WEB_LIBRARIES CONFIGURE_DEPENDS platform/web/js/*.js)
add_executable(trainpuzzle app/web/main.cpp app/web/web_game.cpp app/web/query.cpp app/app_services.cpp
                           app/network_answers.cpp app/run_basics.cpp)
target_link_libraries(trainpuzzle PRIVATE tp_web tp_game)
set_target_properties(trainpuzzle PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TP_SITE})
set(TP_EMBED)
foreach(f IN LISTS TP_DATA_FILES)
  get_filename_component(n ${f} NAME)
  list(APPEND TP_EMBED "SHELL:--embed-file ${f}@/assets/${n}")
endforeach()
foreach(n IN ITEMS pictures.list sounds.list)
  list(APPEND TP_EMBED "SHELL:--embed-file ${TP_WEB_DATA}/${n}@/assets/${n}")
endforeach()
# Where the atlas pages hold their pictures (the pages are served as pictures/atlas/PAGE.webp).
set(TP_ATLAS_LIST ${CMAKE_SOURCE_DIR}/assets/atlas/pages.txt)
list(APPEND TP_EMBED "SHELL:--embed-file ${TP_ATLAS_LIST}@/assets/atlas.list")
set(TP_JS_LIBS)
foreach(lib IN LISTS TP_WEB_LIBRARIES)
  list(APPEND TP_JS_LIBS "SHELL:--js-library ${lib}")
endforeach()
target_link_options(trainpuzzle PRIVATE ${TP_EMBED} ${TP_JS_LIBS}
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMAX_WEBGL_VERSION=1 -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=_main,_tpw_query,_tpw_frame_work,_free,_tpw_ads_event,_tpw_consent_event,_tpw_consent_tc_data -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  -sINCOMING_MODULE_JS_API=canvas,print,printErr,preRun,onAbort,locateFile,onRuntimeInitialized,instantiateWasm)
set_property(TARGET trainpuzzle APPEND PROPERTY LINK_DEPENDS ${TP_WEB_LIBRARIES} ${TP_DATA_FILES} ${TP_ATLAS_LIST})

# The font: IPA P Gothic cut down to the characters of the game's texts, in two parts:
# the first screen's glyphs (shell/title_texts.txt), which the page loads before the game
# starts, and the rest, which comes once the title stands (platform/web/shell/index.html).
execute_process(COMMAND fc-match -f "%{file}" IPAPGothic OUTPUT_VARIABLE TP_FONT_FOUND ERROR_QUIET)
if(NOT TP_FONT_FOUND MATCHES "ipag")
  set(TP_FONT_FOUND /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
endif()
set(TP_FONT "${TP_FONT_FOUND}" CACHE FILEPATH "The full font the web build's font is cut from")
tp_folder_files(TP_TEXT_SOURCES "${TP_GAME_FOLDERS}" .cpp .h)
file(GLOB TP_WEB_TEXT_SOURCES CONFIGURE_DEPENDS assets/*.json platform/web/*.cpp)
list(APPEND TP_TEXT_SOURCES ${TP_WEB_TEXT_SOURCES})
set(TP_TITLE_TEXTS ${CMAKE_SOURCE_DIR}/platform/web/shell/title_texts.txt)
set(TP_GLYPHS python3 ${CMAKE_SOURCE_DIR}/platform/web/glyphs.py)
set(TP_SUBSET pyftsubset ${TP_FONT} --flavor=woff2 --no-hinting --layout-features=*)
add_custom_command(
  OUTPUT ${TP_SITE}/assets/font/tp-gothic-first.woff2 ${TP_SITE}/assets/font/tp-gothic-rest.woff2
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_SITE}/assets/font
  COMMAND ${TP_GLYPHS} --texts ${TP_TITLE_TEXTS} > ${CMAKE_BINARY_DIR}/glyphs-first.txt
  COMMAND ${TP_GLYPHS} --without ${TP_TITLE_TEXTS} ${TP_TEXT_SOURCES} > ${CMAKE_BINARY_DIR}/glyphs-rest.txt
  COMMAND ${TP_SUBSET} --text-file=${CMAKE_BINARY_DIR}/glyphs-first.txt
          --output-file=${TP_SITE}/assets/font/tp-gothic-first.woff2
  COMMAND ${TP_SUBSET} --text-file=${CMAKE_BINARY_DIR}/glyphs-rest.txt
          --output-file=${TP_SITE}/assets/font/tp-gothic-rest.woff2
  DEPENDS ${TP_TEXT_SOURCES} ${TP_TITLE_TEXTS} ${CMAKE_SOURCE_DIR}/platform/web/glyphs.py
  COMMENT "Cutting the font down to the game's glyphs" VERBATIM)

# The sounds, compressed for the download.
include(${CMAKE_SOURCE_DIR}/tools/compressed_sounds.cmake)
tp_compressed_sounds(${TP_SITE}/assets/sounds TP_SITE_SOUNDS)

# The manifests (English and Japanese), the icons and the pictures (with the atlas pages),
# copied as they are.
file(GLOB TP_ATLAS_PAGES CONFIGURE_DEPENDS assets/atlas/*.webp)
add_custom_target(tp_site ALL
  DEPENDS ${TP_SITE}/assets/font/tp-gothic-first.woff2 ${TP_SITE}/assets/font/tp-gothic-rest.woff2 ${TP_SITE_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/platform/web/shell/manifest.webmanifest ${TP_SITE}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/platform/web/shell/manifest-ja.webmanifest ${TP_SITE}/manifest-ja.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/web ${TP_SITE}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/pictures ${TP_SITE}/assets/pictures
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_SITE}/assets/pictures/atlas
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TP_ATLAS_PAGES} ${TP_SITE}/assets/pictures/atlas
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/bench/web_floor.html ${TP_SITE}/floor.html
  VERBATIM)

# Last, once every file of the site is in place: the page (with the program's size) and
# the service worker (with the list of files and their content hashes).
add_custom_target(tp_offline ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/platform/web/offline_site.py ${CMAKE_SOURCE_DIR}/platform/web/shell ${TP_SITE}
          ${CMAKE_SOURCE_DIR}/assets/settings.json
  VERBATIM)
add_dependencies(tp_offline trainpuzzle tp_site)
