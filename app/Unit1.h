#pragma once
// The main form of Brindlow: its components come from the form description; its own code is the
// four hover handlers.

#include "ui/animation/FloatAnimation.h"
#include "ui/scene/Button.h"
#include "ui/scene/Form.h"
#include "ui/scene/Shape.h"

class TForm1 : public ui::TForm {
 public:
  static const ui::TClassInfo& StaticClass();
  const ui::TClassInfo& ClassType() const override { return StaticClass(); }

  ui::TLayout* Layout1 = nullptr;
  ui::TButton* Button = nullptr;
  ui::TCircle* Circle1 = nullptr;
  ui::TRectangle* Rectangle1 = nullptr;
  ui::TRectangle* Rectangle2 = nullptr;
  ui::TFloatAnimation* aniRotationOnMouseOver = nullptr;
  ui::TFloatAnimation* aniRotationOnMouseLeave = nullptr;

  void Circle1MouseEnter(ui::TObject* sender);
  void Circle1MouseLeave(ui::TObject* sender);
  void Rectangle2MouseEnter(ui::TObject* sender);
  void Rectangle2MouseLeave(ui::TObject* sender);
};

// The main form, null until the application has created it.
extern TForm1* Form1;
