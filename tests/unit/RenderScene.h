#pragma once
// The main window's scene built in code, for the render tests and benchmarks: the same tree, stored
// values and defaults as the form description, on a headless window.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/scene/Button.h"
#include "ui/scene/Form.h"
#include "ui/scene/Shape.h"

namespace ui::test {

class TRenderScene {
 public:
  // Starts a fresh process (headless platform) with the window at `scale` physical pixels per
  // logical pixel, builds and shows the form; nothing is painted yet.
  explicit TRenderScene(float scale = 1) {
    platform_->SetDefaultScaleFactor(scale);
    form_ = std::make_unique<TForm>();
    Build(*form_);
  }
  ~TRenderScene() { form_.reset(); }
  TRenderScene(const TRenderScene&) = delete;
  TRenderScene& operator=(const TRenderScene&) = delete;

  TForm& Form() { return *form_; }
  THeadlessPlatform& Platform() { return *platform_; }
  THeadlessWindow& Window() { return *platform_->WindowOf(*form_); }
  float Scale() { return Window().ScaleFactor(); }

  // Paints what is marked and forgets what was presented before.
  void Paint() {
    Window().TakePresented();
    Window().Paint();
  }

  // Every byte of the window's surface, row after row.
  std::vector<std::uint8_t> SurfaceBytes() {
    const TImageView view = Window().Pixels();
    return std::vector<std::uint8_t>(view.pixels, view.pixels + view.Bytes());
  }

  // Fills the whole surface with the opaque `color`, as if something else had been there.
  void FillSurface(std::uint32_t color) {
    const TImageView view = Window().Pixels();
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x) view.At(x, y) = color;
  }

  TLayout* layout1 = nullptr;
  TButton* button = nullptr;
  TRectangle* rectangle1 = nullptr;
  TCircle* circle1 = nullptr;
  TRectangle* rectangle2 = nullptr;

 private:
  void Build(TForm& form) {
    form.CreateWindow();
    form.SetCaption("Brindlow");
    form.SetClientWidth(640);
    form.SetClientHeight(480);

    layout1 = form.AddChild(std::make_unique<TLayout>());
    layout1->SetName("Layout1");
    layout1->SetAlign(TAlignLayout::Top);
    layout1->Size().SetSize(640, 50);

    button = layout1->AddChild(std::make_unique<TButton>());
    button->SetName("Button");
    button->SetAlign(TAlignLayout::Left);
    button->Margins().SetLeft(5);
    button->Margins().SetTop(5);
    button->Margins().SetBottom(5);
    button->Position().SetPoint({5, 5});
    button->Size().SetSize(80, 40);
    button->SetText("Button");
    button->TextSettings().SetTrimming(TTextTrimming::None);

    rectangle1 = form.AddChild(std::make_unique<TRectangle>());
    rectangle1->SetName("Rectangle1");
    TGradient& fill = rectangle1->Fill().Gradient();
    rectangle1->Fill().SetKind(TBrushKind::Gradient);
    fill.Points().Clear();
    fill.Points().Add(0xFF082EE7, 0);
    fill.Points().Add(0xFF06BA39, 1);
    fill.StartPosition().SetX(0.5f);
    fill.StopPosition().SetX(0.4999999701976776f);
    rectangle1->Position().SetPoint({112, 160});
    rectangle1->Size().SetSize(129, 50);
    TGradient& stroke = rectangle1->Stroke().Gradient();
    rectangle1->Stroke().SetKind(TBrushKind::Gradient);
    stroke.Points().Clear();
    stroke.Points().Add(0xFFE40505, 0);
    stroke.Points().Add(0xFFFBF836, 1);
    stroke.StartPosition().SetX(1);
    rectangle1->Stroke().SetThickness(2);

    circle1 = form.AddChild(std::make_unique<TCircle>());
    circle1->SetName("Circle1");
    circle1->Fill().SetColor(0xFF0000FF);
    circle1->Position().SetPoint({8, 64});
    circle1->Size().SetSize(137, 129);

    rectangle2 = form.AddChild(std::make_unique<TRectangle>());
    rectangle2->SetName("Rectangle2");
    rectangle2->Fill().SetColor(0xFFF50202);
    rectangle2->SetOpacity(0.6000000238418579f);
    rectangle2->Position().SetPoint({184, 184});
    rectangle2->Size().SetSize(97, 81);
    rectangle2->Stroke().SetColor(0xFFFF0000);
    rectangle2->Stroke().SetThickness(2);

    form.Loaded();
    form.Show();
  }

  TProcessContext process_{std::make_unique<THeadlessPlatform>(), "Brindlow"};
  THeadlessPlatform* platform_ = static_cast<THeadlessPlatform*>(&process_.Platform());
  std::unique_ptr<TForm> form_;
};

}  // namespace ui::test
