#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace varnek::support {

/// Writes an 8-bit RGB picture of `width` x `height` pixels (`rgb` row by row,
/// three bytes a pixel) as a PNG file, uncompressed. Returns false when the file
/// cannot be written.
inline bool write_png(const std::filesystem::path& path, int width, int height,
                      const std::string& rgb) {
  auto crc32 = [](std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
      std::array<std::uint32_t, 256> t{};
      for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
      }
      return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
  };
  auto be32 = [](std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (24 - 8 * i));
    return s;
  };
  auto chunk = [&](std::string_view type, const std::string& data) {
    std::string body = std::string(type) + data;
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc32(body));
  };
  // Each row starts with filter type 0 (none).
  std::string raw;
  std::size_t row = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) raw += '\0' + rgb.substr(y * row, row);
  // A zlib stream of stored blocks.
  std::string z = "\x78\x01";
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    bool last = at + n >= raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(n & 0xff);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xff);
    z += static_cast<char>((~n >> 8) & 0xff);
    z += raw.substr(at, n);
    if (last) break;
  }
  z += be32((b << 16) | a);
  std::string header = be32(static_cast<std::uint32_t>(width)) +
                       be32(static_cast<std::uint32_t>(height)) + std::string("\x08\x02\0\0\0", 5);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "\x89PNG\r\n\x1a\n" << chunk("IHDR", header) << chunk("IDAT", z) << chunk("IEND", "");
  return static_cast<bool>(out);
}

}  // namespace varnek::support
