// Dear ImGui's SDL2 and OpenGL 3 backends, from the sources Debian ships with libimgui-dev.
// The OpenGL functions come from the system's GL headers and library rather than the backend's
// own loader: the loader header shipped alongside writes one entry past its table.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM 1
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp"
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_sdl.cpp"
