#pragma once
// TApplication: the one application object of the process. It records the forms to create, creates
// them when Run starts, makes the first the main form and runs the message loop until terminated.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform/Platform.h"
#include "ui/scene/Form.h"

namespace ui {

// Raised to abandon the handling of one message silently.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

class TApplication {
 public:
  explicit TApplication(std::string title) : title_(std::move(title)) {}
  ~TApplication();

  // Runs the initialisation hook, if one is installed.
  void Initialize();
  std::function<void()> InitProc;

  // Before Run: records the request (class and reference, in call order); `reference` stays null.
  // During Run: creates the form at once.
  template <class T>
  void CreateForm(T*& reference) {
    PendingForm pending{[] { return std::unique_ptr<TForm>(std::make_unique<T>()); },
                        [&reference](TForm* f) { reference = static_cast<T*>(f); }};
    if (running_)
      CreateRecordedForm(pending);
    else
      pending_.push_back(std::move(pending));
  }

  // Creates the recorded forms in order, shows the first as the main form and runs the message
  // loop until Terminated.
  void Run();
  // Has the quit message posted behind the message being handled; only the first call counts.
  void Terminate();
  bool Terminated() const { return terminated_; }
  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }

  // One pass of the message loop: dispatch one pending message, or run idle processing and wait.
  // Exceptions of the dispatched work are handled here and the loop goes on.
  void HandleMessage();
  // EAbort is dropped; anything else is shown in an error dialog.
  void HandleException(const std::exception_ptr& error);

 private:
  struct PendingForm {
    std::function<std::unique_ptr<TForm>()> create;
    std::function<void(TForm*)> assign;
  };
  void CreateRecordedForm(const PendingForm& pending);
  void Idle();

  std::string title_;
  std::vector<PendingForm> pending_;
  std::vector<std::unique_ptr<TForm>> forms_;
  // Clear the program's references when their forms go.
  std::vector<std::function<void(TForm*)>> references_;
  TForm* mainForm_ = nullptr;
  bool running_ = false;
  bool terminating_ = false;
  bool terminated_ = false;
};

// `Application`: the application object of the current process context
// (ui/application/ProcessContext.h), which creates it at its start and destroys it, with every form
// it owns, at its end. Used as the pointer it stands for: `Application->Run()`.
class TApplicationAccess {
 public:
  TApplication* operator->() const { return Get(); }
  TApplication& operator*() const { return *Get(); }
  // Whether a context, and with it the application object, lives.
  explicit operator bool() const { return Get() != nullptr; }

 private:
  static TApplication* Get();
};
inline constexpr TApplicationAccess Application{};

// The whole life of a program: a process context on `platform` (its start), the main program
// `program` run in it, and the context's end, the orderly exit. An exception that leaves `program`
// is written to standard error and shown in an error box, and the exit code becomes 1; otherwise
// it is 0.
int RunProgram(std::unique_ptr<IPlatform> platform, std::string title, void (*program)());

}  // namespace ui
