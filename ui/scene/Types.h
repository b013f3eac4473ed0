#pragma once
// Enumerations and sets of the scene, with the names the component stream uses for them.

#include <cstdint>

#include "ui/rtti/ClassInfo.h"

namespace ui {

enum class TAlignLayout { None, Top, Left, Right, Bottom, Client };
enum class TBrushKind { None, Solid, Gradient, Bitmap, Resource };
enum class TStrokeCap { Flat, Round };
enum class TStrokeJoin { Miter, Round, Bevel };
enum class TStrokeDash { Solid, Dash, Dot, DashDot, DashDotDot, Custom };
enum class TGradientStyle { Linear, Radial };
enum class TCornerType { Round, Bevel, InnerRound, InnerLine };
enum class TTextTrimming { None, Character, Word };
enum class TTextAlign { Center, Leading, Trailing };
// How a path's figures lie in its control: fitted to the drawing rectangle, or in the units of
// its data, relative to the control's top left corner.
enum class TPathWrapMode { Original, Stretch };
enum class TFormPosition { Designed, Default, DefaultPosOnly, DefaultSizeOnly, ScreenCenter };

// Sets are bit masks: element i of the set type is bit i.
using TCorners = std::uint32_t;
namespace TCorner {
inline constexpr TCorners TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, All = 15;
}
using TSides = std::uint32_t;
namespace TSide {
inline constexpr TSides Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15;
}
using TAnchors = std::uint32_t;
namespace TAnchorKind {
inline constexpr TAnchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;
}
using TDevices = std::uint32_t;
using TFontStyles = std::uint32_t;
namespace TFontStyle {
inline constexpr TFontStyles Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8;
}

extern const TEnumInfo kAlignLayoutInfo;
extern const TEnumInfo kBrushKindInfo;
extern const TEnumInfo kStrokeCapInfo;
extern const TEnumInfo kStrokeJoinInfo;
extern const TEnumInfo kStrokeDashInfo;
extern const TEnumInfo kGradientStyleInfo;
extern const TEnumInfo kCornerTypeInfo;
extern const TEnumInfo kTextTrimmingInfo;
extern const TEnumInfo kTextAlignInfo;
extern const TEnumInfo kPathWrapModeInfo;
extern const TEnumInfo kFormPositionInfo;
extern const TEnumInfo kCornerInfo;
extern const TEnumInfo kSideInfo;
extern const TEnumInfo kAnchorInfo;
extern const TEnumInfo kDeviceInfo;
extern const TEnumInfo kFontStyleInfo;

}  // namespace ui
