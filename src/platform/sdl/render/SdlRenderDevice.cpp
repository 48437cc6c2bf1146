#include "platform/sdl/render/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/TextEstimate.h"
#include "platform/sdl/render/GlyphCache.h"
#include "platform/sdl/render/OffscreenTarget.h"
#include "platform/sdl/render/TextLayout.h"

namespace sdlbackend {
namespace {

SDL_BlendMode ToSdl(engine::BlendMode blend) {
  return blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Rect ToSdl(const engine::IntRect& r) {
  return {r.x, r.y, r.w, r.h};
}

std::vector<std::uint8_t> SilhouettePixels(const std::uint8_t* rgba, std::size_t pixelCount) {
  std::vector<std::uint8_t> mask(pixelCount * 4);
  for (std::size_t i = 0; i < pixelCount; ++i) {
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
  return std::filesystem::path("content") / "Fonts";
#endif
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SdlRenderDeviceOptions options)
    : renderer_(renderer), glyphs_(std::make_unique<GlyphCache>(renderer, options.fontDirectory)) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  whitePixel_ = MakeTexture(1, 1, white);
}

SdlRenderDevice::~SdlRenderDevice() {
  if (target_ != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
  for (auto& [id, texture] : textures_) {
    SDL_DestroyTexture(texture.texture);
    if (texture.silhouette != nullptr) SDL_DestroyTexture(texture.silhouette);
  }
  if (whitePixel_ != nullptr) SDL_DestroyTexture(whitePixel_);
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

engine::TextureId SdlRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0) {
    engine::Log::Error("CreateTexture: size {}x{} is not positive", width, height);
    return engine::kNoTexture;
  }
  SDL_Texture* made = MakeTexture(width, height, rgba);
  if (made == nullptr) return engine::kNoTexture;
  Texture texture;
  texture.texture = made;
  texture.size = {width, height};
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (rgba != nullptr) {
    texture.pixels.assign(rgba, rgba + bytes);
  } else {
    texture.pixels.assign(bytes, 0);
  }
  // Ids are never reused, so a stale id stays detectably unknown.
  const engine::TextureId id = nextTexture_++;
  textures_.emplace(id, std::move(texture));
  return id;
}

void SdlRenderDevice::FlushIfUsed(const Texture& texture) {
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
  if (rgba == nullptr || region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 ||
      region.x + region.w > texture.size.width || region.y + region.h > texture.size.height) {
    engine::Log::Error("UpdateTexture: region {},{} {}x{} does not fit texture {} ({}x{})", region.x,
                       region.y, region.w, region.h, id, texture.size.width, texture.size.height);
    return false;
  }
  FlushIfUsed(texture);
  const SDL_Rect rect = ToSdl(region);
  SDL_UpdateTexture(texture.texture, &rect, rgba, region.w * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(region.w) * 4;
  if (texture.silhouette != nullptr) {
    const std::vector<std::uint8_t> mask =
        SilhouettePixels(rgba, static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
    SDL_UpdateTexture(texture.silhouette, &rect, mask.data(), region.w * 4);
  } else {
    for (int row = 0; row < region.h; ++row) {
      const std::size_t dst =
          (static_cast<std::size_t>(region.y + row) * static_cast<std::size_t>(texture.size.width) +
           static_cast<std::size_t>(region.x)) *
          4;
      std::memcpy(texture.pixels.data() + dst, rgba + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
  }
  return true;
}

void SdlRenderDevice::DestroyTexture(engine::TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  FlushIfUsed(it->second);
  SDL_DestroyTexture(it->second.texture);
  if (it->second.silhouette != nullptr) SDL_DestroyTexture(it->second.silhouette);
  textures_.erase(it);
}

engine::IntSize SdlRenderDevice::TextureSize(engine::TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? engine::IntSize{} : it->second.size;
}

SDL_Texture* SdlRenderDevice::SilhouetteOf(Texture& texture) {
  if (texture.silhouette == nullptr) {
    const std::vector<std::uint8_t> mask =
        SilhouettePixels(texture.pixels.data(), static_cast<std::size_t>(texture.size.width) *
                                                    static_cast<std::size_t>(texture.size.height));
    texture.silhouette = MakeTexture(texture.size.width, texture.size.height, mask.data());
    if (texture.silhouette == nullptr) return texture.texture;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture.texture, &mode);
    SDL_SetTextureScaleMode(texture.silhouette, mode);
    // Later updates go straight to both textures; the copy is no longer needed.
    std::vector<std::uint8_t>().swap(texture.pixels);
  }
  return texture.silhouette;
}

// --- Frame ---

void SdlRenderDevice::BeginFrame(engine::Color clear) {
  if (inFrame_) engine::Log::Warning("BeginFrame: the previous frame was not ended");
  inFrame_ = true;
  tag_.clear();
  batch_.Flush(renderer_);
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color c = ToSdlColor(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // Clears the whole output, whatever the viewport.
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::EndFrame() {
  if (!inFrame_) engine::Log::Warning("EndFrame: no frame was begun");
  inFrame_ = false;
  batch_.Flush(renderer_);
  if (target_ == nullptr) SDL_RenderPresent(renderer_);
}

engine::IntSize SdlRenderDevice::OutputSize() const {
  engine::IntSize size;
  // With a target bound SDL reports the target's size.
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
    engine::Log::Error("OutputSize: {}", SDL_GetError());
    return {};
  }
  return size;
}

void SdlRenderDevice::ApplyViewportAndClip() {
  if (viewport_) {
    const SDL_Rect rect = ToSdl(*viewport_);
    SDL_RenderSetViewport(renderer_, &rect);
  } else {
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  if (clip_ && clip_->w > 0 && clip_->h > 0) {
    const SDL_Rect rect = ToSdl(*clip_);
    SDL_RenderSetClipRect(renderer_, &rect);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);  // an empty clip is handled by skipping draws
  }
}

void SdlRenderDevice::SetViewport(std::optional<engine::IntRect> area) {
  batch_.Flush(renderer_);
  viewport_ = area;
  ApplyViewportAndClip();
}

void SdlRenderDevice::SetClipRect(std::optional<engine::IntRect> clip) {
  batch_.Flush(renderer_);
  clip_ = clip;
  ApplyViewportAndClip();
}

void SdlRenderDevice::SetTarget(OffscreenTarget* target) {
  if (target == target_) return;
  batch_.Flush(renderer_);
  if (SDL_SetRenderTarget(renderer_, target != nullptr ? target->texture() : nullptr) != 0) {
    engine::Log::Error("SetTarget: {}", SDL_GetError());
    return;
  }
  target_ = target;
  // SDL resets viewport and clip when the target changes.
  ApplyViewportAndClip();
}

RgbaImage SdlRenderDevice::ReadPixels() {
  batch_.Flush(renderer_);
  const engine::IntSize size = OutputSize();
  RgbaImage image = RgbaImage::Blank(size.width, size.height);
  if (image.Empty()) return image;
  // SDL reads the viewport's area; the whole output is wanted.
  SDL_RenderSetViewport(renderer_, nullptr);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                         size.width * 4) == 0;
  ApplyViewportAndClip();
  if (!read) {
    engine::Log::Error("ReadPixels: {}", SDL_GetError());
    return {};
  }
  return image;
}

SdlRenderStats SdlRenderDevice::Stats() const {
  SdlRenderStats stats;
  stats.submissions = batch_.Submissions();
  stats.textures = textures_.size();
  stats.glyphPages = glyphs_->PageCount();
  stats.openFonts = glyphs_->OpenFontCount();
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
  const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
  if (corners == 0 || corners % 3 != 0) {
    engine::Log::Error("DrawTriangles: {} corners do not make whole triangles (tag '{}')", corners, tag_);
    return;
  }
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      engine::Log::Error("DrawTriangles: index {} out of range for {} vertices (tag '{}')", index,
                         vertices.size(), tag_);
      return;
    }
  }
  SDL_Texture* source = whitePixel_;
  if (texture != engine::kNoTexture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
      engine::Log::Error("DrawTriangles: unknown texture {} (tag '{}')", texture, tag_);
      return;
    }
    source = blend == engine::BlendMode::Silhouette ? SilhouetteOf(it->second) : it->second.texture;
  }
  if (clip_ && (clip_->w <= 0 || clip_->h <= 0)) return;  // nothing can show
  batch_.Add(renderer_, source, ToSdl(blend), vertices, indices);
}

GlyphFont* SdlRenderDevice::Font(const engine::FontRequest& request) {
  // Glyph quads of a font about to close may still wait in the batch.
  return glyphs_->Get(request, [this](const GlyphFont&) { batch_.Flush(renderer_); });
}

engine::Vector2 SdlRenderDevice::MeasureText(const engine::FontRequest& request, std::string_view utf8,
                                             float wrapWidth) {
  GlyphFont* font = Font(request);
  if (font == nullptr) return engine::EstimateTextSize(request, utf8, wrapWidth);
  const std::u32string text = DecodeUtf8(utf8);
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
    const float lineTop = std::round(top + static_cast<float>(l) * lineHeight);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += font->Kerning(text[i - 1], text[i]);
      const Glyph& glyph = font->Get(text[i]);
      if (glyph.page != nullptr) {
        const float x0 = pen + static_cast<float>(glyph.offsetX);
        const float y0 = lineTop + static_cast<float>(glyph.offsetY);
        const float x1 = x0 + static_cast<float>(glyph.width);
        const float y1 = y0 + static_cast<float>(glyph.height);
        const SDL_FRect& uv = glyph.uv;
        const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const SDL_FPoint uvs[4] = {
            {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
        batch_.AddQuad(renderer_, glyph.page, SDL_BLENDMODE_BLEND, corners, uvs, tint);
      }
      pen += glyph.advance;
    }
  }
}

}  // namespace sdlbackend
