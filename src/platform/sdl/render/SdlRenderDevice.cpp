/*
 * Draws triangles and text along one of two paths chosen once in the constructor: SDL's renderer,
 * or a CPU rasteriser that fills a framebuffer in memory and shows it at EndFrame. Both paths
 * queue draws, so a change to what queued draws rely on (viewport, clip, target, texture contents)
 * flushes them first. Draw calls have to come between BeginFrame and EndFrame. On the CPU path,
 * UpdateRaster derives raster_ and origin_ from the target, viewport and clip, and must run again
 * whenever one of these changes.
 */
#include "platform/sdl/render/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/TextEstimate.h"
#include "platform/sdl/render/GlyphCache.h"
#include "platform/sdl/render/OffscreenTarget.h"
#include "platform/sdl/render/TextLayout.h"

namespace sdlbackend {
namespace {

SDL_BlendMode ToSdl(engine::BlendMode blend) {
  // Silhouette also blends normally here; its difference lies in the texture, which DrawTriangles
  // swaps for a white mask.
  return blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Rect ToSdl(const engine::IntRect& r) {
  return {r.x, r.y, r.w, r.h};
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A failed query counts as not software, which keeps the device on the SDL path.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

engine::IntRect Intersect(const engine::IntRect& a, const engine::IntRect& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a zero size, never a negative one. Where they do, (0,0 10x10)
  // and (6,4 10x10) give (6,4 4x6).
  if (left >= right || top >= bottom) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

std::vector<std::uint8_t> SilhouettePixels(const std::uint8_t* rgba, std::size_t pixelCount) {
  std::vector<std::uint8_t> mask(pixelCount * 4);
  for (std::size_t i = 0; i < pixelCount; ++i) {
    // White leaves the vertex colour unchanged when multiplied, so a draw with this mask shows the
    // picture's outline in one flat colour while keeping its soft edges.
    mask[i * 4] = mask[i * 4 + 1] = mask[i * 4 + 2] = 255;
    mask[i * 4 + 3] = rgba[i * 4 + 3];
  }
  return mask;
}

}  // namespace

std::filesystem::path DefaultFontDirectory() {
#ifdef VALDROME_CONTENT_DIR
  return std::filesystem::path(VALDROME_CONTENT_DIR) / "Fonts";
#else
  // Without a content directory set at build time, the path is relative to the working directory.
  return std::filesystem::path("content") / "Fonts";
#endif
}

// The CPU path needs both the option and a software renderer. Otherwise threads_ stays null and
// the CPU batch is given no helper threads.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SdlRenderDeviceOptions options)
    : renderer_(renderer),
      cpu_(options.cpuRasterizer && IsSoftware(renderer)),
      threads_(cpu_ ? std::make_unique<RasterThreads>(
                          options.rasterThreads > 0 ? options.rasterThreads : RasterThreads::DefaultParts())
                    : nullptr),
      cpuBatch_(threads_.get()) {
  // The CPU path keeps glyph pages in memory, where its rasteriser reads them.
  // Pages change under queued glyph quads only after a flush.
  glyphs_ = std::make_unique<GlyphCache>(cpu_ ? nullptr : renderer, options.fontDirectory,
                                         options.glyphCacheBytes, [this] { Flush(); });
  if (!cpu_) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Triangles without a texture are drawn with this single white pixel, so they go through the
    // same textured batch. The CPU path passes a null texture instead.
    whitePixel_ = MakeTexture(1, 1, white);
  }
}

SdlRenderDevice::~SdlRenderDevice() {
  // The renderer is not owned here and must still be alive, because the textures below are
  // destroyed through it.
  if (target_ != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
  for (auto& [id, texture] : textures_) {
    if (texture.texture != nullptr) SDL_DestroyTexture(texture.texture);
    if (texture.silhouette != nullptr) SDL_DestroyTexture(texture.silhouette);
  }
  if (whitePixel_ != nullptr) SDL_DestroyTexture(whitePixel_);
  if (presentTexture_ != nullptr) SDL_DestroyTexture(presentTexture_);
  // The cache holds a callback that uses this device, so it goes while the other members still
  // exist.
  glyphs_.reset();
}

// --- Textures ---

SDL_Texture* SdlRenderDevice::MakeTexture(int width, int height, const std::uint8_t* rgba) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) {
    engine::Log::Error("CreateTexture: SDL cannot make a {}x{} texture: {}", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // SDL leaves new texture contents undefined, so a transparent texture is uploaded too.
  std::vector<std::uint8_t> zeros;
  if (rgba == nullptr) {
    zeros.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    rgba = zeros.data();
  }
  SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  return texture;
}

engine::TextureId SdlRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba,
                                                 engine::TextureKind kind) {
  if (width <= 0 || height <= 0) {
    engine::Log::Error("CreateTexture: size {}x{} is not positive", width, height);
    return engine::kNoTexture;
  }
  if (cpu_) {
    Texture texture;
    texture.cpu = std::make_unique<CpuTexture>(width, height, rgba, TextureFilter::Linear);
    texture.size = {width, height};
    texture.kind = kind;
    // HeldBytes works from the size, so the size has to be set before the texture is counted.
    textureMemory().Add(kind, HeldBytes(texture));
    const engine::TextureId id = nextTexture_++;
    textures_.emplace(id, std::move(texture));
    return id;
  }
  SDL_Texture* made = MakeTexture(width, height, rgba);
  // A failed texture uses up no id and leaves the memory count alone.
  if (made == nullptr) return engine::kNoTexture;
  Texture texture;
  texture.texture = made;
  texture.size = {width, height};
  texture.kind = kind;
  textureMemory().Add(kind, HeldBytes(texture));
  // Ids are never reused, so a stale id stays detectably unknown.
  const engine::TextureId id = nextTexture_++;
  textures_.emplace(id, std::move(texture));
  return id;
}

// Changing or destroying a texture would otherwise alter draws already queued with it. Flushing
// only when the batch really uses the texture, or its silhouette, avoids breaking up batches for
// unrelated updates.
void SdlRenderDevice::FlushIfUsed(const Texture& texture) {
  if (texture.cpu != nullptr) {
    if (cpuBatch_.Uses(texture.cpu.get())) cpuBatch_.Flush(raster_);
    return;
  }
  if (batch_.Uses(texture.texture) || (texture.silhouette != nullptr && batch_.Uses(texture.silhouette))) {
    batch_.Flush(renderer_);
  }
}

bool SdlRenderDevice::UpdateTexture(engine::TextureId id, const engine::IntRect& region,
                                    const std::uint8_t* rgba) {
  auto it = textures_.find(id);
  if (it == textures_.end()) {
    engine::Log::Error("UpdateTexture: unknown texture {}", id);
    return false;
  }
  Texture& texture = it->second;
  // A region that sticks out is refused as a whole, not cut to fit: on a texture 64 wide, x = 60
  // with w = 8 fails because 68 is more than 64.
  if (rgba == nullptr || region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 ||
      region.x + region.w > texture.size.width || region.y + region.h > texture.size.height) {
    engine::Log::Error("UpdateTexture: region {},{} {}x{} does not fit texture {} ({}x{})", region.x,
                       region.y, region.w, region.h, id, texture.size.width, texture.size.height);
    return false;
  }
  FlushIfUsed(texture);
  if (texture.cpu != nullptr) {
    texture.cpu->Update(region, rgba);
    return true;
  }
  const SDL_Rect rect = ToSdl(region);
  SDL_UpdateTexture(texture.texture, &rect, rgba, region.w * 4);
  // The cached mask must follow the new alpha, or outlines would keep showing the old picture.
  if (texture.silhouette != nullptr) {
    const std::vector<std::uint8_t> mask =
        SilhouettePixels(rgba, static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
    SDL_UpdateTexture(texture.silhouette, &rect, mask.data(), region.w * 4);
  }
  return true;
}

void SdlRenderDevice::DestroyTexture(engine::TextureId id) {
  auto it = textures_.find(id);
  // An unknown id is ignored without a log entry, so destroying the same texture twice does
  // nothing the second time.
  if (it == textures_.end()) return;
  FlushIfUsed(it->second);
  // This must take off the same amount that CreateTexture and SilhouetteOf put on, so the
  // silhouette's share is included.
  textureMemory().Remove(it->second.kind, HeldBytes(it->second));
  if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
  if (it->second.silhouette != nullptr) SDL_DestroyTexture(it->second.silhouette);
  textures_.erase(it);
}

engine::IntSize SdlRenderDevice::TextureSize(engine::TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? engine::IntSize{} : it->second.size;
}

std::size_t SdlRenderDevice::HeldBytes(const Texture& texture) {
  const std::size_t bytes = engine::RgbaBytes(texture.size.width, texture.size.height);
  // The silhouette is a second texture of the same size and format, so it doubles the count.
  return texture.silhouette != nullptr ? bytes * 2 : bytes;
}

// SDL can read pixels only from the render target, so the texture is drawn into a scratch target
// and read from there. The result is empty on failure. Target, viewport, clip and the texture's
// blend mode are put back before returning.
std::vector<std::uint8_t> SdlRenderDevice::ReadBack(const Texture& texture) {
  const engine::IntSize size = texture.size;
  if (!SDL_RenderTargetSupported(renderer_)) return {};
  SDL_Texture* scratch =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
  if (scratch == nullptr) return {};
  // Queued draws belong to the current target.
  batch_.Flush(renderer_);
  std::vector<std::uint8_t> pixels(engine::RgbaBytes(size.width, size.height));
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture.texture, &blend);
  bool read = SDL_SetRenderTarget(renderer_, scratch) == 0;
  if (read) {
    // A one-to-one copy that replaces the target's pixels, alpha included.
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
    read =
        SDL_RenderCopy(renderer_, texture.texture, nullptr, nullptr) == 0 &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.width * 4) == 0;
    SDL_SetTextureBlendMode(texture.texture, blend);
  }
  // This runs after a failed read too. The viewport and clip have to follow it, because switching
  // the target resets them.
  SDL_SetRenderTarget(renderer_, target_ != nullptr ? target_->texture() : nullptr);
  ApplyViewportAndClip();
  SDL_DestroyTexture(scratch);
  if (!read) {
    engine::Log::Error("Silhouette: cannot read a {}x{} texture back: {}", size.width, size.height,
                       SDL_GetError());
    return {};
  }
  return pixels;
}

// The mask is made at the first silhouette draw and kept with the texture. If it cannot be made,
// the ordinary texture is returned, so the draw still shows something, and the next call tries
// again.
SDL_Texture* SdlRenderDevice::SilhouetteOf(Texture& texture) {
  if (texture.silhouette == nullptr) {
    // Rare enough (outlines and after-images of a few sheets) to read the pixels back rather than
    // keep a copy of every texture.
    const std::vector<std::uint8_t> pixels = ReadBack(texture);
    if (pixels.empty()) return texture.texture;
    const std::vector<std::uint8_t> mask = SilhouettePixels(pixels.data(), pixels.size() / 4);
    SDL_Texture* made = MakeTexture(texture.size.width, texture.size.height, mask.data());
    if (made == nullptr) return texture.texture;
    // The mask takes over the texture's scale mode so that both are filtered alike and their edges
    // line up when scaled.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture.texture, &mode);
    SDL_SetTextureScaleMode(made, mode);
    // HeldBytes changes once the silhouette is set, so the old amount is taken off before the
    // assignment and the new one added after it.
    textureMemory().Remove(texture.kind, HeldBytes(texture));
    texture.silhouette = made;
    textureMemory().Add(texture.kind, HeldBytes(texture));
  }
  return texture.silhouette;
}

// --- Frame ---

void SdlRenderDevice::BeginFrame(engine::Color clear) {
  // A missing EndFrame is only logged; the new frame starts all the same.
  if (inFrame_) engine::Log::Warning("BeginFrame: the previous frame was not ended");
  inFrame_ = true;
  tag_.clear();
  // Anything still queued is drawn with the old clip before that is dropped. The viewport is not
  // reset and carries over from the last frame.
  Flush();
  clip_.reset();
  if (cpu_) {
    UpdateRaster();
    const SDL_Color c = ToSdlColor(clear);
    // Left to the first flush, which skips it when a full-screen opaque backdrop comes first.
    cpuBatch_.ClearBeforeNextFlush(Framebuffer(), PackRgba(c.r, c.g, c.b, c.a));
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color c = ToSdlColor(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // Clears the whole output, whatever the viewport.
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::EndFrame() {
  if (!inFrame_) engine::Log::Warning("EndFrame: no frame was begun");
  inFrame_ = false;
  Flush();
  // An off-screen frame ends with its draws in the target; only a frame for the screen is
  // presented.
  if (target_ != nullptr) return;
  if (cpu_) {
    Present();
  } else {
    SDL_RenderPresent(renderer_);
  }
}

void SdlRenderDevice::Flush() {
  if (cpu_) {
    cpuBatch_.Flush(raster_);
  } else {
    batch_.Flush(renderer_);
  }
}

// Returns the target's own framebuffer, or else the screen's, brought to the current output size
// first. A resize may move the pixels, so raster_ has to be rebuilt before the next draw;
// UpdateRaster does both.
CpuFramebuffer& SdlRenderDevice::Framebuffer() {
  if (target_ != nullptr && target_->framebuffer() != nullptr) return *target_->framebuffer();
  const engine::IntSize size = OutputSize();
  if (size != screen_.size()) {
    // The old size has to be read for the memory count before Resize replaces it.
    textureMemory().Remove(engine::TextureKind::RenderTarget,
                           engine::RgbaBytes(screen_.size().width, screen_.size().height));
    screen_.Resize(size);
    textureMemory().Add(engine::TextureKind::RenderTarget, engine::RgbaBytes(size.width, size.height));
  }
  return screen_;
}

void SdlRenderDevice::UpdateRaster() {
  CpuFramebuffer& framebuffer = Framebuffer();
  const engine::IntSize size = framebuffer.size();
  engine::IntRect area{0, 0, size.width, size.height};
  origin_ = {};
  if (viewport_) {
    area = Intersect(area, *viewport_);
    // The origin is the viewport's own corner, not that of the cut area, so a viewport that starts
    // off-screen still places its contents correctly.
    origin_ = {static_cast<float>(viewport_->x), static_cast<float>(viewport_->y)};
  }
  // The clip is measured from the viewport's corner: with the viewport at (100,50), a clip of
  // (10,10 20x20) covers (110,60 20x20). An empty clip does not narrow the area, since the draw
  // calls return early for it.
  if (clip_ && clip_->w > 0 && clip_->h > 0) {
    area = Intersect(area, {clip_->x + viewport_.value_or(engine::IntRect{}).x,
                            clip_->y + viewport_.value_or(engine::IntRect{}).y, clip_->w, clip_->h});
  }
  raster_ = {framebuffer.pixels(), size.width, area};
}

void SdlRenderDevice::Present() {
  const engine::IntSize size = screen_.size();
  if (screen_.Empty()) return;
  // The texture is kept from frame to frame and made again only when the size changes or the last
  // attempt failed.
  if (presentTexture_ == nullptr || presentSize_ != size) {
    if (presentTexture_ != nullptr) {
      SDL_DestroyTexture(presentTexture_);
      textureMemory().Remove(engine::TextureKind::RenderTarget,
                             engine::RgbaBytes(presentSize_.width, presentSize_.height));
    }
    presentTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        size.width, size.height);
    presentSize_ = size;
    if (presentTexture_ == nullptr) {
      engine::Log::Error("EndFrame: SDL cannot make a {}x{} frame texture: {}", size.width, size.height,
                         SDL_GetError());
      // The null pointer left here makes the next frame try again. The bytes are added only after
      // success, so nothing has to be taken back.
      return;
    }
    textureMemory().Add(engine::TextureKind::RenderTarget, engine::RgbaBytes(size.width, size.height));
    // The finished frame replaces the output as it is; its alpha must not blend with what was
    // there before.
    SDL_SetTextureBlendMode(presentTexture_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(presentTexture_, nullptr, screen_.pixels(), size.width * 4);
  // On the CPU path this class never sets SDL's own viewport, clip or target, so the copy fills
  // the whole output.
  SDL_RenderCopy(renderer_, presentTexture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

engine::IntSize SdlRenderDevice::OutputSize() const {
  // While a target is set, its size stands in for the screen's, and so viewports and read-backs
  // work in the target's pixels.
  if (target_ != nullptr) return target_->size();
  engine::IntSize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
    engine::Log::Error("OutputSize: {}", SDL_GetError());
    return {};
  }
  return size;
}

void SdlRenderDevice::ApplyViewportAndClip() {
  if (cpu_) {
    UpdateRaster();
    return;
  }
  if (viewport_) {
    const SDL_Rect rect = ToSdl(*viewport_);
    SDL_RenderSetViewport(renderer_, &rect);
  } else {
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  if (clip_ && clip_->w > 0 && clip_->h > 0) {
    // SDL measures the clip from the viewport's corner, the same rule that UpdateRaster applies by
    // hand.
    const SDL_Rect rect = ToSdl(*clip_);
    SDL_RenderSetClipRect(renderer_, &rect);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);  // an empty clip is handled by skipping draws
  }
}

void SdlRenderDevice::SetViewport(std::optional<engine::IntRect> area) {
  Flush();
  viewport_ = area;
  ApplyViewportAndClip();
}

void SdlRenderDevice::SetClipRect(std::optional<engine::IntRect> clip) {
  Flush();
  clip_ = clip;
  ApplyViewportAndClip();
}

void SdlRenderDevice::SetTarget(OffscreenTarget* target) {
  // Setting the current target again costs no flush.
  if (target == target_) return;
  Flush();
  // SDL is not told about the target here; UpdateRaster points raster_ at the target's
  // framebuffer.
  if (cpu_) {
    target_ = target;
    UpdateRaster();
    return;
  }
  if (SDL_SetRenderTarget(renderer_, target != nullptr ? target->texture() : nullptr) != 0) {
    engine::Log::Error("SetTarget: {}", SDL_GetError());
    // target_ is still the old one, so after a failure the device goes on drawing where it did
    // before.
    return;
  }
  target_ = target;
  // SDL resets viewport and clip when the target changes.
  ApplyViewportAndClip();
}

RgbaImage SdlRenderDevice::ReadPixels() {
  // Queued draws must reach the pixels before they are read, and while raster_ still matches the
  // framebuffer they were queued for.
  Flush();
  if (cpu_) {
    UpdateRaster();  // the output may have changed size since the last frame
    return Framebuffer().ToImage();
  }
  const engine::IntSize size = OutputSize();
  RgbaImage image = RgbaImage::Blank(size.width, size.height);
  if (image.Empty()) return image;
  // SDL reads the viewport's area; the whole output is wanted.
  SDL_RenderSetViewport(renderer_, nullptr);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                         size.width * 4) == 0;
  // The viewport was lifted for the read, so it is put back even when the read failed.
  ApplyViewportAndClip();
  if (!read) {
    engine::Log::Error("ReadPixels: {}", SDL_GetError());
    return {};
  }
  return image;
}

SdlRenderStats SdlRenderDevice::Stats() const {
  SdlRenderStats stats;
  // Only one of the two batches is used in a device's life, so the sum is the count of the active
  // path.
  stats.submissions = batch_.Submissions() + cpuBatch_.Submissions();
  // This counts textures made through CreateTexture; the white pixel, silhouettes and the frame
  // texture are not among them.
  stats.textures = textures_.size();
  stats.glyphPages = glyphs_->PageCount();
  stats.glyphBytes = glyphs_->PageBytes();
  stats.glyphPagesDropped = glyphs_->DroppedPages();
  stats.openFonts = glyphs_->OpenFontCount();
  for (const auto& [id, texture] : textures_) {
    if (texture.cpu != nullptr)
      stats.cpuTextureBytes += engine::RgbaBytes(texture.size.width, texture.size.height);
  }
  return stats;
}

// --- Drawing ---

bool SdlRenderDevice::CheckInFrame(std::string_view call) const {
  if (inFrame_) return true;
  engine::Log::Error("{}: called outside BeginFrame/EndFrame (tag '{}')", call, tag_);
  return false;
}

void SdlRenderDevice::DrawTriangles(engine::TextureId texture, std::span<const engine::Vertex> vertices,
                                    std::span<const int> indices, engine::BlendMode blend) {
  if (!CheckInFrame("DrawTriangles")) return;
  // Without indices, each three vertices in a row form a triangle. With them, the indices are
  // counted: 4 vertices and 6 indices make 2 triangles.
  const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
  if (corners == 0 || corners % 3 != 0) {
    engine::Log::Error("DrawTriangles: {} corners do not make whole triangles (tag '{}')", corners, tag_);
    return;
  }
  // All indices are checked before anything is queued, so a bad call draws nothing rather than a
  // part.
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      engine::Log::Error("DrawTriangles: index {} out of range for {} vertices (tag '{}')", index,
                         vertices.size(), tag_);
      return;
    }
  }
  Texture* found = nullptr;
  if (texture != engine::kNoTexture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
      engine::Log::Error("DrawTriangles: unknown texture {} (tag '{}')", texture, tag_);
      return;
    }
    found = &it->second;
  }
  // ApplyViewportAndClip lifts an empty clip instead of setting it, so without this return the
  // draw would show unclipped.
  if (clip_ && (clip_->w <= 0 || clip_->h <= 0)) return;  // nothing can show
  // Vertices are relative to the viewport, and the framebuffer has no viewport of its own, so the
  // origin goes along with them.
  if (cpu_) {
    // The rasteriser reads the silhouette straight from the texture's alpha.
    cpuBatch_.Add(raster_, found != nullptr ? found->cpu.get() : nullptr, blend, vertices, indices, origin_);
    return;
  }
  SDL_Texture* source = whitePixel_;
  if (found != nullptr) {
    // Making a silhouette for the first time flushes the batch and switches the render target for
    // a while, so it has to be finished before this draw is added.
    source = blend == engine::BlendMode::Silhouette ? SilhouetteOf(*found) : found->texture;
  }
  batch_.Add(renderer_, source, ToSdl(blend), vertices, indices);
}

GlyphFont* SdlRenderDevice::Font(const engine::FontRequest& request) {
  return glyphs_->Get(request);
}

engine::Vector2 SdlRenderDevice::MeasureText(const engine::FontRequest& request, std::string_view utf8,
                                             float wrapWidth) {
  GlyphFont* font = Font(request);
  // Without a font the size is estimated, so a layout still gets usable numbers although DrawText
  // will draw nothing.
  if (font == nullptr) return engine::EstimateTextSize(request, utf8, wrapWidth);
  const std::u32string text = DecodeUtf8(utf8);
  // DrawText breaks lines with the same call, so for the same font and wrap width the measured
  // size is that of the drawn block.
  const std::vector<TextLine> lines = LayoutLines(text, wrapWidth, *font);
  float width = 0;
  for (const TextLine& line : lines)
    width = std::max(width, line.width);
  return {width, static_cast<float>(lines.size()) * font->LineHeight()};
}

void SdlRenderDevice::DrawText(const engine::FontRequest& request, std::string_view utf8,
                               engine::Vector2 position, engine::Color color, engine::TextAlign align,
                               engine::VerticalAlign vertical, float wrapWidth) {
  if (!CheckInFrame("DrawText")) return;
  if (utf8.empty() || color.a <= 0) return;
  if (clip_ && (clip_->w <= 0 || clip_->h <= 0)) return;
  GlyphFont* font = Font(request);
  if (font == nullptr) return;  // logged when the font failed to load

  const std::u32string text = DecodeUtf8(utf8);
  const std::vector<TextLine> lines = LayoutLines(text, wrapWidth, *font);
  float blockWidth = 0;
  for (const TextLine& line : lines)
    blockWidth = std::max(blockWidth, line.width);
  const float lineHeight = font->LineHeight();
  const float blockHeight = static_cast<float>(lines.size()) * lineHeight;

  // The position is an anchor whose meaning depends on the alignment: centred at x = 200, a block
  // 100 wide starts at 150.
  float left = position.x;
  if (align == engine::TextAlign::Center) left -= blockWidth * 0.5f;
  if (align == engine::TextAlign::Right) left -= blockWidth;
  float top = position.y;
  if (vertical == engine::VerticalAlign::Middle) top -= blockHeight * 0.5f;
  if (vertical == engine::VerticalAlign::Bottom) top -= blockHeight;

  const SDL_Color tint = ToSdlColor(color);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const TextLine& line = lines[l];
    float x = left;
    if (align == engine::TextAlign::Center) x += (blockWidth - line.width) * 0.5f;
    if (align == engine::TextAlign::Right) x += blockWidth - line.width;
    // Whole pixels keep every glyph texel on one output pixel: crisp, unblurred text.
    float pen = std::round(x);
    // Each line is rounded from its exact height, so errors do not add up: with a top of 0 and a
    // line height of 17.4, the lines start at 0, 17 and 35.
    const float lineTop = std::round(top + static_cast<float>(l) * lineHeight);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      // The first character of a line gets no kerning, because the one before it in the text is on
      // another line or does not exist.
      if (i > line.begin) pen += font->Kerning(text[i - 1], text[i]);
      // Fetching a glyph may change a page, which flushes the queued quads through the callback
      // given in the constructor. The lookup therefore comes before this glyph's own quad is
      // queued.
      const Glyph& glyph = font->Get(text[i]);
      if (glyph.page != nullptr) {
        const float x0 = pen + static_cast<float>(glyph.offsetX);
        const float y0 = lineTop + static_cast<float>(glyph.offsetY);
        const float x1 = x0 + static_cast<float>(glyph.rect.w);
        const float y1 = y0 + static_cast<float>(glyph.rect.h);
        const SDL_FRect uv = glyph.Uv();
        if (cpu_) {
          const std::uint32_t color = PackRgba(tint.r, tint.g, tint.b, tint.a);
          // AddQuad on the CPU path is given framebuffer positions, so the viewport's corner is
          // added here; SDL adds it by itself on the other path.
          const float ox = origin_.x, oy = origin_.y;
          const RasterVertex corners[4] = {{x0 + ox, y0 + oy, uv.x, uv.y, color},
                                           {x1 + ox, y0 + oy, uv.x + uv.w, uv.y, color},
                                           {x1 + ox, y1 + oy, uv.x + uv.w, uv.y + uv.h, color},
                                           {x0 + ox, y1 + oy, uv.x, uv.y + uv.h, color}};
          cpuBatch_.AddQuad(raster_, glyph.page->pixels.get(), engine::BlendMode::Normal, corners);
        } else {
          // Corners and texture coordinates both run clockwise from the top left and must stay in
          // the same order, or the glyph would come out twisted.
          const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
          const SDL_FPoint uvs[4] = {
              {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
          batch_.AddQuad(renderer_, glyph.page->texture, SDL_BLENDMODE_BLEND, corners, uvs, tint);
        }
      }
      // A glyph without a page draws nothing but still moves the pen, which keeps the gap it
      // stands for.
      pen += glyph.advance;
    }
  }
}

}  // namespace sdlbackend
