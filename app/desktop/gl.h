#pragma once
// The OpenGL the window draws with, and the shading language's first line, in one place.
// The desktop: OpenGL 3.3 core (Linux's libGL exports every entry point, so no loader is
// needed). The browser: WebGL 2, which is OpenGL ES 3.0 with GLSL ES 3.00; the shaders'
// bodies use nothing it lacks.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace sk::desktop {

#ifdef __EMSCRIPTEN__
inline constexpr bool kGlEs = true;
inline constexpr int kGlMinor = 0;
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kGlslPrecision = "precision highp float;\n";
#else
inline constexpr bool kGlEs = false;
inline constexpr int kGlMinor = 3;
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslPrecision = "";
#endif
inline constexpr int kGlMajor = 3;

}  // namespace sk::desktop
