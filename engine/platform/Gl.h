#pragma once

// The OpenGL API for the engine's drawing code. Desktop builds load it through libepoxy (GL 3.3
// core or GLES 3); web builds have WebGL 2, which is GLES 3.0, with the functions linked in.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
