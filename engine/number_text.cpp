#include "engine/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// A value as decimal digits d1 d2 ... dn times 10^(exponent - n + 1): d1.d2...dn e exponent.
struct Decimal {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

bool ReadsBack(const char* text, float value) { return std::strtof(text, nullptr) == value; }
bool ReadsBack(const char* text, double value) { return std::strtod(text, nullptr) == value; }

// "d.ddde+X" for the digits, the text the C library reads back.
void WriteScientific(const Decimal& d, char* out, std::size_t size) {
  std::snprintf(out, size, "%c.%.*se%d", d.digits[0], d.count - 1, d.digits + 1, d.exponent);
}

// The next decimal up with the same number of digits, one unit more in the last place.
Decimal NextUp(Decimal d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i < 0) {  // 99..9 + 1 = 100..0, one decimal place up
    d.digits[0] = '1';
    ++d.exponent;
  } else {
    ++d.digits[i];
  }
  return d;
}

// The fewest digits that read back as `value` (finite, not zero, positive); among those, the
// nearest to it. The C library's correctly rounded "%.*e" gives the nearest decimal of each
// length. When that one misses, the next one up can still hit: at a power of two the values
// reading back reach twice as far above as below, so a nearest decimal below may miss while the
// one above hits (never the other way round).
template <typename T>
Decimal ShortestDigits(T value) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  char text[48];
  Decimal d;
  for (int count = 1; count <= kMaxDigits; ++count) {
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    d.count = count;
    d.digits[0] = text[0];
    for (int k = 1; k < count; ++k) d.digits[k] = text[k + 1];
    d.exponent = std::atoi(std::strchr(text, 'e') + 1);
    if (ReadsBack(text, value)) return d;
    const Decimal up = NextUp(d);
    WriteScientific(up, text, sizeof text);
    if (ReadsBack(text, value)) return up;
  }
  return d;  // max_digits10 always reads back; not reached
}

std::string Scientific(const Decimal& d, bool negative) {
  std::string s = negative ? "-" : "";
  s += d.digits[0];
  if (d.count > 1) {
    s += '.';
    s.append(d.digits + 1, d.count - 1);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return s + exp;
}

// Plain notation of the digits; a value with no fraction is written exactly, every digit of it.
std::string Plain(const Decimal& d, bool negative, double exact) {
  std::string s = negative ? "-" : "";
  if (d.exponent >= d.count - 1) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(exact));
    return s + buf;
  }
  if (d.exponent >= 0) {
    s.append(d.digits, d.exponent + 1);
    s += '.';
    s.append(d.digits + d.exponent + 1, d.count - d.exponent - 1);
    return s;
  }
  s += "0.";
  s.append(-d.exponent - 1, '0');
  s.append(d.digits, d.count);
  return s;
}

// "nan", "inf", "0" with their signs, or nothing for the other values.
const char* Special(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  return nullptr;
}

template <typename T>
std::string Shortest(T value, bool fixedOnly) {
  if (const char* special = Special(value)) return special;
  const bool negative = value < 0;
  const Decimal d = ShortestDigits<T>(negative ? -value : value);
  std::string plain = Plain(d, negative, value);
  if (fixedOnly) return plain;
  std::string scientific = Scientific(d, negative);
  return plain.size() <= scientific.size() ? plain : scientific;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with `word`, in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  const std::size_t n = std::strlen(word);
  if (static_cast<std::size_t>(last - p) < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (Lower(p[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value, false); }
std::string ShortestText(float value) { return Shortest(value, false); }
std::string ShortestFixedText(float value) { return Shortest(value, true); }

std::from_chars_result ReadDecimal(const char* first, const char* last, double& value, bool fixed) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (StartsWithWord(p, last, "inf")) {
    p += StartsWithWord(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return {p, std::errc()};
  }
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {  // "nan(chars)": the chars are letters, digits and '_'
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);
    return {p, std::errc()};
  }
  bool anyDigit = false;
  bool nonZeroDigit = false;
  while (p != last && IsDigit(*p)) {
    anyDigit = true;
    nonZeroDigit |= *p != '0';
    ++p;
  }
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) {
      anyDigit = true;
      nonZeroDigit |= *p != '0';
      ++p;
    }
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (!fixed && p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  // The checked text, '-' included, goes to the C library's correctly rounded reader.
  std::string text(first, p);
  const double read = std::strtod(text.c_str(), nullptr);
  if (std::isinf(read) || (read == 0 && nonZeroDigit)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace engine
