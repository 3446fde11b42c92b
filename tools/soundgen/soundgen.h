// pn_soundgen: turns short sound recipes into 16-bit PCM mono WAV files at build time.
//
// A recipe is a text file of sounds. Each sound is a header line and a few indented lines:
//
//   include ../../common-sounds/effects.sounds   # read another file's sounds (once)
//   use btn btns bubble                          # write these included sounds too
//
//   sound correct                                # happy arpeggio, made of notes
//     tempo 480
//     part lead triangle adsr 0.005 0.05 0.6 0.08
//     notes lead C5 E5 G5 C6:3
//     echo 0.12 0.3
//
//   sound pop                                    # one tone with a pitch sweep
//     tone sine 300>900 for 0.08 adsr 0.002 0.02 0.5 0.04
//
//   sound hum loop                               # a seamless loop unit
//     length 1
//     tone saw 110 lowpass 600 gain 0.5
//
//   sound twinkle from dreamy                    # a copy of another sound, changed below
//     pitch 1.2
//
// Only the sounds defined or `use`d by the recipes named on the command line are written; the
// sounds of included files are a library to draw on. The full grammar is in the README beside
// this header.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

enum class FilterKind { Lowpass, Highpass, Bandpass };

// A biquad filter whose cutoff moves exponentially from `from` to `to` over each note.
struct Filter {
  FilterKind kind = FilterKind::Lowpass;
  double from = 1000.0;
  double to = 1000.0;
};

// ADSR in seconds; the release always ends with the note, so every note ends at silence.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.02;
};

// How one voice sounds: shared by single tones and by the notes of a part.
struct Voice {
  Wave wave = Wave::Sine;
  double gain = 1.0;
  Envelope envelope;
  double glide = 1.0;           // frequency ratio reached at the end of each note
  double vibratoRate = 0.0;     // Hz
  double vibratoDepth = 0.0;    // semitones
  double tremoloRate = 0.0;     // Hz
  double tremoloDepth = 0.0;    // 0..1
  double resonance = 0.707;     // Q of every filter of the voice
  double gate = 1.0;            // part notes: the sounding fraction of each note's length
  std::vector<Filter> filters;
};

// A `tone` or `noise` line: one voice, struck `repeat` times.
struct Tone {
  Voice voice;
  std::vector<double> pitches;  // Hz; several make a chord; empty for noise
  double at = 0.0;
  double length = 0.0;          // seconds; in a loop 0 means the whole loop (a seamless drone)
  int repeat = 1;
  double every = 0.0;           // seconds between repeats
  double jitter = 0.0;          // random extra delay of each repeat, up to this many seconds
  double spread = 0.0;          // random pitch change of each repeat, up to this many semitones
};

struct Note {
  std::vector<double> pitches;  // Hz; empty for a rest
  double beats = 1.0;
};

// A `part` line and the `notes` lines that fill it.
struct Part {
  std::string name;
  Voice voice;
  std::vector<Note> notes;
  int line = 0;
};

struct Echo {
  double delay = 0.0;     // seconds
  double feedback = 0.0;  // 0..1, the level of each repeat relative to the one before
};

struct Sound {
  std::string name;
  std::filesystem::path file;
  int line = 0;
  bool loop = false;        // loops seamlessly: rendered around a circle of `length` seconds
  double level = 0.89;      // peak after normalising (about -1 dBFS)
  double drive = 0.0;       // soft saturation that lifts noisy sounds without clipping; 0 = none
  double length = 0.0;      // seconds; 0 = until the last note has ended
  double pitch = 1.0;       // multiplies every frequency
  double tempo = 120.0;     // beats a minute, for the notes of parts
  int meter = 0;            // beats a bar; bar lines `|` are checked against it when set
  std::vector<Tone> tones;
  std::vector<Part> parts;
  Echo echo;
};

struct Diagnostic {
  std::filesystem::path file;
  int line = 0;
  std::string message;
};

// "file:line: error: message", the form compilers use, so editors can jump to it.
std::string format(const Diagnostic& diagnostic);

struct Recipe {
  int sampleRate = 22050;
  std::vector<Sound> sounds;                 // the sounds to write, in recipe order
  std::vector<std::filesystem::path> files;  // every file read, includes too
  std::vector<Diagnostic> errors;            // empty when the recipe is good
};

// Reads recipe files and everything they include. Each bad line adds one error; the rest of the
// file is still read, so one run reports every mistake.
Recipe loadRecipes(const std::vector<std::filesystem::path>& files);

// Parses recipe text as if it were the file `name` (includes resolve relative to its folder).
Recipe parseRecipe(const std::string& text, const std::filesystem::path& name);

// Renders a sound to samples in -1..1 whose peak is the sound's level.
std::vector<float> render(const Sound& sound, int sampleRate);

// The seconds a sound lasts once rendered.
double duration(const Sound& sound);

// The beats of all the notes and rests of a part.
double lengthInBeats(const Part& part);

// A complete RIFF/WAVE file: 16-bit PCM, mono.
std::vector<unsigned char> encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen
