# The browser build (Debian's Emscripten): its sysroot has no CMake packages of the host, so the
# header-only libraries come from /usr/include through a folder of links. Never -I/usr/include:
# that would mix glibc's headers into the wasm build.
set(ROBOT_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ROBOT_HOST_HEADERS})
foreach(lib nlohmann stb tweeny)
  if(EXISTS /usr/include/${lib} AND NOT EXISTS ${ROBOT_HOST_HEADERS}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${ROBOT_HOST_HEADERS}/${lib} SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS ${ROBOT_HOST_HEADERS}/nlohmann/json.hpp)
  message(FATAL_ERROR "The web build needs nlohmann-json3-dev (/usr/include/nlohmann); run scripts/install-deps.sh")
endif()
include_directories(SYSTEM ${ROBOT_HOST_HEADERS})
# The command-line tool (src/app/CMakeLists.txt) has no place in the browser; its CLI11 is
# declared here so that the tree configures, and the top-level list leaves the tool out of the build.
if(EXISTS /usr/include/CLI AND NOT EXISTS ${ROBOT_HOST_HEADERS}/CLI)
  file(CREATE_LINK /usr/include/CLI ${ROBOT_HOST_HEADERS}/CLI SYMBOLIC)
endif()
set(ROBOT_HOST_PACKAGES ${CMAKE_BINARY_DIR}/host-packages)
file(WRITE ${ROBOT_HOST_PACKAGES}/CLI11Config.cmake
  "if(NOT TARGET CLI11::CLI11)\n"
  "  add_library(CLI11::CLI11 INTERFACE IMPORTED)\n"
  "  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ROBOT_HOST_HEADERS})\n"
  "endif()\n")
set(CLI11_DIR ${ROBOT_HOST_PACKAGES} CACHE PATH "CLI11 for the web build's configure step" FORCE)

# The animation room looks tweeny up by a cache variable.
set(ROBOT_TWEENY_INCLUDE_DIR ${ROBOT_HOST_HEADERS} CACHE PATH "tweeny's headers")
add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# The engine finds components and systems by type (dynamic_cast, typeid), so RTTI stays.
# Exceptions: the engine catches a failing hook or routine and logs it, and design data errors
# are thrown. Emscripten's JavaScript-based catching costs much wasm (every call that may throw
# becomes an indirect call through JavaScript), so by default the browser build does not catch:
# a throw stops the game with its message on the page. Design data faults cannot reach a player
# (the content tests check every shipped level); bench/web-size.sh measures both choices.
option(ROBOT_WEB_EXCEPTIONS "Catch C++ exceptions in the browser build" OFF)
if(ROBOT_WEB_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
option(ROBOT_WEB_LTO "Link-time optimisation for the browser build" ON)
if(ROBOT_WEB_LTO)
  add_compile_options(-flto)
  add_link_options(-flto)
endif()

# WebAssembly features every browser has had since 2021 (Safari 15, Chrome 75, Firefox 79): fewer
# bytes for float-to-int conversions, sign extensions and memory copies. Tail calls are left out
# (Safari has them only since 18.2), see engine/core/coroutine_compat.h.
add_compile_options(-mnontrapping-fptoint -msign-ext -mbulk-memory)
add_link_options(-mnontrapping-fptoint -msign-ext -mbulk-memory)

# libc++'s compact std::function: one small table of function pointers per stored callable instead
# of a class with a vtable and type information for each lambda. Header-only, so every object of
# the browser build agrees on it; libc++ itself passes no std::function across its own interface.
add_compile_options(-D_LIBCPP_ABI_OPTIMIZED_FUNCTION)

# The page never ends the program (no exit runtime) and runs on one thread: static objects need
# neither destructors registered nor guards against a second thread.
add_compile_options(-fno-c++-static-destructors -fno-threadsafe-statics)

# clang 14's libc++ has coroutines only under std::experimental (engine/core/coroutine_compat.h)
# and warns that this goes away in LLVM 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG" CACHE STRING "" FORCE)

# The level baker (src/content) runs while the game is built, so it is built for this machine, not
# for the browser: the same source tree configured once more with the host's compiler, of which only
# the baker and what it links are built. Unoptimised, as it reads a few kilobytes.
include(ExternalProject)
find_program(ROBOT_HOST_CXX NAMES g++ c++ PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(ROBOT_HOST_TOOLS ${CMAKE_BINARY_DIR}/host-tools)
set(ROBOT_LEVEL_BAKER ${ROBOT_HOST_TOOLS}/src/content/robot-bake-levels)
ExternalProject_Add(robot_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${ROBOT_HOST_TOOLS}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ROBOT_HOST_CXX} -DCMAKE_BUILD_TYPE= -DROBOT_BUILD_TESTS=OFF
             -DROBOT_BUILD_BENCH=OFF -DROBOT_BUILD_DESKTOP=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${ROBOT_HOST_TOOLS} --target robot-bake-levels -j 4
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${ROBOT_LEVEL_BAKER}
  INSTALL_COMMAND ""
  EXCLUDE_FROM_ALL ON)
set(ROBOT_LEVEL_BAKER_TARGET robot_host_tools)
