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

// While it lives, X errors are counted instead of ending the program
// (OpenGL that cannot start shows as X errors when its context is made).
// Does nothing off X11.
class XErrorTrap {
  public:
    XErrorTrap();
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    // True if anything failed so far, after the window's display (when
    // there is a window) has answered everything asked of it.
    bool Failed(SDL_Window* window) const;

  private:
    bool active_ = false;
    void* previous_ = nullptr;
};

}  // namespace inlay
