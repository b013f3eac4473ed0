#include "ui/scene/Form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/base/ContextSlot.h"
#include "ui/rtti/PropInfo.h"
#include "ui/scene/RememberedPointer.h"

namespace ui {
namespace {
TPointF ToLocal(const TControl& c, TPointF p) {
  const auto& inverse = c.InverseAbsoluteMatrix();
  return inverse ? inverse->Map(p) : TPointF{};
}

// More separate rectangles than this are merged into one: a paint of many tiny areas costs more in
// set-up than the pixels it saves.
constexpr std::size_t kMaxDirtyRects = 8;

double AreaOf(const TRectF& r) {
  return double(r.Width()) * double(r.Height());
}

void PlaceControls(const TComponent& parent, TControlGrid& grid) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    if (auto* c = parent.Child(i)->AsControl()) {
      grid.Place(*c);
      PlaceControls(*c, grid);
    }
}

// The controls visible through their parents, a control before its children.
void CollectVisible(const TComponent& parent, std::vector<TControl*>& out) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    auto* c = parent.Child(i)->AsControl();
    if (!c || !c->Visible()) continue;
    out.push_back(c);
    CollectVisible(*c, out);
  }
}

int DepthOf(const TControl* c) {
  int depth = 0;
  for (; c->ParentControl(); c = c->ParentControl()) ++depth;
  return depth;
}

// The order of a walk of the tree: an ancestor before its descendants, and of two controls on
// different branches, the one whose branch was added to their common parent first.
void SortInPaintingOrder(std::vector<TControl*>& controls) {
  struct TEntry {
    TControl* control;
    int depth;
  };
  std::vector<TEntry> entries;
  entries.reserve(controls.size());
  for (TControl* c : controls) entries.push_back({c, DepthOf(c)});
  std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
    const TControl *x = a.control, *y = b.control;
    for (int d = a.depth; d > b.depth; --d) x = x->ParentControl();
    for (int d = b.depth; d > a.depth; --d) y = y->ParentControl();
    if (x == y) return a.depth < b.depth;
    while (x->ParentControl() != y->ParentControl()) {
      x = x->ParentControl();
      y = y->ParentControl();
    }
    return x->StackOrder() < y->StackOrder();
  });
  for (std::size_t i = 0; i < entries.size(); ++i) controls[i] = entries[i].control;
}
}  // namespace

TForm::TForm() {
  padding_.OnChange = [this] { Realign(); };
  fill_.OnChange = [this] { InvalidateAll(); };
}

TForm::~TForm() {
  destroying_ = true;
  hovered_ = captured_ = pressed_ = focused_ = nullptr;
  DestroyChildren();
}

void TForm::SetCaption(std::string_view caption) {
  caption_ = caption;
  if (window_) window_->SetCaption(caption_);
}

void TForm::SetStyleBackground(TAlphaColor color) {
  if (color == styleBackground_) return;
  styleBackground_ = color;
  InvalidateAll();
}

void TForm::SetClientWidth(int w) {
  if (w == clientWidth_) return;
  clientWidth_ = w;
  ResizeGrid();
  if (window_ && !IsLoading()) window_->SetClientSize(clientWidth_, clientHeight_);
}

void TForm::SetClientHeight(int h) {
  if (h == clientHeight_) return;
  clientHeight_ = h;
  ResizeGrid();
  if (window_ && !IsLoading()) window_->SetClientSize(clientWidth_, clientHeight_);
}

void TForm::CreateWindow() {
  if (window_ || !HasPlatform()) return;
  window_ = Platform().CreateFormWindow(*this);
}

void TForm::Show() {
  if (visible_) return;
  visible_ = true;
  // Marked before the window shows: a window may paint its first frame while it is being mapped,
  // and present it the moment it appears.
  InvalidateAll();
  if (window_) {
    window_->SetCaption(caption_);
    window_->SetClientSize(clientWidth_, clientHeight_);
    window_->Show();
  }
}

void TForm::Close() {
  if (closing_) return;
  closing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{closing_};
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  if (terminateHook_) {
    terminateHook_();
  } else {
    visible_ = false;
  }
}

void TForm::ClientResized(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  ResizeGrid();
  Realign();
  InvalidateAll();
  if (OnResize) OnResize(this);
}

void TForm::Realign() {
  if (IsLoading()) return;
  const TRectF& pad = padding_.Rect();
  AlignChildren(*this, {pad.Left, pad.Top, clientWidth_ - pad.Right, clientHeight_ - pad.Bottom});
}

void TForm::Loaded() {
  TComponent::Loaded();
  if (window_) {
    window_->SetCaption(caption_);
    window_->SetClientSize(clientWidth_, clientHeight_);
  }
  Realign();
}

