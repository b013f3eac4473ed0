#include "ErrorOverlay.h"

#include <memory>
#include <string>

#include "ui/scene/Button.h"
#include "ui/scene/Shape.h"

namespace view {
namespace {

// Reserved for the overlay; a form's own components are named otherwise in practice, and a clash
// would only remove that component together with the report.
constexpr std::string_view kOverlayName = "brindlowViewErrorOverlay";

// The strip reaches beyond any window a form may ask for, so it needs no resizing; the window
// clips it.
constexpr float kStripWidth = 16384;
constexpr float kLineHeight = 22, kGap = 4;

// One line of text. The platform draws text only as a button's caption; this is a button that
// never reacts, its caption at the leading edge.
std::unique_ptr<ui::TButton> MakeLine(std::string_view text, float top) {
  auto line = std::make_unique<ui::TButton>();
  line->SetText(text);
  line->TextSettings().SetHorzAlign(ui::TTextAlign::Leading);
  line->SetHitTest(false);
  line->SetCanFocus(false);
  line->SetTabStop(false);
  line->SetBounds(kGap * 2, top, kStripWidth, kLineHeight);
  return line;
}

}  // namespace

void ShowErrorOverlay(ui::TForm& form, std::string_view where, std::string_view detail) {
  HideErrorOverlay(form);
  auto strip = std::make_unique<ui::TRectangle>();
  strip->SetName(kOverlayName);
  strip->SetHitTest(false);
  strip->Fill().SetColor(kErrorStripColor);
  strip->Stroke().SetKind(ui::TBrushKind::None);
  strip->SetBounds(0, 0, kStripWidth, 3 * kGap + 2 * kLineHeight);
  strip->AddChild(MakeLine(where, kGap));
  strip->AddChild(MakeLine(detail, 2 * kGap + kLineHeight));
  form.AddChild(std::move(strip));
}

void HideErrorOverlay(ui::TForm& form) {
  if (ui::TComponent* strip = form.FindChild(kOverlayName)) form.RemoveChild(strip);
}

bool ShowsErrorOverlay(const ui::TForm& form) {
  return form.FindChild(kOverlayName) != nullptr;
}

}  // namespace view
