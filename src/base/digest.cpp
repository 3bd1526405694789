/*
 * Feeds every add into one running XXH3 state and reads its 128 bits without ending the run.
 */
#include "base/digest.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace dw {

struct Digest::State {
  XXH3_state_t xxh;
};

Digest::Digest() : state_(std::make_unique<State>()) { XXH3_128bits_reset(&state_->xxh); }
// Defined here because unique_ptr needs State complete to delete it.
Digest::~Digest() = default;

Digest& Digest::bytes(const void* data, std::size_t size) {
  XXH3_128bits_update(&state_->xxh, data, size);
  return *this;
}

Digest& Digest::number(std::uint64_t n) {
  // Split by shifts, so hosts of either byte order agree: 0x0102 adds 02 01 and six zeros.
  unsigned char le[8];
  for (unsigned char& b : le) {
    b = static_cast<unsigned char>(n & 0xff);
    n >>= 8;
  }
  return bytes(le, sizeof le);
}

std::string Digest::hex() const {
  XXH128_hash_t h = XXH3_128bits_digest(&state_->xxh);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  // High half first, each from its top four bits, keeping leading zeros.
  for (std::uint64_t half : {h.high64, h.low64})
    for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(half >> shift) & 0xf];
  return text;
}

Digest128 digest128(std::string_view data) {
  XXH128_hash_t h = XXH3_128bits(data.data(), data.size());
  return {h.low64, h.high64};
}

}  // namespace dw
