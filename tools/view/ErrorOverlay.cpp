#include "ErrorOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ui/scene/Shape.h"
#include "ui/scene/Text.h"

namespace view {
namespace {

// Reserved for the overlay; a form's own components are named otherwise in practice, and a clash
// would only remove that component together with the report.
constexpr std::string_view kOverlayName = "brindlowViewErrorOverlay";

// Between the strip's top, the two texts and its bottom.
constexpr float kGap = 4;

std::unique_ptr<ui::TText> MakeText(std::string_view text) {
  auto line = std::make_unique<ui::TText>();
  line->SetText(text);
  line->Font().SetSize(kErrorTextSize);
  line->SetColor(kErrorTextColor);
  line->SetWordWrap(true);
  line->SetHorzTextAlign(ui::TTextAlign::Leading);
  line->SetVertTextAlign(ui::TTextAlign::Leading);
  line->SetHitTest(false);
  return line;
}

ui::TRectangle* StripOf(ui::TForm& form) {
  return static_cast<ui::TRectangle*>(form.FindChild(kOverlayName));
}

}  // namespace

void ShowErrorOverlay(ui::TForm& form, std::string_view where, std::string_view detail) {
  HideErrorOverlay(form);
  auto strip = std::make_unique<ui::TRectangle>();
  strip->SetName(kOverlayName);
  strip->SetHitTest(false);
  strip->Fill().SetColor(kErrorStripColor);
  strip->Stroke().SetKind(ui::TBrushKind::None);
  strip->AddChild(MakeText(where));
  strip->AddChild(MakeText(detail));
  form.AddChild(std::move(strip));
  LayOutErrorOverlay(form);
}

void LayOutErrorOverlay(ui::TForm& form) {
  ui::TRectangle* strip = StripOf(form);
  if (!strip) return;
  const float width = float(std::max(0, form.ClientWidth()));
  const float textWidth = std::max(0.0f, width - 2 * kErrorTextMargin);
  float top = kGap;
  for (std::size_t i = 0; i < strip->ChildCount(); ++i) {
    auto* text = static_cast<ui::TText*>(strip->Child(i));
    // Wrapped at the new width first; its height then follows the lines it has there.
    text->SetBounds(kErrorTextMargin, top, textWidth, text->Height());
    const float height = std::ceil(text->LinesHeight());
    text->SetBounds(kErrorTextMargin, top, textWidth, height);
    top += height + kGap;
  }
  strip->SetBounds(0, 0, width, top);
}

void HideErrorOverlay(ui::TForm& form) {
  if (ui::TComponent* strip = form.FindChild(kOverlayName)) form.RemoveChild(strip);
}

bool ShowsErrorOverlay(const ui::TForm& form) {
  return form.FindChild(kOverlayName) != nullptr;
}

}  // namespace view
