#pragma once
// TControl: a visual component placed in its parent by Position, Size, Scale, RotationAngle and
// RotationCenter. Property changes never draw; they mark update areas on the form, which the next
// paint redraws.

#include <cstdint>
#include <memory>

#include "ui/base/Matrix.h"
#include "ui/scene/Component.h"
#include "ui/scene/ControlGrid.h"
#include "ui/scene/Persistent.h"
#include "ui/scene/Types.h"

namespace ui {

class TCanvas;
class TForm;

enum class TMouseButton { Left, Right, Middle };
enum class TKey { Enter, Space, Other };

class TControl : public TComponent {
 public:
  TControl();
  ~TControl() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  TControl* AsControl() override { return this; }
  const TControl* AsControl() const override { return this; }
  // Draws the control on `canvas` in its local units, every colour's alpha multiplied by
  // `opacity` (its absolute opacity, above 0). A painter calls it for a visible control whose
  // update area meets what it repaints; a control that draws nothing of its own (a layout)
  // leaves it as it is.
  virtual void Draw(TCanvas& canvas, float opacity) const {
    (void)canvas;
    (void)opacity;
  }

  // --- placement (logical pixels, relative to the parent's origin) ---
  TPosition& Position() { return position_; }
  const TPosition& Position() const { return position_; }
  TControlSize& Size() { return size_; }
  const TControlSize& Size() const { return size_; }
  TPosition& Scale() { return scale_; }
  const TPosition& Scale() const { return scale_; }
  TPosition& RotationCenter() { return rotationCenter_; }
  const TPosition& RotationCenter() const { return rotationCenter_; }
  float Width() const { return size_.Width(); }
  float Height() const { return size_.Height(); }
  void SetBounds(float x, float y, float width, float height);
  // Degrees, clockwise on screen; a value within 0.0001 of the current one is ignored.
  float RotationAngle() const { return rotationAngle_; }
  void SetRotationAngle(float degrees);

  // --- appearance and state ---
  float Opacity() const { return opacity_; }
  // Limited to 0..1 (not a number counts as 0).
  void SetOpacity(float opacity);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible itself and through every parent control: whether a painter draws it.
  bool VisibleInTree() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool HitTest() const { return hitTest_; }
  void SetHitTest(bool v) { hitTest_ = v; }
  bool Locked() const { return locked_; }
  void SetLocked(bool v) { locked_ = v; }
  bool AutoCapture() const { return autoCapture_; }
  void SetAutoCapture(bool v) { autoCapture_ = v; }
  bool CanFocus() const { return canFocus_; }
  void SetCanFocus(bool v) { canFocus_ = v; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int v) { tabOrder_ = v; }
  TBounds& TouchTargetExpansion() { return touchTargetExpansion_; }
  const TBounds& TouchTargetExpansion() const { return touchTargetExpansion_; }

  // --- alignment ---
  TAlignLayout Align() const { return align_; }
  void SetAlign(TAlignLayout a);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a) { anchors_ = a; }
  TBounds& Margins() { return margins_; }
  const TBounds& Margins() const { return margins_; }
  TBounds& Padding() { return padding_; }
  const TBounds& Padding() const { return padding_; }
  // Aligns the children within this control's rectangle minus its padding.
  void Realign();

  // --- hover ---
  // True exactly while this control is its form's hovered control; only the form sets it.
  bool IsMouseOver() const { return isMouseOver_; }
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnClick;
  void SetOnMouseEnter(TNotifyEvent e) { OnMouseEnter = std::move(e); }
  void SetOnMouseLeave(TNotifyEvent e) { OnMouseLeave = std::move(e); }
  void SetOnClick(TNotifyEvent e) { OnClick = std::move(e); }

  // --- the tree ---
  TControl* ParentControl() const { return parentControl_; }
  // The form this control belongs to, or null while it is not in a form's tree.
  TForm* Form() const { return form_; }

  // --- derived geometry ---
  TRectF LocalRect() const { return {0, 0, Width(), Height()}; }
  // Local -> parent; rebuilt only when a placing property changes.
  const TMatrix& LocalMatrix() const { return localMatrix_; }
  // Local -> form client area: own transform followed by the parent control's absolute one.
  const TMatrix& AbsoluteMatrix() const { return absoluteMatrix_; }
  // Client area -> local, for hit testing; empty when the control has collapsed (zero scale).
  const std::optional<TMatrix>& InverseAbsoluteMatrix() const { return inverseAbsoluteMatrix_; }
  // Whether the control is placed by its position alone (no scale, no turn, up the chain).
  bool PlacedByPositionOnly() const { return translationOnly_; }
  // The box of the four transformed corners in client coordinates.
  TRectF AbsoluteBounds() const { return absoluteBounds_; }
  // The box in client coordinates of what the control may draw (DrawnRect), grown by 1 on every
  // side and clipped to the client area.
  TRectF UpdateRect() const;
  TRectF UnclippedUpdateRect() const { return drawnBounds_.Inflated(1, 1); }
  // Own opacity times the parent control's, times 0.6 when disabled.
  float AbsoluteOpacity() const;
  // Enabled itself and through every parent control.
  bool AbsoluteEnabled() const;

