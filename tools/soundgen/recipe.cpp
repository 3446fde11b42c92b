// Recipe reading: one line at a time, every mistake reported with its file and line.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>

#include "tools/soundgen/soundgen.h"

namespace soundgen {
namespace {

namespace fs = std::filesystem;
using Tokens = std::span<const std::string>;

// Thrown by the line readers; the file reader adds the place and goes on with the next line.
struct LineError {
  // Only the text; readText and closeSound know which line or sound it belongs to.
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw LineError{std::move(message)}; }

// The message is put together before the check, even when the condition holds, so its expression
// must be valid in both cases.
void require(bool condition, const std::string& message) {
  if (!condition) fail(message);
}

// Words are split at blanks; "a quoted word" may hold blanks. A word that starts with '#' starts a
// comment; a '#' inside a word is a sharp (F#5).
std::vector<std::string> tokenize(std::string_view line) {
  std::vector<std::string> tokens;
  for (size_t at = 0;;) {
    // The carriage return counts as a blank because files are read in binary mode and may end
    // their lines with CR LF.
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos || line[at] == '#') return tokens;
    if (line[at] == '"') {
      size_t close = line.find('"', at + 1);
      require(close != std::string_view::npos, "a quote is not closed");
      // The quotes are dropped, and a '#' inside them is kept as text. A pair with nothing between
      // them gives an empty word, which the readers must be able to take.
      tokens.emplace_back(line.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
      tokens.emplace_back(line.substr(at, end - at));
      at = end;
    }
  }
}

double number(std::string_view token, std::string_view what) {
  double value = 0.0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token must be used up, so "3x" fails. from_chars also accepts "inf" and "nan", which
  // isfinite turns away, so range checks further on can rely on ordinary numbers.
  require(error == std::errc() && end == token.data() + token.size() && std::isfinite(value),
          std::string(what) + " must be a number, not '" + std::string(token) + "'");
  return value;
}

// Both bounds are allowed values. The message names the range, so a caller only supplies what the
// number is for.
double numberIn(std::string_view token, std::string_view what, double low, double high) {
  double value = number(token, what);
  std::ostringstream range;
  range << what << " must be from " << low << " to " << high;
  require(value >= low && value <= high, range.str());
  return value;
}

double positive(std::string_view token, std::string_view what) {
  double value = number(token, what);
  require(value > 0.0, std::string(what) + " must be above 0");
  return value;
}

// Beats as a decimal or a fraction ("1/3" for triplets).
double beats(std::string_view token) {
  // "5/2" gives 2.5. Both halves must be above 0, which rules out a division by zero, and a second
  // slash fails because "2/3" is not a number.
  auto slash = token.find('/');
  if (slash == std::string_view::npos) return positive(token, "a note length");
  return positive(token.substr(0, slash), "a note length") /
         positive(token.substr(slash + 1), "a note length");
}

// C4 is middle C, A4 is 440 Hz; '#' raises and 'b' lowers by a semitone.
std::optional<double> noteFrequency(std::string_view token) {
  // Octaves begin at C, so A and B are the highest steps of theirs, 9 and 11, not the lowest.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return std::nullopt;
  int semitone = kSemitones[token[0] - 'A'];
  size_t at = 1;
  // The size check above makes token[1] readable. For "Bb3" this turns 11 into 10; with octave 3
  // that is midi 58, eleven semitones under A4, or 233.08 Hz.
  if (token[at] == '#' || token[at] == 'b') semitone += token[at++] == '#' ? 1 : -1;
  int octave = 0;
  auto [end, error] = std::from_chars(token.data() + at, token.data() + token.size(), octave);
  if (error != std::errc() || end != token.data() + token.size() || octave < 0 || octave > 9)
    return std::nullopt;
  int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Tries a note first. The digit test comes before the number is read so that a misspelt note such
// as "H4" is told about notes and frequencies, not just that it is no number.
double pitch(std::string_view token) {
  if (auto note = noteFrequency(token)) return *note;
  require(!token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) != 0),
          "'" + std::string(token) + "' is neither a note (C4, F#5, Bb3) nor a frequency in Hz");
  return numberIn(token, "a frequency", 1.0, 20000.0);
}

std::vector<double> chord(std::string_view token) {
  std::vector<double> pitches;
  for (size_t start = 0;;) {
    size_t plus = token.find('+', start);
    // When no plus is left, plus - start is still larger than the rest of the token and substr
    // stops at its end. A stray plus leaves an empty piece that pitch() refuses, so the result has
    // at least one pitch and front() may be used on it.
    pitches.push_back(pitch(token.substr(start, plus - start)));
    if (plus == std::string_view::npos) return pitches;
    start = plus + 1;
  }
}

// "A" or "A>B": a value, or one that moves to another over the note.
struct Sweep {
  // Views into the caller's token, valid only as long as that string lives.
  std::string_view from;
  std::optional<std::string_view> to;
};

Sweep sweep(std::string_view token) {
  // Only the first '>' splits; a second one stays in the target and fails there as a bad number or
  // pitch.
  auto arrow = token.find('>');
  if (arrow == std::string_view::npos) return {token, std::nullopt};
  return {token.substr(0, arrow), token.substr(arrow + 1)};
}

Wave wave(std::string_view token) {
  static const std::map<std::string_view, Wave> kWaves = {{"sine", Wave::Sine},
                                                          {"square", Wave::Square},
                                                          {"triangle", Wave::Triangle},
                                                          {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise}};
  auto found = kWaves.find(token);
  require(found != kWaves.end(), "unknown wave '" + std::string(token) +
                                     "' (sine, square, triangle, saw or noise)");
  return found->second;
}

// The name becomes the file NAME.wav, so dots, slashes and blanks are refused; the first character
// must be a letter or digit, which also keeps out a leading dash.
bool validName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::isalnum(static_cast<unsigned char>(name[0])) &&
         std::all_of(name.begin(), name.end(), [](char c) {
           // isalnum is undefined for negative values, hence the cast to unsigned char.
           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
         });
}

