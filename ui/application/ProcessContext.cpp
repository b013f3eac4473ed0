/*
 * Starts the process's services, runs the main program among them and turns a std::exception that
 * leaves it into exit code 1.
 */
#include "ui/application/ProcessContext.h"

#include <cstdio>
#include <exception>

#include "ui/animation/Registry.h"
#include "ui/platform/EndOnSignal.h"
#include "ui/scene/Registry.h"

namespace ui {

TProcessContext::TProcessContext(std::unique_ptr<IPlatform> platform, std::string title)
    : platform_(std::move(platform)) {
  // Classes are registered before the application exists, so no form can be created through it
  // without them.
  RegisterSceneClasses();
  RegisterAnimationClasses();
  application_ = std::make_unique<TApplication>(std::move(title));
}

int TProcessContext::Run(void (*program)()) {
  try {
    program();
  } catch (const std::exception& e) {
    const std::string& title = application_->Title();
    std::fprintf(stderr, "%s: %s\n", title.c_str(), e.what());
    // Without a platform, standard error is the only report.
    if (platform_) {
      // The program has failed to start: a request to end it ends it, box or not.
      TEndOnSignal endOnSignal(1);
      platform_->ShowMessage(TMessageKind::Error, title, e.what());
    }
    return 1;
  }
  return 0;
}

int RunProgram(std::unique_ptr<IPlatform> platform, std::string title, void (*program)()) {
  // The context outlives Run, so the exit code is settled before forms and platform are torn down.
  TProcessContext context(std::move(platform), std::move(title));
  return context.Run(program);
}

TApplication* TApplicationAccess::Get() {
  TProcessContext* context = TProcessContext::Current();
  return context ? context->application_.get() : nullptr;
}

}  // namespace ui
