#include "ui/backends/sdl/SdlLibrary.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <cassert>
#include <mutex>
#include <stdexcept>
#include <string>

// Every SDL function the backend calls: return type, name, parameters, and the parameters' names
// as passed on. The table of addresses and the forwarders are both made from this one list.
// Macros of SDL's that stand for a function (SDL_BlitSurface) need the function they stand for.
#define BRINDLOW_SDL_FUNCTIONS(X)                                                                  \
  X(int, SDL_CaptureMouse, (SDL_bool enabled), (enabled))                                          \
  X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,                                                  \
    (Uint32 flags, int width, int height, int depth, Uint32 format),                               \
    (flags, width, height, depth, format))                                                         \
  X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,                                              \
    (void* pixels, int width, int height, int depth, int pitch, Uint32 format),                    \
    (pixels, width, height, depth, pitch, format))                                                 \
  X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),  \
    (title, x, y, w, h, flags))                                                                    \
  X(void, SDL_DestroyWindow, (SDL_Window * window), (window))                                      \
  X(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))                                     \
  X(const char*, SDL_GetCurrentVideoDriver, (void), ())                                            \
  X(int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),             \
    (displayIndex, ddpi, hdpi, vdpi))                                                              \
  X(const char*, SDL_GetError, (void), ())                                                         \
  X(Uint32, SDL_GetGlobalMouseState, (int* x, int* y), (x, y))                                     \
  X(int, SDL_GetNumVideoDisplays, (void), ())                                                      \
  X(int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode* mode),                     \
    (displayIndex, mode))                                                                          \
  X(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))                               \
  X(void, SDL_GetWindowSizeInPixels, (SDL_Window * window, int* w, int* h), (window, w, h))        \
  X(Uint64, SDL_GetPerformanceCounter, (void), ())                                                 \
  X(Uint64, SDL_GetPerformanceFrequency, (void), ())                                               \
  X(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))                                      \
  X(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))            \
  X(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))                \
  X(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))                           \
  X(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo * info), (window, info))    \
  X(SDL_bool, SDL_HasEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))                 \
  X(int, SDL_Init, (Uint32 flags), (flags))                                                        \
  X(int, SDL_LockSurface, (SDL_Surface * surface), (surface))                                      \
  X(int, SDL_PeepEvents,                                                                           \
    (SDL_Event * events, int numevents, SDL_eventaction action, Uint32 minType, Uint32 maxType),   \
    (events, numevents, action, minType, maxType))                                                 \
  X(int, SDL_PollEvent, (SDL_Event * event), (event))                                              \
  X(int, SDL_PushEvent, (SDL_Event * event), (event))                                              \
  X(void, SDL_Quit, (void), ())                                                                    \
  X(Uint32, SDL_RegisterEvents, (int numevents), (numevents))                                      \
  X(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))                   \
  X(int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode blendMode),                \
    (surface, blendMode))                                                                          \
  X(void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface * icon), (window, icon))            \
  X(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))                  \
  X(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))           \
  X(int, SDL_ShowSimpleMessageBox,                                                                 \
    (Uint32 flags, const char* title, const char* message, SDL_Window* window),                    \
    (flags, title, message, window))                                                               \
  X(void, SDL_ShowWindow, (SDL_Window * window), (window))                                         \
  X(void, SDL_StopTextInput, (void), ())                                                           \
  X(void, SDL_TLSCleanup, (void), ())                                                              \
  X(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))                                   \
  X(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int numrects), \
    (window, rects, numrects))                                                                     \
  X(int, SDL_UpperBlit,                                                                            \
    (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),             \
    (src, srcrect, dst, dstrect))                                                                  \
  X(int, SDL_WaitEvent, (SDL_Event * event), (event))                                              \
  X(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))                 \
  X(char*, SDL_getenv, (const char* name), (name))

namespace ui::sdl {
namespace {

// The name the library is installed under: the one of its interface version, not the development
// link, which only exists where SDL's headers are installed.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

// The addresses of the functions in the loaded library, typed after SDL's own declarations.
struct TSdlFunctions {
#define BRINDLOW_SDL_POINTER(ret, name, params, args) decltype(&::name) name = nullptr;
  BRINDLOW_SDL_FUNCTIONS(BRINDLOW_SDL_POINTER)
#undef BRINDLOW_SDL_POINTER
};

// Written once by LoadSdl, before any call.
constinit TSdlFunctions gFunctions;
// Set once the table is filled; the forwarders of a debug build check it.
constinit std::atomic<bool> gLoaded{false};

// The functions the library lacks: the loader's own words for the first, the names of the rest.
struct TMissing {
  std::string text;
  int count = 0;
};

template <class TFunction>
void LookUp(void* library, const char* name, TFunction& function, TMissing& missing) {
  dlerror();
  if (void* address = dlsym(library, name)) {
    function = reinterpret_cast<TFunction>(address);
    return;
  }
  if (missing.count++ == 0) {
    const char* reason = dlerror();
    missing.text = reason ? reason : std::string("no ") + name;
  } else {
    missing.text += missing.count == 2 ? "; nor " : ", ";
    missing.text += name;
  }
}

// Loads the library and fills the table; returns why it could not, or an empty string.
std::string Load() {
  // SDL's own references are all bound here rather than one by one at their first calls; a
  // library whose dependencies are broken fails here, with the loader's message. Local, so that
  // nothing loaded later binds to SDL's symbols by accident.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    return std::string("Cannot load the SDL library ") + kLibraryName + ": " +
           (reason ? reason : "unknown reason");
  }
  // The library is never closed: SDL leaves exit handlers and thread-local data behind that point
  // into it, and a second platform in the same process must find it again.
  TMissing missing;
#define BRINDLOW_SDL_LOOK_UP(ret, name, params, args) \
  LookUp(library, #name, gFunctions.name, missing);
  BRINDLOW_SDL_FUNCTIONS(BRINDLOW_SDL_LOOK_UP)
#undef BRINDLOW_SDL_LOOK_UP
  if (missing.count > 0)
    return std::string("The SDL library ") + kLibraryName +
           " is too old or not SDL: " + missing.text;
  return {};
}

}  // namespace

void LoadSdl() {
  static std::once_flag once;
  static std::string error;
  std::call_once(once, [] {
    error = Load();
    if (error.empty()) gLoaded.store(true, std::memory_order_relaxed);
  });
  if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace ui::sdl

// The forwarders, under SDL's names in the global namespace where SDL declares them. They cannot
// live in namespace ui::sdl: a call with an argument of one of SDL's types (SDL_Window*) would
// find SDL's global declaration by argument-dependent lookup as well, and be ambiguous. They must
// match SDL's declarations exactly (the compiler rejects a C function declared twice with different
// parameters). The loaded library never calls them: the program does not export them, as it is
// not linked with SDL, and the table holds the addresses found in the library itself.
#define BRINDLOW_SDL_FORWARDER(ret, name, params, args)        \
  extern "C" ret name params {                                 \
    assert(ui::sdl::gLoaded.load(std::memory_order_relaxed) && \
           "SDL is called before the library is loaded");      \
    return ui::sdl::gFunctions.name args;                      \
  }
BRINDLOW_SDL_FUNCTIONS(BRINDLOW_SDL_FORWARDER)
#undef BRINDLOW_SDL_FORWARDER
