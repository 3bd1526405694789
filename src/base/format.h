// The program's printf: every report line and most screen texts go through
// it. A format written in the source is read when the program is compiled
// (CheckedFormat), checked against the types of its arguments, and a call
// is then a straight sequence of conversions, one call each; a format made
// at run time is read as it is formatted (vformat: the program has none,
// its tests a great many). Both give printf's bytes: the conversions are
// the same functions.
//
// The conversions done here are the ones the program uses: %d %i %u %x %c
// %s %f, with "-" and "0", a width and a precision (for %s and %f) up to
// kLongestField, and "l" for the numbers ("z" too for the integers: a size
// is a long here). A format made at run time that asks for more goes to
// vsnprintf whole; one written in the source does not compile, and the
// compiler's message names the argument at fault and its conversion (see
// format_faults.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/format_faults.h"

namespace dw {

static_assert(sizeof(std::size_t) == sizeof(long), "%zu is taken as %lu");

// The longest width or precision done here.
inline constexpr int kLongestField = 512;

template <typename... Args>
class CheckedFormat;

// One conversion of a format as read from it, with the literal text that
// comes before it.
struct FormatField {
  std::uint16_t literal_at = 0;    // where that text starts in the format
  std::uint16_t literal_size = 0;  // and its length
  char conversion = 0;             // d i u x c s f; 0 after the last conversion
  bool left = false;               // "-"
  bool zero = false;               // "0"
  bool is_long = false;            // "l", or "z"
  bool is_size = false;            // "z"
  std::int16_t width = 0;
  std::int16_t precision = -1;  // -1: none given
};

// Reads one conversion's flags, width, precision and letter from just after
// its "%"; false when it is not one done here ("%%" included).
constexpr bool read_field(const char*& p, FormatField& field) {
  for (;; ++p) {
    if (*p == '-')
      field.left = true;
    else if (*p == '0')
      field.zero = true;
    else
      break;
  }
  auto digits = [&p] {
    int n = 0;
    while (*p >= '0' && *p <= '9') {
      n = n * 10 + (*p++ - '0');
      if (n > kLongestField) return kLongestField + 1;
    }
    return n;
  };
  int width = digits();
  int precision = -1;
  if (*p == '.') {
    ++p;
    precision = digits();
  }
  if (*p == 'l' || *p == 'z') {
    field.is_long = true;
    field.is_size = *p == 'z';
    ++p;
  }
  if (width > kLongestField || precision > kLongestField) return false;
  field.width = static_cast<std::int16_t>(width);
  field.precision = static_cast<std::int16_t>(precision);
  field.conversion = *p;
  switch (*p++) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
      return precision < 0;
    case 'c':
    case 's':
      return !field.is_long && !field.zero;
    case 'f':
      return !field.is_size;
    default:
      return false;
  }
}

// A text that may hold any byte (a name from a data file), formatted by %s
// with each control byte (below 0x20, and 0x7F) as one "?" and every other
// byte as it is: one byte for one, so every column stays where it is.
struct QuestionedText {
  std::string_view bytes;
};

// Bytes collected on the stack while they fit, on the heap after that.
class FormattedText {
 public:
  FormattedText() = default;
  FormattedText(const FormattedText&) = delete;
  FormattedText& operator=(const FormattedText&) = delete;

  // printf of a format written in the source; see CheckedFormat.
  template <typename... Args>
  void printf(CheckedFormat<std::type_identity_t<Args>...> format, const Args&... args);

  void append(std::string_view bytes);
  std::string_view view() const { return {begin_, static_cast<std::size_t>(at_ - begin_)}; }
  void clear() { at_ = begin_; }

  // Room for `n` more bytes at the end; advance() takes those written.
  char* room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) grow(n);
    return at_;
  }
  void advance(char* to) { at_ = to; }

 private:
  void grow(std::size_t n);

  char small_[1024];
  std::unique_ptr<char[]> heap_;
  char* begin_ = small_;
  char* at_ = small_;
  char* end_ = small_ + sizeof small_;
};

// Room a conversion may write beyond its bytes: paddings are written eight
// bytes at a time.
inline constexpr std::size_t kFormatSlack = 8;

// The conversions, each written at `at`, where the most bytes it can write
// and kFormatSlack more have room, returning where its bytes end. The
// numbers are as printf reads them; a text is cut to the precision already.
char* write_signed(char* at, FormatField field, long value);
char* write_unsigned(char* at, FormatField field, unsigned long value);
char* write_hex(char* at, FormatField field, unsigned long value);
char* write_character(char* at, FormatField field, char value);
char* write_text(char* at, FormatField field, std::string_view text);
char* write_questioned(char* at, FormatField field, std::string_view text);
char* write_fixed(char* at, FormatField field, double value);

