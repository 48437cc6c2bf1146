#pragma once
// Releasing the large pictures a view or dialog lists when it goes away. What a texture is and how
// it is freed belongs to whoever loaded it (the platform, the flow), so they install the releasers;
// until then both calls do nothing. Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace ui_textures {

// Frees one texture by name.
void SetReleaser(std::function<void(const std::string& texture)> releaser);
// Frees whatever nothing refers to any more.
void SetUnusedReleaser(std::function<void()> releaser);

// Releases every non-empty name of `textures`.
void Release(const std::vector<std::string>& textures);
void ReleaseUnused();

}  // namespace ui_textures
