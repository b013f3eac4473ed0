// The fast renderer against the Cairo reference: the same scene states and random shapes painted by
// both must agree, within the tolerances of ExpectAgree (RenderPixels.h).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "RandomPaint.h"
#include "RenderPixels.h"
#include "RenderScene.h"
#include "ui/render/FastRenderer.h"
#include "ui/render/FormPainter.h"
#include "ui/render/Renderer.h"

namespace ui::test {
namespace {

using render::TRenderer;
using render::TRendererKind;

// The whole window of `scene` painted by `renderer`.
TPicture PaintScene(TRenderScene& scene, TRenderer& renderer) {
  // The span given to PaintForm holds a pointer to this rectangle and a count of one, so the
  // rectangle is a named local that outlives the call.
  const TRectF all = scene.Form().ClientRect();
  render::PaintForm(renderer, scene.Window().Pixels(), scene.Form(), {&all, 1}, scene.Scale());
  return Pixels(scene.Window().Pixels());
}

// The same by a renderer of `kind`.
TPicture PaintScene(TRenderScene& scene, TRendererKind kind) {
  // A new renderer for each picture, destroyed on return, so nothing it keeps can pass from one
  // picture to the next.
  const std::unique_ptr<TRenderer> renderer = render::MakeRenderer(kind);
  return PaintScene(scene, *renderer);
}

// A pose changes a newly built scene and never has to undo itself; the name only labels failures.
struct TSceneState {
  const char* name;
  std::function<void(TRenderScene&)> pose;
};

// The two calls below follow one line of growth: scale 1.5, thickness 2.5 and opacity 0.75 lie
// midway between 1, 1, 1 and 2, 4, 0.5. The colours passed are opaque, so translucency comes from
// the opacity alone.
void CircleGrown(TRenderScene& s, float scale, float thickness, float opacity, TAlphaColor fill,
                 TAlphaColor stroke) {
  s.circle1->Scale().SetPoint({scale, scale});
  s.circle1->Stroke().SetThickness(thickness);
  s.circle1->SetOpacity(opacity);
  s.circle1->Fill().SetColor(fill);
  s.circle1->Stroke().SetColor(stroke);
}

// One radius serves both axes, so the corners are quarter circles before any scaling.
void Rectangle2Look(TRenderScene& s, float opacity, float thickness, TAlphaColor stroke,
                    float radius) {
  s.rectangle2->SetOpacity(opacity);
  s.rectangle2->Stroke().SetThickness(thickness);
  s.rectangle2->Stroke().SetColor(stroke);
  s.rectangle2->SetXRadius(radius);
  s.rectangle2->SetYRadius(radius);
}

TEST(RenderCompareTest, SceneStatesAgreeWithTheReferenceAtEveryScale) {
  // The early state has a half stroke of 2.4 / 2 = 1.2 against a radius of 0.5, which leaves no
  // radius for the inner edge of the stroke. The highlighted state keeps one: 10 - 10 / 2 = 5.
  const TSceneState states[] = {
      {"rest", [](TRenderScene&) {}},
      {"circle half grown",
       [](TRenderScene& s) { CircleGrown(s, 1.5f, 2.5f, 0.75f, 0xFF0080FF, 0xFF808000); }},
      {"circle fully grown",
       [](TRenderScene& s) { CircleGrown(s, 2, 4, 0.5f, 0xFF00FFFF, 0xFFFFFF00); }},
      {"Rectangle2 mid-way", [](TRenderScene& s) { Rectangle2Look(s, 0.8f, 5.5f, 0xFF800000, 5); }},
      {"Rectangle2 highlighted", [](TRenderScene& s) { Rectangle2Look(s, 1, 10, 0xFF000000, 10); }},
      {"Rectangle2 early, radius below the half stroke",
       [](TRenderScene& s) { Rectangle2Look(s, 0.65f, 2.4f, 0xFFF00000, 0.5f); }},
      {"Rectangle2 dimmed", [](TRenderScene& s) { Rectangle2Look(s, 0.5f, 1, 0xFFFF0000, 0); }},
      {"Rectangle1 at 33 degrees", [](TRenderScene& s) { s.rectangle1->SetRotationAngle(33); }},
      {"Rectangle1 at 90 degrees", [](TRenderScene& s) { s.rectangle1->SetRotationAngle(90); }},
  };
  // At scale 1.5 an odd whole coordinate falls between pixels (1 becomes 1.5), so straight edges
  // need anti-aliasing there too.
  for (float scale : {1.0f, 1.5f, 2.0f})
    for (const TSceneState& state : states) {
      SCOPED_TRACE(::testing::Message() << state.name << ", scale " << scale);
      TRenderScene scene(scale);
      state.pose(scene);
      // Both renderers paint the window of the same scene in turn, so the first result is taken
      // out as a picture before the second paint begins.
      const TPicture reference = PaintScene(scene, TRendererKind::Cairo);
      const TPicture fast = PaintScene(scene, TRendererKind::Fast);
      ExpectAgree(reference, fast);
    }
}

// Random outlines under random transforms, filled and stroked with solid colours and gradients.
class TRandomShapes : public TRandomPaint {
 public:
  explicit TRandomShapes(unsigned seed) : TRandomPaint(seed) {}

