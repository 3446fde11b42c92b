// Synthesis: every tone repeat and every note becomes a strike of a voice; strikes are rendered one
// by one, mixed, echoed and normalised.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "tools/soundgen/soundgen.h"

namespace soundgen {
namespace {

// Turns a Sound into float samples. The schedule step lists the strikes with their start times and
// seeds, the mixer sizes its buffer from duration() and adds each strike as StrikeRenderer
// produces it, and render() runs the finishing steps on the whole mix. One-shots and loops share
// this path, but a loop treats the buffer as a circle, so tails and echoes wrap to the start.
// Random values come from seeds based on the sound's name, so scheduling the same sound twice
// gives the same strikes.
constexpr double kPi = 3.14159265358979323846;
constexpr double kMinAttack = 0.001;   // seconds; keeps every strike from starting with a click
constexpr double kMinRelease = 0.003;  // and from ending with one
constexpr double kFadeOut = 0.005;     // when `length` cuts a sound short
constexpr double kEchoFloor = 0.01;    // echo repeats quieter than this are left out

// Deterministic noise, so that the same recipe always builds the same bytes.
class Random {
 public:
  // The + 1 gives seed 0 a nonzero state; from a state of zero the shifts and xors would yield
  // zero for ever.
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double uniform() {  // -1 .. 1
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // Dropping 11 bits leaves 53, as many as a double holds exactly; scaling by 2^-52 gives 0 to
    // just under 2, and the - 1.0 centres that on zero.
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-52 - 1.0;
  }

 private:
  uint64_t state_;
};

// Seeds the noise, jitter and spread, so renaming a sound changes them. The unsigned cast keeps
// the hash the same whether the platform's char is signed or not.
uint64_t hashName(std::string_view name) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// One strike of a voice: what a tone repeat or a part's note becomes.
struct Strike {
  // Points into the Sound being rendered, which must outlive its strikes.
  const Voice* voice = nullptr;
  std::vector<double> pitches;
  double start = 0.0;
  double length = 0.0;
  uint64_t seed = 0;
};

// The first part stands for all of them here. Six beats at tempo 480 last 6 * 60 / 480 = 0.75 s.
double partsLength(const Sound& sound) {
  return sound.parts.empty() ? 0.0 : lengthInBeats(sound.parts.front()) * 60.0 / sound.tempo;
}

void scheduleTone(const Tone& tone, double loopLength, uint64_t seed, std::vector<Strike>& out) {
  Random random(seed);
  double length = tone.length > 0.0 ? tone.length : loopLength;
  for (int i = 0; i < tone.repeat; ++i) {
    // The random value is moved from -1..1 to 0..1, so jitter only ever delays a repeat. Both
    // random values are drawn even when jitter and spread are 0, so setting one does not disturb
    // the other.
    double start = tone.at + i * tone.every + tone.jitter * 0.5 * (random.uniform() + 1.0);
    double shift = std::pow(2.0, tone.spread * random.uniform() / 12.0);
    std::vector<double> pitches = tone.pitches;
    for (double& pitch : pitches) pitch *= shift;
    // out.size() grows with each strike, so the repeats of a noise tone get different seeds and do
    // not sound like copies.
    out.push_back({&tone.voice, std::move(pitches), start, length, seed + out.size()});
  }
}

void schedulePart(const Part& part, double secondsPerBeat, uint64_t seed,
                  std::vector<Strike>& out) {
  double beat = 0.0;
  for (const Note& note : part.notes) {
    if (!note.pitches.empty()) {
      // The gate shortens the sound but not the step to the next note: one beat at tempo 120 with
      // gate 0.5 sounds for 0.25 s, and the next note still starts at 0.5 s.
      double length = note.beats * secondsPerBeat * part.voice.gate;
      out.push_back({&part.voice, note.pitches, beat * secondsPerBeat, length, seed + out.size()});
    }
    beat += note.beats;
  }
}

std::vector<Strike> schedule(const Sound& sound) {
  std::vector<Strike> strikes;
  const uint64_t seed = hashName(sound.name);
  // duration() itself calls schedule(), but only for sounds that do not loop, so asking for it
  // just in loops keeps the two from calling each other endlessly.
  const double loopLength = sound.loop ? duration(sound) : 0.0;
  for (size_t i = 0; i < sound.tones.size(); ++i)
    scheduleTone(sound.tones[i], loopLength, seed + i, strikes);
  for (const Part& part : sound.parts) schedulePart(part, 60.0 / sound.tempo, seed, strikes);
  return strikes;
}

double contentEnd(const std::vector<Strike>& strikes) {
  double end = 0.0;
  for (const Strike& strike : strikes) end = std::max(end, strike.start + strike.length);
  return end;
}

// Solves feedback^n = kEchoFloor for n and rounds up. Feedback 0.3 gives 3.8, so 4 repeats, at
// levels 0.3, 0.09, 0.027 and 0.0081.
int echoRepeats(const Echo& echo) {
  if (echo.feedback <= 0.0) return 0;
  return static_cast<int>(std::ceil(std::log(kEchoFloor) / std::log(echo.feedback)));
}

// --- one strike ---------------------------------------------------------------------------------

double polyBlep(double phase, double step) {
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The odd harmonics of a triangle that lie below half the sample rate. They fall off so fast that
// the first few make the whole wave.
double bandLimitedTriangle(double phase, double step) {
  constexpr int kMaxHarmonic = 31;
  double sum = 0.0, sign = 1.0;
  // With step 0.12 only harmonics 1 and 3 pass, since 5 * 0.12 is over 0.5 and would fold back as
  // a false tone.
  for (int k = 1; k <= kMaxHarmonic && k * step < 0.5; k += 2, sign = -sign)
    sum += sign * std::sin(2.0 * kPi * k * phase) / (k * k);
  return sum * 8.0 / (kPi * kPi);
}

// Band-limited, so that high notes stay clean instead of turning harsh.
double oscillate(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * phase);
    case Wave::Triangle:
      return bandLimitedTriangle(phase, step);
    case Wave::Saw:
      return 2.0 * phase - 1.0 - polyBlep(phase, step);
    case Wave::Square:
      // A square jumps up at phase 0 and down at 0.5, so the second correction is shifted by half
      // a cycle and subtracted.
      return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, step) -
             polyBlep(std::fmod(phase + 0.5, 1.0), step);
    case Wave::Noise:
      break;
  }
  return 0.0;
}