// The most bytes of a number: a sign and 20 digits at most, 20 in all.
inline constexpr std::size_t kMostNumber = 20;
// The most bytes of a %f of `value` (its width aside): a sign, nine digits
// and the point before the decimals for a value below a billion, up to 309
// digits for any other (an infinity or a NaN in fewer).
inline std::size_t most_fixed(FormatField field, double value) {
  std::size_t precision = field.precision < 0 ? 6 : static_cast<std::size_t>(field.precision);
  bool small = value < 1e9 && value > -1e9;  // false for a NaN
  return std::max<std::size_t>(static_cast<std::size_t>(field.width), (small ? 12 : 330) + precision);
}

// printf into a std::string, the format read as it is formatted.
std::string vformat(const char* format, std::va_list args) __attribute__((format(printf, 1, 0)));

namespace format_detail {

// What an argument is, as a conversion takes it.
enum class Kind { other, integer, long_integer, floating, c_string, text, questioned };

template <typename T>
constexpr Kind kind_of() {
  using U = std::remove_cv_t<std::decay_t<T>>;
  if constexpr (std::is_same_v<U, bool>) {
    return Kind::other;
  } else if constexpr (std::is_integral_v<U>) {
    return sizeof(U) <= sizeof(int) ? Kind::integer : sizeof(U) == sizeof(long) ? Kind::long_integer : Kind::other;
  } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
    return Kind::floating;
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    return Kind::c_string;
  } else if constexpr (std::is_same_v<U, std::string_view>) {
    return Kind::text;
  } else if constexpr (std::is_same_v<U, QuestionedText>) {
    return Kind::questioned;
  } else {
    return Kind::other;
  }
}

constexpr bool takes(const FormatField& field, Kind kind) {
  switch (field.conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
      return kind == (field.is_long ? Kind::long_integer : Kind::integer);
    case 'c':
      return kind == Kind::integer;
    case 's':
      return kind == Kind::c_string || kind == Kind::text || kind == Kind::questioned;
    case 'f':
      return kind == Kind::floating;
    default:
      return false;
  }
}

// Stops the compile at `fault` of argument `argument`, whose conversion is
// `field`.
constexpr void fault(std::size_t argument, Fault what, const FormatField& field) {
  fault(argument, what, field.is_size ? 'z' : field.is_long ? 'l' : 0, field.conversion);
}

// An argument as it is written: an integer as printf reads it once it has
// been promoted, a float as a double, a text as a view cut to the precision
// (a null one as glibc has it).
template <typename T>
[[gnu::always_inline]] inline auto prepared(FormatField field, const T& value) {
  constexpr Kind kind = kind_of<T>();
  auto cut = [field](std::string_view text) {
    return field.precision >= 0 ? text.substr(0, static_cast<std::size_t>(field.precision)) : text;
  };
  if constexpr (kind == Kind::integer) {
    return field.conversion == 'u' || field.conversion == 'x' ? static_cast<long>(static_cast<unsigned>(value))
                                                              : static_cast<long>(static_cast<int>(value));
  } else if constexpr (kind == Kind::long_integer) {
    return static_cast<long>(value);
  } else if constexpr (kind == Kind::floating) {
    return static_cast<double>(value);
  } else if constexpr (kind == Kind::c_string) {
    const char* text = value;
    if (text == nullptr) return std::string_view(field.precision < 0 || field.precision >= 6 ? "(null)" : "");
    return std::string_view(text, field.precision < 0 ? std::char_traits<char>::length(text)
                                                     : strnlen(text, static_cast<std::size_t>(field.precision)));
  } else if constexpr (kind == Kind::text) {
    return cut(value);
  } else {
    return QuestionedText{cut(value.bytes)};
  }
}

// The most bytes the conversion of a prepared argument writes.
[[gnu::always_inline]] inline std::size_t most_of(FormatField field, long) {
  return std::max<std::size_t>(static_cast<std::size_t>(field.width), kMostNumber);
}
[[gnu::always_inline]] inline std::size_t most_of(FormatField field, double value) { return most_fixed(field, value); }
[[gnu::always_inline]] inline std::size_t most_of(FormatField field, std::string_view text) {
  return std::max<std::size_t>(static_cast<std::size_t>(field.width), text.size());
}
[[gnu::always_inline]] inline std::size_t most_of(FormatField field, QuestionedText text) {
  return most_of(field, text.bytes);
}

