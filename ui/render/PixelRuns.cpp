#include "ui/render/PixelRuns.h"

#include "ui/render/vector/Pick.h"

namespace ui::render {

// From eight pixels on, the extended loops take eight at a time where the processor has them;
// shorter runs would only pay for the check. OverRun comes first for where the code lands alone:
// the other way round, the same instructions of a fill of five pixels took a tenth longer.

void OverRun(std::uint32_t* pixels, int count, std::uint32_t color) {
  if (count >= 8 && HasExtended())
    extended::OverRun(pixels, count, color);
  else
    baseline::OverRun(pixels, count, color);
}

void OverMask(std::uint32_t* pixels, int count, std::uint32_t color, const std::uint8_t* coverage) {
  // A mask's last pixels are laid on as its groups of eight are where the processor has the
  // extended forms: so is a mask shorter than eight.
  if (HasExtended())
    extended::OverMask(pixels, count, color, coverage);
  else
    baseline::OverMask(pixels, count, color, coverage);
}

void FillRun(std::uint8_t* pixels, std::size_t count, std::uint32_t pixel) {
  if (count >= 8 && HasExtended())
    extended::FillRun(pixels, count, pixel);
  else
    baseline::FillRun(pixels, count, pixel);
}

}  // namespace ui::render
