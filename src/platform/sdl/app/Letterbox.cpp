/*
 * Fits a 16:9 picture into an output of any size and maps pointer positions into it. ForWindow
 * stores the fitted rectangle beside both sizes; FromWindow then scales by output over window size
 * and subtracts the rectangle's corner.
 */
#include "platform/sdl/app/Letterbox.h"

namespace sdlbackend {

engine::IntRect LetterboxViewport(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Integer arithmetic in 64 bits keeps the rounding exact for any window size.
  const long long w = width;
  const long long h = height;
  if (w * kAspectHeight > h * kAspectWidth) {
    // Adding half the divisor first rounds to nearest: 1000x500 gives (16000 + 9) / 18 = 889, so x
    // is 111 / 2 = 55.
    const int fitted = static_cast<int>((h * kAspectWidth * 2 + kAspectHeight) / (kAspectHeight * 2));
    return {(width - fitted) / 2, 0, fitted, height};
  }
  const int fitted = static_cast<int>((w * kAspectHeight * 2 + kAspectWidth) / (kAspectWidth * 2));
  return {0, (height - fitted) / 2, width, fitted};
}

PointerMapping PointerMapping::ForWindow(engine::IntSize window, engine::IntSize output) {
  return PointerMapping{window, output, LetterboxViewport(output.width, output.height)};
}

engine::Vector2 PointerMapping::FromWindow(float x, float y) const {
  const float scaleX = windowSize.width > 0
                           ? static_cast<float>(outputSize.width) / static_cast<float>(windowSize.width)
                           : 1.0f;
  const float scaleY = windowSize.height > 0
                           ? static_cast<float>(outputSize.height) / static_cast<float>(windowSize.height)
                           : 1.0f;
  return {x * scaleX - static_cast<float>(viewport.x), y * scaleY - static_cast<float>(viewport.y)};
}

engine::Vector2 PointerMapping::FromNormalized(float x, float y) const {
  // Going through window coordinates keeps the scaling and the bar offset in one place.
  return FromWindow(x * static_cast<float>(windowSize.width), y * static_cast<float>(windowSize.height));
}

}  // namespace sdlbackend
