// The cat-house kitchen played by automation commands, as the control-size test and the
// real-screen benchmark reach its later screens: from its entry (reached with "goto level2") on,
// each stage a run of presses, moves and releases by instance name with the waits its praise and
// slides take. A stage ends where the level offers its next control.
#pragma once

#include <string>
#include <vector>

namespace games::testing {

class KitchenCommands {
 public:
  // The level entered and its intro panel shown.
  KitchenCommands() { add({"goto level2", "wait 1500"}); }
  const std::vector<std::string>& commands() const { return c_; }

  // The first ten tasks, up to the offer of the two zoom buttons.
  KitchenCommands& toZoomButtons() {
    add({"click nextBut1", "wait 2200", "click hitAc1", "wait 700"});
    for (int i = 1; i <= 9; ++i) drag("dus" + std::to_string(i), "hitAc2");
    add({"wait 5000", "click toolSc1"});
    for (const char* p : {"bgT.water1", "bgT.water2", "bgT.water3"}) rub(p, 148);
    add({"wait 4000", "click toolSc2", "wait 700", "click hitAc3"});
    rub("matdust", 199);
    add({"wait 700", "click hitAc4", "wait 4500", "click toolSc3"});
    drop("Fdust1.hit");
    add({"wait 1500"});
    drop("Fdust2.hit");
    add({"wait 6500", "click toolSc4", "wait 1200", "click toolSc5"});
    drop("hitAc5");
    add({"wait 1000"});
    for (const char* s : {"Fdust1.hit", "Fdust2.hit"}) rub(s, 149);
    add({"wait 1500", "click toolSc6"});
    drop("handleM");
    add({"wait 4500", "click toolSc7", "wait 1100"});
    for (const char* p : {"homedust1", "homedust2"}) rub(p, 149);
    add({"wait 4000", "click toolSc8"});
    for (int i = 1; i <= 5; ++i) {
      drop("dustR" + std::to_string(i) + ".hit");
      add({"wait 1500"});
    }
    add({"wait 6500", "click toolSc9"});
    for (int i = 1; i <= 5; ++i) rub("dustR" + std::to_string(i) + ".hit", 149);
    add({"wait 4000", "click toolSc10"});
    rub("stoveDust", 179);
    add({"wait 4000"});
    return *this;
  }
  // The hob's close-up opened, its tools offered.
  KitchenCommands& hobOpen() {
    add({"click Zoom1", "wait 1200"});
    return *this;
  }
  // ... and cleaned; the other zoom button offered again.
  KitchenCommands& hobCleaned() {
    add({"click toolSc12"});
    drop("liquid1");
    add({"wait 1800"});
    drop("liquid2");
    add({"wait 5000", "click toolSc13"});
    rub("stoDust", 179);
    add({"wait 1600"});  // the close-up fades out
    return *this;
  }
  // The sink's close-up opened, its spills treated and its grime brushed: the shower's button.
  KitchenCommands& sinkBrushed() {
    add({"click Zoom2", "wait 1200", "click toolSc14"});
    drop("toiletliquid1");
    add({"wait 2200"});
    drop("toiletliquid2");
    add({"wait 5000", "click toolSc15"});
    rub("dubdust", 179);
    add({"wait 4000"});
    return *this;
  }
  // The shower on: the rinse button.
  KitchenCommands& showerOn() {
    add({"click hitAc8", "wait 3000"});
    return *this;
  }
  // Rinsed; with both close-ups done, the common praise and the fridge's door button.
  KitchenCommands& rinsed() {
    add({"click hitAc9", "wait 6000"});
    return *this;
  }
  // The fridge opened: its tools offered.
  KitchenCommands& fridgeOpen() {
    add({"click hitRE1", "wait 1200"});
    return *this;
  }
  // The ice melted: the pieces it held offered, the fridge bin in.
  KitchenCommands& iceMelted() {
    add({"click toolMc3"});
    for (int i = 1; i <= 3; ++i) rub("iceSc" + std::to_string(i), 149);
    add({"wait 4500"});
    return *this;
  }
  // The pieces binned, the bottles sprayed and the jam wiped: the food strip.
  KitchenCommands& foodStrip() {
    for (int k = 1; k <= 5; ++k) drag("bgT.frdu" + std::to_string(k), "hitAc11");
    add({"wait 4500", "click toolMc1"});
    for (int i = 1; i <= 4; ++i) {
      drop("spp" + std::to_string(i));
      add({"wait 1200"});
    }
    add({"wait 4000", "click toolMc2"});
    for (int i = 1; i <= 2; ++i) rub("fridgedust" + std::to_string(i), 179);
    add({"wait 4500"});
    return *this;
  }
  // Every food in its own place: the door button that closes the fridge.
  KitchenCommands& foodPlaced() {
    for (int n = 1; n <= 14; ++n) {
      drag("Muu" + std::to_string(n), "thingsM" + std::to_string(n));
      if (n % 2 == 0 && n < 14) add({"wait 600", "click Noo1", "wait 1100"});
    }
    add({"wait 1500"});
    return *this;
  }
  // The fridge shut: the well-done panel.
  KitchenCommands& fridgeShut() {
    add({"click hitRE2", "wait 2500"});
    return *this;
  }

 private:
  void add(std::initializer_list<std::string> commands) { c_.insert(c_.end(), commands); }
  void drag(const std::string& item, const std::string& to) { add({"down " + item, "move " + to, "up " + to}); }
  void drop(const std::string& on) { add({"move " + on, "up " + on}); }
  void rub(const std::string& spot, int moves) {
    for (int i = 0; i < moves; ++i) c_.push_back("move " + spot);
  }
  std::vector<std::string> c_;
};

}  // namespace games::testing
