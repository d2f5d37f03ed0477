#pragma once

// The OpenGL 1.x API. The framework library links no GL itself: the program links the system's
// libGL (with GLUT and GLEW), tests and benchmarks link OSMesa through ofHeadlessContext.
#include <GL/gl.h>
