// printf into a std::string, the program's one formatter: every report line
// and most screen texts go through it. The conversions the program uses
// (%d %i %u %c %s %f %%, with "-" and "0", a width, a precision for %s and
// %f, "l" for the numbers) are done here with std::to_chars, which gives
// printf's digits; any other format goes to vsnprintf whole. A session
// prints some fifteen thousand conversions, and the C library's stream
// machinery takes several times as long over each: with vsnprintf for all
// of them a session that prints every report takes 1.65 times the
// instructions and 1.17 times the time (1.12 linked dynamically), with
// {fmt}'s sprintf 1.93 and 1.27 (1.20), for the same bytes.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "console/console.h"

namespace dw {

namespace {

// The longest width or precision done here; a longer one goes to vsnprintf.
constexpr int kLongest = 512;

// One conversion of a format, as read from it.
struct Field {
  bool left = false;
  bool zero = false;
  bool is_long = false;
  int width = 0;
  int precision = -1;  // none given
  char conversion = 0;
};

int digits_at(const char*& p) {
  int n = 0;
  while (*p >= '0' && *p <= '9') {
    n = n * 10 + (*p++ - '0');
    if (n > kLongest) return kLongest + 1;
  }
  return n;
}

// Reads a conversion's flags, width, precision and letter from just after
// its "%"; false when it is not one of those done here.
bool parse(const char*& p, Field& field) {
  for (;; ++p) {
    if (*p == '-')
      field.left = true;
    else if (*p == '0')
      field.zero = true;
    else
      break;
  }
  field.width = digits_at(p);
  if (*p == '.') {
    ++p;
    field.precision = digits_at(p);
  }
  if (*p == 'l') {
    field.is_long = true;
    ++p;
  }
  field.conversion = *p;
  if (field.width > kLongest || field.precision > kLongest) return false;
  switch (*p++) {
    case 'd':
    case 'i':
    case 'u':
      return field.precision < 0;
    case 'c':
    case 's':
      return !field.is_long && !field.zero;
    case 'f':
      return true;
    case '%':
      return !field.left && !field.zero && !field.is_long && field.width == 0 && field.precision < 0;
    default:
      return false;
  }
}

// Bytes collected on the stack while they fit, on the heap after that.
class Text {
 public:
  // Room for `n` more bytes at at().
  char* room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) grow(n);
    return at_;
  }
  void advance(std::size_t n) { at_ += n; }
  void add(const char* bytes, std::size_t n) {
    std::memcpy(room(n), bytes, n);
    at_ += n;
  }
  std::string_view view() const { return std::string_view(begin_, static_cast<std::size_t>(at_ - begin_)); }

 private:
  void grow(std::size_t n) {
    std::size_t used = static_cast<std::size_t>(at_ - begin_);
    std::size_t size = std::max(2 * static_cast<std::size_t>(end_ - begin_), used + n);
    auto bigger = std::make_unique<char[]>(size);
    std::memcpy(bigger.get(), begin_, used);
    heap_ = std::move(bigger);
    begin_ = heap_.get();
    at_ = begin_ + used;
    end_ = begin_ + size;
  }

  char small_[1024];
  std::unique_ptr<char[]> heap_;
  char* begin_ = small_;
  char* at_ = small_;
  char* end_ = small_ + sizeof small_;
};

// `body` (its sign first, if any) padded to the width as the flags say.
void put_padded(Text& out, const Field& field, std::string_view body, bool numeric) {
  std::size_t width = static_cast<std::size_t>(field.width);
  std::size_t pad = body.size() < width ? width - body.size() : 0;
  char* at = out.room(body.size() + pad);
  if (pad == 0) {
    std::memcpy(at, body.data(), body.size());
  } else if (field.left) {
    std::memcpy(at, body.data(), body.size());
    std::memset(at + body.size(), ' ', pad);
  } else if (field.zero && numeric) {
    std::size_t sign = !body.empty() && body[0] == '-' ? 1 : 0;
    std::memcpy(at, body.data(), sign);
    std::memset(at + sign, '0', pad);
    std::memcpy(at + sign + pad, body.data() + sign, body.size() - sign);
  } else {
    std::memset(at, ' ', pad);
    std::memcpy(at + pad, body.data(), body.size());
  }
  out.advance(body.size() + pad);
}

