#pragma once

namespace ui {
// Registers the animation component classes (TFloatAnimation, TColorAnimation) for the stream
// reader.
void RegisterAnimationClasses();
}  // namespace ui
