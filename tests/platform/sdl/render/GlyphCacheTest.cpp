#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"

namespace sdlbackend::testing {
namespace {

using engine::Color;
using engine::FontRequest;
using engine::TextAlign;
using engine::VerticalAlign;

constexpr std::size_t kBudget = 256 << 10;

std::string PrintableAscii() {
  std::string text;
  for (char c = ' '; c <= '~'; ++c)
    text += c;
  return text;
}

// Both page kinds: the CPU rasteriser's coverage pages and the renderer's RGBA textures.
class GlyphBudgetTest : public SdlRenderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void MakeDevice(std::size_t budget) {
    SdlRenderDeviceOptions options;
    options.cpuRasterizer = GetParam();
    options.glyphCacheBytes = budget;
    target_.reset();  // made on the device it replaces
    small_ = std::make_unique<SdlRenderDevice>(renderer_, options);
    target_ = std::make_unique<OffscreenTarget>(*small_, engine::IntSize{kSize, kSize});
    small_->SetTarget(target_.get());
  }

  RgbaImage Draw(const FontRequest& font, const std::string& text) {
    small_->BeginFrame(Color::Black());
    small_->DrawText(font, text, {4, 4}, Color::White(), TextAlign::Left, VerticalAlign::Top, 0);
    small_->EndFrame();
    return target_->ReadPixels();
  }

  void TearDown() override {
    target_.reset();
    small_.reset();
    SdlRenderTest::TearDown();
  }

  std::unique_ptr<SdlRenderDevice> small_;
};

TEST_P(GlyphBudgetTest, ManySizesStayUnderTheBudget) {
  const std::string text = PrintableAscii();
  // Unbounded, the same text needs many times the budget.
  MakeDevice(std::size_t{64} << 20);
  for (int size = 8; size <= 40; ++size)
    Draw({static_cast<float>(size), size % 2 == 0}, text);
  EXPECT_GT(small_->Stats().glyphBytes, 3 * kBudget);

  MakeDevice(kBudget);
  for (int round = 0; round < 2; ++round) {
    for (int size = 8; size <= 40; ++size) {
      Draw({static_cast<float>(size), size % 2 == 0}, text);
      ASSERT_LE(small_->Stats().glyphBytes, kBudget) << "size " << size;
    }
  }
  EXPECT_GT(small_->Stats().glyphPagesDropped, 0u);
}

TEST_P(GlyphBudgetTest, GlyphsDrawTheSameAfterTheirPageWasDropped) {
  MakeDevice(kBudget);
  const FontRequest font{40, false};
  const RgbaImage before = Draw(font, "Ag&");
  int ink = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x)
      ink += PixelAt(before, x, y)[0] > 0 ? 1 : 0;
  }
  ASSERT_GT(ink, 100);
  // Other glyphs only, each drawn once, so the first page is the one used longest ago and goes
  // first; few enough sizes that the 40 px font stays open.
  const std::string text = PrintableAscii();
  for (int size = 20; size <= 40 && small_->Stats().glyphPagesDropped == 0; ++size)
    Draw({static_cast<float>(size), true}, text);
  ASSERT_GT(small_->Stats().glyphPagesDropped, 0u);

  const RgbaImage after = Draw(font, "Ag&");
  EXPECT_EQ(after.pixels, before.pixels);
}

INSTANTIATE_TEST_SUITE_P(Pages, GlyphBudgetTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Cpu" : "Renderer"; });

}  // namespace
}  // namespace sdlbackend::testing
