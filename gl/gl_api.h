// OpenGL 1.1 and GLU declarations for portable code. On Windows the system
// headers want two calling-convention macros that normally come from
// <windows.h>; defining them here keeps <windows.h> out of portable code.
#pragma once

#if defined(_WIN32)
#ifndef APIENTRY
#define APIENTRY __stdcall
#endif
#ifndef WINGDIAPI
#define WINGDIAPI __declspec(dllimport)
#endif
#ifndef CALLBACK
#define CALLBACK __stdcall
#endif
#endif

#include <GL/gl.h>
#include <GL/glu.h>
