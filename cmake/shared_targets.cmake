# The engine layer and the game, declared once for both toolchains (the desktop's in the
# top CMakeLists.txt, the browser's in platform/web/web.cmake). TP_JSON names the JSON
# library target the toolchain provides.
include(${CMAKE_SOURCE_DIR}/cmake/floors.cmake)

# Game folders talk only to this. The browser's stores, device readings and atlas list are plain C++:
# the desktop builds them too, so the unit tests reach them.
tp_folder_files(TP_PLATFORM_SOURCES "${TP_PLATFORM_FOLDERS}")
if(NOT EMSCRIPTEN)
  # The runner's script; the browser has no runner.
  tp_folder_files(TP_HEADLESS_SOURCES platform/headless)
  list(APPEND TP_PLATFORM_SOURCES ${TP_HEADLESS_SOURCES})
endif()
add_library(tp_platform STATIC ${TP_PLATFORM_SOURCES} ${CMAKE_SOURCE_DIR}/platform/web/browser_stores.cpp
                               ${CMAKE_SOURCE_DIR}/platform/web/device_readings.cpp
                               ${CMAKE_SOURCE_DIR}/platform/web/atlas_places.cpp)
target_include_directories(tp_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tp_platform PUBLIC ${TP_JSON})

# The game: components of every subsystem and the scenes that assemble them.
tp_folder_files(TP_GAME_SOURCES "${TP_GAME_FOLDERS}")
add_library(tp_game STATIC ${TP_GAME_SOURCES})
target_link_libraries(tp_game PUBLIC tp_platform)
