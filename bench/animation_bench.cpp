// Animator benchmarks: two puppets of 20 bones, every bone animated in rotation and position.
// Goal: one frame of both animators within 10 µs. Run: build/default/bench/animation_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using namespace engine;

constexpr int kBones = 20;

// Bones in four limbs of five, each bone a child of the previous one, like a real puppet.
std::string BonePath(int bone) {
  std::string path = "BODY";
  const int limb = bone / 5;
  for (int depth = 0; depth <= bone % 5; ++depth)
    path += "/L" + std::to_string(limb) + "_" + std::to_string(depth);
  return path;
}

std::unique_ptr<AnimationClip> MakeClip() {
  Json tracks = Json::object();
  for (int b = 0; b < kBones; ++b) {
    const float f = static_cast<float>(b);
    tracks[BonePath(b)] = {
        {"rotation", Json::array({Json::array({0, f}), Json::array({0.33, f + 30, "InOutQuad"}),
                                  Json::array({0.66, f - 20}), Json::array({1.0, f})})},
        {"position", Json::array({Json::array({0, {0.1 * f, 0}}), Json::array({0.5, {0.1 * f, 0.2}}),
                                  Json::array({1.0, {0.1 * f, 0}})})}};
  }
  return AnimationClip::FromResource(Json{{"length", 1.0}, {"loop", true}, {"tracks", tracks}},
                                     "bench/Idle.json");
}

struct Stage {
  Engine engine;
  std::unique_ptr<AnimationClip> clip = MakeClip();
  AnimatorController controller;
  std::vector<Transform*> bones;

  Stage() {
    controller.AddState("Idle", clip.get());
    for (int fighter = 0; fighter < 2; ++fighter) {
      GameObject* root = GameObject::Create("Fighter" + std::to_string(fighter));
      Transform* body = GameObject::Create("BODY", root->transform())->transform();
      for (int limb = 0; limb < kBones / 5; ++limb) {
        Transform* parent = body;
        for (int depth = 0; depth < 5; ++depth) {
          parent = GameObject::Create("L" + std::to_string(limb) + "_" + std::to_string(depth), parent)
                       ->transform();
          bones.push_back(parent);
        }
      }
      root->AddComponent<Animator>()->SetRuntimeAnimatorController(&controller);
    }
    for (int i = 0; i < 10; ++i)
      engine.Tick(1.0f / 60.0f);
  }
};

// One frame of the engine with only the two animators in it.
void BM_TwoFightersAnimatorFrame(benchmark::State& state) {
  Stage stage;
  for (auto _ : state)
    stage.engine.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_TwoFightersAnimatorFrame)->Unit(benchmark::kMicrosecond);

// The same with every bone's world matrix rebuilt after the animators, as the renderer does.
void BM_TwoFightersAnimatorFrameWithWorldMatrices(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) {
    stage.engine.Tick(1.0f / 60.0f);
    for (Transform* bone : stage.bones)
      benchmark::DoNotOptimize(bone->localToWorldMatrix());
  }
}
BENCHMARK(BM_TwoFightersAnimatorFrameWithWorldMatrices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
