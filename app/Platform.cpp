/*
 * Builds the devices a run needs and connects them to the engine. Open sets up input and then, by
 * mode, a null device, a software renderer drawing into memory, or a window with sound, input pump
 * and dialogs. Attach hooks these into the engine's input and render events and into the shared
 * UI, audio and sprite services, so it belongs after a successful Open. The hooks capture this
 * object, which therefore has to stay alive while the engine runs. From then on each frame pumps
 * input through the feed and, if rendering is on, draws through the pipeline.
 */
#include "Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "QuietAudioProbe.h"
#include "battle/controls/KeyRemap.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Log.h"
#include "engine/input/BindingSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TouchControls.h"
#include "engine/input/WidgetSource.h"
#include "engine/platform/NativeDialog.h"
#include "engine/prefs/DataFolder.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteSheets.h"
#include "engine/ui/UISystem.h"
#include "fighters/ButtonNames.h"
#include "flow/GameBoot.h"
#include "platform/sdl/app/SdlNativeDialog.h"
#include "platform/sdl/app/SdlUrlOpener.h"
#include "platform/sdl/app/SdlWindow.h"
#include "platform/sdl/audio/SdlAudioDevice.h"
#include "platform/sdl/input/SdlInputPump.h"
#include "platform/sdl/render/OffscreenTarget.h"
#include "platform/sdl/render/SdlRenderDevice.h"
#include "platform/sdl/render/SpriteBaker.h"

// Holds what Open creates. Members that a mode does not use stay null, and the rest of the class
// tests for that instead of asking for the mode again.
struct Platform::Impl {
  engine::Input input;
  engine::InputFeed feed{input};
  engine::TouchControls controls;
  engine::WidgetSource* widgets = nullptr;  // owned by `controls`
  std::unique_ptr<sdlbackend::SdlWindow> window;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* offscreenRenderer = nullptr;
  std::unique_ptr<sdlbackend::SdlRenderDevice> sdlDevice;
  std::unique_ptr<sdlbackend::OffscreenTarget> target;
  std::unique_ptr<engine::NullRenderDevice> nullDevice;
  std::unique_ptr<sdlbackend::SdlAudioDevice> audio;
  std::unique_ptr<sdlbackend::SdlInputPump> pump;
  std::unique_ptr<sdlbackend::SdlNativeDialog> dialog;
  sdlbackend::SpriteBaker baker;
  std::chrono::steady_clock::duration bakeTime{};
  int bakedSheets = 0;
  bool videoStarted = false;

  // Valid only after Open has succeeded: headless runs have just the null device, the other two
  // modes the SDL one.
  engine::RenderDevice& device() {
    if (sdlDevice) return *sdlDevice;
    return *nullDevice;
  }
};

