#include "ui/scene/Control.h"

#include <algorithm>
#include <cmath>

#include "ui/base/ExactWrite.h"
#include "ui/rtti/PropInfo.h"
#include "ui/scene/Form.h"

namespace ui {

TControl::TControl() {
  position_.OnChange = [this] { PlacementChanged(); };
  scale_.OnChange = [this] { PlacementChanged(); };
  rotationCenter_.OnChange = [this] { PlacementChanged(); };
  size_.OnChange = [this] { SizeChanged(); };
  padding_.OnChange = [this] { Realign(); };
  // Margins matter to whoever places this control, so the parent realigns; padding above concerns
  // this control's own children.
  margins_.OnChange = [this] {
    if (auto* p = ParentControl())
      p->Realign();
    else if (form_)
      form_->Realign();
  };
}

TControl::~TControl() {
  // Reports this control alone; its child controls still exist and report themselves when the base
  // destructor destroys them.
  if (form_) form_->ControlRemoved(*this);
}

void TControl::ParentChanged() {
  parentControl_ = Parent() ? Parent()->AsControl() : nullptr;
  // A parent control passes on its own form; otherwise the parent may itself be the form, and any
  // other parent gives null.
  TForm* form = parentControl_ ? parentControl_->form_ : dynamic_cast<TForm*>(Parent());
  // The old form must hear of the removal before AttachToForm() overwrites form_.
  if (form_ && form_ != form) form_->ControlRemoved(*this);
  AttachToForm(form);
  UpdateMatrices();
  if (form_ && !IsLoading()) MarkSubtree();
}

void TControl::AttachToForm(TForm* form) {
  // An unchanged form means the subtree needs no update either.
  if (form_ == form) return;
  form_ = form;
  for (std::size_t i = 0; i < ChildCount(); ++i)
    if (auto* c = Child(i)->AsControl()) {
      if (c->form_ && c->form_ != form) c->form_->ControlRemoved(*c);
      c->AttachToForm(form);
    }
}

void TControl::SetBounds(float x, float y, float width, float height) {
  const bool moved = position_.X() != x || position_.Y() != y;
  const bool resized = size_.Width() != width || size_.Height() != height;
  if (!moved && !resized) return;
  const bool live = form_ && !IsLoading();
  // Marks the old area while the cached bounds still describe it; the mark at the end covers the
  // new one.
  if (live) MarkSubtree();
  // Both sub-objects notify; one rebuild and one pair of marks is enough for the whole change.
  settingBounds_ = true;
  position_.SetPoint({x, y});
  size_.SetSize(width, height);
  settingBounds_ = false;
  // Must precede Realign(), because the children build their absolute matrices from this
  // control's.
  UpdateMatrices();
  if (resized) Realign();
  if (live) MarkSubtree();
}

void TControl::SetRotationAngle(float degrees) {
  if (StoreBeyondTolerance(rotationAngle_, degrees)) PlacementChanged();
}

void TControl::SetOpacity(float opacity) {
  if (!(opacity > 0)) opacity = 0;
  if (opacity > 1) opacity = 1;
  if (opacity == opacity_) return;
  opacity_ = opacity;
  // The children inherit opacity, so their areas are marked too.
  MarkSubtree();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  MarkSubtree();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  MarkSubtree();
}

void TControl::SetAlign(TAlignLayout a) {
  if (a == align_) return;
  // The parent does the layout. Changing to None gives up the slot to the siblings, while this
  // control keeps its last bounds.
  align_ = a;
  if (auto* p = ParentControl())
    p->Realign();
  else if (form_)
    form_->Realign();
}

void TControl::Realign() {
  if (IsLoading()) return;
  const TRectF& pad = padding_.Rect();
  // A 200 by 100 control with padding 10 on every side offers its children the area from (10, 10)
  // to (190, 90).
  AlignChildren(*this, {pad.Left, pad.Top, Width() - pad.Right, Height() - pad.Bottom});
}

void TControl::PlacementChanged() {
  // Counted even while SetBounds() holds back the rest, so the look version still moves.
  ++lookVersion_;
  if (settingBounds_) return;
  if (!form_ || IsLoading()) {
    UpdateMatrices();
    return;
  }
  MarkSubtree();  // where it was
  UpdateMatrices();
  MarkSubtree();  // where it is now
}

void TControl::SizeChanged() {
  if (settingBounds_) return;
  // Size enters the pivot and the bounds, so placement is rebuilt before the children are aligned
  // in the new rectangle.
  PlacementChanged();
  Realign();
}

void TControl::UpdateMatrices() {
  const bool parentPlain = !parentControl_ || parentControl_->translationOnly_;
  const float sx = scale_.X(), sy = scale_.Y();
  const float px = position_.X(), py = position_.Y();
  const bool noTurn = SameValue(rotationAngle_, 0, kPropertyEpsilon);
  const bool noScale = SameValue(sx, 1, kPropertyEpsilon) && SameValue(sy, 1, kPropertyEpsilon);
  translationOnly_ = noTurn && noScale && parentPlain;
  if (translationOnly_) {
    localMatrix_ = TMatrix::Translation(px, py);
  } else if (noTurn) {
    localMatrix_ = {sx, 0, 0, sy, px, py};
  } else {
    // Scale about the origin, turn about the pivot of the scaled box, then move.
    const double radians = double(rotationAngle_) * 0.017453292519943295;
    const float cs = float(std::cos(radians)), sn = float(std::sin(radians));
    const float cx = rotationCenter_.X() * Width() * sx;
    const float cy = rotationCenter_.Y() * Height() * sy;
    localMatrix_ = {sx * cs,
                    sx * sn,
                    -sy * sn,
                    sy * cs,
                    px + cx - cx * cs + cy * sn,
                    py + cy - cx * sn - cy * cs};
  }
  absoluteMatrix_ = parentControl_ ? localMatrix_ * parentControl_->absoluteMatrix_ : localMatrix_;
  if (absoluteMatrix_.IsTranslationOnly())
    inverseAbsoluteMatrix_ = TMatrix::Translation(-absoluteMatrix_.m31, -absoluteMatrix_.m32);
  else
    inverseAbsoluteMatrix_ = absoluteMatrix_.Inverse();
  absoluteBounds_ = absoluteMatrix_.MapRect(LocalRect());
  drawnBounds_ = absoluteMatrix_.MapRect(DrawnRect());
  if (form_) form_->ControlMoved(*this);
  for (std::size_t i = 0; i < ChildCount(); ++i)
    if (auto* c = Child(i)->AsControl()) c->UpdateMatrices();
}

TRectF TControl::UpdateRect() const {
  TRectF r = UnclippedUpdateRect();
  return form_ ? r.Intersect(form_->ClientRect()) : r;
}

float TControl::AbsoluteOpacity() const {
  // An opacity of 0.5, disabled, inside an enabled parent of 0.8 gives 0.5 * 0.8 * 0.6 = 0.24. A
  // disabled parent dims its children as well, so the 0.6 can apply more than once.
  float o = opacity_;
  if (parentControl_) o *= parentControl_->AbsoluteOpacity();
  if (!enabled_) o *= 0.6f;
  return o;
}

bool TControl::VisibleInTree() const {
  for (const TControl* c = this; c; c = c->parentControl_)
    if (!c->visible_) return false;
  return true;
}

bool TControl::AbsoluteEnabled() const {
  for (const TControl* c = this; c; c = c->parentControl_)
    if (!c->enabled_) return false;
  return true;
}

void TControl::Repaint() {
  ++lookVersion_;
  const TRectF drawn = absoluteMatrix_.MapRect(DrawnRect());
  if (!form_ || IsLoading()) {
    if (drawn != drawnBounds_ && form_) form_->ControlMoved(*this);
    drawnBounds_ = drawn;
    return;
  }
  form_->Invalidate(UpdateRect());
  // A change that moved what is drawn (a thicker stroke beyond the bounds): where it is now too,
  // and the form's grid lists the control where it now draws.
  if (drawn == drawnBounds_) return;
  drawnBounds_ = drawn;
  form_->ControlMoved(*this);
  form_->Invalidate(UpdateRect());
}

void TControl::MarkSubtree() {
  ++lookVersion_;
  if (!form_ || IsLoading()) return;
  form_->Invalidate(UpdateRect());
  // Children are marked one by one because they may reach outside this control's box.
  for (std::size_t i = 0; i < ChildCount(); ++i)
    if (auto* c = Child(i)->AsControl()) c->MarkSubtree();
}

// Children are tried before the control itself and outside its box too. A control with HitTest off
// can still yield a child, whereas a hidden or disabled one blocks its whole subtree.
TControl* TControl::ObjectAtPoint(TPointF p) {
  if (!visible_ || !AbsoluteEnabled()) return nullptr;
  // Last child first, since it lies on top; the test before the decrement ends the unsigned count
  // at 0 without wrapping.
  for (std::size_t i = ChildCount(); i-- > 0;) {
    auto* c = Child(i)->AsControl();
    if (!c || !c->visible_) continue;
    if (TControl* hit = c->ObjectAtPoint(p)) return hit;
  }
  // A collapsed control has no inverse matrix and so cannot be hit.
  if (hitTest_ && inverseAbsoluteMatrix_ && PointInObject(inverseAbsoluteMatrix_->Map(p)))
    return this;
  return nullptr;
}

bool TControl::PointInObject(TPointF local) const {
  const TRectF& e = touchTargetExpansion_.Rect();
  // Edges are inclusive: width 80 with a right expansion of 5 accepts X up to 85.
  return local.X >= -e.Left && local.X <= Width() + e.Right && local.Y >= -e.Top &&
         local.Y <= Height() + e.Bottom;
}

void TControl::SetIsMouseOver(bool over) {
  if (over == isMouseOver_) return;
  // Stored before the hook runs, so an override reads the new state.
  isMouseOver_ = over;
  MouseOverChanged();
}

void TControl::Click() {
  Raise(OnClick, this);
}

void TControl::Loaded() {
  // The base call ends the loading state; the matrices are then rebuilt from the values read.
  TComponent::Loaded();
  UpdateMatrices();
}

void TControl::TriggerStopPhase(TComponent& instance, std::string_view name) {
  // Children of a locked, pass-through control belong to it visually; their triggers follow it.
  if (!locked_ || hitTest_) return;
  // Passes the trigger one level down; deeper levels follow only where the child passes it on too.
  // The result can be ignored, as the calling loop checks its own weak references.
  RunTriggerPhase(instance, name, &TComponent::TriggerStopPhase);
}

void TControl::TriggerStartPhase(TComponent& instance, std::string_view name) {
  if (!locked_ || hitTest_) return;
  RunTriggerPhase(instance, name, &TComponent::TriggerStartPhase);
}

// In a 200 by 100 area without margins, a Top child of height 20 gets the full width, a Left child
// of width 50 then gets height 80, and a Client child gets 150 by 80 at (50, 20).
void AlignChildren(TComponent& parent, TRectF area) {
  TRectF free = area;
  // The kind decides first and the child order second, so a Top child precedes a Left one wherever
  // it stands in the list.
  for (TAlignLayout kind : {TAlignLayout::Top, TAlignLayout::Bottom, TAlignLayout::Left,
                            TAlignLayout::Right, TAlignLayout::Client}) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      auto* c = parent.Child(i)->AsControl();
      if (!c || !c->Visible() || c->Align() != kind) continue;
      const TRectF& m = c->Margins().Rect();
      const float w = c->Width(), h = c->Height();
      // Stretched sizes stop at 0 when margins exceed the space left.
      const float fullWidth = std::max(0.0f, free.Width() - m.Left - m.Right);
      const float fullHeight = std::max(0.0f, free.Height() - m.Top - m.Bottom);
      switch (kind) {
        case TAlignLayout::Top:
          c->SetBounds(free.Left + m.Left, free.Top + m.Top, fullWidth, h);
          // The slot includes both margins, so the next Top child starts below the lower one.
          free.Top += m.Top + h + m.Bottom;
          break;
        case TAlignLayout::Bottom:
          c->SetBounds(free.Left + m.Left, free.Bottom - m.Bottom - h, fullWidth, h);
          // The first Bottom child lies lowest and later ones stack upwards.
          free.Bottom -= m.Top + h + m.Bottom;
          break;
        case TAlignLayout::Left:
          c->SetBounds(free.Left + m.Left, free.Top + m.Top, w, fullHeight);
          free.Left += m.Left + w + m.Right;
          break;
        case TAlignLayout::Right:
          c->SetBounds(free.Right - m.Right - w, free.Top + m.Top, w, fullHeight);
          free.Right -= m.Left + w + m.Right;
          break;
        case TAlignLayout::Client:
          // Takes nothing from the free area, so several Client children share the same space.
          c->SetBounds(free.Left + m.Left, free.Top + m.Top, fullWidth, fullHeight);
          break;
        case TAlignLayout::None:
          break;
      }
    }
  }
}

