#include "FormViewer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "ErrorOverlay.h"
#include "FormText.h"
#include "ui/application/Application.h"
#include "ui/platform/Platform.h"
#include "ui/stream/FormTextError.h"

namespace view {
namespace {

// The whole file, or an error naming it.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(file))
    throw std::runtime_error(UnreadableFileMessage(file));
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error(UnreadableFileMessage(file));
  return text;
}

}  // namespace

std::string UnreadableFileMessage(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  std::string message = "cannot read " + file.string();
  if (status.type() == std::filesystem::file_type::not_found)
    message += ": no such file";
  else if (status.type() != std::filesystem::file_type::none &&
           status.type() != std::filesystem::file_type::regular)
    message += ": not a file";
  return message;
}

TFormViewer::TFormViewer(std::filesystem::path file)
    : file_(std::move(file)), form_(std::make_unique<TNamedForm>()) {}

TFormViewer::~TFormViewer() {
  if (watch_ && ui::HasPlatform()) ui::Platform().UnwatchDescriptor(watch_->Descriptor());
}

void TFormViewer::Open() {
  form_->SetClientWidth(kDefaultClientWidth);
  form_->SetClientHeight(kDefaultClientHeight);
  form_->CreateWindow();
  // The report of a bad form wraps to the window's width, whatever the user makes it.
  form_->OnResize = [this](ui::TObject*) { LayOutErrorOverlay(*form_); };
  // Watched before the first read, so that no save between the read and the watch goes unseen.
  watch_ = std::make_unique<TFileWatch>(file_);
  ui::Platform().WatchDescriptor(watch_->Descriptor(), [this] {
    if (watch_->TakeSaves()) Reload();
  });
  Reload();
  if (form_->ClientWidth() <= 0) form_->SetClientWidth(kDefaultClientWidth);
  if (form_->ClientHeight() <= 0) form_->SetClientHeight(kDefaultClientHeight);
  if (ui::Application) form_->SetTerminateHook([] { ui::Application->Terminate(); });
  form_->Show();
}

void TFormViewer::Reload() {
  std::string text;
  try {
    text = ReadText(file_);
  } catch (const std::exception& e) {
    ShowError(file_.string(), e.what());
    return;
  }
  // A fresh form first: a fault anywhere leaves the form on screen as it was.
  try {
    TNamedForm trial;
    std::vector<TUnboundHandler> unbound;
    ReadFormText(trial, text, false, unbound);
  } catch (const ui::stream::FormTextError& e) {
    ShowError(file_.string() + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()),
              e.Detail());
    return;
  } catch (const std::exception& e) {
    ShowError(file_.string(), e.what());
    return;
  }
  Show(text);
}

void TFormViewer::Show(const std::string& text) {
  // The first read sizes the window; later ones keep the size and place the user gave it.
  const bool keepWindow = form_->Visible();
  ClearForm(*form_, keepWindow);
  std::vector<TUnboundHandler> unbound;
  std::vector<TTextWarning> warnings;
  try {
    ReadFormText(*form_, text, keepWindow, unbound, &warnings);
  } catch (const ui::stream::FormTextError& e) {
    // The same text read into the trial form a moment ago: not expected, but never half a form.
    ClearForm(*form_, keepWindow);
    form_->Loaded();
    ShowError(file_.string() + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()),
              e.Detail());
    return;
  }
  for (const TTextWarning& w : warnings)
    std::fprintf(stderr, "brindlow-view: warning: %s:%d:%d: %s\n", file_.string().c_str(), w.line,
                 w.column, w.message.c_str());
  for (const TUnboundHandler& h : unbound) {
    if (!warned_.insert(h.handler).second) continue;
    std::fprintf(stderr,
                 "brindlow-view: warning: %s:%d:%d: handler \"%s\" of %s.%s is not bound; the "
                 "viewer runs no code of the form's own\n",
                 file_.string().c_str(), h.line, h.column, h.handler.c_str(), h.component.c_str(),
                 h.event.c_str());
  }
  error_.clear();
  hasGoodForm_ = true;
  UpdateTitle();
  form_->InvalidateAll();
  // The controls under a resting pointer may be others now.
  form_->ReevaluateHover();
}

void TFormViewer::ShowError(const std::string& where, const std::string& detail) {
  error_ = where + ": " + detail;
  std::fprintf(stderr, "%s: error: %s\n", where.c_str(), detail.c_str());
  ShowErrorOverlay(*form_, where + ": error", detail);
  UpdateTitle();
}

void TFormViewer::UpdateTitle() {
  if (form_->Caption().empty()) form_->SetCaption(file_.filename().string() + " - brindlow-view");
}

}  // namespace view
