#pragma once
// Registers AudioSource for prefabs:
//   {"type": "AudioSource", "clip": "Audio/music_menu", "volume": 1, "pitch": 1, "loop": true,
//    "playOnAwake": true, "mute": false}

namespace engine {
void RegisterAudioComponents();
}
