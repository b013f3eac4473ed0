/*
 * Tries the X11 shared-image presenter first, then returns whatever the Wayland one gives, which
 * may be null.
 */
#include "ui/backends/sdl/Presenter.h"

#include "ui/backends/sdl/ShmPresenter.h"
#include "ui/backends/sdl/WaylandPresenter.h"

namespace ui::sdl {

std::unique_ptr<TPresenter> CreatePresenter(SDL_Window* window) {
  if (std::unique_ptr<TPresenter> x11 = TShmPresenter::Create(window)) return x11;
  return TWaylandPresenter::Create(window);
}

}  // namespace ui::sdl
