#pragma once

namespace ui {
// Registers the scene's component classes so that the stream reader can create them by name.
void RegisterSceneClasses();
}  // namespace ui