// RBJ cookbook biquad.
class Biquad {
 public:
  // Sets only the coefficients and leaves the past samples alone, so the cutoff can move in the
  // middle of a note without restarting the filter. The cutoff is held to 0.45 of the rate, 9922.5
  // Hz at 22050, to stay below half the sample rate.
  void tune(FilterKind kind, double cutoff, double q, int rate) {
    double w = 2.0 * kPi * std::min(cutoff, rate * 0.45) / rate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case FilterKind::Lowpass:
        b0 = b2 = (1.0 - c) / 2.0, b1 = 1.0 - c;
        break;
      case FilterKind::Highpass:
        b0 = b2 = (1.0 + c) / 2.0, b1 = -(1.0 + c);
        break;
      case FilterKind::Bandpass:
        b0 = alpha, b1 = 0.0, b2 = -alpha;
        break;
    }
    double a0 = 1.0 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2.0 * c / a0, a2_ = (1.0 - alpha) / a0;
  }
  double process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double envelopeAt(const Envelope& shape, double t, double length) {
  double attack = std::max(shape.attack, kMinAttack), decay = shape.decay;
  double release = std::max(shape.release, kMinRelease);
  double total = attack + decay + release;
  if (total > length) {  // a short note keeps the shape, squeezed
    // Attack 0.005, decay 0.05 and release 0.08 need 0.135 s; a note of 0.0675 s halves all three,
    // leaving no sustained stretch.
    double squeeze = length / total;
    attack *= squeeze, decay *= squeeze, release *= squeeze;
  }
  // The level before release: a straight rise to 1, then a curved fall to the sustain level. A
  // decay of 0 skips the middle branch, so it is never divided by.
  auto held = [&](double at) {
    if (at < attack) return at / attack;
    if (at < attack + decay) {
      double left = 1.0 - (at - attack) / decay;
      return shape.sustain + (1.0 - shape.sustain) * left * left;
    }
    return shape.sustain;
  };
  double releaseStart = length - release;
  if (t < releaseStart) return held(t);
  double left = std::max(0.0, 1.0 - (t - releaseStart) / release);
  // The release starts from the level reached at that moment, so there is no step. Squaring makes
  // it fall fast first: halfway through, a quarter is left.
  return held(releaseStart) * left * left;
}

// A drone fills a whole loop; its modulations then complete whole cycles so that it joins itself.
double wholeCycles(double rate, double length) {
  // At least one cycle is kept. A rate of 5.3 Hz over 2 s is 10.6 cycles, rounded to 11, so it
  // becomes 5.5 Hz.
  return rate <= 0.0 ? 0.0 : std::max(1.0, std::round(rate * length)) / length;
}

