#pragma once
// engine::RenderDevice on an SDL_Renderer: textures as SDL_Textures (RGBA8, straight alpha),
// triangles through SDL_RenderGeometry (batched while texture and blend mode stay the same), text
// with SDL2_ttf through cached glyph pages, and frames drawn either to the renderer's own output or
// to an OffscreenTarget. Same call semantics and error logging as engine::NullRenderDevice.
//
// On a software renderer (no GPU) the device draws with its own CPU rasteriser instead: textures
// and glyph pages are kept in memory, every output (the renderer's own and each OffscreenTarget)
// is a CpuFramebuffer, and the renderer only receives the finished frame, once, when presenting.
//
// Either way a texture's pixels live in one place only: the SDL texture, or the CpuTexture. The
// rare reader of a renderer texture (the silhouette mask) reads it back from the renderer.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "platform/sdl/render/CpuFramebuffer.h"
#include "platform/sdl/render/CpuTexture.h"
#include "platform/sdl/render/CpuTriangleBatch.h"
#include "platform/sdl/render/RasterThreads.h"
#include "platform/sdl/render/RgbaImage.h"
#include "platform/sdl/render/TriangleBatch.h"

namespace sdlbackend {

class GlyphCache;
class GlyphFont;
class OffscreenTarget;

// The bundled fonts: <content>/Fonts, from the build's content folder.
std::filesystem::path DefaultFontDirectory();

struct SdlRenderDeviceOptions {
  // Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf (use <content root>/Fonts).
  std::filesystem::path fontDirectory = DefaultFontDirectory();
  // On a software renderer, draw with the device's CPU rasteriser (fast) rather than through
  // SDL_RenderGeometry. Ignored on accelerated renderers.
  bool cpuRasterizer = true;
  // Threads the CPU rasteriser draws with, the caller included; 0 picks two on a machine with more
  // than one core.
  int rasterThreads = 0;
  // Bytes the glyph pages may hold before the least recently used are dropped.
  std::size_t glyphCacheBytes = std::size_t{4} << 20;
};

// Counters for tests and benchmarks.
struct SdlRenderStats {
  long long submissions = 0;          // batches drawn so far (SDL_RenderGeometry calls or CPU batches)
  std::size_t textures = 0;           // live textures made through CreateTexture
  std::size_t glyphPages = 0;         // glyph atlas pages in use
  std::size_t glyphBytes = 0;         // what they hold, CPU and renderer copies together
  std::size_t glyphPagesDropped = 0;  // to keep within the glyph budget
  std::size_t openFonts = 0;          // (face, size) pairs currently open
  // Texture pixels the device holds in its own memory (CpuTextures); renderer textures are not
  // counted, whatever memory the driver keeps them in.
  std::size_t cpuTextureBytes = 0;
};

class SdlRenderDevice final : public engine::RenderDevice {
 public:
  // Draws with `renderer` (not null: a window's, or SDL_CreateSoftwareRenderer's). The caller keeps
  // the renderer alive until after the device is destroyed. Starts SDL2_ttf for the device's lifetime.
  explicit SdlRenderDevice(SDL_Renderer* renderer, SdlRenderDeviceOptions options = {});
  // Destroys every texture the device made (glyph pages and silhouette masks included).
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  engine::TextureId CreateTexture(int width, int height, const std::uint8_t* rgba,
                                  engine::TextureKind kind = engine::TextureKind::Sprite) override;
  bool UpdateTexture(engine::TextureId texture, const engine::IntRect& region,
                     const std::uint8_t* rgba) override;
  void DestroyTexture(engine::TextureId texture) override;
  engine::IntSize TextureSize(engine::TextureId texture) const override;

  void BeginFrame(engine::Color clear) override;
  // Submits the frame's draws; presents it when drawing to the renderer's own output.
  void EndFrame() override;
  // The current output: the bound OffscreenTarget's size, else the renderer's output size.
  engine::IntSize OutputSize() const override;
  void SetViewport(std::optional<engine::IntRect> area) override;
  void SetClipRect(std::optional<engine::IntRect> clip) override;

