#pragma once
// What the game runs on: a desktop window with sound and input, no devices at all (headless), or
// an off-screen software renderer for screenshots. Owns the devices and connects them to the engine.

#include <filesystem>
#include <memory>
#include <string>

#include "RunStats.h"
#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TouchControls.h"
#include "engine/render/RenderDevice.h"

enum class PlatformMode { Window, Headless, Offscreen };

struct PlatformOptions {
  PlatformMode mode = PlatformMode::Window;
  std::filesystem::path contentDir;
  // False skips drawing altogether (simulations); the frame's logic is unchanged.
  bool render = true;
  // The picture of headless and off-screen runs, in pixels (a window letterboxes its own). The
  // canvases keep their 16:9 layout centred in it; the world's cameras see all of it.
  engine::IntSize frameSize{1280, 720};
};

class Platform {
 public:
  explicit Platform(PlatformOptions options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Opens what the mode needs; false with `error` set (SDL's reason) when it cannot.
  bool Open(std::string& error);
  // Hooks input, audio and sprite baking into the running engine. Call once the engine exists.
  void Attach(engine::Engine& engine);
  // Draws the frame the engine just simulated (called from the engine's render phase).
  void Render();
  // The renderer SDL gave us ("software", "opengl", "none").
  std::string rendererName() const;
  // Writes the last rendered frame (off-screen mode only).
  bool SavePng(const std::filesystem::path& file);
  PlatformMode mode() const { return options_.mode; }
  // The battle controls kit (bindings and on-screen widgets); more sources may be added.
  engine::TouchControls& controls();
  // Where every input event enters the engine: to record a session or play one back.
  engine::InputFeed& inputFeed();
  // Texture memory and sprite baking so far, with the process's resident memory now.
  RunStats Stats() const;

 private:
  struct Impl;
  PlatformOptions options_;
  std::unique_ptr<Impl> impl_;
};