class StrikeRenderer {
 public:
  StrikeRenderer(const Strike& strike, const Sound& sound, int rate, bool drone)
      : strike_(strike),
        voice_(*strike.voice),
        pitch_(sound.pitch),
        rate_(rate),
        drone_(drone),
        length_(strike.length),
        vibratoRate_(drone ? wholeCycles(voice_.vibratoRate, length_) : voice_.vibratoRate),
        tremoloRate_(drone ? wholeCycles(voice_.tremoloRate, length_) : voice_.tremoloRate) {}

  std::vector<double> render(size_t samples) {
    std::vector<double> out(samples, 0.0);
    if (voice_.wave == Wave::Noise) {
      Random random(strike_.seed);
      for (double& x : out) x = random.uniform();
    } else {
      for (double pitch : strike_.pitches) addOscillator(pitch / strike_.pitches.size(), pitch, out);
    }
    for (const Filter& filter : voice_.filters) applyFilter(filter, out);
    // The amplitude comes after the filters, so a filter that is still ringing is silenced with
    // the note.
    for (size_t i = 0; i < out.size(); ++i) out[i] *= amplitudeAt(i / double(rate_));
    return out;
  }

 private:
  double frequencyAt(double base, double t) const {
    // The glide is even in pitch, not in Hz: 300 Hz with glide 3 passes about 520 Hz halfway and
    // reaches 900 Hz at the end.
    double f = base * pitch_ * std::pow(voice_.glide, t / length_);
    if (voice_.vibratoDepth > 0.0)
      f *= std::pow(2.0, voice_.vibratoDepth * std::sin(2.0 * kPi * vibratoRate_ * t) / 12.0);
    return f;
  }

  void addOscillator(double weight, double base, std::vector<double>& out) const {
    double stretch = 1.0;
    // Counts the cycles the drone would make in the loop, glide and vibrato included, then scales
    // the frequency to make that a whole number. In a 1 s loop 110.4 cycles become 110, so the
    // last sample leads into the first.
    if (drone_) {
      double cycles = 0.0;
      for (size_t i = 0; i < out.size(); ++i) cycles += frequencyAt(base, i / double(rate_)) / rate_;
      stretch = std::max(1.0, std::round(cycles)) / cycles;
    }
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
      double step = std::min(0.5, frequencyAt(base, i / double(rate_)) * stretch / rate_);
      out[i] += weight * oscillate(voice_.wave, phase, step);
      // Adding up the phase step by step keeps the wave continuous while the frequency moves, and
      // wrapping it to 0..1 is what the jump corrections rely on.
      phase = std::fmod(phase + step, 1.0);
    }
  }

  void applyFilter(const Filter& filter, std::vector<double>& out) const {
    Biquad biquad;
    // A drone's filter runs around the loop once first, so that it starts in the state it ends in.
    for (int pass = drone_ ? 0 : 1; pass < 2; ++pass) {
      for (size_t i = 0; i < out.size(); ++i) {
        // Retuning every 16 samples saves trigonometry. The sweep is exponential, so 1000 to 4000
        // Hz is at 2000 Hz halfway.
        if (i % 16 == 0) {
          double cutoff = filter.from * std::pow(filter.to / filter.from, i / double(out.size()));
          biquad.tune(filter.kind, cutoff, voice_.resonance, rate_);
        }
        double y = biquad.process(out[i]);
        // The first pass of a drone must leave the input as it is, because the second pass filters
        // the same samples again.
        if (pass == 1) out[i] = y;
      }
    }
  }

  double amplitudeAt(double t) const {
    double level = voice_.gain;
    // A drone has no start or end, so an envelope would put a gap at the loop point.
    if (!drone_) level *= envelopeAt(voice_.envelope, t, length_);
    if (voice_.tremoloDepth > 0.0)
      level *= 1.0 - voice_.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * kPi * tremoloRate_ * t));
    return level;
  }

  // Members are initialised in the order declared here, and the two rates at the end are worked
  // out from voice_ and length_, so they must stay below them.
  const Strike& strike_;
  const Voice& voice_;
  double pitch_;
  int rate_;
  bool drone_;
  double length_;
  double vibratoRate_;
  double tremoloRate_;
};

// --- the whole sound ----------------------------------------------------------------------------

