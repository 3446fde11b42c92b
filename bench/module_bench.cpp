// Loading and preparing a game module of 300 symbols: unzip, parse the documents, build the
// symbols, parse the SVG graphics, check the sounds and the structure; then make the root
// timeline with its first frame's children.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "module/archive.h"
#include "module/module.h"
#include "runtime/clip.h"

namespace {

// The remainder is taken before the sum, so the fill number stays within 100000 to 899999 and
// always has the six digits a # colour needs: k = 1 gives #103917, k = 20 gives #178340. The
// differing fills keep the graphics from being identical.
std::string svg(int k) {
  const std::string colour = "#" + std::to_string(100000 + k * 3917 % 800000);
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64" viewBox="0 0 96 64">)"
         R"(<path d="M8 32 C8 8 40 4 48 16 C56 4 88 8 88 32 C88 56 56 60 48 48 C40 60 8 56 8 32 Z" fill=")" +
         colour +
         R"("/><ellipse cx="30" cy="28" rx="8" ry="5" fill="#ffffff" opacity="0.6"/></svg>)";
}

// Builds a 44-byte header and then two bytes per sample, so 11025 samples give 22094 bytes, half a
// second at 22050 Hz. Multi-byte numbers go out lowest byte first, as RIFF requires, whatever the
// machine's own order.
std::vector<uint8_t> wav(int samples) {
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  // Copies exactly four characters, so the tag must have that many; this is why "fmt " carries a
  // trailing space.
  auto text = [&](const char* t) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(t[k]));
  };
  text("RIFF");
  // The RIFF size leaves out its own eight-byte chunk header: 36 bytes of remaining header plus
  // the samples.
  u32(36 + samples * 2);
  text("WAVE");
  text("fmt ");
  u32(16);
  // Two 16-bit fields packed into one 32-bit write, the first in the low half because the low
  // bytes go out first.
  u32(1 | (1 << 16));  // PCM, mono
  u32(22050);
  u32(44100);
  u32(2 | (16 << 16));  // block 2, 16 bits
  text("data");
  u32(samples * 2);
  for (int k = 0; k < samples; ++k) {
    // The low byte wraps every 256 samples and the high byte climbs slowly, so the data is neither
    // silent nor constant.
    b.push_back(static_cast<uint8_t>(k * 7));
    b.push_back(static_cast<uint8_t>(k >> 3));
  }
  return b;
}