Platform::Platform(PlatformOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

Platform::~Platform() {
  // Comes first, while the device and the baker that the sheet callbacks use still exist.
  engine::SpriteSheets::Reset();
  // These services hold pointers to objects owned here, so they are cleared before the objects are
  // destroyed.
  engine::AudioSystem::SetDevice(nullptr);
  engine::Input::SetCurrent(nullptr);
  engine::TouchControls::SetCurrent(nullptr);
  engine::BindingSource::SetCurrent(nullptr);
  engine::UISystem::I().SetWidgetSource(nullptr);
  engine::RenderPipeline::I().SetOverlay(nullptr);
  engine::UISystem::I().SetMeasureDevice(nullptr);
  // The baker's textures belong to the device and have to be released before it goes.
  if (impl_->sdlDevice) impl_->baker.Release(*impl_->sdlDevice);
  // The target was built on the device and the device on a renderer, so they are torn down in that
  // order, with the window and its renderer near the end.
  impl_->target.reset();
  impl_->sdlDevice.reset();
  impl_->pump.reset();
  impl_->audio.reset();
  impl_->dialog.reset();
  // The null checks let a platform whose Open failed halfway be destroyed too. The renderer draws
  // into the surface, so it goes before it.
  if (impl_->offscreenRenderer != nullptr) SDL_DestroyRenderer(impl_->offscreenRenderer);
  if (impl_->surface != nullptr) SDL_FreeSurface(impl_->surface);
  impl_->window.reset();
  // Only the off-screen mode starts the video subsystem itself, so only that start is balanced
  // here.
  if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

engine::TouchControls& Platform::controls() {
  return impl_->controls;
}

engine::InputFeed& Platform::inputFeed() {
  return impl_->feed;
}

// Opens the mode's devices and returns false with a message in `error` when a required one fails.
// What was created up to that point stays in Impl for the destructor.
bool Platform::Open(std::string& error) {
  Impl& d = *impl_;
  engine::Input::SetCurrent(&d.input);
  // The battle's controls: the game's names first (the bindings refer to them), then key and pad
  // bindings and the on-screen widgets, one kit for all.
  game_boot::RegisterControls(d.controls);
  // If the file cannot be loaded no key and pad source is added, and the on-screen widgets remain
  // the source of control.
  if (auto bindings = engine::InputBindings::LoadFile(options_.contentDir / "Settings" / "Input.json",
                                                      d.controls.names())) {
    // The player's own keys and pad buttons over the file's.
    engine::BindingSource::SetCurrent(
        &d.controls.AddSource<engine::BindingSource>(d.input, KeyRemap::Stored(*bindings)));
  }
  // The stick widget has its own dead zone.
  d.widgets =
      &d.controls.AddSource<engine::WidgetSource>(std::string(kAxisHorizontal), std::string(kAxisVertical));
  engine::TouchControls::SetCurrent(&d.controls);
  switch (options_.mode) {
    case PlatformMode::Headless:
      d.nullDevice = std::make_unique<engine::NullRenderDevice>(options_.frameSize);
      return true;
    case PlatformMode::Offscreen: {
      // Draws into memory: no display to probe for, whose drivers would complain about a missing
      // display or runtime folder (an SDL_VIDEODRIVER from the environment still wins).
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
      }
      // Noted right after the start succeeds, so that a failure further down still gets the
      // subsystem shut down.
      d.videoStarted = true;
      const engine::IntSize size = options_.frameSize;
      d.surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
      // A failed surface leaves the renderer null as well, so the single test below covers both
      // and SDL's error text tells which it was.
      d.offscreenRenderer = d.surface != nullptr ? SDL_CreateSoftwareRenderer(d.surface) : nullptr;
      if (d.offscreenRenderer == nullptr) {
        error = std::string("software renderer: ") + SDL_GetError();
        return false;
      }
      sdlbackend::SdlRenderDeviceOptions ro;
      ro.fontDirectory = options_.contentDir / "Fonts";
      d.sdlDevice = std::make_unique<sdlbackend::SdlRenderDevice>(d.offscreenRenderer, ro);
      d.target = std::make_unique<sdlbackend::OffscreenTarget>(*d.sdlDevice, size);
      if (!d.target->valid()) {
        error = std::string("off-screen target: ") + SDL_GetError();
        return false;
      }
      // From here on the device draws into the target, which is also what SavePng reads.
      d.sdlDevice->SetTarget(d.target.get());
      return true;
    }
    case PlatformMode::Window: {
      d.window = sdlbackend::SdlWindow::Create(sdlbackend::WindowOptions{}, error);
      if (!d.window) return false;
      sdlbackend::SdlRenderDeviceOptions ro;
      ro.fontDirectory = options_.contentDir / "Fonts";
      d.sdlDevice = std::make_unique<sdlbackend::SdlRenderDevice>(d.window->renderer(), ro);
      // Without a sound device the device's one line says the game runs without sound.
      SilenceAlsaErrors();
      // Sound is optional: the message stays local and a null device does not fail Open. Attach
      // then sets no audio device.
      std::string audioError;
      d.audio = sdlbackend::SdlAudioDevice::Open(sdlbackend::AudioOptions{}, audioError);
      d.pump = std::make_unique<sdlbackend::SdlInputPump>(d.feed);
      d.pump->SetWindow(d.window.get());
      d.dialog = std::make_unique<sdlbackend::SdlNativeDialog>(d.window->window());
      engine::NativeDialog::SetCurrent(d.dialog.get());
      sdlbackend::InstallSdlUrlOpener();
      return true;
    }
  }
  // Reached only by a mode without a case above; `error` is left as it was.
  return false;
}

void Platform::Attach(engine::Engine& engine) {
  Impl& d = *impl_;
  if (d.audio) engine::AudioSystem::SetDevice(d.audio.get());
  engine::UISystem::I().SetWidgetSource(d.widgets);
  // Gives the feed a size before the first frame. Without a window nothing in the input hook sends
  // another, so this one stays in force.
  d.feed.Apply(engine::InputEvent::Viewport(options_.frameSize.width, options_.frameSize.height));
  // Every input event passes the feed (a recording plays back into it); the UI reads the viewport
  // size from it too, so a replay hits the same buttons whatever the window's size.
  engine.onPumpInput.Subscribe(
      [this] {
        Impl& p = *impl_;
        // The order matters: the feed starts its frame, the pump adds the new events, the window
        // reports its current size, the UI handles the input, and the controls update last so that
        // they see this frame's state.
        p.feed.BeginFrame();
        if (p.pump) p.pump->PollEvents();
        if (p.window)
          p.feed.Feed(engine::InputEvent::Viewport(p.window->viewport().w, p.window->viewport().h));
        engine::UISystem::I().ProcessInput(p.input, {p.feed.viewportWidth(), p.feed.viewportHeight()});
        p.controls.Update();
      },
      this);
  // With rendering off nothing is drawn, but the device is still there for the UI to measure with.
  if (options_.render) engine.onRender.Subscribe([this] { Render(); }, this);
  engine::RenderPipeline::I().SetOverlay([](engine::RenderDevice& device, engine::IntSize viewport) {
    engine::UISystem::I().Draw(device, viewport);
  });
  engine::UISystem::I().SetMeasureDevice(&d.device());
  // Baking needs a real device. A headless run takes the other branch, which clears the folder and
  // the callbacks because they are shared by the whole process.
  if (d.sdlDevice) {
    // Baked pages and synthesised sounds kept in the data folder: a later start reads them back
    // instead of rasterising and rendering again.
    d.baker.SetDiskCache(engine::DataFolder::Path() / "sheets");
    engine::ClipCache::SetFolder(engine::DataFolder::Path() / "sounds");
    // The callbacks keep a reference to Impl, which is heap-allocated and stays at one address for
    // the platform's life.
    engine::SpriteSheets::SetReleaser(
        [&d](const std::string& name) { d.baker.ReleaseSheet(name, *d.sdlDevice); });
    engine::SpriteSheets::SetBaker([&d](const engine::SpriteSheetRecipe& sheet,
                                        const engine::Palette& palette, const std::string& name) {
      const auto start = std::chrono::steady_clock::now();
      const bool baked = d.baker.BakeSheet(sheet, palette, name, *d.sdlDevice) != nullptr;
      // Summed over all sheets, so Stats can report the total time and the number of bakes.
      d.bakeTime += std::chrono::steady_clock::now() - start;
      ++d.bakedSheets;
      return baked;
    });
  } else {
    engine::ClipCache::SetFolder({});
    engine::SpriteSheets::SetReleaser(nullptr);
    engine::SpriteSheets::SetBaker(nullptr);
  }
}

void Platform::Render() {
  Impl& d = *impl_;
  engine::IntSize viewport = options_.frameSize;
  // The window's area is read anew each frame, so a resize takes effect at once. The device gets
  // the position and size, the pipeline only the size; without a window the fixed frame size is
  // used.
  if (d.window) {
    const engine::IntRect area = d.window->viewport();
    d.sdlDevice->SetViewport(area);
    viewport = {area.w, area.h};
  }
  engine::RenderPipeline::I().Render(d.device(), viewport);
}

std::string Platform::rendererName() const {
  // The window is asked first because a windowed run has an SDL device too and would otherwise be
  // reported as software.
  if (impl_->window) return impl_->window->rendererName();
  if (impl_->sdlDevice) return "software";
  return "none";
}

RunStats Platform::Stats() const {
  RunStats stats;
  stats.resident = ReadResidentMemory();
  if (impl_->sdlDevice) {
    stats.textures = impl_->sdlDevice->textureMemory();
    // The glyph atlas keeps its pages outside the device's texture list.
    stats.textures.Add(engine::TextureKind::Glyph, impl_->sdlDevice->Stats().glyphBytes);
  }
  // Does not overwrite the figures above, since a run has either the SDL device or the null one.
  if (impl_->nullDevice) stats.textures = impl_->nullDevice->textureMemory();
  stats.bakeSeconds = std::chrono::duration<double>(impl_->bakeTime).count();
  stats.bakedSheets = impl_->bakedSheets;
  return stats;
}

bool Platform::SavePng(const std::filesystem::path& file) {
  // Only the off-screen mode has a target, so the other modes return false without writing a file.
  if (!impl_->target) return false;
  return impl_->target->SavePng(file);
}
