# Copies the page's files (web/) next to game.js and game.wasm, filling in the build's id (a hash
# of everything the service worker caches, so a new build replaces the old cache) and the sizes
# the loading bar measures against.
# Run as: cmake -DSOURCE=<web folder> -DSITE=<site folder> -P WebSite.cmake
file(SIZE ${SITE}/game.wasm ROBOT_WASM_BYTES)
file(SIZE ${SITE}/game-font.ttf ROBOT_FONT_BYTES)
set(hashes "")
foreach(f ${SITE}/game.js ${SITE}/game.wasm ${SITE}/game-font.ttf ${SITE}/game-glyphs.bin)
  file(SHA256 ${f} h)
  string(APPEND hashes ${h})
endforeach()
file(GLOB pages ${SOURCE}/*)
foreach(f ${pages})
  file(SHA256 ${f} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 ROBOT_BUILD_ID "${hashes}")
string(SUBSTRING ${ROBOT_BUILD_ID} 0 16 ROBOT_BUILD_ID)
foreach(f ${pages})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${SITE}/${name} @ONLY)
endforeach()
