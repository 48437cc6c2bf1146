#pragma once
// A texture the SdlRenderDevice can draw frames into instead of the window: headless rendering,
// tests and screenshots. Pixels are read back with SDL_RenderReadPixels. When the device draws with
// its CPU rasteriser the target is a CpuFramebuffer instead and no SDL texture is made.

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/render/CpuFramebuffer.h"
#include "platform/sdl/render/RgbaImage.h"

namespace sdlbackend {

class SdlRenderDevice;

class OffscreenTarget {
 public:
  // A size.width x size.height target texture on the device's renderer. valid() is false (and the
  // reason logged) when SDL cannot make one. The device must outlive the target.
  OffscreenTarget(SdlRenderDevice& device, engine::IntSize size);
  // Unbinds itself from the device when bound.
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool valid() const { return texture_ != nullptr || framebuffer_ != nullptr; }
  engine::IntSize size() const { return size_; }
  // The SDL texture, or null on a device that rasterises on the CPU.
  SDL_Texture* texture() const { return texture_; }
  // The CPU framebuffer, or null on a device that draws through SDL.
  CpuFramebuffer* framebuffer() const { return framebuffer_.get(); }

  // What has been drawn into the target, RGBA8 rows top to bottom; empty on failure. Works whether
  // or not the target is bound right now.
  RgbaImage ReadPixels();
  // ReadPixels written as a PNG file. Returns false (and logs why) on failure.
  bool SavePng(const std::filesystem::path& file);

 private:
  SdlRenderDevice& device_;
  engine::IntSize size_;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<CpuFramebuffer> framebuffer_;
};

}  // namespace sdlbackend
