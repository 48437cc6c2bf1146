#pragma once
// Note names and pitches used by the synth recipes. "C4" is MIDI note 60; "A4" (MIDI 69) is 440 Hz.

#include <optional>
#include <string_view>

namespace engine {

// Parses a note name: letter A-G (upper case), an optional '#' (sharp) or 'b' (flat), then the octave
// (-1..9), e.g. "C4", "D#5", "Bb3", "C-1". Returns the MIDI note number (0..127), or nullopt when the text is
// malformed or the note falls outside 0..127.
std::optional<int> ParseNoteName(std::string_view text);

// Frequency in Hz of a (possibly fractional) MIDI note number, equal temperament around A4 = 440 Hz.
double MidiNoteToFrequency(double midiNote);

}  // namespace engine
