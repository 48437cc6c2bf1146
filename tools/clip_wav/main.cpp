// clip_wav: renders sound recipes from the content folder to WAV files and prints their levels, so a
// sound can be listened to and checked (peak, loudness, loop step) without running the game.
//
//   clip_wav [--content DIR] [--out DIR] Audio/swing Audio/music_menu ...
//   clip_wav --all            every recipe under <content>/Audio

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/ClipFile.h"
#include "engine/audio/Synth.h"
#include "engine/resources/Json.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: clip_wav [--content DIR] [--out DIR] (--all | Audio/name ...)\n");
  return 2;
}

// Resource paths of every recipe in <content>/Audio (prefabs there are skipped).
std::vector<std::string> AllRecipes(const fs::path& content) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(content / "Audio")) {
    if (entry.path().extension() != ".json") continue;
    out.push_back("Audio/" + entry.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = VALDROME_CONTENT_DIR;
  fs::path outDir = ".";
  bool all = false;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--content" || arg == "--out") && i + 1 < argc) {
      (arg == "--content" ? content : outDir) = argv[++i];
    } else if (arg == "--all") {
      all = true;
    } else if (!arg.empty() && arg.front() == '-') {
      return Usage();
    } else {
      names.push_back(arg);
    }
  }
  if (all) names = AllRecipes(content);
  if (names.empty()) return Usage();
  fs::create_directories(outDir);

  int failures = 0;
  std::printf("%-28s %7s %6s %6s %9s %9s\n", "clip", "seconds", "peak", "rms", "loopStep", "p99Step");
  for (const std::string& name : names) {
    try {
      const engine::Json json = engine::LoadContentJson(content, name);
      if (!json.contains("layers") && !json.contains("patterns")) continue;  // not a recipe
      const engine::AudioClip clip = engine::Synth::RenderJson(json);
      const engine::ClipLevels levels = engine::MeasureClip(clip);
      const fs::path file = outDir / (fs::path(name).filename().string() + ".wav");
      std::string error;
      if (!engine::WriteWav(clip, file, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        ++failures;
        continue;
      }
      std::printf("%-28s %7.2f %6.3f %6.3f %9.4f %9.4f\n", name.c_str(), levels.seconds, levels.peak,
                  levels.rms, levels.loopStep, levels.typicalStep);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