// --- voice options: the words after `tone`, `noise` and `part` ----------------------------------

enum OptionPlace : unsigned { kInTone = 1, kInPart = 2, kAnywhere = kInTone | kInPart };

// On a tone line, voice is the voice of that same tone, so an option can change either through one
// target.
struct OptionTarget {
  Voice& voice;
  Tone* tone;  // null on a part line
};

// applyOptions checks the number of values and the kind of line before it calls apply, so apply
// may index its values and, for options limited to tones, use the tone pointer without checks.
struct OptionSpec {
  std::string_view name;
  int arguments;
  unsigned places;
  void (*apply)(OptionTarget&, Tokens);
};

// Adds to the list, so several filters on one line are kept in the order written, unlike the other
// options, where a later value replaces an earlier one. Without a sweep the end cutoff equals the
// start.
void addFilter(OptionTarget& target, FilterKind kind, std::string_view token) {
  auto [from, to] = sweep(token);
  double start = numberIn(from, "a cutoff", 20.0, 20000.0);
  target.voice.filters.push_back({kind, start, to ? numberIn(*to, "a cutoff", 20.0, 20000.0) : start});
}

constexpr OptionSpec kOptions[] = {
    {"gain", 1, kAnywhere,
     [](OptionTarget& t, Tokens a) { t.voice.gain = numberIn(a[0], "gain", 0.0, 10.0); }},
    {"adsr", 4, kAnywhere,
     [](OptionTarget& t, Tokens a) {
       // Values in braces are evaluated from left to right, so the first bad one is the one
       // reported.
       t.voice.envelope = {numberIn(a[0], "attack", 0.0, 60.0), numberIn(a[1], "decay", 0.0, 60.0),
                           numberIn(a[2], "sustain", 0.0, 1.0),
                           numberIn(a[3], "release", 0.0, 60.0)};
     }},
    {"glide", 1, kAnywhere,
     [](OptionTarget& t, Tokens a) { t.voice.glide = numberIn(a[0], "glide", 0.01, 100.0); }},
    {"vib", 2, kAnywhere,
     [](OptionTarget& t, Tokens a) {
       t.voice.vibratoRate = numberIn(a[0], "vibrato rate", 0.0, 100.0);
       t.voice.vibratoDepth = numberIn(a[1], "vibrato depth", 0.0, 12.0);
     }},
    {"trem", 2, kAnywhere,
     [](OptionTarget& t, Tokens a) {
       t.voice.tremoloRate = numberIn(a[0], "tremolo rate", 0.0, 100.0);
       t.voice.tremoloDepth = numberIn(a[1], "tremolo depth", 0.0, 1.0);
     }},
    {"lowpass", 1, kAnywhere,
     [](OptionTarget& t, Tokens a) { addFilter(t, FilterKind::Lowpass, a[0]); }},
    {"highpass", 1, kAnywhere,
     [](OptionTarget& t, Tokens a) { addFilter(t, FilterKind::Highpass, a[0]); }},
    {"bandpass", 1, kAnywhere,
     [](OptionTarget& t, Tokens a) { addFilter(t, FilterKind::Bandpass, a[0]); }},
    {"reso", 1, kAnywhere,
     [](OptionTarget& t, Tokens a) { t.voice.resonance = numberIn(a[0], "reso", 0.3, 30.0); }},
    {"gate", 1, kInPart,
     [](OptionTarget& t, Tokens a) { t.voice.gate = numberIn(a[0], "gate", 0.05, 1.0); }},
    {"at", 1, kInTone,
     [](OptionTarget& t, Tokens a) { t.tone->at = numberIn(a[0], "at", 0.0, 60.0); }},
    {"for", 1, kInTone,
     [](OptionTarget& t, Tokens a) { t.tone->length = numberIn(a[0], "for", 0.001, 60.0); }},
    {"repeat", 2, kInTone,
     [](OptionTarget& t, Tokens a) {
       // The cast cuts off decimals: a count of 2.7 gives 2.
       t.tone->repeat = static_cast<int>(numberIn(a[0], "repeat count", 1.0, 1000.0));
       t.tone->every = numberIn(a[1], "repeat interval", 0.0, 60.0);
     }},
    {"jitter", 1, kInTone,
     [](OptionTarget& t, Tokens a) { t.tone->jitter = numberIn(a[0], "jitter", 0.0, 10.0); }},
    {"spread", 1, kInTone,
     [](OptionTarget& t, Tokens a) { t.tone->spread = numberIn(a[0], "spread", 0.0, 24.0); }},
};

