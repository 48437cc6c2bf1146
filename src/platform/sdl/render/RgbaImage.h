#pragma once
// A picture in memory: RGBA8 with straight (not premultiplied) alpha, rows top to bottom, tightly
// packed. What the baker produces and what render targets read back.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sdlbackend {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  // A fully transparent image, or an empty one when a side is not positive.
  static RgbaImage Blank(int width, int height);

  bool Empty() const { return width <= 0 || height <= 0; }
  // The four channels at (x, y); the point must lie inside the image.
  std::array<std::uint8_t, 4> At(int x, int y) const;
  // Copies `source` with its top-left corner at (x, y); parts falling outside are cut off.
  void Blit(const RgbaImage& source, int x, int y);
  // Lays `source` over this image with its top-left corner at (x, y), blending by straight alpha;
  // parts falling outside are cut off.
  void Over(const RgbaImage& source, int x, int y);
};

// Writes the image as a PNG file. Returns false (and logs why) when it cannot.
bool SavePng(const RgbaImage& image, const std::filesystem::path& file);

}  // namespace sdlbackend