  // Marks the current update area (and the children's) for the next paint.
  void Repaint();

  // Grows with every change that may alter how the control looks or where it lies (each one marks
  // an area for repainting): a renderer that keeps pixels of a control may key them by it.
  std::uint64_t LookVersion() const { return lookVersion_; }

  // --- hit testing (client coordinates) ---
  // The topmost control at `p` in this control's subtree, or null (see the form's ObjectAtPoint).
  virtual TControl* ObjectAtPoint(TPointF p);
  // Whether a local point lies in the control's hit area.
  virtual bool PointInObject(TPointF local) const;

  // --- input, called by the form ---
  virtual void MouseMove(TPointF /*local*/) {}
  virtual void MouseDown(TMouseButton /*button*/, TPointF /*local*/) {}
  virtual void MouseUp(TMouseButton /*button*/, TPointF /*local*/) {}
  virtual void KeyDown(TKey /*key*/) {}
  // Called by the form's hover sequences right after IsMouseOver changed.
  void SetIsMouseOver(bool over);
  virtual void FocusChanged() {}
  // Raises OnClick. The form calls it when the left button is pressed and released on this
  // control with the pointer over it; a button also on Enter or Space.
  void Click();

  void Loaded() override;
  void TriggerStopPhase(TComponent& instance, std::string_view name) override;
  void TriggerStartPhase(TComponent& instance, std::string_view name) override;

 protected:
  void ParentChanged() override;
  // A change of how the control looks, not where: marks the current update area.
  void AppearanceChanged() { Repaint(); }
  // Stores `value` and repaints, unless the field already holds it.
  template <class T>
  void UpdateLook(T& field, T value) {
    if (field == value) return;
    field = value;
    AppearanceChanged();
  }
  // Hook for subclasses after IsMouseOver changed.
  virtual void MouseOverChanged() {}
  // The rectangle in local units that Draw may touch: the bounds, unless the control draws beyond
  // them (a stroke's mitres, a path in units of its own). Asked again at every mark and move; when
  // it changes, the area where it was and the one where it is are both marked.
  virtual TRectF DrawnRect() const { return LocalRect(); }

 private:
  void PlacementChanged();
  void SizeChanged();
  // Rebuilds this control's matrices and its descendants'.
  void UpdateMatrices();
  void MarkSubtree();
  void AttachToForm(TForm* form);

  TPosition position_;
  TControlSize size_;
  TPosition scale_{{1, 1}};
  TPosition rotationCenter_{{0.5f, 0.5f}};
  TBounds margins_, padding_, touchTargetExpansion_;
  float rotationAngle_ = 0;
  float opacity_ = 1;
  bool visible_ = true, enabled_ = true, hitTest_ = true, locked_ = false;
  bool autoCapture_ = false, canFocus_ = false, tabStop_ = true;
  bool isMouseOver_ = false;
  bool translationOnly_ = true;
  bool settingBounds_ = false;
  int tabOrder_ = -1;
  TAlignLayout align_ = TAlignLayout::None;
  TAnchors anchors_ = TAnchorKind::akLeft | TAnchorKind::akTop;

  TControl* parentControl_ = nullptr;
  TForm* form_ = nullptr;
  std::uint64_t lookVersion_ = 0;
  TMatrix localMatrix_, absoluteMatrix_;
  std::optional<TMatrix> inverseAbsoluteMatrix_ = TMatrix{};
  TRectF absoluteBounds_;
  // DrawnRect() as last marked, in client coordinates.
  TRectF drawnBounds_;

  // The cells of its form's grid that list the control.
  friend class TControlGrid;
  TGridPlace gridPlace_;
};

// Bytes from the start of a control that a paint of a control that draws (a shape with its
// brushes, a button) reads: what a painter going through thousands of them fetches ahead.
inline constexpr std::size_t kControlBytesDrawn = sizeof(TControl) + 512;

// Places the aligned children of `parent` inside `area` (Top, Bottom, Left, Right, Client in that
// order, each taking its slot from what is left); children with Align None keep their place.
void AlignChildren(TComponent& parent, TRectF area);

}  // namespace ui
