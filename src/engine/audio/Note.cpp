/*
 * Converts note names to MIDI numbers and MIDI numbers to frequencies.
 */
#include "engine/audio/Note.h"

#include <charconv>
#include <cmath>

namespace engine {

std::optional<int> ParseNoteName(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  // Semitone of each letter from C, indexed from 'A'.
  constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};
  const char letter = text[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kLetterSemitone[letter - 'A'];
  std::size_t pos = 1;
  if (text[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (text[pos] == 'b') {
    --semitone;
    ++pos;
  }
  const std::string_view octaveText = text.substr(pos);
  if (octaveText.empty() || octaveText.size() > 2) return std::nullopt;
  int octave = 0;
  const auto [end, error] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
  if (error != std::errc() || end != octaveText.data() + octaveText.size()) return std::nullopt;
  if (octave < -1 || octave > 9) return std::nullopt;
  // Octave -1 starts at 0, so C4 is (4 + 1) * 12 + 0 = 60. A flat or sharp may cross the octave:
  // Cb4 gives 59, the same as B3.
  const int midi = (octave + 1) * 12 + semitone;
  // G9 is 127 and passes, while G#9 and Cb-1 fall just outside.
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

double MidiNoteToFrequency(double midiNote) {
  // Twelve notes double the frequency: 81 gives 880 Hz.
  return 440.0 * std::exp2((midiNote - 69.0) / 12.0);
}

}  // namespace engine
