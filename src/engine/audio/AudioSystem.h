#pragma once
// Holds the audio device every AudioSource plays through: a NullAudioDevice until the platform
// installs a real one. Advances the device once per frame (real time) at the end of the frame.

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSystem {
 public:
  static AudioDevice& Device();
  // Installs a device (not owned); null returns to the built-in null device.
  static void SetDevice(AudioDevice* device);
  // Called at the end of every frame of the running engine (hooked up on first use).
  static void Update(float realDeltaTime);
};

}  // namespace engine
