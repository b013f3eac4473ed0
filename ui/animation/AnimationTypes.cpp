/*
 * Gives the two easing enums their stream names; each table lists them in the order the enum
 * declares its values.
 */
#include "ui/animation/AnimationTypes.h"

#include <string_view>

namespace ui {
namespace {
constexpr std::string_view kAnimationTypeNames[] = {"In", "Out", "InOut"};
constexpr std::string_view kInterpolationTypeNames[] = {
    "Linear",      "Quadratic", "Cubic",   "Quartic", "Quintic", "Sinusoidal",
    "Exponential", "Circular",  "Elastic", "Back",    "Bounce"};
// The sizes must match, so inserting a value before the last one without its name stops the build.
static_assert(std::size(kAnimationTypeNames) == std::size_t(TAnimationType::InOut) + 1);
static_assert(std::size(kInterpolationTypeNames) == std::size_t(TInterpolationType::Bounce) + 1);
}  // namespace

const TEnumInfo kAnimationTypeInfo{"TAnimationType", kAnimationTypeNames};
const TEnumInfo kInterpolationTypeInfo{"TInterpolationType", kInterpolationTypeNames};

}  // namespace ui
