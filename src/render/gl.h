#pragma once
// OpenGL ES 2 only (the subset WebGL 1 shares), on the desktop and in the browser.
#include <GLES2/gl2.h>
