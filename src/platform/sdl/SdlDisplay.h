// What the desktop host asks of the display before it picks a renderer:
// whether OpenGL would run on the graphics hardware, which rasterizer an
// OpenGL context got, and a guard that turns X errors into a failure to
// report (Xlib's default is to end the program).
#pragma once

#include <string>

struct SDL_Window;

namespace inlay {

// False when the X server offers no direct rendering (DRI2 or DRI3): its
// OpenGL would be drawn by a software rasterizer. True off X11 (not known).
bool DisplayHasDirectRendering();

// The GL_RENDERER string of the current OpenGL context, "" without one.
std::string CurrentGlRenderer();
// llvmpipe, softpipe, swrast and the like: OpenGL drawn by the processor.
bool IsSoftwareRasterizer(const std::string& glRenderer);

// While it lives, X errors of the window's display are counted instead of
// ending the program. Does nothing off X11.
class XErrorTrap {
  public:
    explicit XErrorTrap(SDL_Window* window);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    // Waits for the display to answer everything asked so far; true if any of it failed.
    bool Failed();

  private:
    void* display_ = nullptr;
    void* previous_ = nullptr;
};

}  // namespace inlay
