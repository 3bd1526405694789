// A digest of bytes that tells one input from another: XXH3's 128 bits.
// It is no defence against someone who crafts a collision; it tells
// whether what a file was made from is what it is made from now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dw {

class Digest {
 public:
  Digest();
  ~Digest();
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;

  // Adds bytes as they are; a run of adds is the digest of their
  // concatenation.
  Digest& bytes(const void* data, std::size_t size);
  // A number as eight bytes, little-endian.
  Digest& number(std::uint64_t n);
  // A text with its length first, so that "ab" + "c" is not "a" + "bc".
  Digest& text(std::string_view s) { return number(s.size()).bytes(s.data(), s.size()); }

  // The 128 bits as 32 lower-case hex digits.
  std::string hex() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The 128 bits of `data` at once, as two halves, for sums of many digests.
struct Digest128 {
  std::uint64_t low = 0, high = 0;
};
Digest128 digest128(std::string_view data);

}  // namespace dw
