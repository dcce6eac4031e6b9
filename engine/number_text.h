#pragma once
// Numbers to text and back, written here rather than taken from the C++ library's floating-point
// <charconv>: not every C++ library the game builds with has it, and traces must read the same on
// every build. The forms are those of the standard's to_chars/from_chars: the shortest text that
// reads back as the same value, choosing plain or exponent notation by length (plain on a tie),
// or always plain ("fixed"); integral values in plain notation are written exactly.

#include <charconv>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as this very value ("0.1", "1e+10", "-0", "nan", "-inf").
std::string ShortestText(double value);
std::string ShortestText(float value);
// The same digits, never in exponent notation ("10000000000", "0.00000015").
std::string ShortestFixedText(float value);

// Reads a decimal number at the start of [first, last) as std::from_chars does: an optional '-',
// digits with an optional point, an exponent unless `fixed`, or "inf", "infinity", "nan",
// "nan(...)" in any case. No leading blanks, no '+', no hexadecimal. A value out of the double's
// range gives result_out_of_range and leaves `value` as it was.
std::from_chars_result ReadDecimal(const char* first, const char* last, double& value,
                                   bool fixed = false);

}  // namespace engine
