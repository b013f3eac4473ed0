// The shape classes drawn through a form by both renderers: the fast one must agree with the
// reference within the tolerances of ExpectAgree (RenderPixels.h), upright, turned and scaled.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RenderPixels.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/render/FormPainter.h"
#include "ui/render/Renderer.h"
#include "ui/scene/Ellipse.h"
#include "ui/scene/Form.h"
#include "ui/scene/PathShape.h"
#include "ui/scene/Text.h"

namespace ui::test {
namespace {

using render::TRendererKind;

// The case holds a function rather than a control because the form takes over the control it is
// given, and each case is painted eight times: two scales, two angles, two renderers.
struct TShapeCase {
  const char* name;
  std::function<std::unique_ptr<TControl>()> make;
};

// One control on a form of 160 x 120, painted whole by a renderer of `kind`.
TPicture PaintOne(const TShapeCase& c, float scale, float angle, TRendererKind kind) {
  // Declared before the form, so it is destroyed after it. The cast on the next line holds because
  // the platform is made right here.
  TProcessContext process{std::make_unique<THeadlessPlatform>(), "Brindlow"};
  auto& platform = static_cast<THeadlessPlatform&>(process.Platform());
  // Set before the window is created, and equal to the scale given to PaintForm below, so that the
  // window's pixels and the painting match.
  platform.SetDefaultScaleFactor(scale);
  auto form = std::make_unique<TForm>();
  form->CreateWindow();
  form->SetClientWidth(160);
  form->SetClientHeight(120);
  // Ownership moves to the form; the plain pointer is kept only to place and turn the control.
  TControl* control = form->AddChild(c.make());
  // Centred on the form: 20 + 120 + 20 = 160 and 15 + 90 + 15 = 120.
  control->SetBounds(20, 15, 120, 90);
  control->SetRotationAngle(angle);
  form->Loaded();
  form->Show();
  const TImageView window = platform.WindowOf(*form)->Pixels();
  const TRectF all = form->ClientRect();
  render::PaintForm(*render::MakeRenderer(kind), window, *form, {&all, 1}, scale);
  return Pixels(window);
}

// T has to be named by the caller, as it cannot be deduced from a lambda. It must derive from
// TControl for the return to convert.
template <class T>
std::unique_ptr<TControl> Styled(std::function<void(T&)> style) {
  auto shape = std::make_unique<T>();
  style(*shape);
  return shape;
}

// The table stores only functions, so no control is built until PaintOne has a process context
// running.
const TShapeCase kCases[] = {
    {"ellipse, filled and stroked",
     [] {
       return Styled<TEllipse>([](TEllipse& e) {
         e.Fill().SetColor(0xFF3366CC);
         // An alpha of 0xC0, or 192 of 255, lets what lies under the stroke show through, so the
         // blending of the two layers is compared too.
         e.Stroke().SetColor(0xC0FF8000);
         e.Stroke().SetThickness(6);
       });
     }},
    {"ellipse, stroke only",
     [] {
       return Styled<TEllipse>([](TEllipse& e) {
         e.Fill().SetKind(TBrushKind::None);
         e.Stroke().SetThickness(2.5f);
       });
     }},
    {"path, a star fitted to its box, mitred",
     [] {
       return Styled<TPathShape>([](TPathShape& p) {
         p.SetData("M50 0 L61 35 L98 35 L68 57 L79 91 L50 70 L21 91 L32 57 L2 35 L39 35 Z");
         p.Fill().SetColor(0xFFFFC107);
         p.Stroke().SetThickness(3);
       });
     }},
    {"path, curves and arcs in their own units, round joins",
     [] {
       return Styled<TPathShape>([](TPathShape& p) {
         p.SetWrapMode(TPathWrapMode::Original);
         // S and T mirror the control point of the curve before them. After Z the current point is
         // the figure's start, (10, 80), so m20 -20 opens the second figure at (30, 60).
         p.SetData(
             "M10 80 C30 10 60 10 70 40 S100 90 110 60 Q115 20 90 15 T40 30 "
             "A25 15 30 0 1 10 80 Z m20 -20 h30 v-15 h-30 z");
         p.Fill().SetColor(0xFF4CAF50);
         p.Stroke().SetColor(0xE0202020);
         p.Stroke().SetThickness(4);
         p.Stroke().SetJoin(TStrokeJoin::Round);
       });
     }},
    {"path, an open figure stroked only",
     [] {
       return Styled<TPathShape>([](TPathShape& p) {
         // Without a Z the two ends stay open and get caps. The arc spans 40 units with a radius
         // of 20, so it is exactly a half circle.
         p.SetData("M0 0 l20 40 l20 -40 l20 40 a20 20 0 0 0 40 0");
         p.Fill().SetKind(TBrushKind::None);
         p.Stroke().SetThickness(2.5f);
         p.Stroke().SetCap(TStrokeCap::Round);
       });
     }},
    {"text, regular and translucent",
     [] {
       return Styled<TText>([](TText& t) {
         t.SetText("Quartz glyph jive");
         t.Font().SetSize(17);
         t.SetColor(0xC0203080);
       });
     }},
    {"text, bold italic underlined, cut to fit",
     [] {
       return Styled<TText>([](TText& t) {
         t.SetText("Bold italic words beyond the box");
         t.Font().SetSize(22);
         t.Font().SetStyle(TFontStyle::Bold | TFontStyle::Italic | TFontStyle::Underline);
         t.SetTrimming(TTextTrimming::Word);
         t.SetVertTextAlign(TTextAlign::Leading);
       });
     }},
};

// Seven cases at two scales and two angles give 28 comparisons.
TEST(RenderShapeClassesTest, BothRenderersDrawTheShapeClassesAlike) {
  for (const TShapeCase& c : kCases)
    for (float scale : {1.0f, 1.5f})
      for (float angle : {0.0f, 27.0f}) {
        SCOPED_TRACE(::testing::Message()
                     << c.name << ", scale " << scale << ", " << angle << " degrees");
        const TPicture reference = PaintOne(c, scale, angle, TRendererKind::Cairo);
        const TPicture fast = PaintOne(c, scale, angle, TRendererKind::Fast);
        // The last argument is 2 for all cases, including those that paint a single layer.
        ExpectAgree(reference, fast, 2);
      }
}

}  // namespace
}  // namespace ui::test
