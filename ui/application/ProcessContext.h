#pragma once
// TProcessContext: everything that lives as long as the process runs the platform, in one object
// with one start and one end. It owns the platform, the posted calls, the class and resource
// registries, the remembered pointer position, the animation timer and the application object,
// and makes them the process's own for as long as it lives; the layers beneath reach their parts
// through ui/base/ContextSlot.h, and `Application` is this context's application object.
//
// The main program and the tools start one; every test starts a fresh one in one line. One lives
// at a time, on the GUI thread.

#include <memory>
#include <string>

#include "ui/animation/AnimationTimer.h"
#include "ui/application/Application.h"
#include "ui/base/ContextSlot.h"
#include "ui/base/Resources.h"
#include "ui/platform/Platform.h"
#include "ui/platform/PostedCalls.h"
#include "ui/rtti/ClassRegistry.h"
#include "ui/scene/RememberedPointer.h"

namespace ui {

class TProcessContext {
 public:
  // Start-up of the process's units: installs `platform` (null for a tool that only reads and
  // writes forms: no window, no tick), registers the component classes and creates the
  // application object titled `title`.
  explicit TProcessContext(std::unique_ptr<IPlatform> platform, std::string title = {});
  // The orderly exit, in this order: the application goes and with it every form and component
  // it owns (while every service they may consult still stands), then the animation timer (its
  // tick stopped), then the posted calls, unrun, and the platform last. Forms that the caller owns
  // must go before the context.
  ~TProcessContext() = default;
  TProcessContext(const TProcessContext&) = delete;
  TProcessContext& operator=(const TProcessContext&) = delete;

  // The living context, or null.
  static TProcessContext* Current() { return TContextSlot<TProcessContext>::Current(); }

  // Requires a platform.
  IPlatform& Platform() { return *platform_; }
  bool HasPlatform() const { return platform_ != nullptr; }
  TApplication& Application() { return *application_; }
  TAnimationTimer& AnimationTimer() { return timer_; }
  TPostedCalls& PostedCalls() { return posted_; }
  TClassRegistry& Classes() { return classes_; }
  TResourceRegistry& Resources() { return resources_; }
  TRememberedPointer& RememberedPointer() { return pointer_; }

  // Runs the main program `program` in this context. An exception that leaves it is written to
  // standard error and shown in an error box, and the exit code becomes 1; otherwise it is 0.
  int Run(void (*program)());

 private:
  friend class TApplicationAccess;
  // Members go in reverse order, which is the order of the exit above. Each part is bound beside
  // it, so that a start that fails half-way unbinds what it bound.
  TContextSlot<TProcessContext> contextSlot_{this};
  std::unique_ptr<IPlatform> platform_;
  TContextSlot<IPlatform> platformSlot_{platform_.get()};
  TClassRegistry classes_;
  TContextSlot<TClassRegistry> classesSlot_{&classes_};
  TResourceRegistry resources_;
  TContextSlot<TResourceRegistry> resourcesSlot_{&resources_};
  TRememberedPointer pointer_;
  TContextSlot<TRememberedPointer> pointerSlot_{&pointer_};
  // Bound before the queue and unbound after it: the captures of a dropped call may post again.
  TContextSlot<TPostedCalls> postedSlot_{&posted_};
  TPostedCalls posted_;
  TAnimationTimer timer_;
  TContextSlot<TAnimationTimer> timerSlot_{&timer_};
  std::unique_ptr<TApplication> application_;
};

}  // namespace ui
