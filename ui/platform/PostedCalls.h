#pragma once
// TPostedCalls: the calls that run at a later pass of the message loop, once the current message
// has been handled (queued releases of finished animations). One queue per process context.

#include <cstddef>
#include <deque>
#include <functional>

namespace ui {

class TPostedCalls {
 public:
  TPostedCalls() = default;
  // Pending calls are dropped unrun.
  ~TPostedCalls() { Drop(); }
  TPostedCalls(const TPostedCalls&) = delete;
  TPostedCalls& operator=(const TPostedCalls&) = delete;

  void Post(std::function<void()> call) { queue_.push_back(std::move(call)); }
  // Runs the calls posted so far; calls posted while they run wait for the next pass. Returns
  // whether there were any.
  bool Run();
  std::size_t Pending() const { return queue_.size(); }
  // Drops every pending call unrun, including any that the dropped ones post as they go.
  void Drop();

 private:
  std::deque<std::function<void()>> queue_;
};

}  // namespace ui
