#pragma once
// Registers the audio component types for prefabs:
//   {"type": "AudioManager",
//    "sounds": [{"soundIndex": "CLICK", "clip": "Audio/ui_click", "volume": 0.7, "pitch": 1}],
//    "musics": [{"musicIndex": "MENU", "clip": "Audio/music_menu", "volume": 1, "pitch": 1}]}
//   {"type": "AutoPlayAudio", "source": "path/in/prefab", "lifeTime": 1.5}
// Keys may be names or numbers; volume and pitch are optional.

void RegisterAudioComponents();
