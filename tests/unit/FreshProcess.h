#pragma once
// A fresh process context on the headless platform, started and ended by one object:
//   testing_support::TFreshProcess process;
// Whatever an earlier test left behind (timer entries, posted calls, the remembered pointer,
// registered resources) went with the earlier context.

#include <memory>
#include <string>

#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"

namespace testing_support {

class TFreshProcess : public ui::TProcessContext {
 public:
  explicit TFreshProcess(std::string title = "Brindlow")
      : TProcessContext(std::make_unique<ui::THeadlessPlatform>(), std::move(title)) {}
  ui::THeadlessPlatform& Headless() { return static_cast<ui::THeadlessPlatform&>(Platform()); }
};

}  // namespace testing_support
