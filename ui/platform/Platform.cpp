/*
 * Looks up the platform and the posted-call queue in the current process context at each call and
 * keeps neither; posting or running calls needs a context with a queue, while counting them or
 * testing for a platform does not.
 */
#include "ui/platform/Platform.h"

#include <cassert>

#include "ui/base/ContextSlot.h"
#include "ui/platform/PostedCalls.h"

namespace ui {
namespace {
TPostedCalls& Posted() {
  TPostedCalls* calls = TContextSlot<TPostedCalls>::Current();
  assert(calls && "no process context");
  return *calls;
}
}  // namespace

IPlatform& Platform() {
  IPlatform* platform = TContextSlot<IPlatform>::Current();
  assert(platform && "no platform installed");
  return *platform;
}

bool HasPlatform() {
  return TContextSlot<IPlatform>::Current() != nullptr;
}

void PostCall(std::function<void()> call) {
  Posted().Post(std::move(call));
}

bool RunPostedCalls() {
  return Posted().Run();
}

std::size_t PendingPostedCalls() {
  const TPostedCalls* calls = TContextSlot<TPostedCalls>::Current();
  return calls ? calls->Pending() : 0;
}

}  // namespace ui