// Walks the words by option: in "for 0.2 gain 9" it starts at word 0, takes one value and goes on
// at word 2. Options may come in any order.
void applyOptions(OptionTarget target, Tokens words, OptionPlace place) {
  for (size_t i = 0; i < words.size();) {
    auto spec = std::find_if(std::begin(kOptions), std::end(kOptions),
                             [&](const OptionSpec& s) { return s.name == words[i]; });
    require(spec != std::end(kOptions), "unknown option '" + words[i] + "'");
    // Also what keeps options such as 'for' away from the null tone of a part line.
    require((spec->places & place) != 0,
            "'" + words[i] + "' is an option of " + (place == kInPart ? "tone lines" : "parts"));
    require(i + 1 + spec->arguments <= words.size(),
            "'" + words[i] + "' needs " + std::to_string(spec->arguments) + " value(s)");
    spec->apply(target, words.subspan(i + 1, spec->arguments));
    i += 1 + spec->arguments;
  }
}

// --- the reader ---------------------------------------------------------------------------------

class Reader {
 public:
  // Closes the last sound first, because only closing puts it in library_. Sounds come out in the
  // order of output_, not of the map. The recipe is moved out, so a Reader is done after this.
  Recipe finish() {
    closeSound();
    for (const std::string& name : output_) recipe_.sounds.push_back(library_.at(name));
    return std::move(recipe_);
  }

