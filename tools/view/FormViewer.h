#pragma once
// brindlow-view's work: shows a form text file in a window and follows its saves. Each save is
// read into a fresh form first; only a good one replaces what the window shows (the window keeps
// its place and size, and hover is evaluated again at the pointer), while a bad one leaves the last
// good form in place with the fault's line and column over it. Runs on whatever platform is
// installed, so the headless one drives it in tests.

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "FileWatch.h"
#include "FormText.h"

namespace view {

// The window of a form that sets no client size of its own.
inline constexpr int kDefaultClientWidth = 640, kDefaultClientHeight = 480;

// Why `file` cannot be read, in the words the window and standard error both use:
// "cannot read <file>: no such file" and the like.
std::string UnreadableFileMessage(const std::filesystem::path& file);

class TFormViewer {
 public:
  explicit TFormViewer(std::filesystem::path file);
  ~TFormViewer();
  TFormViewer(const TFormViewer&) = delete;
  TFormViewer& operator=(const TFormViewer&) = delete;

  // Makes the window, reads the file and shows the window as the main form, whether or not the
  // file held a good form; then follows the file's saves through the message loop. Throws only
  // when no window can be made or the directory cannot be watched.
  void Open();
  // Reads the file again (what a save does).
  void Reload();

  TNamedForm& Form() { return *form_; }
  // The fault shown, "<file>:<line>:<column>: <detail>"; empty while the form is good.
  const std::string& Error() const { return error_; }
  // Whether a good form was read since the start.
  bool HasGoodForm() const { return hasGoodForm_; }

 private:
  void Show(const std::string& text);
  void ShowError(const std::string& where, const std::string& detail);
  void UpdateTitle();

  std::filesystem::path file_;
  std::unique_ptr<TNamedForm> form_;
  std::unique_ptr<TFileWatch> watch_;
  std::set<std::string> warned_;
  std::string error_;
  bool hasGoodForm_ = false;
};

}  // namespace view
