/*
 * Hands class descriptions to RegisterClass one by one; TShape, whose description carries no
 * factory, is not among them, while the concrete shapes each have a line.
 */
#include "ui/scene/Registry.h"

#include "ui/scene/Button.h"
#include "ui/scene/Ellipse.h"
#include "ui/scene/PathShape.h"
#include "ui/scene/Shape.h"
#include "ui/scene/Text.h"

namespace ui {
void RegisterSceneClasses() {
  RegisterClass(TLayout::StaticClass());
  RegisterClass(TButton::StaticClass());
  RegisterClass(TRectangle::StaticClass());
  RegisterClass(TCircle::StaticClass());
  RegisterClass(TEllipse::StaticClass());
  RegisterClass(TPathShape::StaticClass());
  RegisterClass(TText::StaticClass());
}
}  // namespace ui
