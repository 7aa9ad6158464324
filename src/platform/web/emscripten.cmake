# The browser build (scripts/web): the engine, the game and the web platform compiled to
# WebAssembly by emscripten. The tests, benchmarks and the window stay with the native build.
set(CHIPFALL_WINDOW OFF CACHE BOOL "" FORCE)
set(CHIPFALL_BENCH OFF CACHE BOOL "" FORCE)
# The browser keeps the profile itself (src/platform/web/web_store.h), so no SQLite and no
# lock file beside it.
set(CHIPFALL_ENGINE_EXCLUDE src/engine/sqlite_store.cpp src/engine/store_lock.cpp)

# nlohmann/json is headers only: those headers alone, since the system's include folder would
# shadow the WebAssembly C library's own.
find_path(CHIPFALL_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${CHIPFALL_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/third_party)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/third_party)

# The game catches exceptions (broken JSON, a routine's error): WebAssembly's own handling is
# smaller and faster than emscripten's JavaScript emulation of it. A routine handing over to
# the one it awaits is a tail call, which clang 14 emits only as WebAssembly's own
# (browsers since 2023-2024: Chrome 112, Firefox 121, Safari 18.2; Node.js 20). The
# Coroutines TS header clang 14 warns about is the only one its libc++ has.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call -sALLOW_MEMORY_GROWTH=1)
# libc++ 13 has the ranges concepts but not the algorithms; the game's sources use a few.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/compat/ranges_algorithms.h")
