// One repaint, one picture: whatever sequence of property changes led to a state, painting only the
// areas each change marked leaves the window exactly as a full paint of that state by a renderer
// that never painted before, bit for bit, for every renderer and scale factor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "RandomPaint.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/render/FormPainter.h"
#include "ui/render/ReferenceRenderer.h"
#include "ui/render/Renderer.h"
#include "ui/scene/Ellipse.h"
#include "ui/scene/Form.h"
#include "ui/scene/PathShape.h"
#include "ui/scene/Shape.h"

namespace ui::test {
namespace {

using render::TRendererKind;

constexpr int kClientWidth = 240, kClientHeight = 180;

// A shape of a polygon that fits its bounds: the corners, as fractions of the size.
class TPolygonShape : public TShape {
 public:
  explicit TPolygonShape(std::vector<TPointF> corners) : corners_(std::move(corners)) {}
  TOutline Outline(const TRectF& rect) const override {
    std::vector<TPointF> placed;
    for (const TPointF& c : corners_)
      placed.push_back({rect.Left + c.X * rect.Width(), rect.Top + c.Y * rect.Height()});
    return Polygon(placed);
  }

 private:
  std::vector<TPointF> corners_;
};

// How many shapes, and how large: a few large ones, or many small ones of which some are children
// of others, so that what a paint draws is found by area rather than by walking the tree. A small
// shape must still draw within its update area: the mitres of a polygon's stroke reach beyond the
// bounds of a small one, and so do the caps of a thick dash that ends at a corner, so the many are
// boxes and circles with thin strokes.
struct TSceneKind {
  int fewest, most;
  float smallest, largest;
  float thickest;
  bool nested;
};
constexpr TSceneKind kFewShapes{3, 6, 10, 90, 6, false};
constexpr TSceneKind kManyShapes{60, 90, 4, 24, 1, true};

class TRandomScene {
 public:
  TRandomScene(std::uint32_t seed, float scale, const TSceneKind& kind = kFewShapes)
      : random_(seed), kind_(kind) {
    platform_->SetDefaultScaleFactor(scale);
    form_ = std::make_unique<TForm>();
    form_->CreateWindow();
    form_->SetClientWidth(kClientWidth);
    form_->SetClientHeight(kClientHeight);
    const int count = Integer(kind_.fewest, kind_.most);
    for (int i = 0; i < count; ++i) shapes_.push_back(AddShape());
    form_->Loaded();
    form_->Show();
  }
  ~TRandomScene() { form_.reset(); }

  TForm& Form() { return *form_; }
  THeadlessWindow& Window() { return *platform_->WindowOf(*form_); }

  // One change of one property of one shape, as a handler or an animation step makes it.
  void Change() {
    TShape& s = *shapes_[std::size_t(Integer(0, int(shapes_.size()) - 1))];
    switch (Integer(0, kind_.nested ? 11 : 10)) {
      case 0:
        s.Position().SetPoint({Uniform(-20, 200), Uniform(-20, 150)});
        break;
      case 1:
        s.SetRotationAngle(Uniform(-180, 180));
        break;
      case 2:
        s.Scale().SetPoint({Uniform(0.3f, 2), Uniform(0.3f, 2)});
        break;
      case 3:
        s.SetOpacity(Integer(0, 2) == 0 ? 1 : Uniform(0, 1));
        break;
      case 4:
        Brush(s.Fill());
        break;
      case 5:
        Brush(s.Stroke());
        break;
      case 6:
        s.Stroke().SetThickness(Uniform(0, IsPolygon(s) ? 2 : kind_.thickest * 4 / 3));
        break;
      case 7:
        if (auto* r = dynamic_cast<TRectangle*>(&s)) {
          r->SetXRadius(Uniform(0, 20));
          r->SetYRadius(Integer(0, 1) ? r->XRadius() : Uniform(0, 20));
        }
        break;
      case 8:
        s.RotationCenter().SetPoint({Uniform(0, 1), Uniform(0, 1)});
        break;
      case 10:
        if (auto* p = dynamic_cast<TPathShape*>(&s)) {
          if (Integer(0, 1))
            p->SetData(random_.PathData());
          else
            p->SetWrapMode(p->WrapMode() == TPathWrapMode::Original ? TPathWrapMode::Stretch
                                                                    : TPathWrapMode::Original);
        } else {
          s.Stroke().SetJoin(TStrokeJoin(Integer(0, 2)));
        }
        break;
      case 9:
        // Small steps, as an animation takes them: the areas before and after overlap.
        s.SetRotationAngle(s.RotationAngle() + Uniform(-3, 3));
        s.Position().SetX(s.Position().X() + Uniform(-2, 2));
        break;
      case 11:
        // Taken out and put back on top of its siblings.
        if (TComponent* parent = s.Parent()) parent->AddChild(parent->RemoveChild(&s));
        break;
    }
  }

  float Uniform(float lo, float hi) { return random_.Uniform(lo, hi); }
  int Integer(int lo, int hi) { return random_.Integer(lo, hi); }

