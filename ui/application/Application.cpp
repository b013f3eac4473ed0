#include "ui/application/Application.h"

#include "ui/platform/EndOnSignal.h"
#include "ui/stream/FormLoader.h"

namespace ui {

TApplication::~TApplication() {
  // Forms go in reverse order of creation, each with every component it owns.
  while (!forms_.empty()) forms_.pop_back();
  for (auto& clear : references_) clear(nullptr);
}

void TApplication::Initialize() {
  if (InitProc) InitProc();
}

void TApplication::CreateRecordedForm(const PendingForm& pending) {
  std::unique_ptr<TForm> form = pending.create();
  TForm* raw = form.get();
  // Set before the window is created and the resource read, so code run by either can already use
  // the reference; a failure nulls it again before the form is destroyed.
  pending.assign(raw);
  try {
    raw->CreateWindow();
    stream::ReadComponentResource(*raw);
  } catch (...) {
    pending.assign(nullptr);
    throw;
  }
  forms_.push_back(std::move(form));
  references_.push_back(pending.assign);
}

void TApplication::Run() {
  running_ = true;
  std::vector<PendingForm> pending = std::move(pending_);
  pending_.clear();
  for (const PendingForm& p : pending) CreateRecordedForm(p);
  if (!forms_.empty()) {
    mainForm_ = forms_.front().get();
    mainForm_->SetTerminateHook([this] { Terminate(); });
    mainForm_->Show();
  }
  while (!terminated_) HandleMessage();
  running_ = false;
}

void TApplication::Terminate() {
  if (terminating_) return;
  terminating_ = true;
  Platform().PostQuitMessage();
}

void TApplication::HandleMessage() {
  try {
    switch (Platform().ProcessMessage()) {
      case TMessageResult::Quit:
        terminated_ = true;
        break;
      case TMessageResult::Dispatched:
        break;
      case TMessageResult::None:
        Idle();
        break;
    }
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::Idle() {
  const bool ranCalls = RunPostedCalls();
  Platform().PaintPending();
  // Calls posted by the calls just run belong to the next pass; only sleep when nothing is left.
  if (!ranCalls || PendingPostedCalls() == 0) Platform().WaitMessage();
}

void TApplication::HandleException(const std::exception_ptr& error) {
  // The dialog waits for a click; a request to end the program meanwhile ends it as it asks.
  TEndOnSignal endOnSignal(std::nullopt);
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Platform().ShowMessage(TMessageKind::Error, title_, e.what());
  } catch (...) {
    Platform().ShowMessage(TMessageKind::Error, title_, "Unknown error");
  }
}

}  // namespace ui
