#pragma once
// TForm: the root of a window's component tree. It owns every component, aligns its children in
// the client area, collects the areas that property changes mark, and tracks which control is
// under the pointer.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/platform/Platform.h"
#include "ui/scene/Brush.h"
#include "ui/scene/Control.h"

namespace ui {

class TFormFactor : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TDevices Devices() const { return devices_; }
  void SetWidth(int v) { width_ = v; }
  void SetHeight(int v) { height_ = v; }
  void SetDevices(TDevices v) { devices_ = v; }

 private:
  int width_ = 0, height_ = 0;
  TDevices devices_ = 0;
};

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

class TForm : public TComponent {
 public:
  TForm();
  ~TForm() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // --- stored settings ---
  int Left() const { return left_; }
  int Top() const { return top_; }
  void SetLeft(int v) { left_ = v; }
  void SetTop(int v) { top_ = v; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  // The largest client width or height a form may store.
  static constexpr int kMaxClientSize = 16384;
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientWidth(int w);
  void SetClientHeight(int h);
  TFormFactor& FormFactor() { return formFactor_; }
  int DesignerMasterStyle() const { return designerMasterStyle_; }
  void SetDesignerMasterStyle(int v) { designerMasterStyle_ = v; }
  TFormPosition Position() const { return position_; }
  void SetPosition(TFormPosition p) { position_ = p; }
  TBounds& Padding() { return padding_; }
  // The form's own fill; kind None by default, so the style's background shows.
  TBrush& Fill() { return fill_; }
  const TBrush& Fill() const { return fill_; }
  // The background of the platform style, drawn below everything and never hit: kStyleBackground
  // unless the window's backend chose its system's own (SetStyleBackground).
  static constexpr TAlphaColor kStyleBackground = 0xFFF0F0F0;
  TAlphaColor StyleBackground() const { return styleBackground_; }
  // Marks the whole client area when the colour changes.
  void SetStyleBackground(TAlphaColor color);

  // --- the window ---
  // Creates the native window, hidden, where the window system puts new windows.
  void CreateWindow();
  IWindow* Window() const { return window_.get(); }
  float ScaleFactor() const { return window_ ? window_->ScaleFactor() : 1.0f; }
  bool Visible() const { return visible_; }
  // Showing the first time places the window by the window system's default.
  void Show();
  // The main form's close ends the application through this hook (set when it becomes the main
  // form).
  void SetTerminateHook(std::function<void()> hook) { terminateHook_ = std::move(hook); }
  bool IsMainForm() const { return static_cast<bool>(terminateHook_); }
  // A close request: unless one is already being handled, asks OnCloseQuery, offers caHide to
  // OnClose and then terminates the application (main form) or hides the form.
  void Close();
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  // The window system changed the client size (logical pixels): the children are aligned again,
  // the whole client area is marked, and then OnResize is called.
  void ClientResized(int width, int height);
  TNotifyEvent OnResize;
  TRectF ClientRect() const { return {0, 0, float(clientWidth_), float(clientHeight_)}; }

  // --- alignment ---
  void Realign();
  void Loaded() override;

  // --- marked areas ---
  // Marks `r` (client coordinates) for the next paint; nothing is drawn now.
  void Invalidate(const TRectF& r);
  void InvalidateAll() { Invalidate(ClientRect()); }
  bool NeedsPaint() const { return !dirty_.empty(); }
  const std::vector<TRectF>& DirtyRects() const { return dirty_; }
  // Hands the marked areas to the painter and forgets them.
  std::vector<TRectF> TakeDirtyRects();

  // --- pointer and keys ---
  // The topmost hit control at a client point, or null.
  TControl* ObjectAtPoint(TPointF p);
  // A pointer-move notification: `screen` is the pointer's screen position, `physical` its client
  // position in physical pixels. Moves to the remembered screen position are dropped; the rest are
  // converted to whole logical pixels (halves to even) and handled by MouseMove.
  void HandlePointerMove(TPointF screen, TPointF physical);
  // A move to a client point in whole logical pixels.
  void MouseMove(TPointF p);
  // The pointer left the client area: the leave sequence of the hovered control, also while a
  // control holds the capture.
  void MouseLeave();
  // Whether a physical client position lies in the client area.
  bool InClientArea(TPointF physical) const;
  // Hit-tests again where the pointer last moved in the client area, as a move there would: for
  // when the controls beneath a resting pointer have changed (a form read anew). Nothing happens
  // while the pointer is outside.
  void ReevaluateHover();
  void HandleMouseDown(TMouseButton button, TPointF physical);
  void HandleMouseUp(TMouseButton button, TPointF physical);
  void HandleDoubleClick(TMouseButton button, TPointF physical);
  void KeyDown(TKey key);
  // Forgets the remembered pointer position of the process context (every press, release and
  // double-click does).
  static void ResetPointerMemory();
  // Physical client pixels -> whole logical pixels, halves to even.
  TPointF ToLogical(TPointF physical) const;

  TControl* Hovered() const { return hovered_; }
  TControl* Captured() const { return captured_; }
  TControl* Focused() const { return focused_; }
  void SetFocused(TControl* control);

  // A control leaves the form: forgotten as hovered, capturing or focused control, without a
  // leave sequence.
  void ControlRemoved(TControl& control);
  // A control of the form has joined it or has a new place: it is looked up where its update
  // area lies now.
  void ControlMoved(TControl& control);

  // --- looking up controls by area ---
  // Every control visible through its parents whose update area may meet `areas` (client
  // coordinates), in painting order: a control before its children, siblings in stacking order.
  // Controls that lie elsewhere are not visited, unless the areas take in much of the client
  // area, where a walk of the tree costs no more than the lookup; either way the list may hold
  // controls that only come near the areas.
  std::vector<TControl*> ControlsUnder(std::span<const TRectF> areas);

 private:
  // Runs the leave and enter sequences; false when a handler destroyed `control` on the way or
  // made another control hovered.
  bool SetHovered(TControl* control);

  int left_ = 0, top_ = 0;
  std::string caption_;
  int clientWidth_ = 0, clientHeight_ = 0;
  TFormFactor formFactor_;
  int designerMasterStyle_ = 0;
  TFormPosition position_ = TFormPosition::DefaultPosOnly;
  TBounds padding_;
  TBrush fill_{TBrushKind::None, TAlphaColors::White};
  TAlphaColor styleBackground_ = kStyleBackground;
  bool visible_ = false;
  bool closing_ = false;
  bool destroying_ = false;
  std::function<void()> terminateHook_;
  std::unique_ptr<IWindow> window_;

  // The grid follows the client area's size; controls are placed in it again when it changes.
  void ResizeGrid();

  std::vector<TRectF> dirty_;
  TControlGrid grid_;
  // The last client position of a move; empty while the pointer is outside.
  std::optional<TPointF> pointer_;
  TControl* hovered_ = nullptr;
  TControl* captured_ = nullptr;
  // Where the left button went down, until it comes up: released over the same control, it clicks.
  TControl* pressed_ = nullptr;
  TControl* focused_ = nullptr;
  // The pointer has left the client area since its last move inside.
  bool pointerOutside_ = true;
};

}  // namespace ui
