// Adverts: the advert manager the launcher talks to, the client interface of an advertising
// network, and the simulated network that stands in for one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/stage.h"

namespace shell {

// What the launcher needs of an advertising network's client. Requests may fail; a failing
// request throws nothing and simply never makes an interstitial ready.
class AdvertClient {
 public:
  virtual ~AdvertClient() = default;
  virtual void start(const std::string& bannerAdUnit) = 0;
  // A smart banner, centred horizontally at the top of the screen, drawn over the app.
  virtual void showBanner() = 0;
  virtual bool interstitialReady() const = 0;
  virtual void requestInterstitial(const std::string& interstitialAdUnit) = 0;
  // Shows the ready interstitial over the whole screen.
  virtual void showInterstitial() = 0;
};

// The launcher's advert manager.
class AdManager {
 public:
  static constexpr int BANNER_HEIGHT = 70;

  AdManager(AdvertClient& client, std::string bannerAdUnit, std::string interstitialAdUnit);
  void showBanner();
  int test() const;  // 1 when an interstitial is ready, else 0
  void showInterstitial();
  // Asks for an interstitial unless one is ready.
  void LoadInterstitial();

 private:
  AdvertClient& client_;
  std::string interstitialAdUnit_;
};

// An in-process advertising network. A request is answered after a short delay on the virtual
// clock: ready, never (no fill), or failed, as set. The banner and a shown interstitial are
// display objects of its own on top of the screen; the interstitial stays until the child
// presses its close control.
class SimulatedAdNetwork : public AdvertClient {
 public:
  struct Options {
    int64_t answerDelayMs = 2000;
    bool fillRequests = true;  // requests become ready
    bool failRequests = false;  // requests fail
  };
  SimulatedAdNetwork(rt::Stage& stage, Options options);
  SimulatedAdNetwork(rt::Stage& stage) : SimulatedAdNetwork(stage, Options{}) {}

  void start(const std::string& bannerAdUnit) override;
  void showBanner() override;
  bool interstitialReady() const override { return ready_; }
  void requestInterstitial(const std::string& interstitialAdUnit) override;
  void showInterstitial() override;

  void setFill(bool fill) { options_.fillRequests = fill; }
  void setFail(bool fail) { options_.failRequests = fail; }
  // Virtual times of the requests sent and of the interstitials shown.
  const std::vector<int64_t>& requestTimes() const { return requests_; }
  const std::vector<int64_t>& shownTimes() const { return shown_; }
  bool interstitialShowing() const { return static_cast<bool>(interstitial_); }
  const std::string& bannerAdUnit() const { return bannerUnit_; }

 private:
  void keepOnTop();
  void closeInterstitial();

  rt::Stage& stage_;
  Options options_;
  std::string bannerUnit_;
  bool started_ = false;
  bool ready_ = false;
  bool requestPending_ = false;
  uint64_t requestSerial_ = 0;
  std::vector<int64_t> requests_, shown_;
  rt::Ref<rt::Container> banner_;
  rt::Ref<rt::Container> interstitial_;
};

}  // namespace shell