  TOutline Outline(const TRectF& r) {
    switch (Integer(0, 2)) {
      case 0: {
        // The radius may reach the whole shorter side, not just half of it: a box 20 by 40 can ask
        // for 20 where two corners share a side of 20. Both renderers must settle such an excess
        // alike.
        const float radius = Integer(0, 3) == 0 ? 0 : Uniform(0, std::min(r.Width(), r.Height()));
        return TOutline::Box(r, radius, radius, TCorners(Integer(1, 15)));
      }
      case 1: {
        // A circle, or the ellipse of the whole box.
        if (Integer(0, 1)) return TOutline::Ellipse(r);
        // The circle sits at the top left of the box, not in its middle: in a box from (-30, -10)
        // to (30, 10) its centre is (-20, 0). The caller still lays gradients out on the whole
        // box.
        const float side = std::min(r.Width(), r.Height());
        return TOutline::Ellipse(TRectF::FromSize(r.Left, r.Top, side, side));
      }
      default:
        return Polygon(r);
    }
  }

  // Scaled, sheared, turned, then moved.
  TAffine Transform() {
    const double turn = Uniform(0, 360) * std::numbers::pi / 180;
    const double sx = Uniform(0.5f, 2), sy = Integer(0, 1) ? sx : Uniform(0.5f, 2);
    const double skew = Integer(0, 3) == 0 ? Uniform(-0.4f, 0.4f) : 0;
    // The matrix is built from the last step back to the first, since a.Then(b) applies a before
    // b. The move puts the local origin well inside the 200 pixel image, yet a large shape can
    // still cross the border, so clipping is compared as well.
    TAffine m = TAffine::Translation(Uniform(60, 140), Uniform(60, 140));
    m = TAffine::Rotation(turn).Then(m);
    // With a skew of 0 this is the identity and changes nothing.
    m = TAffine{1, 0, skew, 1, 0, 0}.Then(m);
    return TAffine::Scaling(sx, sy).Then(m);
  }

