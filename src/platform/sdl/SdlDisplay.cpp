/*
 * Answers questions about the display's OpenGL and catches X errors while a context is tried.
 * Xlib's functions are looked up at run time, and both the direct rendering check and XErrorTrap
 * go through that one table; off X11, or when a function is missing, they step aside. The error
 * count and Xlib's handler are shared by the whole process, so a trap clears the count when it
 * starts and puts the earlier handler back when it ends.
 */
#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace inlay {
namespace {

// Xlib, reached through the library SDL has loaded already, so that the game
// needs no link to it (and runs where there is no X at all).
struct Xlib {
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    using Sync = int (*)(void*, int);

    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    QueryExtension queryExtension = nullptr;
    SetErrorHandler setErrorHandler = nullptr;
    Sync sync = nullptr;

    static const Xlib* Get() {
        // Loaded on the first call only. The table is handed out complete or not at all, so
        // callers test one pointer; the library stays loaded because these pointers lead into it.
        static const Xlib lib = Load();
        return lib.openDisplay && lib.closeDisplay && lib.queryExtension && lib.setErrorHandler && lib.sync
                   ? &lib
                   : nullptr;
    }

  private:
    static Xlib Load() {
        Xlib lib;
        void* so = SDL_LoadObject("libX11.so.6");
        if (!so) return lib;
        lib.openDisplay = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(so, "XOpenDisplay"));
        lib.closeDisplay = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(so, "XCloseDisplay"));
        lib.queryExtension = reinterpret_cast<QueryExtension>(SDL_LoadFunction(so, "XQueryExtension"));
        lib.setErrorHandler = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(so, "XSetErrorHandler"));
        lib.sync = reinterpret_cast<Sync>(SDL_LoadFunction(so, "XSync"));
        return lib;
    }
};

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) == "x11";
}

std::atomic<int> g_xErrors{0};

// Xlib ignores the returned value; returning at all is what lets the program go on.
int CountXError(void*, void*) {
    ++g_xErrors;
    return 0;
}

}  // namespace

bool DisplayHasDirectRendering() {
    const Xlib* x = OnX11() ? Xlib::Get() : nullptr;
    if (!x) return true;
    // A connection of its own, to the display named by DISPLAY, so no window is needed yet; it is
    // closed again below.
    void* display = x->openDisplay(nullptr);
    if (!display) return true;
    int opcode = 0, event = 0, error = 0;
    // Either extension is enough, and DRI2 is asked for only when DRI3 is absent. The three
    // numbers are required by the call but not used.
    const bool direct = x->queryExtension(display, "DRI3", &opcode, &event, &error) ||
                        x->queryExtension(display, "DRI2", &opcode, &event, &error);
    x->closeDisplay(display);
    return direct;
}

std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (!SDL_GL_GetCurrentContext()) return "";
    // Looked up through SDL, so this code needs no link to an OpenGL library.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Compares in lower case and accepts a match anywhere: "Software Rasterizer" and "Gallium
// llvmpipe" both count. An empty name gives false.
bool IsSoftwareRasterizer(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"}) {
        if (lower.find(soft) != std::string::npos) return true;
    }
    return false;
}

namespace {

// The X display of a window, null off X11.
void* WindowDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller has, so it must be set
    // before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

}  // namespace

XErrorTrap::XErrorTrap() {
    const Xlib* x = OnX11() ? Xlib::Get() : nullptr;
    if (!x) return;
    active_ = true;
    g_xErrors = 0;
    previous_ = reinterpret_cast<void*>(x->setErrorHandler(CountXError));
}

XErrorTrap::~XErrorTrap() {
    // A trap that never installed its handler has nothing to put back.
    if (!active_) return;
    Xlib::Get()->setErrorHandler(reinterpret_cast<Xlib::ErrorHandler>(previous_));
}

bool XErrorTrap::Failed(SDL_Window* window) const {
    if (!active_) return false;
    // X requests are buffered and their errors arrive later, so the count is complete only after
    // this round trip. The 0 keeps waiting events in the queue. Without a window, only errors that
    // have already arrived are counted.
    if (void* display = WindowDisplay(window)) Xlib::Get()->sync(display, 0);
    return g_xErrors > 0;
}

}  // namespace inlay