  void readFile(const fs::path& file, bool top, const Diagnostic* includedFrom) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      addError(includedFrom ? *includedFrom : Diagnostic{file, 0, {}},
               "cannot read recipe '" + file.string() + "'");
      return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    readText(text.str(), file, top);
  }

  void readText(const std::string& text, const fs::path& file, bool top) {
    // A file already seen is skipped without an error. It is entered before its lines are read, so
    // two recipes that include each other end here. weakly_canonical also takes names of files
    // that do not exist, such as the one a test gives its text.
    if (!read_.insert(fs::weakly_canonical(file)).second) return;
    recipe_.files.push_back(file);
    closeSound();
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      place_ = {file, ++number, {}};
      try {
        std::vector<std::string> words = tokenize(line);
        if (!words.empty()) readLine(words, top);
      } catch (const LineError& error) {
        addError(place_, error.message);
        // False when no sound is open, since then there is nothing whose checks should be skipped.
        broken_ = current_.has_value();  // its other lines are still read, its checks skipped
      }
    }
    closeSound();
  }

 private:
  void addError(Diagnostic place, std::string message) {
    place.message = std::move(message);
    recipe_.errors.push_back(std::move(place));
  }

  // Needs at least one word, which readText makes sure of. The four keywords that work outside a
  // sound come first; the rest need an open one.
  void readLine(const std::vector<std::string>& words, bool top) {
    Tokens rest = Tokens(words).subspan(1);
    const std::string& keyword = words[0];
    if (keyword == "sound") return startSound(rest, top);
    if (keyword == "include") return include(rest);
    if (keyword == "use") return use(rest, top);
    if (keyword == "rate") return rate(rest, top);
    require(current_.has_value(), "'" + keyword + "' outside a sound (start one with 'sound NAME')");
    readSoundLine(*current_, keyword, rest);
  }

  void readSoundLine(Sound& sound, const std::string& keyword, Tokens rest) {
    if (keyword == "tone" || keyword == "noise") return addTone(sound, keyword, rest);
    if (keyword == "part") return addPart(sound, rest);
    if (keyword == "notes") return addNotes(sound, rest);
    if (keyword == "echo") {
      require(rest.size() == 2, "echo needs a delay and a feedback: 'echo 0.12 0.35'");
      sound.echo = {numberIn(rest[0], "echo delay", 0.01, 2.0),
                    numberIn(rest[1], "echo feedback", 0.0, 0.9)};
      return;
    }
    setSoundValue(sound, keyword, rest);
  }

  // The one-value settings of a sound: `level 0.8`, `tempo 120` and the like.
  static void setSoundValue(Sound& sound, const std::string& keyword, Tokens rest) {
    struct Setting {
      std::string_view name;
      double low, high;
      void (*apply)(Sound&, double);
    };
    // The lambdas capture nothing, so they turn into plain function pointers and the table can be
    // constexpr. Adding a setting takes one row; its range is checked before apply is called.
    static constexpr Setting kSettings[] = {
        {"level", 0.05, 0.98, [](Sound& s, double v) { s.level = v; }},
        {"drive", 0.0, 10.0, [](Sound& s, double v) { s.drive = v; }},
        {"length", 0.01, 60.0, [](Sound& s, double v) { s.length = v; }},
        {"pitch", 0.05, 20.0, [](Sound& s, double v) { s.pitch = v; }},
        {"tempo", 20.0, 2000.0, [](Sound& s, double v) { s.tempo = v; }},
        {"meter", 1.0, 32.0, [](Sound& s, double v) { s.meter = static_cast<int>(v); }},
    };
    auto setting = std::find_if(std::begin(kSettings), std::end(kSettings),
                                [&](const Setting& s) { return s.name == keyword; });
    require(setting != std::end(kSettings), "unknown line '" + keyword + "'");
    require(rest.size() == 1, "'" + keyword + "' needs one value");
    setting->apply(sound, numberIn(rest[0], keyword, setting->low, setting->high));
  }

  void startSound(Tokens rest, bool top) {
    // The sound above must be in library_ before 'from' is looked up, or a sound could not build
    // on its neighbour.
    closeSound();
    // Until the header is read, a nameless sound takes the lines below, so that a bad header
    // is reported once and not again for each of its lines.
    current_ = Sound{};
    // Stays true if any check below throws; only the last line of this method clears it.
    broken_ = true;
    require(!rest.empty(), "a sound needs a name: 'sound NAME [loop] [from OTHER]'");
    const std::string& name = rest[0];
    require(validName(name), "sound name '" + name + "' may hold only letters, digits, _ and -");
    checkNewDefinition(name, top);
    std::optional<std::string> base;
    bool loop = false;
    for (size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] == "loop") {
        loop = true;
      } else if (rest[i] == "from" && i + 1 < rest.size()) {
        base = rest[++i];
      } else {
        fail("after the name comes 'loop' or 'from OTHER', not '" + rest[i] + "'");
      }
    }
    // Built on the side and moved into current_ at the end, so a failed header leaves the nameless
    // sound in place.
    Sound sound;
    if (base) {
      auto found = library_.find(*base);
      require(found != library_.end(), "'from " + *base + "': no such sound is defined above");
      // A full copy: tones, parts with their notes, and settings. Lines that follow add to it or
      // replace settings, and the base stays as it was.
      sound = found->second;
    }
    // Replaces the name and place copied from the base, which errors would otherwise point to.
    sound.name = name;
    sound.file = place_.file;
    sound.line = place_.line;
    // An inherited loop cannot be switched off by a header without the word.
    sound.loop = sound.loop || loop;
    // Sounds of included files only fill the library; they are written when a 'use' line names
    // them.
    if (top) addOutput(name);
    current_ = std::move(sound);
    currentTop_ = top;
    broken_ = false;
  }

  // The old version stays in library_ until the new one is closed, so a top recipe can write
  // 'sound hit from hit' to extend a shared sound under its own name.
  void checkNewDefinition(const std::string& name, bool top) {
    auto earlier = defined_.find(name);
    if (earlier == defined_.end()) return;
    const Definition& where = earlier->second;
    // A game's own recipe may replace a shared sound; anything else defined twice is a mistake.
    require(top && !where.top, "sound '" + name + "' is already defined at " +
                                   where.place.file.string() + ":" +
                                   std::to_string(where.place.line));
  }

  // Each name is one output file, so a second entry would overwrite the first. This also catches a
  // sound that is both taken by 'use' and defined again in a top recipe.
  void addOutput(const std::string& name) {
    require(std::find(output_.begin(), output_.end(), name) == output_.end(),
            "sound '" + name + "' is already written by this recipe");
    output_.push_back(name);
  }

  // Called wherever a sound may end, and often more than once; without an open sound it does
  // nothing.
  void closeSound() {
    if (!current_) return;
    Sound sound = std::move(*current_);
    // Moving from an optional leaves it filled, so it has to be emptied by hand.
    current_.reset();
    if (sound.name.empty()) return;
    // Recorded even for a broken sound, so that a second definition is still noticed.
    defined_[sound.name] = {{sound.file, sound.line, {}}, currentTop_};
    try {
      if (!broken_) validate(sound);
    } catch (const LineError& error) {
      addError({sound.file, sound.line, {}}, "sound '" + sound.name + "': " + error.message);
    }
    // Stored even after a failed check: a later 'from' or 'use' then finds it and does not add an
    // error of its own. Any error already stops main from writing files.
    library_[sound.name] = std::move(sound);
  }

  static void validate(const Sound& sound) {
    require(!sound.tones.empty() || !sound.parts.empty(),
            "it makes no sound; add a tone, noise or part line");
    for (const Part& part : sound.parts) {
      require(!part.notes.empty(), "part '" + part.name + "' has no notes");
      // Each part is measured against the first one, so the first trivially passes.
      double first = lengthInBeats(sound.parts.front()), own = lengthInBeats(part);
      std::ostringstream message;
      message << "part '" << part.name << "' lasts " << own << " beats and part '"
              << sound.parts.front().name << "' " << first << "; the parts must be equally long";
      // The tolerance is for fractions such as 1/3, whose sums are not exact in binary.
      require(std::abs(own - first) < 1e-6, message.str());
    }
    // Bare tones in a loop may have no length of their own, so only a length line or notes can say
    // when the loop ends.
    require(!sound.loop || sound.length > 0.0 || !sound.parts.empty(),
            "a loop needs a 'length' line or notes");
    // Needed besides the ranges of the single options: 1000 repeats 60 s apart pass each of those.
    require(duration(sound) <= 60.0, "it lasts over a minute");
  }

  void include(Tokens rest) {
    require(rest.size() == 1, "include needs one file name (quote a name with blanks)");
    // Relative to the folder of the recipe that holds the include line, not to the working
    // directory.
    fs::path file = place_.file.parent_path() / rest[0];
    // The nested file overwrites place_, so a copy is kept for its errors and put back afterwards.
    Diagnostic from = place_;
    // Closed first, so that lines of the included file cannot be added to this sound.
    closeSound();
    readFile(file, false, &from);
    place_ = from;
  }

  void use(Tokens rest, bool top) {
    // Puts a sound defined just above into library_, where the lookup below expects it.
    closeSound();
    require(top, "'use' belongs in the recipe named on the command line, not an included one");
    require(!rest.empty(), "use needs the names of included sounds");
    for (const std::string& name : rest) {
      require(library_.count(name) != 0, "'use " + name + "': no such sound is defined above");
      addOutput(name);
    }
  }

  void rate(Tokens rest, bool top) {
    closeSound();
    require(top, "'rate' belongs in the recipe named on the command line");
    require(rest.size() == 1 && (rest[0] == "22050" || rest[0] == "44100"),
            "rate must be 22050 or 44100");
    int value = rest[0] == "22050" ? 22050 : 44100;
    // Several top recipes may repeat the same rate. rateSet_ tells a rate that was asked for from
    // the default, which any recipe may replace once.
    require(!rateSet_ || value == recipe_.sampleRate, "the recipes ask for different rates");
    recipe_.sampleRate = value;
    rateSet_ = true;
  }

  void addTone(Sound& sound, const std::string& keyword, Tokens rest) {
    Tone tone;
    if (keyword == "noise") {
      tone.voice.wave = Wave::Noise;
    } else {
      require(rest.size() >= 2, "a tone needs a wave and a pitch: 'tone sine 440 for 0.2'");
      tone.voice.wave = wave(rest[0]);
      require(tone.voice.wave != Wave::Noise, "write a noise as 'noise ...', it has no pitch");
      auto [from, to] = sweep(rest[1]);
      tone.pitches = chord(from);
      // The glide is a ratio, not a frequency: "440>220" gives 0.5. A chord is measured from its
      // first pitch, so "110+165>220" gives 2. A 'glide' option later on the line replaces it.
      if (to) tone.voice.glide = pitch(*to) / tone.pitches.front();
      rest = rest.subspan(2);
    }
    applyOptions({tone.voice, &tone}, rest, kInTone);
    // Works because 'loop' stands in the header and is known before any tone is read.
    require(sound.loop || tone.length > 0.0,
            "a " + keyword + " needs 'for SECONDS' (only in a loop does it last the whole loop)");
    sound.tones.push_back(std::move(tone));
  }

  void addPart(Sound& sound, Tokens rest) {
    require(rest.size() >= 2, "a part needs a name and a wave: 'part lead triangle'");
    require(findPart(sound, rest[0]) == nullptr, "part '" + rest[0] + "' is already defined");
    Part part{rest[0], {}, {}, place_.line};
    part.voice.wave = wave(rest[1]);
    // No tone exists here, so the target holds null and kInPart shuts out the options that need
    // one.
    applyOptions({part.voice, nullptr}, rest.subspan(2), kInPart);
    sound.parts.push_back(std::move(part));
  }

  // The pointer goes into the vector and is valid only until another part is added.
  static Part* findPart(Sound& sound, const std::string& name) {
    auto found = std::find_if(sound.parts.begin(), sound.parts.end(),
                              [&](const Part& p) { return p.name == name; });
    return found == sound.parts.end() ? nullptr : &*found;
  }

  // Notes are appended, so a tune may run over several lines, and one copied through 'from' is
  // continued. '*2 C4 E4' gives C4 E4 C4 E4; bar lines inside are checked on each pass.
  void addNotes(Sound& sound, Tokens rest) {
    require(!rest.empty(), "notes needs a part name: 'notes lead C5 E5 G5'");
    Part* part = findPart(sound, rest[0]);
    require(part != nullptr, "no part '" + rest[0] + "' in this sound (add a 'part' line first)");
    rest = rest.subspan(1);
    int times = 1;
    if (!rest.empty() && rest[0].starts_with('*')) {
      times = static_cast<int>(numberIn(std::string_view(rest[0]).substr(1), "a repeat", 1, 64));
      rest = rest.subspan(1);
    }
    for (int i = 0; i < times; ++i)
      for (const std::string& token : rest) addNoteToken(*part, sound.meter, token);
  }

  static void addNoteToken(Part& part, int meter, const std::string& token) {
    if (token == "|") {
      double at = lengthInBeats(part);
      std::ostringstream message;
      message << "bar line after " << at << " beats of part '" << part.name
              << "' does not end a bar of " << meter;
      // With a meter of 4, eight beats give 2 and pass, while seven give 1.75 and fail. A meter of
      // 0 turns the check off and is tested first, before the division.
      require(meter == 0 || std::abs(at / meter - std::round(at / meter)) < 1e-6, message.str());
      return;
    }
    auto colon = token.find(':');
    std::string_view head = std::string_view(token).substr(0, colon);
    Note note;
    // Without a colon the note keeps its default length.
    if (colon != std::string::npos) note.beats = beats(std::string_view(token).substr(colon + 1));
    if (head == "x") {
      require(part.voice.wave == Wave::Noise, "'x' (a hit) belongs to noise parts");
      // A hit holds one pitch of 0 and a rest holds none, which keeps the two apart.
      note.pitches = {0.0};
    } else if (head != "-") {
      note.pitches = chord(head);
    }
    part.notes.push_back(std::move(note));
  }

  Recipe recipe_;
  // Closed sounds by name, from all files read so far; 'from' and 'use' look here.
  std::map<std::string, Sound> library_;
  struct Definition {
    Diagnostic place;
    bool top = false;
  };
  // Where each name was last defined, and whether a top recipe did it, for the rule on replacing
  // shared sounds.
  std::map<std::string, Definition> defined_;
  std::vector<std::string> output_;
  std::set<fs::path> read_;
  std::optional<Sound> current_;
  // Kept from the header, because closeSound is not told which kind of file it is in.
  bool currentTop_ = false;
  bool broken_ = false;
  Diagnostic place_;
  bool rateSet_ = false;
};

}  // namespace

// The usual compiler form, as in "a.sounds:3: error: ...", which editors can jump to.
std::string format(const Diagnostic& diagnostic) {
  return diagnostic.file.string() + ":" + std::to_string(diagnostic.line) +
         ": error: " + diagnostic.message;
}

// One Reader takes all the files, so a later one can build on sounds of an earlier one, and
// clashes of names or rates between them are found.
Recipe loadRecipes(const std::vector<fs::path>& files) {
  Reader reader;
  for (const fs::path& file : files) reader.readFile(file, true, nullptr);
  return reader.finish();
}

// The name need not exist on disk; it appears in errors and gives the folder for includes.
Recipe parseRecipe(const std::string& text, const fs::path& name) {
  Reader reader;
  reader.readText(text, name, true);
  return reader.finish();
}

}  // namespace soundgen
