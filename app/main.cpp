// valdrome: the game's executable. Until the battle exists it runs a headless smoke frame loop.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace {

using namespace engine;

// A behaviour that counts its frames and a timed sequence, so the smoke run shows the loop working.
class SmokeProbe : public Behaviour {
 public:
  int updates = 0;
  int sequenceSteps = 0;

 protected:
  void Start() override { StartCoroutine(Sequence()); }
  void Update() override { ++updates; }

 private:
  Coroutine Sequence() {
    for (;;) {
      co_await WaitForSeconds(0.5f);
      ++sequenceSteps;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Valdrome — a one-on-one 2D fighting game"};
  bool headless = false;
  std::string dataDir;
  std::string contentDir = VALDROME_CONTENT_DIR;
  std::uint64_t seed = 1;
  float fixedDt = 1.0f / 60.0f;
  int frames = 180;
  app.add_flag("--headless", headless, "Run without window or sound");
  app.add_option("--data-dir", dataDir, "Folder for saves and settings");
  app.add_option("--content-dir", contentDir, "Folder of the game's content");
  app.add_option("--seed", seed, "Seed of the random generator");
  app.add_option("--fixed-dt", fixedDt, "Frame step in seconds");
  app.add_option("--frames", frames, "Frames to run in the headless smoke run");
  CLI11_PARSE(app, argc, argv);

  if (!dataDir.empty()) DataFolder::SetPath(dataDir);
  Random::InitState(seed);
  Resources::SetRoot(contentDir);
  RegisterEngineComponents();

  Engine engine;
  std::printf("%s %s (%s): headless smoke run, %d frames at %.4f s, seed %llu\n",
              Application::productName().c_str(), Application::version().c_str(),
              Application::identifier().c_str(), frames, static_cast<double>(fixedDt),
              static_cast<unsigned long long>(seed));
  GameObject* probeObject = GameObject::Create("SmokeProbe");
  auto* probe = probeObject->AddComponent<SmokeProbe>();
  for (int i = 0; i < frames && !Application::IsQuitRequested(); ++i) engine.Tick(fixedDt);
  std::printf("ran %lld frames, %.2f s of game time; %d updates, %d timed steps; random sample %d\n",
              static_cast<long long>(Time::frameCount()), static_cast<double>(Time::time()), probe->updates,
              probe->sequenceSteps, Random::Range(0, 100));
  int runs = PlayerPrefs::GetInt("SmokeRuns", 0) + 1;
  PlayerPrefs::SetInt("SmokeRuns", runs);
  PlayerPrefs::Save();
  std::printf("smoke runs recorded in %s: %d\n", DataFolder::Path().string().c_str(), runs);
  (void)headless;
  return 0;
}
