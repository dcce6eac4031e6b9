#pragma once
// Draws from the engine's generator mapped to ranges by the project's own code. The C++ library's
// uniform distributions are free to map a generator's words differently from one library to the
// next; these give, word for word, what the native library (libstdc++) gives, on every build, so
// one script and one seed make one trace natively and in the browser.

#include <cstdint>
#include <random>

namespace engine {

// A word as a float in [0, 1): (w as float) / 2^32, or the float just below 1 where that rounds up.
float UnitFromWord(std::uint32_t word);

// A float in [min, max): one word w, (w as float) / 2^32 (just below 1 at most), scaled.
float UniformFloat(std::mt19937& generator, float min, float max);

// An integer in [min, max] (min <= max): the multiply-and-shift mapping of a word with the
// rejection that keeps every result equally likely.
int UniformInt(std::mt19937& generator, int min, int max);

}  // namespace engine
