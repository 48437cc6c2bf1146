/*
 * Turns effect and music recipes into 16-bit stereo clips. Both Render overloads convert times to
 * frames, describe the notes as NoteRequests and let RenderNote add them to a StereoBuffer that
 * can be longer than the clip. For loops, the part past the end is then folded into the start, and
 * MixDown converts just the clip's own frames. The folding has to come before MixDown, because it
 * changes the peak that sets the scale.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/PatchRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr double kMusicEndFadeSeconds = 0.01;

void CheckSampleRate(int sampleRate) {
  if (sampleRate < Synth::kMinSampleRate || sampleRate > Synth::kMaxSampleRate) {
    throw std::invalid_argument(fmt::format("sample rate {} Hz is outside {}..{}", sampleRate,
                                            Synth::kMinSampleRate, Synth::kMaxSampleRate));
  }
}

std::int64_t SecondsToFrames(double seconds, int sampleRate) {
  return static_cast<std::int64_t>(std::llround(seconds * sampleRate));
}

struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  explicit StereoBuffer(std::int64_t frames)
      : left(static_cast<std::size_t>(frames), 0.0f), right(static_cast<std::size_t>(frames), 0.0f) {}
  std::int64_t Frames() const { return static_cast<std::int64_t>(left.size()); }
};

// Scales the first `frames` frames below the ceiling if needed and converts them to 16-bit stereo.
AudioClip MixDown(std::string name, StereoBuffer& mix, std::int64_t frames, int sampleRate) {
  const auto count = static_cast<std::size_t>(frames);
  float peak = 0;
  for (std::vector<float>* channel : {&mix.left, &mix.right}) {
    for (std::size_t i = 0; i < count; ++i) {
      float& s = (*channel)[i];
      // One NaN or infinite sample would otherwise spoil the peak, and with it the scale of the
      // whole clip.
      if (!std::isfinite(s)) s = 0;
      peak = std::max(peak, std::abs(s));
    }
  }
  // A peak of 1.9 gives 0.95 / 1.9 = 0.5, so the clip is halved, while a peak of 0.5 is left
  // alone. Both channels share the factor, which keeps the stereo balance.
  const float scale = (peak > Synth::kCeiling ? Synth::kCeiling / peak : 1.0f) * 32767.0f;
  const float limit = Synth::kCeiling * 32767.0f;
  AudioClip clip;
  clip.name = std::move(name);
  clip.channels = 2;
  clip.sampleRate = sampleRate;
  clip.data.resize(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // The clamp only guards float rounding right at the ceiling.
    clip.data[2 * i] = static_cast<std::int16_t>(std::lrint(std::clamp(mix.left[i] * scale, -limit, limit)));
    clip.data[2 * i + 1] =
        static_cast<std::int16_t>(std::lrint(std::clamp(mix.right[i] * scale, -limit, limit)));
  }
  return clip;
}

// The layer's patch with attack and release (at least the minimum fade) fitted inside its duration, so a
// short layer still reaches full level before it fades.
SynthPatch FitEnvelope(const SfxLayer& layer) {
  SynthPatch patch = layer.patch;
  Envelope& envelope = patch.envelope;
  envelope.release = std::min(std::max(envelope.release, kMinFadeSeconds), layer.duration);
  envelope.attack = std::max(envelope.attack, kMinFadeSeconds);
  // The attack gives way first: 0.08 and release 0.05 in a layer of 0.1 become 0.05 and 0.05. The
  // release shrinks once the attack is at its minimum: 0.003 and 0.1 in the same layer become
  // 0.003 and 0.097.
  if (envelope.attack + envelope.release > layer.duration) {
    envelope.attack = std::max(kMinFadeSeconds, layer.duration - envelope.release);
    envelope.release = std::max(kMinFadeSeconds, layer.duration - envelope.attack);
  }
  return patch;
}

}  // namespace

AudioClip Synth::Render(const SfxRecipe& recipe, int sampleRate) {
  CheckSampleRate(sampleRate);
  const double duration = recipe.Duration();
  const std::int64_t frames = SecondsToFrames(duration, sampleRate);
  // Half the clip at most, so a very short loop keeps some frames that are not blended; at 44100
  // Hz the full length is 1323 frames.
  const std::int64_t crossfade =
      recipe.loop ? std::min(SecondsToFrames(kLoopCrossfadeSeconds, sampleRate), frames / 2) : 0;
  const double extra = static_cast<double>(crossfade) / sampleRate;
  StereoBuffer mix(frames + crossfade);

  for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
    const SfxLayer& layer = recipe.layers[i];
    SynthPatch patch = FitEnvelope(layer);
    // In a loop, layers that reach the end skip their release and sound on past it, so the overhang can be
    // blended into the start.
    const bool reachesEnd = recipe.loop && layer.delay + layer.duration >= duration - 1e-9;
    NoteRequest note;
    note.startFrame = SecondsToFrames(layer.delay, sampleRate);
    // Without its own frequency a noise layer gets pitch 0, which RenderNote plays as white noise.
    note.pitch = patch.freq.IsSet() ? patch.freq.from : 0;
    // Normally the release ends with the layer: duration 0.25 and release 0.05 hold for 0.2. A
    // layer that reaches the loop's end holds through the overhang, so its release starts about
    // where the buffer stops and RenderNote drops it.
    note.hold = reachesEnd ? layer.duration + extra : layer.duration - patch.envelope.release;
    note.sweepTime = layer.duration;
    note.gain = recipe.volume;
    note.seed = MixSeed(recipe.seed, static_cast<std::uint32_t>(i));
    RenderNote(patch, note, sampleRate, mix.left, mix.right);
  }

  if (crossfade > 0) {
    for (std::int64_t i = 0; i < crossfade; ++i) {
      // The first frame comes wholly from the overhang, which is what follows the clip's last
      // frame, so the jump back to the start is continuous. The weight then moves to the real
      // start.
      const float head = static_cast<float>(i) / static_cast<float>(crossfade);
      const auto at = static_cast<std::size_t>(i);
      const auto tail = static_cast<std::size_t>(frames + i);
      mix.left[at] = mix.left[at] * head + mix.left[tail] * (1.0f - head);
      mix.right[at] = mix.right[at] * head + mix.right[tail] * (1.0f - head);
    }
  }
  return MixDown(recipe.name, mix, frames, sampleRate);
}

AudioClip Synth::Render(const MusicRecipe& recipe, int sampleRate) {
  CheckSampleRate(sampleRate);
  const int totalSteps = recipe.TotalSteps();
  const double stepSeconds = recipe.StepSeconds();
  // Each position is computed from the start of the song, so rounding errors do not add up over
  // many steps.
  const auto stepFrame = [&](int step) { return SecondsToFrames(step * stepSeconds, sampleRate); };
  const std::int64_t frames = stepFrame(totalSteps);

  struct PlacedNote {
    int instrument;
    NoteRequest request;
  };
  std::vector<PlacedNote> notes;
  std::int64_t bufferFrames = frames;

  for (std::size_t k = 0; k < recipe.instruments.size(); ++k) {
    const SynthPatch& patch = recipe.instruments[k].patch;
    // The whole song for this instrument, one step after another.
    std::vector<const MusicStep*> song;
    song.reserve(static_cast<std::size_t>(totalSteps));
    // Stands in for the steps of an empty row. The song list holds pointers, so this has to live
    // as long as the list does.
    const MusicStep rest;
    for (int p : recipe.order) {
      const MusicPattern& pattern = recipe.patterns[static_cast<std::size_t>(p)];
      const auto& row = pattern.rows[k];
      for (int s = 0; s < pattern.steps; ++s)
        song.push_back(row.empty() ? &rest : &row[static_cast<std::size_t>(s)]);
    }
    // When looping, holds at the very start continue the note that runs into the end.
    int leadingHolds = 0;
    if (recipe.loop) {
      while (leadingHolds < totalSteps &&
             song[static_cast<std::size_t>(leadingHolds)]->kind == StepKind::Hold) {
        ++leadingHolds;
      }
    }
    // Counts the played steps of this instrument and feeds the seed; the pitches of one chord
    // share it and differ by c.
    std::uint32_t noteIndex = 0;
    for (int i = 0; i < totalSteps; ++i) {
      const MusicStep& step = *song[static_cast<std::size_t>(i)];
      if (step.kind != StepKind::Play) continue;
      int end = i + 1;
      while (end < totalSteps && song[static_cast<std::size_t>(end)]->kind == StepKind::Hold)
        ++end;
      int heldSteps = end - i;
      // In a looping song of 16 steps, a note at step 14 held through 15, 0 and 1 lasts 2 + 2 = 4
      // steps. It then sounds past the end and is wrapped below.
      if (end == totalSteps && leadingHolds < totalSteps) heldSteps += leadingHolds;
      for (std::size_t c = 0; c < step.pitches.size(); ++c) {
        const double own = patch.freq.IsSet() ? patch.freq.from : 0;
        NoteRequest note;
        note.startFrame = stepFrame(i);
        // A pitch of 0 in a step means the patch's own start frequency, or unpitched when it has
        // none.
        note.pitch = step.pitches[c] > 0 ? step.pitches[c] : own;
        note.hold = heldSteps * stepSeconds;
        note.sweepTime = note.hold;
        note.gain = recipe.volume;
        note.seed =
            MixSeed(recipe.seed, static_cast<std::uint32_t>(k), noteIndex, static_cast<std::uint32_t>(c));
        // Makes room for releases that ring past the last step; this is why the notes are
        // collected before the buffer is created.
        bufferFrames = std::max(bufferFrames, note.startFrame + NoteFrames(patch, note, sampleRate));
        notes.push_back({static_cast<int>(k), note});
      }
      ++noteIndex;
    }
  }

  StereoBuffer mix(bufferFrames);
  for (const PlacedNote& placed : notes) {
    RenderNote(recipe.instruments[static_cast<std::size_t>(placed.instrument)].patch, placed.request,
               sampleRate, mix.left, mix.right);
  }

  if (recipe.loop && frames > 0) {
    for (std::int64_t i = frames; i < bufferFrames; ++i) {
      const auto from = static_cast<std::size_t>(i);
      // The remainder lets a tail longer than the song wrap more than once: with 1000 frames,
      // frame 2300 lands on 300. The check for frames above zero protects this division.
      const auto to = static_cast<std::size_t>(i % frames);
      mix.left[to] += mix.left[from];
      mix.right[to] += mix.right[from];
    }
  } else if (!recipe.loop) {
    const std::int64_t fade = std::min(SecondsToFrames(kMusicEndFadeSeconds, sampleRate), frames);
    for (std::int64_t i = 0; i < fade; ++i) {
      // Runs backwards from the last frame, which gets level 0, so notes cut off by the end of the
      // clip do not click.
      const auto at = static_cast<std::size_t>(frames - 1 - i);
      const float level = static_cast<float>(i) / static_cast<float>(fade);
      mix.left[at] *= level;
      mix.right[at] *= level;
    }
  }
  return MixDown(recipe.name, mix, frames, sampleRate);
}

AudioClip Synth::RenderJson(const nlohmann::json& json, int sampleRate) {
  // Input that is not an object falls through to the effect reader, which rejects it with a proper
  // message.
  if (json.is_object() && json.contains("patterns")) return Render(json.get<MusicRecipe>(), sampleRate);
  return Render(json.get<SfxRecipe>(), sampleRate);
}

}  // namespace engine