void TForm::Invalidate(const TRectF& r) {
  if (destroying_) return;
  const TRectF clipped = r.Intersect(ClientRect());
  if (clipped.IsEmpty()) return;
  const bool wasClean = dirty_.empty();
  for (const TRectF& d : dirty_)
    if (d.Contains(clipped)) return;
  // A shape that grows marks its old area and then its new one around it, and one that turns or
  // moves a little marks two that nearly coincide: where the box around two areas is no larger
  // than both together, that box is painted and presented instead, and nothing twice.
  TRectF marked = clipped;
  for (auto d = dirty_.begin(); d != dirty_.end();) {
    const TRectF both = marked.Union(*d);
    // An area inside the other is the first case of this: the box is the outer one.
    if (marked.IntersectsWith(*d) && AreaOf(both) <= AreaOf(marked) + AreaOf(*d)) {
      marked = both;
      dirty_.erase(d);
      // The larger area may now take in one that was left before.
      d = dirty_.begin();
    } else {
      ++d;
    }
  }
  if (dirty_.size() >= kMaxDirtyRects) {
    for (const TRectF& d : dirty_) marked = marked.Union(d);
    dirty_.assign(1, marked);
  } else {
    dirty_.push_back(marked);
  }
  if (wasClean && window_) window_->Invalidate();
}

std::vector<TRectF> TForm::TakeDirtyRects() {
  std::vector<TRectF> out;
  out.swap(dirty_);
  return out;
}

TControl* TForm::ObjectAtPoint(TPointF p) {
  // Topmost first; the style's background below everything is never hit.
  for (std::size_t i = ChildCount(); i-- > 0;) {
    auto* c = Child(i)->AsControl();
    if (!c || !c->Visible()) continue;
    if (TControl* hit = c->ObjectAtPoint(p)) return hit;
  }
  return nullptr;
}

TPointF TForm::ToLogical(TPointF physical) const {
  const double scale = ScaleFactor() > 0 ? ScaleFactor() : 1.0;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return {float(std::nearbyint(physical.X / scale)), float(std::nearbyint(physical.Y / scale))};
}

void TForm::HandlePointerMove(TPointF screen, TPointF physical) {
  // Without a process context there is nothing to compare with, and every move is passed on.
  if (TRememberedPointer* memory = TContextSlot<TRememberedPointer>::Current())
    if (!memory->Take(screen)) return;
  const TPointF p = ToLogical(physical);
  if (InClientArea(physical)) {
    pointerOutside_ = false;
    MouseMove(p);
    return;
  }
  // Moves keep coming from outside the client area while a button is held. Nothing out there can
  // be hit; crossing the edge is the pointer leaving, also while a control holds the capture, and
  // after that the moves go to the capturing control alone.
  if (!pointerOutside_) {
    TWeakRef self = WeakRef();
    MouseLeave();
    if (!self.Get()) return;
  }
  if (TControl* c = captured_) c->MouseMove(ToLocal(*c, p));
}

bool TForm::InClientArea(TPointF physical) const {
  const double scale = ScaleFactor() > 0 ? ScaleFactor() : 1.0;
  return physical.X >= 0 && physical.Y >= 0 && physical.X < clientWidth_ * scale &&
         physical.Y < clientHeight_ * scale;
}

void TForm::MouseMove(TPointF p) {
  pointer_ = p;
  if (TControl* c = captured_) {
    c->MouseMove(ToLocal(*c, p));
    return;
  }
  TControl* hit = ObjectAtPoint(p);
  if (hit != hovered_ && !SetHovered(hit)) return;
  if (hit) hit->MouseMove(ToLocal(*hit, p));
}

void TForm::MouseLeave() {
  pointerOutside_ = true;
  TWeakRef self = WeakRef();
  MouseMove({-1, -1});
  if (!self.Get()) return;
  pointer_.reset();
  SetHovered(nullptr);
}

void TForm::ReevaluateHover() {
  if (pointer_) MouseMove(*pointer_);
}

bool TForm::SetHovered(TControl* control) {
  if (control == hovered_) return true;
  // Taken before any handler runs: the leave sequence may destroy the control about to be entered,
  // and either sequence the control it runs for.
  TWeakRef entering = control ? control->WeakRef() : TWeakRef{};
  if (TControl* old = hovered_) {
    // No control is hovered while the old one's leave runs, so a failing handler cannot leave a
    // control hovered with its flag cleared.
    hovered_ = nullptr;
    TWeakRef leaving = old->WeakRef();
    old->SetIsMouseOver(false);
    old->StartTriggerAnimation(*old, "IsMouseOver");
    if (leaving.Get()) Raise(old->OnMouseLeave, old);
  }
  if (!control) return true;
  if (entering.Get() != control) return false;
  hovered_ = control;
  control->SetIsMouseOver(true);
  control->StartTriggerAnimation(*control, "IsMouseOver");
  if (entering.Get()) Raise(control->OnMouseEnter, control);
  return entering.Get() == control && hovered_ == control;
}

void TForm::HandleMouseDown(TMouseButton button, TPointF physical) {
  ResetPointerMemory();
  const TPointF p = ToLogical(physical);
  TControl* hit = ObjectAtPoint(p);
  if (!hit) return;
  if (hit->AutoCapture()) captured_ = hit;
  if (button == TMouseButton::Left) pressed_ = hit;
  TWeakRef alive = hit->WeakRef();
  if (hit->CanFocus()) SetFocused(hit);
  if (alive.Get() == hit) hit->MouseDown(button, ToLocal(*hit, p));
}

