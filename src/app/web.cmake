# The browser game: game.js and game.wasm with the page, manifest, service worker, icon and the
# font subset around them, together in build/web/site (scripts/web.sh serves that folder).
set(ROBOT_WEB_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(robot_web ${CMAKE_CURRENT_LIST_DIR}/web_game.cpp ${CMAKE_CURRENT_LIST_DIR}/web_probe.cpp)
target_link_libraries(robot_web PRIVATE robot_content robot_render platform_web)
robot_warnings(robot_web)
set_target_properties(robot_web PROPERTIES OUTPUT_NAME game SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ROBOT_WEB_SITE})
# WebGL 2 for the canvas's own multisampled framebuffer (platform/web/web_canvas.h); the renderer
# draws with OpenGL ES 2 alone, so a WebGL 1 browser still runs the game.
target_link_options(robot_web PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1
  -sTEXTDECODER=2
  -sDYNAMIC_EXECUTION=0
  -sMALLOC=emmalloc
  -sSUPPORT_LONGJMP=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_robot_probe_rect,_robot_probe_palette_tile,_robot_probe_scene,_robot_probe_stars,_robot_probe_touches_down
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,getValue
)
# Emscripten runs binaryen's optimiser once, before it drops the exports and imports that the
# JavaScript does not use; a second run over the finished wasm, repeated until it stops shrinking,
# folds what that left behind (some 4 KB). The features are those the build compiles for.
find_program(ROBOT_WASM_OPT wasm-opt PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(TARGET robot_web POST_BUILD
  COMMAND ${ROBOT_WASM_OPT} -Oz --converge --enable-mutable-globals --enable-nontrapping-float-to-int
          --enable-sign-ext --enable-bulk-memory $<TARGET_FILE_DIR:robot_web>/game.wasm
          -o $<TARGET_FILE_DIR:robot_web>/game.wasm
  COMMENT "Shrinking game.wasm once more"
  VERBATIM)

# The font: only the glyphs the game's texts use (ASCII, typographic punctuation, and whatever
# else the design data and the scenes' texts hold), without hinting. The atlas bakes only glyphs
# the font has, so fewer glyphs also mean a faster start.
# pyftsubset of python3-fonttools, run as its module by Debian's python (not another one on PATH).
find_program(ROBOT_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(ROBOT_WEB_FONT_SOURCE /usr/share/fonts/truetype/andika/Andika-Bold.ttf CACHE FILEPATH "The font the web build subsets")
set(ROBOT_WEB_FONT ${ROBOT_WEB_SITE}/game-font.ttf)
file(GLOB_RECURSE ROBOT_WEB_TEXT_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/*.json ${PROJECT_SOURCE_DIR}/src/content/*.cpp ${PROJECT_SOURCE_DIR}/src/content/*.h
  ${PROJECT_SOURCE_DIR}/src/shell/*.cpp ${PROJECT_SOURCE_DIR}/src/progress/*.cpp ${PROJECT_SOURCE_DIR}/src/world/*.cpp)
set(ROBOT_WEB_FONT_TEXT ${CMAKE_CURRENT_BINARY_DIR}/web-font-text.txt)
add_custom_command(
  OUTPUT ${ROBOT_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E cat ${ROBOT_WEB_TEXT_SOURCES} > ${ROBOT_WEB_FONT_TEXT}
  COMMAND ${ROBOT_PYTHON3} -m fontTools.subset ${ROBOT_WEB_FONT_SOURCE} --output-file=${ROBOT_WEB_FONT}
          --unicodes=U+0020-007E,U+00A0,U+2013-2014,U+2018-2019,U+201C-201D,U+2026,U+2212
          --text-file=${ROBOT_WEB_FONT_TEXT}
          --layout-features=kern --no-hinting --desubroutinize --name-IDs=1,2
          --drop-tables+=DSIG,FFTM,Silf,Silt,Glat,Gloc,Feat,Sill
  DEPENDS ${ROBOT_WEB_FONT_SOURCE} ${ROBOT_WEB_TEXT_SOURCES}
  COMMENT "Subsetting the font to the game's texts"
  VERBATIM)

# The ready-made fields of the glyphs the first screens show (the loading screen's title, then the
# start screen's words), so that the first frame copies them instead of rasterising them: made by
# the game's own bake, compiled by this same Emscripten and run under node, from the font subset
# above. The game checks the file against the font it loads and bakes live when they differ.
add_executable(robot-bake-glyphs ${PROJECT_SOURCE_DIR}/src/render/bake_glyphs.cpp)
target_link_libraries(robot-bake-glyphs PRIVATE robot_font)
robot_warnings(robot-bake-glyphs)
target_link_options(robot-bake-glyphs PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
                    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)  # Emscripten's toolchain file names its node here
  message(FATAL_ERROR "The web build runs its glyph baker under node; install nodejs")
endif()
set(ROBOT_WEB_GLYPHS ${ROBOT_WEB_SITE}/game-glyphs.bin)
# The loading screen's title, then the start screen's button and version label (src/content's
# menu scenes, src/presentation/version_control.cpp); the browser tests check that these screens
# rasterise no glyph.
set(ROBOT_WEB_READY_TEXTS "Robot Coder" "Share" "VERSION  ${ROBOT_APP_VERSION}")
add_custom_command(
  OUTPUT ${ROBOT_WEB_GLYPHS}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:robot-bake-glyphs> ${ROBOT_WEB_FONT} ${ROBOT_WEB_GLYPHS} ${ROBOT_WEB_READY_TEXTS}
  DEPENDS robot-bake-glyphs ${ROBOT_WEB_FONT}
  COMMENT "Baking the first screens' glyph fields"
  VERBATIM)

# The page and its companions; the service worker's cache is named after a hash of what it caches.
file(GLOB ROBOT_WEB_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
set(ROBOT_WEB_STAMP ${CMAKE_CURRENT_BINARY_DIR}/web-site.stamp)
add_custom_command(
  OUTPUT ${ROBOT_WEB_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DSITE=${ROBOT_WEB_SITE}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${ROBOT_WEB_STAMP}
  DEPENDS ${ROBOT_WEB_PAGE_FILES} ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake ${ROBOT_WEB_FONT} ${ROBOT_WEB_GLYPHS} robot_web
  COMMENT "Assembling the web site"
  VERBATIM)
add_custom_target(robot_web_site ALL DEPENDS ${ROBOT_WEB_STAMP})
