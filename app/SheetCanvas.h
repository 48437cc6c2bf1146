#pragma once
// A picture drawn in memory for the developer reports (the balance heat map, the roster sheet):
// filled boxes, pictures laid over and text in the bundled fonts, written out as PNG.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/render/RgbaImage.h"

struct SheetColor {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class SheetCanvas {
 public:
  // A canvas filled with `background`; text comes from `fontDir` (DejaVuSans*.ttf).
  SheetCanvas(int width, int height, SheetColor background, const std::filesystem::path& fontDir);
  ~SheetCanvas();
  SheetCanvas(const SheetCanvas&) = delete;
  SheetCanvas& operator=(const SheetCanvas&) = delete;

  void FillRect(int x, int y, int w, int h, SheetColor color);
  // `picture` over the canvas with its top-left at (x, y), straight alpha.
  void Over(const sdlbackend::RgbaImage& picture, int x, int y);
  // One line of text; (x, y) is its top-left, or its top-centre when `centred`. Returns its width.
  int Text(const std::string& text, int x, int y, int pixelSize, SheetColor color, bool bold = false,
           bool centred = false);

  bool Save(const std::filesystem::path& file) const { return sdlbackend::SavePng(image_, file); }
  const sdlbackend::RgbaImage& image() const { return image_; }

 private:
  struct Fonts;
  sdlbackend::RgbaImage image_;
  std::unique_ptr<Fonts> fonts_;
};
