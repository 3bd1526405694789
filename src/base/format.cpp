// The conversions, and formats read at run time. Every conversion is done
// here rather than by the C library: a session prints some fifteen thousand
// of them, and the C library's stream machinery takes several times as long
// over each (with vsnprintf for all of them a session that prints every
// report took 1.65 times the instructions and 1.17 times the time, 1.12
// linked dynamically, of one with this formatter when it still read every
// format at run time; {fmt}'s sprintf 1.93 and 1.27, 1.20, for the same
// bytes). The numbers are written with plain integer arithmetic, which
// gives printf's digits: %f rounds the exact binary value, halves to even,
// as glibc does in its default rounding mode; values beyond that arithmetic
// go to std::to_chars, which does the same.
#include "base/format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

namespace dw {

namespace {

// Up to 16 bytes with a few fixed-size moves, which the compiler makes
// plain loads and stores; longer ones with memcpy. Most of what a
// conversion writes is a few bytes.
inline void copy_bytes(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = *from;
  }
}

// `n` copies of `byte`: up to 16 of them with one or two eight-byte stores
// (writing up to kFormatSlack - 1 bytes beyond), more with memset. Most paddings
// are a few bytes.
inline void fill_bytes(char* to, char byte, std::size_t n) {
  if (n > 16) {
    std::memset(to, byte, n);
    return;
  }
  std::uint64_t eight = 0x0101010101010101ull * static_cast<unsigned char>(byte);
  std::memcpy(to, &eight, 8);
  if (n > 8) std::memcpy(to + 8, &eight, 8);
}

inline bool is_control(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Whether eight bytes hold a control byte: one below 0x20, or 0x7F.
inline bool word_has_control(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  std::uint64_t rubout = word ^ (0x7F * ones);
  return (((word - 0x20 * ones) & ~word) | ((rubout - ones) & ~rubout)) & highs;
}

// Whether `n` bytes hold a control byte, looked at eight at a time.
inline bool has_control(const char* bytes, std::size_t n) {
  std::uint64_t word;
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) {
      if (is_control(bytes[i])) return true;
    }
    return false;
  }
  for (std::size_t i = 0; i + 8 <= n; i += 8) {
    std::memcpy(&word, bytes + i, 8);
    if (word_has_control(word)) return true;
  }
  std::memcpy(&word, bytes + n - 8, 8);
  return word_has_control(word);
}

// `body` at `at`, padded to the field's width; "0" pads a number after its
// sign. Returns the end.
inline char* put_padded(char* at, FormatField field, const char* body, std::size_t size, bool numeric) {
  std::size_t width = static_cast<std::size_t>(field.width);
  if (size >= width) {
    copy_bytes(at, body, size);
    return at + size;
  }
  std::size_t pad = width - size;
  if (field.left) {
    copy_bytes(at, body, size);
    fill_bytes(at + size, ' ', pad);
  } else if (field.zero && numeric) {
    std::size_t sign = size != 0 && body[0] == '-' ? 1 : 0;
    if (sign) *at = '-';
    fill_bytes(at + sign, '0', pad);
    copy_bytes(at + sign + pad, body + sign, size - sign);
  } else {
    fill_bytes(at, ' ', pad);
    copy_bytes(at + pad, body, size);
  }
  return at + width;
}

