#include "ui/platform/Platform.h"

#include <cassert>
#include <deque>
#include <vector>

namespace ui {
namespace {
std::unique_ptr<IPlatform>& Installed() {
  static std::unique_ptr<IPlatform> platform;
  return platform;
}
std::deque<std::function<void()>>& Posted() {
  static std::deque<std::function<void()>> queue;
  return queue;
}
std::vector<std::function<void()>>& Finalizers() {
  static std::vector<std::function<void()>> finalizers;
  return finalizers;
}
}  // namespace

IPlatform& Platform() {
  assert(Installed() && "no platform installed");
  return *Installed();
}

bool HasPlatform() { return Installed() != nullptr; }

void SetPlatform(std::unique_ptr<IPlatform> platform) { Installed() = std::move(platform); }

void PostCall(std::function<void()> call) { Posted().push_back(std::move(call)); }

bool RunPostedCalls() {
  // Only what was queued before this pass: a call that posts another must not starve the loop.
  std::size_t n = Posted().size();
  if (n == 0) return false;
  while (n-- > 0 && !Posted().empty()) {
    std::function<void()> call = std::move(Posted().front());
    Posted().pop_front();
    call();
  }
  return true;
}

std::size_t PendingPostedCalls() { return Posted().size(); }

void AddFinalizer(std::function<void()> finalizer) { Finalizers().push_back(std::move(finalizer)); }

void FinalizeProcessServices() {
  auto& list = Finalizers();
  while (!list.empty()) {
    std::function<void()> f = std::move(list.back());
    list.pop_back();
    f();
  }
  Posted().clear();
}

}  // namespace ui
