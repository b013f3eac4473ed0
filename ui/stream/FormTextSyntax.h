#pragma once
// The lexical rules that the form text reader and writer share, so that whatever the writer
// leaves bare the reader takes back as the same name.
//
// The text form, by example:
//
//   TForm1 Form1 {                     class, then name (omitted when empty), then the body
//     Caption = "Brindlow"             string; escapes \" \\ \xHH
//     ClientHeight = 480               integer: the smallest tag that holds it
//     Tag = int16(5)                   integer with an explicit tag (int8, int16, int32)
//     Opacity = 0.6000000238418579     extended, from the nearest double: needs '.' or 'e'
//     Angle = ext(0x3FFF, 0x8000000000000001)   extended, raw: sign+exponent, mantissa
//     Align = Top                      identifier; `...` for one that is no plain word
//     Size.PlatformDefault = false     Boolean
//     FormFactor.Devices = [Desktop]   set
//     Fill.Gradient.Points = (         collection of items
//       { Color = xFF082EE7  Offset = 0.0 }
//     )
//     TLayout Layout1 { ... }          child objects follow all properties
//   }
//
// Other floats: inf, -inf, nan, -nan (the quiet NaN without payload). '#' starts a comment that
// runs to the end of the line.

#include <string>
#include <string_view>

namespace ui::stream {

// Letters, digits and '_' not starting with a digit, in one or more segments joined by '.'.
bool IsWord(std::string_view text);
// Words that mean a value where a value is expected: true, false, inf, nan, int8, int16, int32,
// ext.
bool IsKeyword(std::string_view text);
// `name` bare when it is a word and no keyword, else between backquotes with escapes.
std::string FormatName(std::string_view name);
// `text` between `delimiter`s; printable ASCII stays, the delimiter and '\' are escaped with '\',
// every other byte is written \xHH.
std::string Quote(std::string_view text, char delimiter);

}  // namespace ui::stream