void TForm::HandleMouseUp(TMouseButton button, TPointF physical) {
  ResetPointerMemory();
  const TPointF p = ToLogical(physical);
  TControl* target = captured_ ? captured_ : ObjectAtPoint(p);
  captured_ = nullptr;
  TControl* pressed = nullptr;
  if (button == TMouseButton::Left) pressed = std::exchange(pressed_, nullptr);
  if (!target) return;
  const TPointF local = ToLocal(*target, p);
  TWeakRef alive = target->WeakRef();
  target->MouseUp(button, local);
  // The left button pressed and released on one control, the pointer still over it, clicks it.
  if (pressed == target && alive.Get() == target && target->PointInObject(local)) target->Click();
}

void TForm::HandleDoubleClick(TMouseButton, TPointF) {
  ResetPointerMemory();
}

void TForm::KeyDown(TKey key) {
  if (focused_) focused_->KeyDown(key);
}

void TForm::ResetPointerMemory() {
  if (TRememberedPointer* memory = TContextSlot<TRememberedPointer>::Current()) memory->Forget();
}

void TForm::SetFocused(TControl* control) {
  if (control == focused_) return;
  TControl* old = focused_;
  focused_ = control;
  if (old) old->FocusChanged();
  if (control) control->FocusChanged();
}

void TForm::ControlRemoved(TControl& control) {
  if (hovered_ == &control) hovered_ = nullptr;
  if (captured_ == &control) captured_ = nullptr;
  if (pressed_ == &control) pressed_ = nullptr;
  if (focused_ == &control) focused_ = nullptr;
  grid_.Remove(control);
  if (!destroying_) Invalidate(control.UpdateRect());
}

void TForm::ControlMoved(TControl& control) {
  grid_.Moved(control);
}

void TForm::ResizeGrid() {
  if (grid_.Resize(float(clientWidth_), float(clientHeight_)) && !grid_.Dropped())
    PlaceControls(*this, grid_);
}

std::vector<TControl*> TForm::ControlsUnder(std::span<const TRectF> areas) {
  std::vector<TControl*> out;
  const TRectF client = ClientRect();
  double covered = 0;
  for (const TRectF& a : areas) covered += AreaOf(a.Intersect(client));
  // Areas that take in much of the window meet most controls: a walk of the tree visits hardly
  // more than a lookup would find, and sorts nothing. Where most controls have moved since they
  // were listed too, listing them again would cost more than the walk: the grid is dropped until
  // small areas come again.
  if (covered * 8 > AreaOf(client)) {
    if (grid_.MovedCount() * 8 > grid_.Count()) grid_.Drop();
    CollectVisible(*this, out);
    return out;
  }
  if (grid_.Dropped()) {
    grid_.Restart();
    PlaceControls(*this, grid_);
  }
  grid_.Settle();
  grid_.CollectUnder(areas, out);
  // A cell holds many controls besides those that meet the areas; only those are sorted.
  std::erase_if(out, [areas](const TControl* c) {
    const TRectF r = c->UnclippedUpdateRect();
    return std::none_of(areas.begin(), areas.end(),
                        [&r](const TRectF& a) { return r.IntersectsWith(a); }) ||
           !c->VisibleInTree();
  });
  SortInPaintingOrder(out);
  return out;
}

const TClassInfo& TFormFactor::StaticClass() {
  using C = TFormFactor;
  static const TPropInfo props[] = {
      rtti::Integer<&C::Width, &C::SetWidth>("Width"),
      rtti::Integer<&C::Height, &C::SetHeight>("Height"),
      rtti::Set<&C::Devices, &C::SetDevices>("Devices", kDeviceInfo),
  };
  static const TClassInfo info{"TFormFactor", nullptr, props};
  return info;
}

const TClassInfo& TForm::StaticClass() {
  using C = TForm;
  static const TPropInfo props[] = {
      rtti::Integer<&C::Left, &C::SetLeft>("Left"),
      rtti::Integer<&C::Top, &C::SetTop>("Top"),
      rtti::String<&C::Caption, &C::SetCaption>("Caption"),
      rtti::Integer<&C::ClientWidth, &C::SetClientWidth>("ClientWidth").Range(0, kMaxClientSize),
      rtti::Integer<&C::ClientHeight, &C::SetClientHeight>("ClientHeight").Range(0, kMaxClientSize),
      rtti::Object<&C::FormFactor>("FormFactor"),
      rtti::Integer<&C::DesignerMasterStyle, &C::SetDesignerMasterStyle>("DesignerMasterStyle"),
      rtti::Enumeration<&C::Position, &C::SetPosition>("Position", kFormPositionInfo),
      rtti::Object<&C::Padding>("Padding"),
      rtti::Object<static_cast<TBrush& (C::*)()>(&C::Fill)>("Fill"),
  };
  static const TClassInfo info{"TForm", &TComponent::StaticClass(), props};
  return info;
}

}  // namespace ui
