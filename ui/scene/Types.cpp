/*
 * Ties the scene's enumerations to the names the component stream uses for them. Each name table
 * is handed to a TEnumInfo along with the type's name, and two of them also get a list of values
 * to refuse, each with its reason. The tables for sets name single elements, not whole masks.
 */
#include "ui/scene/Types.h"

#include <string_view>

namespace ui {
namespace {
using namespace std::string_view_literals;
// Position is meaning: a name's index equals its enumerator's value, so TAlignLayout::Client,
// which is 5, is kAlign[5]. Reordering the enum or the table alone would give values the wrong
// names.
constexpr std::string_view kAlign[] = {"None"sv,  "Top"sv,    "Left"sv,
                                       "Right"sv, "Bottom"sv, "Client"sv};
constexpr std::string_view kBrushKind[] = {"None", "Solid", "Gradient", "Bitmap", "Resource"};
constexpr std::string_view kCap[] = {"Flat", "Round"};
constexpr std::string_view kJoin[] = {"Miter", "Round", "Bevel"};
constexpr std::string_view kDash[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Custom"};
constexpr std::string_view kGradientStyle[] = {"Linear", "Radial"};
constexpr std::string_view kCornerType[] = {"Round", "Bevel", "InnerRound", "InnerLine"};
constexpr std::string_view kTrimming[] = {"None", "Character", "Word"};
constexpr std::string_view kTextAlign[] = {"Center", "Leading", "Trailing"};
constexpr std::string_view kPathWrapMode[] = {"Original", "Stretch"};
constexpr std::string_view kFormPosition[] = {"Designed", "Default", "DefaultPosOnly",
                                              "DefaultSizeOnly", "ScreenCenter"};
// From here to kDevice the index is a bit number: "BottomLeft" at index 2 is 1 << 2 = 4, the value
// of TCorner::BottomLeft.
constexpr std::string_view kCorner[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
// Top comes before Left here but after it in kAnchor, so side and anchor masks are not
// interchangeable: 1 is Top here and akLeft there.
constexpr std::string_view kSide[] = {"Top", "Left", "Bottom", "Right"};
constexpr std::string_view kAnchor[] = {"akLeft", "akTop", "akRight", "akBottom"};
constexpr std::string_view kFontStyle[] = {"Bold", "Italic", "Underline", "StrikeOut"};
constexpr std::string_view kDevice[] = {"Desktop", "Phone", "Tablet"};

// Nothing holds the picture such a brush would paint, nor the lengths of a custom dash: taken,
// they would draw nothing, or a solid line, without a word.
constexpr TRefusedValue kRefusedBrushKinds[] = {
    {int(TBrushKind::Bitmap), "no property holds the bitmap such a brush would paint"},
    {int(TBrushKind::Resource), "no property names the resource such a brush would paint"},
};
constexpr TRefusedValue kRefusedDashes[] = {
    {int(TStrokeDash::Custom), "no property holds the lengths of a custom dash"},
};
}  // namespace

// These const objects have external linkage only because Types.h declares them extern first.
const TEnumInfo kAlignLayoutInfo{"TAlignLayout", kAlign};
const TEnumInfo kBrushKindInfo{"TBrushKind", kBrushKind, kRefusedBrushKinds};
const TEnumInfo kStrokeCapInfo{"TStrokeCap", kCap};
const TEnumInfo kStrokeJoinInfo{"TStrokeJoin", kJoin};
const TEnumInfo kStrokeDashInfo{"TStrokeDash", kDash, kRefusedDashes};
const TEnumInfo kGradientStyleInfo{"TGradientStyle", kGradientStyle};
const TEnumInfo kCornerTypeInfo{"TCornerType", kCornerType};
const TEnumInfo kTextTrimmingInfo{"TTextTrimming", kTrimming};
const TEnumInfo kTextAlignInfo{"TTextAlign", kTextAlign};
const TEnumInfo kPathWrapModeInfo{"TPathWrapMode", kPathWrapMode};
const TEnumInfo kFormPositionInfo{"TFormPosition", kFormPosition};
const TEnumInfo kCornerInfo{"TCorner", kCorner};
const TEnumInfo kSideInfo{"TSide", kSide};
const TEnumInfo kAnchorInfo{"TAnchorKind", kAnchor};
const TEnumInfo kDeviceInfo{"TDeviceKind", kDevice};
const TEnumInfo kFontStyleInfo{"TFontStyle", kFontStyle};

}  // namespace ui
