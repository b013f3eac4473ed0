// hello: a second program on the Brindlow platform. Its window comes from Hello.form, compiled
// and embedded by the build; its own code is the form class with its two handlers, and main.

#include <cstdio>
#include <exception>
#include <memory>

#include "ui/animation/Animator.h"
#include "ui/application/Application.h"
#include "ui/backends/sdl/SdlPlatform.h"
#include "ui/rtti/PropInfo.h"
#include "ui/scene/Form.h"
#include "ui/scene/Shape.h"

class TFormHello : public ui::TForm {
 public:
  static const ui::TClassInfo& StaticClass();
  const ui::TClassInfo& ClassType() const override { return StaticClass(); }

  // Filled from the form when it is read.
  ui::TCircle* Dot = nullptr;

  void DotMouseEnter(ui::TObject*) { ui::TAnimator::AnimateFloat(Dot, "Opacity", 0.25f, 0.3f); }
  void DotMouseLeave(ui::TObject*) { ui::TAnimator::AnimateFloat(Dot, "Opacity", 1.0f, 0.3f); }
};

// The published reference and handlers: the names the form uses.
const ui::TClassInfo& TFormHello::StaticClass() {
  namespace rtti = ui::rtti;
  static const ui::TFieldInfo fields[] = {
      rtti::FieldRef<TFormHello, ui::TCircle, &TFormHello::Dot>("Dot"),
  };
  static const ui::TMethodInfo methods[] = {
      rtti::Method<TFormHello, &TFormHello::DotMouseEnter>("DotMouseEnter"),
      rtti::Method<TFormHello, &TFormHello::DotMouseLeave>("DotMouseLeave"),
  };
  static const ui::TClassInfo info{"TFormHello", &ui::TForm::StaticClass(), {}, nullptr, methods,
                                   fields};
  return info;
}

TFormHello* FormHello = nullptr;

int main() {
  std::unique_ptr<ui::IPlatform> platform;
  try {
    platform = ui::sdl::CreatePlatform();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hello: %s\n", e.what());
    return 1;
  }
  return ui::RunProgram(std::move(platform), "Hello", [] {
    ui::Application->Initialize();
    ui::Application->CreateForm(FormHello);
    ui::Application->Run();
  });
}
