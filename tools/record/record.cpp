// record: plays a scripted pointer walk over the real main form, headless and in simulated time,
// and writes what the window shows as numbered PNG frames (25 per second) with a pointer arrow
// drawn on top. The frames become the animated picture of the README.
//
// Usage: record OUTDIR [--scale FACTOR]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1.h"
#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/base/PngFile.h"
#include "ui/render/Renderer.h"
#include "ui/stream/FormLoader.h"

namespace {

// One leg of the walk: glide to `to` (client, logical pixels), then hold still.
struct TLeg {
  ui::TPointF to;
  double glideSeconds;
  double holdSeconds;
};

// The pointer rests on the background, then visits each shape long enough for its animation to
// finish, and finally leaves the window so that everything goes back. The points are chosen so
// that each glide hands the hover straight from one shape to the next: the grown circle covers
// everything between its centre and the red rectangle, and the gradient rectangle's point lies
// inside it at every angle of its turn and clear of the circle once that has shrunk back.
constexpr ui::TPointF kStart{470, 110};
const std::vector<TLeg> kWalk = {
    {kStart, 0.0, 0.8},      // at rest
    {{76, 128}, 0.7, 2.4},   // the circle grows over 2 s
    {{260, 240}, 0.6, 1.6},  // the red rectangle lights up, the circle shrinks
    {{170, 175}, 0.5, 2.4},  // the gradient rectangle turns over 2 s
    {{700, 130}, 0.6, 2.4},  // out of the window: all goes back
};

constexpr int kStepsPerSecond = 100;  // one 10 ms tick of the animation timer per step
constexpr int kStepsPerFrame = 4;     // 25 frames per second
// Where the window's client area sits on the (imaginary) screen, in physical pixels.
constexpr ui::TPointF kClientOnScreen{200, 150};

double WalkSeconds() {
  double total = 0;
  for (const TLeg& leg : kWalk) total += leg.glideSeconds + leg.holdSeconds;
  return total;
}

// The pointer's client position `t` seconds into the walk. Glides ease in and out, as a hand does.
ui::TPointF PointerAt(double t) {
  ui::TPointF from = kStart;
  for (const TLeg& leg : kWalk) {
    if (t < leg.glideSeconds) {
      const double u = t / leg.glideSeconds;
      const double s = u * u * (3 - 2 * u);
      return {static_cast<float>(from.X + (leg.to.X - from.X) * s),
              static_cast<float>(from.Y + (leg.to.Y - from.Y) * s)};
    }
    t -= leg.glideSeconds;
    if (t < leg.holdSeconds) return leg.to;
    t -= leg.holdSeconds;
    from = leg.to;
  }
  return from;
}

bool InClient(ui::TPointF p, const ui::TForm& form) {
  return p.X >= 0 && p.Y >= 0 && p.X < form.ClientWidth() && p.Y < form.ClientHeight();
}

// Draws the usual arrow pointer, tip at (x, y), into `image`, `scale` physical pixels per logical
// pixel.
void DrawArrow(const ui::TImageView& image, double x, double y, double scale) {
  static constexpr float kOutline[][2] = {{0, 0},   {0, 17}, {4, 13}, {7, 20},
                                          {10, 19}, {7, 12}, {12, 12}};
  ui::TPath path;
  path.MoveTo({kOutline[0][0], kOutline[0][1]});
  for (const auto& p : kOutline) path.LineTo({p[0], p[1]});
  path.Close();
  const ui::TOutline arrow = ui::TOutline::FromPath(std::move(path));
  const ui::TBrush white(ui::TBrushKind::Solid, 0xFFFFFFFF);
  const ui::TStrokeBrush black(ui::TBrushKind::Solid, 0xFF000000);
  // A one-pixel outline on pixel centres stays crisp.
  const ui::TAffine device =
      ui::TAffine::Scaling(scale, scale).Then(ui::TAffine::Translation(x + 0.5, y + 0.5));
  const auto renderer = ui::render::MakeRenderer(ui::render::TRendererKind::Fast);
  const ui::render::TRectI all{0, 0, image.width, image.height};
  renderer->Begin(image, {&all, 1});
  renderer->FillAndStroke(arrow, &white, &black, 1, arrow.Rect(), 1, device);
  renderer->End();
}

// Saves the window's picture with the pointer drawn on a copy, so the scene's own pixels stay as
// they were painted.
void SaveFrame(ui::THeadlessWindow& window, const ui::TPointF* physicalPointer, double scale,
               const std::string& path) {
  const ui::TImageView scene = window.Pixels();
  const ui::TImage frame(scene.width, scene.height);
  const ui::TImageView view = frame.View();
  for (int y = 0; y < scene.height; ++y)
    std::copy(scene.Row(y), scene.Row(y) + scene.width, view.Row(y));
  if (physicalPointer) DrawArrow(view, physicalPointer->X, physicalPointer->Y, scale);
  ui::WritePng(view, path);
}

// Plays the walk and writes the frames; returns how many.
int Record(ui::THeadlessPlatform& platform, const std::filesystem::path& outDir, float scale) {
  platform.SetDefaultScaleFactor(scale);
  auto form = std::make_unique<TForm1>();
  form->CreateWindow();
  ui::stream::ReadComponentResource(*form);
  form->Show();
  ui::THeadlessWindow& window = *platform.WindowOf(*form);

  const int steps = static_cast<int>(std::lround(WalkSeconds() * kStepsPerSecond));
  bool inside = false;
  int frames = 0;
  for (int step = 0; step <= steps; ++step) {
    const ui::TPointF client = PointerAt(static_cast<double>(step) / kStepsPerSecond);
    // A real pointer reports whole physical pixels.
    const ui::TPointF physical{std::round(client.X * scale), std::round(client.Y * scale)};
    const bool nowInside = InClient(client, *form);
    if (nowInside)
      form->HandlePointerMove({physical.X + kClientOnScreen.X, physical.Y + kClientOnScreen.Y},
                              physical);
    else if (inside)
      form->MouseLeave();
    inside = nowInside;

    platform.AdvanceAndTick(1.0 / kStepsPerSecond);
    ui::RunPostedCalls();
    window.Paint();

    if (step % kStepsPerFrame == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "frame-%04d.png", frames++);
      SaveFrame(window, inside ? &physical : nullptr, scale, (outDir / name).string());
    }
  }
  return frames;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s OUTDIR [--scale FACTOR]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outDir;
  float scale = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--scale" && i + 1 < argc) {
      char* end = nullptr;
      scale = std::strtof(argv[++i], &end);
      if (*end != '\0' || !(scale >= 0.5f && scale <= 4)) {
        std::fprintf(stderr, "record: the scale must be a number from 0.5 to 4\n");
        return 2;
      }
    } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
      outDir = arg;
    } else {
      return Usage(argv[0]);
    }
  }
  if (outDir.empty()) return Usage(argv[0]);

  int frames = 0;
  try {
    std::filesystem::create_directories(outDir);
    auto platform = std::make_unique<ui::THeadlessPlatform>();
    ui::THeadlessPlatform& headless = *platform;
    ui::TProcessContext context(std::move(platform), "Brindlow");
    frames = Record(headless, outDir, scale);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "record: %s\n", e.what());
    return 1;
  }
  std::printf("%d frames written to %s\n", frames, outDir.string().c_str());
  return 0;
}
