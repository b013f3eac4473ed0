// Fuzz target for path data: any text is either read into figures or rejected with
// TPathDataError at an offset within it, and a path shape of the figures that were read is laid
// out, hit-tested and painted by the fast renderer without misbehaving.
//
// Input: the first byte chooses the wrap mode, the stroke's join and its thickness; the rest is
// the data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/base/Image.h"
#include "ui/render/FormPainter.h"
#include "ui/render/Renderer.h"
#include "ui/scene/Form.h"
#include "ui/scene/PathData.h"
#include "ui/scene/PathShape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    ui::ParsePathData(text);
  } catch (const ui::TPathDataError& e) {
    if (e.Offset() > text.size()) std::abort();
    return 0;
  }
  static ui::TProcessContext process{std::make_unique<ui::THeadlessPlatform>(), "Brindlow"};
  ui::TForm form;
  form.SetClientWidth(64);
  form.SetClientHeight(48);
  auto* shape = form.AddChild(std::make_unique<ui::TPathShape>());
  shape->SetBounds(8, 6, 40, 30);
  shape->SetWrapMode(choice & 1 ? ui::TPathWrapMode::Original : ui::TPathWrapMode::Stretch);
  shape->Stroke().SetJoin(ui::TStrokeJoin((choice >> 1) % 3));
  shape->Stroke().SetThickness(float(choice >> 3) / 4);
  shape->SetData(text);
  form.Loaded();
  for (float x : {0.0f, 10.5f, 20.0f, 39.0f})
    for (float y : {0.0f, 15.0f, 29.5f}) (void)shape->PointInObject({x, y});
  (void)shape->UpdateRect();
  const ui::TImage image(64, 48);
  const ui::TRectF all = form.ClientRect();
  ui::render::PaintForm(*ui::render::MakeRenderer(ui::render::TRendererKind::Fast), image.View(),
                        form, {&all, 1}, 1);
  return 0;
}
