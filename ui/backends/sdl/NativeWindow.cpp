#include "ui/backends/common/Presenter.h"

#include "ui/backends/wayland/WaylandPresenter.h"
#include "ui/backends/x11/ShmPresenter.h"

namespace ui::sdl {

std::unique_ptr<TPresenter> CreatePresenter(SDL_Window* window) {
  if (std::unique_ptr<TPresenter> x11 = TShmPresenter::Create(window)) return x11;
  return TWaylandPresenter::Create(window);
}

}  // namespace ui::sdl
