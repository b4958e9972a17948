#pragma once
// The SHA-256 digest, with which the installer's record tells a file it wrote from one that was
// changed since.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dl {

// A digest computed over bytes given in any number of pieces.
class Sha256 {
 public:
  Sha256();
  // Adds the next bytes of the message.
  void add(const void* data, size_t size);
  void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
  // The digest of everything added, as 64 lower-case hexadecimal digits; the object is spent.
  std::string hex();

 private:
  void block(const uint8_t* data);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> pending_{};
  size_t pendingSize_ = 0;
  uint64_t totalBytes_ = 0;
};

}  // namespace dl
