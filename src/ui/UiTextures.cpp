/*
 * Two function-local statics hold the installed callbacks, and both release calls go through them,
 * so one can be installed without the other.
 */
#include "ui/UiTextures.h"

namespace ui_textures {
namespace {

// Built on first use, so a releaser can be installed even during another file's static
// initialisation.
std::function<void(const std::string&)>& Releaser() {
  static std::function<void(const std::string&)> releaser;
  return releaser;
}

std::function<void()>& UnusedReleaser() {
  static std::function<void()> releaser;
  return releaser;
}

}  // namespace

void SetReleaser(std::function<void(const std::string& texture)> releaser) {
  Releaser() = std::move(releaser);
}

void SetUnusedReleaser(std::function<void()> releaser) {
  UnusedReleaser() = std::move(releaser);
}

void Release(const std::vector<std::string>& textures) {
  if (!Releaser()) return;
  for (const std::string& texture : textures) {
    if (!texture.empty()) Releaser()(texture);
  }
}

void ReleaseUnused() {
  if (UnusedReleaser()) UnusedReleaser()();
}

}  // namespace ui_textures