 private:
  TShape* AddShape() {
    std::unique_ptr<TShape> shape;
    // The many small shapes are boxes and circles alone (see TSceneKind).
    switch (Integer(0, kind_.nested ? 1 : 4)) {
      case 3:
        shape = std::make_unique<TEllipse>();
        break;
      case 4: {
        // Mitred corners and figures in their own units reach beyond the bounds.
        auto p = std::make_unique<TPathShape>();
        p->SetData(random_.PathData());
        if (Integer(0, 1)) p->SetWrapMode(TPathWrapMode::Original);
        shape = std::move(p);
        break;
      }
      case 0: {
        auto r = std::make_unique<TRectangle>();
        if (Integer(0, 1)) {
          r->SetXRadius(Uniform(0, 20));
          r->SetYRadius(Integer(0, 1) ? r->XRadius() : Uniform(0, 20));
        }
        shape = std::move(r);
        break;
      }
      case 1:
        shape = std::make_unique<TCircle>();
        break;
      default: {
        // Nearly regular, with corners of 80 degrees or more well inside the bounds, so that the
        // mitres of its thin stroke stay within them: the update area of a shape is its bounds.
        std::vector<TPointF> corners;
        const int n = Integer(4, 7);
        const double turn = Uniform(0, 1);
        for (int i = 0; i < n; ++i) {
          const double angle = (i + turn + Uniform(-0.05f, 0.05f)) * 2 * std::numbers::pi / n;
          const float reach = 0.3f * Uniform(0.92f, 1);
          corners.push_back(
              {0.5f + float(std::cos(angle)) * reach, 0.5f + float(std::sin(angle)) * reach});
        }
        shape = std::make_unique<TPolygonShape>(std::move(corners));
        polygons_.push_back(shape.get());
        break;
      }
    }
    shape->Position().SetPoint({Uniform(0, 180), Uniform(0, 130)});
    shape->Size().SetSize(Uniform(kind_.smallest, kind_.largest),
                          Uniform(kind_.smallest, kind_.largest));
    if (Integer(0, 1)) shape->SetRotationAngle(Uniform(-180, 180));
    if (Integer(0, 2) == 0) shape->Scale().SetPoint({Uniform(0.5f, 1.5f), Uniform(0.5f, 1.5f)});
    if (Integer(0, 2) == 0) shape->SetOpacity(Uniform(0.2f, 1));
    Brush(shape->Fill());
    Brush(shape->Stroke());
    shape->Stroke().SetThickness(Uniform(0, IsPolygon(*shape) ? 2 : kind_.thickest));
    // A child lies where its parent's place puts it, often beyond the parent's bounds.
    if (kind_.nested && !shapes_.empty() && Integer(0, 3) == 0) {
      TShape& parent = *shapes_[std::size_t(Integer(0, int(shapes_.size()) - 1))];
      shape->Position().SetPoint({Uniform(-40, 60), Uniform(-40, 60)});
      return parent.AddChild(std::move(shape));
    }
    return form_->AddChild(std::move(shape));
  }

  bool IsPolygon(const TShape& s) const {
    return std::find(polygons_.begin(), polygons_.end(), &s) != polygons_.end();
  }

  // Now and then nothing, else a solid colour or a gradient.
  void Brush(TBrush& brush) {
    if (Integer(0, 4) == 0)
      brush.SetKind(TBrushKind::None);
    else
      random_.Brush(brush);
  }

  TRandomPaint random_;
  TSceneKind kind_;
  TProcessContext process_{std::make_unique<THeadlessPlatform>(), "Brindlow"};
  THeadlessPlatform* platform_ = static_cast<THeadlessPlatform*>(&process_.Platform());
  std::unique_ptr<TForm> form_;
  std::vector<TShape*> shapes_;
  std::vector<const TShape*> polygons_;
};

// The first pixel where `a` and `b` differ, or nothing.
struct TDifference {
  int x = -1, y = -1;
  std::uint32_t a = 0, b = 0;
};
TDifference FirstDifference(const TImageView& a, const TImageView& b) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y)) return {x, y, a.At(x, y), b.At(x, y)};
  return {};
}

// Paints what each change marks, step after step, and holds the window to a full paint.
void ExpectPartialRepaintsAsFull(const TSceneKind& sceneKind, int scenes, int steps) {
  std::vector<TRendererKind> kinds = {TRendererKind::Fast};
  if (render::HasReferenceRenderer()) kinds.push_back(TRendererKind::Cairo);
  for (TRendererKind kind : kinds)
    for (float scale : {1.0f, 1.5f, 2.0f})
      for (int n = 0; n < scenes; ++n) {
        SCOPED_TRACE(::testing::Message() << (kind == TRendererKind::Fast ? "fast" : "reference")
                                          << " renderer, scale " << scale << ", scene " << n);
        TRandomScene scene(20270104u + std::uint32_t(n), scale, sceneKind);
        // One renderer for the window from first to last, as the program has: its kept pixels and
        // coverage carry over from paint to paint.
        const std::unique_ptr<render::TRenderer> renderer = render::MakeRenderer(kind);
        const TImageView window = scene.Window().Pixels();
        auto paintMarked = [&] {
          const std::vector<TRectF> dirty = scene.Form().TakeDirtyRects();
          render::PaintForm(*renderer, window, scene.Form(), dirty, scale);
        };
        paintMarked();
        for (int step = 0; step < steps; ++step) {
          const int changes = scene.Integer(1, 3);
          for (int c = 0; c < changes; ++c) scene.Change();
          paintMarked();
          const TImage full(window.width, window.height);
          const TRectF all = scene.Form().ClientRect();
          render::PaintForm(*render::MakeRenderer(kind), full.View(), scene.Form(), {&all, 1},
                            scale);
          const TDifference d = FirstDifference(window, full.View());
          ASSERT_LT(d.x, 0) << "after step " << step << ", pixel " << d.x << ", " << d.y << std::hex
                            << ": 0x" << d.a << " after the partial paints, 0x" << d.b
                            << " in a full paint";
        }
      }
}

TEST(RenderOneRepaintTest, PartialRepaintsLeaveWhatAFullPaintDraws) {
  ExpectPartialRepaintsAsFull(kFewShapes, 12, 25);
  ExpectPartialRepaintsAsFull(kManyShapes, 3, 30);
}

}  // namespace
}  // namespace ui::test