const TClassInfo& TControl::StaticClass() {
  using C = TControl;
  static const TPropInfo props[] = {
      rtti::Object<static_cast<TPosition& (C::*)()>(&C::Position)>("Position"),
      rtti::Object<static_cast<TControlSize& (C::*)()>(&C::Size)>("Size"),
      rtti::Object<static_cast<TPosition& (C::*)()>(&C::Scale)>("Scale"),
      rtti::Object<static_cast<TPosition& (C::*)()>(&C::RotationCenter)>("RotationCenter"),
      rtti::Float<&C::RotationAngle, &C::SetRotationAngle>("RotationAngle"),
      rtti::Float<&C::Opacity, &C::SetOpacity>("Opacity").Range(0, 1),
      rtti::Boolean<&C::Visible, &C::SetVisible>("Visible"),
      rtti::Boolean<&C::Enabled, &C::SetEnabled>("Enabled"),
      rtti::Boolean<&C::HitTest, &C::SetHitTest>("HitTest"),
      rtti::Boolean<&C::Locked, &C::SetLocked>("Locked"),
      rtti::Boolean<&C::AutoCapture, &C::SetAutoCapture>("AutoCapture"),
      rtti::Boolean<&C::CanFocus, &C::SetCanFocus>("CanFocus"),
      rtti::Boolean<&C::TabStop, &C::SetTabStop>("TabStop"),
      rtti::Integer<&C::TabOrder, &C::SetTabOrder>("TabOrder"),
      rtti::Boolean<&C::IsMouseOver, nullptr>("IsMouseOver"),
      rtti::Enumeration<&C::Align, &C::SetAlign>("Align", kAlignLayoutInfo),
      rtti::Set<&C::Anchors, &C::SetAnchors>("Anchors", kAnchorInfo),
      rtti::Object<static_cast<TBounds& (C::*)()>(&C::Margins)>("Margins"),
      rtti::Object<static_cast<TBounds& (C::*)()>(&C::Padding)>("Padding"),
      rtti::Object<static_cast<TBounds& (C::*)()>(&C::TouchTargetExpansion)>(
          "TouchTargetExpansion"),
      rtti::Event<&C::SetOnMouseEnter, C>("OnMouseEnter"),
      rtti::Event<&C::SetOnMouseLeave, C>("OnMouseLeave"),
      rtti::Event<&C::SetOnClick, C>("OnClick"),
  };
  static const TClassInfo info{"TControl", &TComponent::StaticClass(), props};
  return info;
}

}  // namespace ui
