#include "ui/platform/PostedCalls.h"

namespace ui {

bool TPostedCalls::Run() {
  // Only what was queued before this pass: a call that posts another must not starve the loop.
  std::size_t n = queue_.size();
  if (n == 0) return false;
  while (n-- > 0 && !queue_.empty()) {
    std::function<void()> call = std::move(queue_.front());
    queue_.pop_front();
    call();
  }
  return true;
}

void TPostedCalls::Drop() {
  // A call's captures are destroyed with it, and their destructors may post again.
  while (!queue_.empty()) {
    std::deque<std::function<void()>> dropped;
    dropped.swap(queue_);
  }
}

}  // namespace ui