// The literal text before a conversion, then the conversion.
[[gnu::always_inline]] inline char* literal(char* at, const char* format, FormatField field) {
  std::memcpy(at, format + field.literal_at, field.literal_size);
  return at + field.literal_size;
}
[[gnu::always_inline]] inline char* put(char* at, const char* format, FormatField field, long value) {
  at = literal(at, format, field);
  if (field.conversion == 'c') return write_character(at, field, static_cast<char>(value));
  if (field.conversion == 'u') return write_unsigned(at, field, static_cast<unsigned long>(value));
  if (field.conversion == 'x') return write_hex(at, field, static_cast<unsigned long>(value));
  return write_signed(at, field, value);
}
[[gnu::always_inline]] inline char* put(char* at, const char* format, FormatField field, double value) {
  return write_fixed(literal(at, format, field), field, value);
}
[[gnu::always_inline]] inline char* put(char* at, const char* format, FormatField field, std::string_view text) {
  return write_text(literal(at, format, field), field, text);
}
[[gnu::always_inline]] inline char* put(char* at, const char* format, FormatField field, QuestionedText text) {
  return write_questioned(literal(at, format, field), field, text.bytes);
}

}  // namespace format_detail

// A printf format written in the source, read when the program is compiled
// and checked against the types of the arguments that go with it: one
// conversion an argument, of a type that conversion takes (an integer type
// for %d %i %u %x %c, long for %ld %lu %lx, std::size_t for %zu, float or
// double for %f, a zero-ended text, a std::string_view or a QuestionedText
// for %s). A format that does not match does not compile, and the
// compiler's message names the first argument at fault, counted from 1, and
// its conversion: "argument 2 does not match conversion %d", "argument 3 is
// missing for conversion %s", "argument 2 has no conversion", "argument 1
// has a conversion not done here".
template <typename... Args>
class CheckedFormat {
  static_assert(sizeof...(Args) <= format_detail::kMostArguments, "a format of more arguments than done here");

 public:
  template <std::size_t N>
  consteval CheckedFormat(const char (&format)[N]) : format_(format) {
    using format_detail::Fault;
    constexpr format_detail::Kind kinds[] = {format_detail::kind_of<Args>()..., format_detail::Kind::other};
    const char* p = format;
    std::size_t conversions = 0;
    for (;;) {
      const char* percent = p;
      while (*percent != '%' && *percent != '\0') ++percent;
      FormatField field;
      field.literal_at = static_cast<std::uint16_t>(p - format);
      field.literal_size = static_cast<std::uint16_t>(percent - p);
      literal_size_ += field.literal_size;
      if (*percent == '\0') {
        tail_ = field;
        break;
      }
      p = percent + 1;
      // A fault stops the compile there: nothing after it is read.
      if (!read_field(p, field))
        format_detail::fault(conversions + 1, Fault::not_done, field);
      else if (conversions == sizeof...(Args))
        format_detail::fault(conversions + 1, Fault::missing, field);
      else if (!format_detail::takes(field, kinds[conversions]))
        format_detail::fault(conversions + 1, Fault::mismatch, field);
      fields_[conversions++] = field;
    }
    if (conversions < sizeof...(Args)) format_detail::fault(conversions + 1, Fault::extra, FormatField{});
    if (N > 65535) format_detail::stop("a format longer than done here");
  }

  // Formats the arguments onto `out`: room made once for the most they can
  // take, the literal texts copied in place, each conversion one call.
  [[gnu::always_inline]] void write(FormattedText& out, const Args&... args) const {
    write_each(out, std::index_sequence_for<Args...>{}, args...);
  }

 private:
  template <std::size_t... I>
  [[gnu::always_inline]] void write_each(FormattedText& out, std::index_sequence<I...>, const Args&... args) const {
    [[maybe_unused]] auto values = std::tuple{format_detail::prepared(fields_[I], args)...};
    std::size_t most = literal_size_ + (format_detail::most_of(fields_[I], std::get<I>(values)) + ... + 0);
    char* at = out.room(most + kFormatSlack);
    ((at = format_detail::put(at, format_, fields_[I], std::get<I>(values))), ...);
    out.advance(format_detail::literal(at, format_, tail_));
  }

  const char* format_;
  std::array<FormatField, sizeof...(Args)> fields_{};
  FormatField tail_{};
  std::size_t literal_size_ = 0;  // of all its literal texts
};

// printf of a format written in the source into a std::string.
template <typename... Args>
std::string format_text(CheckedFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  FormattedText text;
  format.write(text, args...);
  return std::string(text.view());
}

template <typename... Args>
[[gnu::always_inline]] inline void FormattedText::printf(CheckedFormat<std::type_identity_t<Args>...> format,
                                                         const Args&... args) {
  format.write(*this, args...);
}

}  // namespace dw
