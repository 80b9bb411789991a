#pragma once

// OpenGL 3.3 core entry points, linked straight from the system's GL dispatch library.
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