// False when the value is one printf writes otherwise (inf, nan).
bool put_fixed(Text& out, const Field& field, double value) {
  if (!std::isfinite(value)) return false;
  char digits[320 + kLongest];
  auto done = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                            field.precision < 0 ? 6 : field.precision);
  if (done.ec != std::errc()) return false;
  put_padded(out, field, std::string_view(digits, static_cast<std::size_t>(done.ptr - digits)), true);
  return true;
}

template <typename Number>
void put_integer(Text& out, const Field& field, Number value) {
  char digits[24];
  auto done = std::to_chars(digits, digits + sizeof digits, value);
  put_padded(out, field, std::string_view(digits, static_cast<std::size_t>(done.ptr - digits)), true);
}

// The quick path; false (and `out` unfinished) at a conversion or a value
// it leaves to vsnprintf.
bool format_here(Text& out, const char* format, std::va_list args) {
  const char* p = format;
  for (;;) {
    // The text up to the next conversion, copied as it is scanned: the
    // pieces between conversions are short.
    const char* percent = p;
    while (*percent != '%' && *percent != '\0') ++percent;
    out.add(p, static_cast<std::size_t>(percent - p));
    if (*percent == '\0') return true;
    p = percent + 1;
    Field field;
    if (!parse(p, field)) return false;
    switch (field.conversion) {
      case 'd':
      case 'i':
        if (field.is_long)
          put_integer(out, field, va_arg(args, long));
        else
          put_integer(out, field, va_arg(args, int));
        break;
      case 'u':
        if (field.is_long)
          put_integer(out, field, va_arg(args, unsigned long));
        else
          put_integer(out, field, va_arg(args, unsigned));
        break;
      case 'c': {
        char ch = static_cast<char>(va_arg(args, int));
        put_padded(out, field, std::string_view(&ch, 1), false);
        break;
      }
      case 's': {
        const char* text = va_arg(args, const char*);
        std::size_t length;
        if (text == nullptr) {
          // As glibc: "(null)", unless the precision leaves no room for it.
          bool room = field.precision < 0 || field.precision >= 6;
          text = room ? "(null)" : "";
          length = room ? 6 : 0;
        } else {
          length = field.precision < 0 ? std::strlen(text)
                                      : strnlen(text, static_cast<std::size_t>(field.precision));
        }
        put_padded(out, field, std::string_view(text, length), false);
        break;
      }
      case 'f':
        if (!put_fixed(out, field, va_arg(args, double))) return false;
        break;
      default:  // "%%"
        out.add("%", 1);
        break;
    }
  }
}

__attribute__((format(printf, 1, 0))) std::string format_with_vsnprintf(const char* format, std::va_list args) {
  char small[256];
  std::va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  if (length < 0) {
    va_end(again);
    return {};
  }
  if (static_cast<std::size_t>(length) < sizeof small) {
    va_end(again);
    return std::string(small, static_cast<std::size_t>(length));
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

void vformat_to(const char* format, std::va_list args, const std::function<void(std::string_view)>& use) {
  {
    Text text;
    std::va_list mine;
    va_copy(mine, args);
    bool done = format_here(text, format, mine);
    va_end(mine);
    if (done) {
      use(text.view());
      return;
    }
  }
  use(format_with_vsnprintf(format, args));
}

std::string vformat(const char* format, std::va_list args) {
  std::string text;
  vformat_to(format, args, [&text](std::string_view formatted) { text = formatted; });
  return text;
}

}  // namespace dw