  void DrawTriangles(engine::TextureId texture, std::span<const engine::Vertex> vertices,
                     std::span<const int> indices, engine::BlendMode blend) override;
  void DrawText(const engine::FontRequest& font, std::string_view utf8, engine::Vector2 position,
                engine::Color color, engine::TextAlign align, engine::VerticalAlign vertical,
                float wrapWidth) override;
  // Measured with the font's glyph advances and kerning, the same layout DrawText uses. Without a
  // loadable font file it falls back to the engine's text estimate.
  engine::Vector2 MeasureText(const engine::FontRequest& font, std::string_view utf8,
                              float wrapWidth) override;
  void SetDebugTag(std::string_view tag) override { tag_ = tag; }

  // Sends the following draws to `target`, or to the renderer's own output when null. Viewport and
  // clip rect carry over. The target must stay alive while it is bound (it unbinds itself when
  // destroyed).
  void SetTarget(OffscreenTarget* target);
  OffscreenTarget* Target() const { return target_; }
  // Every pixel of the current output as drawn so far, RGBA8 rows top to bottom (empty on failure).
  // For a window, call it before EndFrame: presenting leaves the back buffer undefined (the CPU
  // rasteriser keeps its frame, so there any time works).
  RgbaImage ReadPixels();

  SDL_Renderer* renderer() const { return renderer_; }
  SdlRenderStats Stats() const;
  // True when frames are drawn by the CPU rasteriser (a software renderer and the option on).
  bool UsesCpuRasterizer() const { return cpu_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;   // null on the CPU path
    std::unique_ptr<CpuTexture> cpu;  // the CPU path's copy
    engine::IntSize size;
    engine::TextureKind kind = engine::TextureKind::Sprite;
    // White with the texture's alpha, for BlendMode::Silhouette; made on first use.
    SDL_Texture* silhouette = nullptr;
  };

  bool CheckInFrame(std::string_view call) const;
  SDL_Texture* SilhouetteOf(Texture& texture);
  SDL_Texture* MakeTexture(int width, int height, const std::uint8_t* rgba);
  // The texture's pixels as the renderer holds them, drawn into a scratch target and read back
  // (empty when the renderer cannot).
  std::vector<std::uint8_t> ReadBack(const Texture& texture);
  // Pixel bytes the texture holds: its own and its silhouette's.
  static std::size_t HeldBytes(const Texture& texture);
  // Flushes queued draws that read `texture` before it is changed or destroyed.
  void FlushIfUsed(const Texture& texture);
  void ApplyViewportAndClip();
  GlyphFont* Font(const engine::FontRequest& request);
  // Draws what either batch holds.
  void Flush();
  // CPU path: the framebuffer of the current output, sized to it.
  CpuFramebuffer& Framebuffer();
  // CPU path: recomputes where draws land after the output, viewport or clip changed.
  void UpdateRaster();
  // CPU path: hands the renderer's own framebuffer to SDL and presents it.
  void Present();

  SDL_Renderer* renderer_;
  OffscreenTarget* target_ = nullptr;
  std::unique_ptr<GlyphCache> glyphs_;
  // Untextured draws use it: the software renderer ignores additive blending on untextured,
  // single-colour triangles but blends textured ones correctly.
  SDL_Texture* whitePixel_ = nullptr;
  std::unordered_map<engine::TextureId, Texture> textures_;
  engine::TextureId nextTexture_ = 1;
  TriangleBatch batch_;
  std::optional<engine::IntRect> viewport_;
  std::optional<engine::IntRect> clip_;
  std::string tag_;
  bool inFrame_ = false;

  // The CPU path.
  bool cpu_ = false;
  std::unique_ptr<RasterThreads> threads_;
  CpuTriangleBatch cpuBatch_;
  CpuFramebuffer screen_;   // the renderer's own output
  RasterTarget raster_;     // current framebuffer and clip
  engine::Vector2 origin_;  // the viewport's corner
  SDL_Texture* presentTexture_ = nullptr;
  engine::IntSize presentSize_;
};

}  // namespace sdlbackend
