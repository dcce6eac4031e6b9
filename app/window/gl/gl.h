#pragma once
// The one include for OpenGL ES 3.0 in the window. Natively the functions come from libGLESv2
// (linked by cmake/window.cmake); the browser build's compiler supplies the same header and maps
// it to WebGL 2. Only what both offer is used: no desktop-only calls, no geometry or compute
// shaders, shaders written as `#version 300 es`.

#include <GLES3/gl3.h>