// 100 dirt spots written out one by one, 100 meters from one template, 99 tool panels each with
// a family of ten buttons, and the root placing every one of them on the level frames.
std::vector<uint8_t> moduleOf300Symbols() {
  std::string symbols = R"("button": {"frames": 4, "actions": {"1..4": "stop"}, "children": [
      {"svg": "art/g1.svg"}, {"shape": "rect", "name": "hitMc", "box": [0, 0, 48, 48], "color": "#00000000"}]},)";
  std::string root =
      R"("main": {"frames": 8, "labels": {"startPage": 3, "level1": 5}, "children": [)";
  // The total is button, 100 dusts, 100 meters, 98 panels and main: 1 + 100 + 100 + 98 + 1 = 300.
  // Changing either loop's bound changes what the benchmarks measure.
  for (int k = 1; k <= 100; ++k) {
    const std::string n = std::to_string(k);
    // k % 20 + 1 stays within 1 to 20, the numbers of the art files written below: k = 19 uses
    // g20, k = 20 uses g1.
    symbols += "\"dust" + n +
               R"(": {"frames": 201, "actions": {"1": "stop"}, "children": [{"svg": "art/g)" +
               std::to_string(k % 20 + 1) +
               R"(.svg", "keys": {"2": {"alpha": 1}, "201": {"alpha": 0}}}]},)";
    // Each meter overrides the template's default length of 200, from 205 for the first to 700 for
    // the last, so no two expand to the same timeline.
    symbols += "\"meter" + n + R"(": {"use": "meter", "with": {"length": )" +
               std::to_string(200 + k * 5) + "}},";
    root += R"({"symbol": "dust)" + n + R"(", "name": "dust)" + n +
            R"(", "frames": "5..7", "x": )" + std::to_string(k * 7) + "},";
    root += R"({"symbol": "meter)" + n + R"(", "name": "ldM)" + n +
            R"(", "frames": "5..7", "x": 771},)";
  }
  for (int k = 1; k <= 98; ++k) {
    const std::string n = std::to_string(k);
    // The first five buttons stand at y 20 on frame 1, the other five at y 80 on frame 2; i = 6
    // gives x 240.
    symbols += "\"panel" + n +
               R"(": {"frames": 2, "actions": {"1": "stop"}, "children": [{"symbol": "button",
        "name": "toolSc{1..10}", "x": "40 * i", "y": "i <= 5 ? 20 : 80", "frames": "i <= 5 ? 1 : 2"}]},)";
    root += R"({"symbol": "panel)" + n + R"(", "name": "dustPanel)" + n +
            R"(", "frames": "3..", "x": -400},)";
  }
  // Drops the comma after the last child, which JSON does not allow. The symbols text keeps its
  // own because main follows it in the same object.
  root.pop_back();
  const std::string library = R"({"game": "bench", "root": "main", "templates": {"meter": {
      "params": {"length": 200}, "frames": "length", "actions": {"1": "stop"},
      "children": [{"svg": "art/g2.svg"}, {"shape": "rect", "box": [0, 0, 20, 200], "color": "#FF40C060",
                    "keys": {"1": {"scaleY": 0}, "length": {"scaleY": 1}}}]}},
    "symbols": {)" + symbols + root +
                              "]}}}";

  std::vector<module::ArchiveEntry> entries{{"library.json", {library.begin(), library.end()}}};
  for (int k = 1; k <= 20; ++k) {
    const std::string text = svg(k);
    entries.push_back({"art/g" + std::to_string(k) + ".svg", {text.begin(), text.end()}});
    entries.push_back({"sounds/s" + std::to_string(k) + ".wav", wav(11025)});
  }
  std::string error;
  return module::writeArchive(entries, &error);
}

// The static is built on the first call and then shared. Both benchmarks call this before their
// loops, so writing the archive is never timed.
const std::vector<uint8_t>& benchModule() {
  static const std::vector<uint8_t> bytes = moduleOf300Symbols();
  return bytes;
}

const rt::ClassRegistry kNoClasses;
// The lookup answers only to the "game" name written in library.json; the two must change
// together.
const module::LoadOptions kOptions{
    [](std::string_view game) { return game == "bench" ? &kNoClasses : nullptr; }};

void BM_LoadModule(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = benchModule();
  // Kept outside the loop because each module is destroyed at the end of its iteration, which also
  // puts that destruction inside the timing.
  size_t symbols = 0;
  for (auto _ : state) {
    module::Module m = module::loadModule(bytes, kOptions);
    if (!m.ok()) {
      state.SkipWithError(m.problems.front().text().c_str());
      return;
    }
    symbols = m.library->symbols().size();
    benchmark::DoNotOptimize(m);
  }
  state.counters["symbols"] = static_cast<double>(symbols);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadModule)->Unit(benchmark::kMillisecond);

void BM_LoadModuleAndMakeRoot(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = benchModule();
  for (auto _ : state) {
    module::Module m = module::loadModule(bytes, kOptions);
    if (!m.ok()) {
      state.SkipWithError(m.problems.front().text().c_str());
      return;
    }
    rt::Owned<rt::Clip> root = m.library->createClip(m.root);
    // The label stands on frame 5, where the dusts, the meters and the panels all have their
    // place: 298 children.
    root->gotoAndStop("level1");
    benchmark::DoNotOptimize(root.get());
    // The root is released before the collection, and both happen while the module still lives, so
    // teardown is part of each timed iteration.
    root.reset();
    rt::collectGarbage();
  }
}
BENCHMARK(BM_LoadModuleAndMakeRoot)->Unit(benchmark::kMillisecond);

}  // namespace
