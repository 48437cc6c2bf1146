/*
 * Gives the device something other than the window to draw into, either a CPU framebuffer or an
 * SDL target texture, and reads it back as an image or a PNG. A constructor that fails leaves both
 * null, and the destructor and ReadPixels rely on that through valid().
 */
#include "platform/sdl/render/OffscreenTarget.h"

#include "engine/core/Log.h"
#include "platform/sdl/render/SdlRenderDevice.h"

namespace sdlbackend {

OffscreenTarget::OffscreenTarget(SdlRenderDevice& device, engine::IntSize size)
    : device_(device), size_(size) {
  if (size.width <= 0 || size.height <= 0) {
    engine::Log::Error("OffscreenTarget: size {}x{} is not positive", size.width, size.height);
    return;
  }
  if (device.UsesCpuRasterizer()) {
    framebuffer_ = std::make_unique<CpuFramebuffer>(size);
    device.textureMemory().Add(engine::TextureKind::RenderTarget, engine::RgbaBytes(size.width, size.height));
    return;
  }
  texture_ = SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                               size.width, size.height);
  if (texture_ == nullptr) {
    engine::Log::Error("OffscreenTarget: SDL cannot make a {}x{} target: {}", size.width, size.height,
                       SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  device.textureMemory().Add(engine::TextureKind::RenderTarget, engine::RgbaBytes(size.width, size.height));
}

OffscreenTarget::~OffscreenTarget() {
  // Unbound first, so the device is not left pointing at a destroyed target.
  if (device_.Target() == this) device_.SetTarget(nullptr);
  // Only a target that was made has added its bytes, so a failed one takes none off.
  if (valid()) {
    device_.textureMemory().Remove(engine::TextureKind::RenderTarget,
                                   engine::RgbaBytes(size_.width, size_.height));
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

RgbaImage OffscreenTarget::ReadPixels() {
  if (!valid()) return {};
  OffscreenTarget* previous = device_.Target();
  if (previous != this) device_.SetTarget(this);
  // If the device did not take this target, its pixels would be another target's, so the result is
  // empty instead.
  RgbaImage image = device_.Target() == this ? device_.ReadPixels() : RgbaImage{};
  if (previous != this) device_.SetTarget(previous);
  return image;
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file) {
  const RgbaImage image = ReadPixels();
  if (image.Empty()) {
    engine::Log::Error("OffscreenTarget: nothing to save to {}", file.string());
    return false;
  }
  return sdlbackend::SavePng(image, file);
}

}  // namespace sdlbackend