size_t sampleIndex(double seconds, int rate) {
  return static_cast<size_t>(std::lround(seconds * rate));
}

void addEcho(const Echo& echo, bool loop, int rate, std::vector<double>& mix) {
  int repeats = echoRepeats(echo);
  if (repeats == 0) return;
  // Repeats are taken from this untouched copy; reading from mix would echo the echoes already
  // added.
  const std::vector<double> dry = mix;
  size_t delay = sampleIndex(echo.delay, rate), n = mix.size();
  double gain = 1.0;
  for (int r = 1; r <= repeats; ++r) {
    gain *= echo.feedback;
    size_t shift = r * delay;
    for (size_t i = 0; i < n; ++i) {
      // Adding n before subtracting keeps the unsigned index from going below zero. With n = 100
      // and a shift of 130, sample 10 reads (10 + 100 - 30) % 100 = 80.
      if (loop) mix[i] += gain * dry[(i + n - shift % n) % n];
      else if (i >= shift) mix[i] += gain * dry[i - shift];
    }
  }
}

void fadeOut(std::vector<double>& mix, int rate) {
  size_t fade = std::min(mix.size(), sampleIndex(kFadeOut, rate));
  // Counts back from the end, so the very last sample becomes 0.
  for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= double(i) / fade;
}

void normalise(std::vector<double>& mix, double level) {
  double peak = 0.0;
  for (double x : mix) peak = std::max(peak, std::abs(x));
  // A silent mix stays as it is instead of being divided by zero.
  if (peak == 0.0) return;
  for (double& x : mix) x *= level / peak;
}

// Every strike rendered and added at its place; in a loop, what runs past the end goes on at the
// start.
std::vector<double> mixStrikes(const Sound& sound, int rate) {
  // At least one sample, so that the wrap by % n below is always defined.
  const size_t n = std::max<size_t>(1, sampleIndex(duration(sound), rate));
  std::vector<double> mix(n, 0.0);
  for (Strike strike : schedule(sound)) {
    size_t start = sampleIndex(strike.start, rate);
    // The extra sample allows for rounding of the strike's length. A strike that starts later, for
    // example through jitter, keeps its envelope and wraps instead.
    bool drone = sound.loop && start == 0 && sampleIndex(strike.length, rate) + 1 >= n;
    // Fits the length to the whole number of samples in the buffer, so that the cycles are counted
    // over exactly one loop.
    if (drone) strike.length = double(n) / rate;
    size_t count = drone ? n : std::max<size_t>(1, sampleIndex(strike.length, rate));
    std::vector<double> samples = StrikeRenderer(strike, sound, rate, drone).render(count);
    for (size_t i = 0; i < count; ++i) {
      size_t at = start + i;
      if (sound.loop) mix[at % n] += samples[i];
      else if (at < n) mix[at] += samples[i];
    }
  }
  return mix;
}

// tanh rounds the peaks off, so the sound gets louder for the same peak.
void saturate(std::vector<double>& mix, double drive) {
  // Scaling the peak to 1 first makes a drive value act alike on quiet and loud mixes. With drive
  // 2, a sample at half the peak ends at 0.76 / 0.96, about 0.79 of it.
  normalise(mix, 1.0);
  for (double& x : mix) x = std::tanh(drive * x);
}

}  // namespace

double lengthInBeats(const Part& part) {
  double total = 0.0;
  for (const Note& note : part.notes) total += note.beats;
  return total;
}

double duration(const Sound& sound) {
  if (sound.length > 0.0) return sound.length;
  // Must return before the schedule() call below, which asks for the duration of loops. Echoes add
  // nothing here because they wrap around.
  if (sound.loop) return partsLength(sound);
  double end = std::max(contentEnd(schedule(sound)), partsLength(sound));  // rests count too
  return end + echoRepeats(sound.echo) * sound.echo.delay;
}

std::vector<float> render(const Sound& sound, int sampleRate) {
  std::vector<double> mix = mixStrikes(sound, sampleRate);
  addEcho(sound.echo, sound.loop, sampleRate, mix);
  // The fade follows the echo, so that echo tails cut off by the length end softly too.
  if (!sound.loop && sound.length > 0.0) fadeOut(mix, sampleRate);  // `length` may cut notes off
  if (sound.drive > 0.0) saturate(mix, sound.drive);
  // Has to be last, since the echo, fade and saturation all change the peak.
  normalise(mix, sound.level);
  return {mix.begin(), mix.end()};
}

}  // namespace soundgen
