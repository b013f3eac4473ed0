#include "ui/platform/EndOnSignal.h"

namespace ui {

// No signals to catch: the system's message box ends with the process (see the header).
struct TEndOnSignal::TSaved {};

TEndOnSignal::TEndOnSignal(std::optional<int>) {}

TEndOnSignal::~TEndOnSignal() = default;

}  // namespace ui
