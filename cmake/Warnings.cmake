# Our own targets build with these warnings; third-party headers come in as SYSTEM. Warnings are
# errors where we develop (the default and sanitize presets, so CI too); a plain or release build
# keeps them as warnings, so that a compiler's false alarm at -O3 never stops a user's build.
option(ROBOT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors in our own targets" OFF)

function(robot_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  # GCC 12 at -O2/-O3 warns falsely inside libstdc++'s std::string (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-Wno-restrict>)
  endif()
  if(ROBOT_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