 private:
  // A simple polygon: points at rising angles about the middle, at random distances.
  TOutline Polygon(const TRectF& r) {
    std::vector<TPointF> corners;
    const int n = Integer(3, 8);
    const float cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    for (int i = 0; i < n; ++i) {
      // Corner i keeps to its own n-th of the turn: with n = 4, i = 1 and a draw of 0.5 the angle
      // is 1.5 * 360 / 4 = 135 degrees. Neighbours stay at least 0.2 / n of a turn apart, so the
      // angles keep rising and the sides do not cross.
      const double angle = (i + Uniform(0.1f, 0.9f)) * 2 * std::numbers::pi / n;
      const float reach = Uniform(0.6f, 1);
      corners.push_back({cx + float(std::cos(angle)) * reach * r.Width() / 2,
                         cy + float(std::sin(angle)) * reach * r.Height() / 2});
    }
    // The qualifier is needed: inside the class, plain Polygon would find this method.
    return test::Polygon(corners);
  }
};

TEST(RenderCompareTest, RandomShapesAgreeWithTheReference) {
  constexpr int kSize = 200;
  // The fixed seed repeats the same shapes on each run. Adding, removing or reordering a draw
  // changes the shapes after it.
  TRandomShapes random(20261216);
  for (int n = 0; n < 150; ++n) {
    const float w = random.Uniform(4, 60), h = random.Uniform(4, 60);
    // Centred on the origin, so that the transform scales and turns the box about its middle.
    const TRectF rect = TRectF::FromSize(-w / 2, -h / 2, w, h);
    const TOutline outline = random.Outline(rect);
    TBrush fill(TBrushKind::Solid, 0);
    TStrokeBrush stroke(TBrushKind::Solid, 0);
    // Both brushes are drawn even when only one is used, so the choice of fill or stroke does not
    // shift the sequence.
    random.Brush(fill);
    random.Brush(stroke);
    // A fill, a stroke, or both as a shape draws them: in the fast renderer, two layers of one
    // sweep.
    const int what = random.Integer(0, 2);
    // At most half the shorter side: a box 4 wide gets a stroke no wider than 2.
    const float width = random.Uniform(0.3f, std::min(w, h) / 2);
    const float opacity = random.Integer(0, 2) == 0 ? random.Uniform(0.2f, 1) : 1;
    const TAffine device = random.Transform();
    SCOPED_TRACE(::testing::Message() << "shape " << n << ", kind " << int(outline.Kind())
                                      << (what == 0   ? ", filled "
                                          : what == 1 ? ", stroked "
                                                      : ", both ")
                                      << width);

    std::vector<TPicture> images;
    for (TRendererKind kind : {TRendererKind::Cairo, TRendererKind::Fast}) {
      const TImage image(kSize, kSize);
      const std::unique_ptr<TRenderer> renderer = render::MakeRenderer(kind);
      const render::TRectI all{0, 0, kSize, kSize};
      renderer->Begin(image.View(), {&all, 1});
      // An opaque ground gives translucent paint the same known colour to blend with in both
      // images.
      renderer->Clear(0xFF808080);
      if (what == 0)
        renderer->Fill(outline, fill, rect, opacity, device);
      else if (what == 1)
        renderer->Stroke(outline, width, stroke, rect, opacity, device);
      else
        renderer->FillAndStroke(outline, &fill, &stroke, width, rect, opacity, device);
      renderer->End();
      images.push_back(Pixels(image.View()));
    }
    // The last argument follows the number of layers painted: 2 for a fill with a stroke over it,
    // otherwise 1.
    ExpectAgree(images[0], images[1], what == 2 ? 2 : 1);
    // The first shape that disagrees ends the run, and its number in the trace tells which one it
    // was.
    if (HasFailure()) break;
  }
}

// A shape is drawn as what it says it is or not at all: an outline no renderer knows is an error,
// in both renderers alike.
TEST(RenderCompareTest, AnOutlineOfAnUnknownKindIsAnError) {
  const TImage image(20, 20);
  const TBrush brush(TBrushKind::Solid, 0xFF000000);
  const TStrokeBrush pen(TBrushKind::Solid, 0xFF000000);
  const TAffine identity;
  const render::TRectI all{0, 0, 20, 20};
  for (TRendererKind kind : {TRendererKind::Cairo, TRendererKind::Fast}) {
    const std::unique_ptr<TRenderer> renderer = render::MakeRenderer(kind);
    renderer->Begin(image.View(), {&all, 1});
    const TOutline unknown = TOutline::OfUnknownKindForTests();
    EXPECT_THROW(renderer->Fill(unknown, brush, {0, 0, 10, 10}, 1, identity), std::logic_error);
    // Called after Fill has thrown within the same Begin and End, so the renderer must also stay
    // usable after the error.
    EXPECT_THROW(renderer->Stroke(unknown, 1, pen, {0, 0, 10, 10}, 1, identity), std::logic_error);
    renderer->End();
  }
}

}  // namespace
}  // namespace ui::test