// The two-digit numbers 00 to 99, as the digits are written two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of `n` written backwards from `end`: their start.
inline char* digits_before(char* end, unsigned long n) {
  while (n >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * n, 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

inline std::size_t digit_count(unsigned long n) {
  if (n < 10) return 1;
  if (n < 100) return 2;
  if (n < 1000) return 3;
  std::size_t count = 4;
  for (n /= 1000; n >= 10; n /= 10) ++count;
  return count;
}

// A number written straight into its padded place.
[[gnu::always_inline]] inline char* write_number(char* at, FormatField field, bool negative, unsigned long magnitude) {
  std::size_t size = digit_count(magnitude) + (negative ? 1 : 0);
  std::size_t width = static_cast<std::size_t>(field.width);
  std::size_t pad = size < width ? width - size : 0;
  char* end = at + size + pad;
  if (pad == 0 || field.left) {
    if (negative) *at = '-';
    digits_before(at + size, magnitude);
    if (pad != 0) fill_bytes(at + size, ' ', pad);
  } else if (field.zero) {
    if (negative) *at = '-';
    fill_bytes(at + (negative ? 1 : 0), '0', pad);
    digits_before(end, magnitude);
  } else {
    fill_bytes(at, ' ', pad);
    if (negative) at[pad] = '-';
    digits_before(end, magnitude);
  }
  return end;
}

// The powers of ten the quick %f takes.
constexpr unsigned long kPowersOfTen[] = {1,         10,         100,         1000,        10000,
                                          100000,    1000000,    10000000,    100000000,   1000000000};
constexpr int kQuickPrecision = 9;

// |value| times 10 to the `precision`, rounded to an integer as printf
// rounds (the exact binary value, halves to even), when it fits in 64 bits
// and the precision is at most kQuickPrecision.
bool scaled(double magnitude, int precision, unsigned long& result) {
  if (precision > kQuickPrecision) return false;
  auto bits = std::bit_cast<std::uint64_t>(magnitude);
  int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) return false;
  if (exponent != 0) mantissa |= std::uint64_t{1} << 52;
  // magnitude = mantissa * 2^shift
  int shift = (exponent == 0 ? 1 : exponent) - 1075;
  unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[precision];
  if (shift >= 0) {
    if (shift >= 64 || (product >> (64 - shift)) != 0) return false;
    product <<= shift;
  } else if (-shift >= 100) {
    // Below 2^-47 even at the largest precision: far less than half the
    // last digit.
    product = 0;
  } else {
    int drop = -shift;
    unsigned __int128 whole = product >> drop;
    unsigned __int128 rest = product - (whole << drop);
    unsigned __int128 half = static_cast<unsigned __int128>(1) << (drop - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    product = whole;
  }
  if ((product >> 64) != 0) return false;
  result = static_cast<unsigned long>(product);
  return true;
}

// The longest %f done by the quick path: a sign, 20 digits, the point and
// kQuickPrecision decimals.
constexpr std::size_t kLongestQuickFixed = 1 + 20 + 1 + kQuickPrecision;

}  // namespace

void FormattedText::grow(std::size_t n) {
  std::size_t used = static_cast<std::size_t>(at_ - begin_);
  std::size_t size = std::max(2 * static_cast<std::size_t>(end_ - begin_), used + n);
  auto bigger = std::make_unique<char[]>(size);
  std::memcpy(bigger.get(), begin_, used);
  heap_ = std::move(bigger);
  begin_ = heap_.get();
  at_ = begin_ + used;
  end_ = begin_ + size;
}

void FormattedText::append(std::string_view bytes) {
  char* at = room(bytes.size());
  copy_bytes(at, bytes.data(), bytes.size());
  at_ = at + bytes.size();
}

char* write_signed(char* at, FormatField field, long value) {
  // The magnitude taken in unsigned arithmetic, the most negative one too.
  unsigned long magnitude = value < 0 ? 0 - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  return write_number(at, field, value < 0, magnitude);
}

char* write_unsigned(char* at, FormatField field, unsigned long value) { return write_number(at, field, false, value); }

char* write_hex(char* at, FormatField field, unsigned long value) {
  char digits[16];
  char* end = digits + sizeof digits;
  char* start = end;
  do {
    *--start = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  return put_padded(at, field, start, static_cast<std::size_t>(end - start), true);
}

char* write_character(char* at, FormatField field, char value) { return put_padded(at, field, &value, 1, false); }

char* write_text(char* at, FormatField field, std::string_view text) {
  return put_padded(at, field, text.data(), text.size(), false);
}

char* write_questioned(char* at, FormatField field, std::string_view text) {
  std::size_t size = text.size();
  std::size_t width = static_cast<std::size_t>(field.width);
  std::size_t pad = size < width ? width - size : 0;
  if (pad != 0 && !field.left) {
    fill_bytes(at, ' ', pad);
    at += pad;
  }
  copy_bytes(at, text.data(), size);
  // Looked for in the text itself, not in the bytes just stored.
  if (has_control(text.data(), size)) {
    for (std::size_t i = 0; i < size; ++i) {
      if (is_control(at[i])) at[i] = '?';
    }
  }
  at += size;
  if (pad != 0 && field.left) {
    fill_bytes(at, ' ', pad);
    at += pad;
  }
  return at;
}

namespace {

// The digits of a quick %f, backwards from `end`: the whole part, then the
// point and `Precision` decimals of `scaled` (the value times ten to the
// precision). Each precision its own function, so that its divisions are
// by constants.
template <int Precision>
char* quick_fixed(char* end, unsigned long scaled) {
  if constexpr (Precision > 0) {
    constexpr unsigned long unit = kPowersOfTen[Precision];
    unsigned long fraction = scaled % unit;
    scaled /= unit;
    for (int i = 0; i < Precision; ++i) {
      *--end = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    *--end = '.';
  }
  return digits_before(end, scaled);
}

template <std::size_t... P>
constexpr std::array<char* (*)(char*, unsigned long), sizeof...(P)> quick_fixed_table(std::index_sequence<P...>) {
  return {&quick_fixed<static_cast<int>(P)>...};
}
constexpr auto kQuickFixed = quick_fixed_table(std::make_index_sequence<kQuickPrecision + 1>{});

// A value too large for the quick path (up to 309 digits), or a precision
// beyond it: apart, as its buffer is large.
[[gnu::noinline]] char* write_long_fixed(char* at, FormatField field, double value, int precision) {
  char digits[320 + kLongestField];
  auto done = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
  return put_padded(at, field, digits, static_cast<std::size_t>(done.ptr - digits), true);
}

}  // namespace

char* write_fixed(char* at, FormatField field, double value) {
  int precision = field.precision < 0 ? 6 : field.precision;
  bool negative = std::signbit(value);
  if (!std::isfinite(value)) {
    // glibc pads infinities and NaNs with blanks whatever the flags say.
    FormatField blank = field;
    blank.zero = false;
    return write_text(at, blank, std::isinf(value) ? (negative ? "-inf" : "inf") : (negative ? "-nan" : "nan"));
  }
  unsigned long whole;
  if (!scaled(std::fabs(value), precision, whole)) return write_long_fixed(at, field, value, precision);
  char digits[kLongestQuickFixed];
  char* end = digits + sizeof digits;
  char* start = kQuickFixed[static_cast<std::size_t>(precision)](end, whole);
  if (negative) *--start = '-';
  return put_padded(at, field, start, static_cast<std::size_t>(end - start), true);
}

namespace {

// A format read as it is formatted; false (and `out` unfinished) at a
// conversion it leaves to vsnprintf.
bool format_here(FormattedText& out, const char* format, std::va_list args) {
  const char* p = format;
  for (;;) {
    const char* percent = p;
    while (*percent != '%' && *percent != '\0') ++percent;
    out.append(std::string_view(p, static_cast<std::size_t>(percent - p)));
    if (*percent == '\0') return true;
    p = percent + 1;
    if (*p == '%') {
      out.append("%");
      ++p;
      continue;
    }
    FormatField field;
    if (!read_field(p, field)) return false;
    // Each conversion in the room it may take, as a format read when the
    // program is compiled has it.
    auto put = [&out, field](auto value) {
      auto argument = format_detail::prepared(field, value);
      char* at = out.room(format_detail::most_of(field, argument) + kFormatSlack);
      out.advance(format_detail::put(at, "", field, argument));
    };
    switch (field.conversion) {
      case 'd':
      case 'i':
        if (field.is_long)
          put(va_arg(args, long));
        else
          put(va_arg(args, int));
        break;
      case 'u':
      case 'x':
        if (field.is_long)
          put(va_arg(args, unsigned long));
        else
          put(va_arg(args, unsigned));
        break;
      case 'c':
        put(va_arg(args, int));
        break;
      case 's':
        put(va_arg(args, const char*));
        break;
      default:  // 'f'
        put(va_arg(args, double));
        break;
    }
  }
}

}  // namespace

std::string vformat(const char* format, std::va_list args) {
  FormattedText text;
  std::va_list mine;
  va_copy(mine, args);
  bool done = format_here(text, format, mine);
  va_end(mine);
  if (done) return std::string(text.view());
  // A format with what is not done here goes to the C library whole.
  std::va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  if (length < 0) return {};
  std::string whole(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(whole.data(), whole.size() + 1, format, args);
  return whole;
}

}  // namespace dw
