/*
 * Passes the launcher's advert calls to a network client and provides a simulated client that
 * draws its adverts on the stage. AdManager starts the client on construction and checks readiness
 * before showing or requesting an interstitial. In the simulation a request sets a ready flag
 * after a delay, showing the interstitial uses that flag up, and its close button destroys the
 * display object. The banner and the interstitial are held by references that also tell whether
 * they are on show.
 */
#include "shell/ads.h"

#include <algorithm>
#include <memory>

namespace shell {

AdManager::AdManager(AdvertClient& client, std::string bannerAdUnit, std::string interstitialAdUnit)
    : client_(client), interstitialAdUnit_(std::move(interstitialAdUnit)) {
  // Starting comes first because the simulated network ignores banner calls and requests until it
  // is started.
  client_.start(bannerAdUnit);
}

void AdManager::showBanner() { client_.showBanner(); }
int AdManager::test() const { return client_.interstitialReady() ? 1 : 0; }
void AdManager::showInterstitial() {
  if (client_.interstitialReady()) client_.showInterstitial();
}
void AdManager::LoadInterstitial() {
  if (!client_.interstitialReady()) client_.requestInterstitial(interstitialAdUnit_);
}

namespace {

rt::Owned<rt::Graphic> shape(rt::ShapeArtwork::Form form, rt::Rect box, uint32_t argb) {
  return rt::make<rt::Graphic>(std::make_shared<rt::ShapeArtwork>(form, box, argb));
}

using Form = rt::ShapeArtwork::Form;

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(rt::Stage& stage, Options options)
    : stage_(stage), options_(options) {}

void SimulatedAdNetwork::start(const std::string& bannerAdUnit) {
  bannerUnit_ = bannerAdUnit;
  started_ = true;
}

void SimulatedAdNetwork::showBanner() {
  if (!started_ || banner_) return;
  // Leaves a margin of at least 10 on each side: a stage 800 wide gets a banner of 728 at x = 36,
  // one 600 wide gets 580 at x = 10.
  const double w = std::min(stage_.width() - 20.0, 728.0);
  auto banner = rt::make<rt::Container>();
  banner->setName("adBanner");
  banner->setMouseChildren(false);
  banner->addChild(shape(Form::Rectangle, rt::Rect::xywh(0, 0, w, 50), 0xFFFFF4D6));
  banner->addChild(shape(Form::Rectangle, rt::Rect::xywh(4, 4, 42, 42), 0xFFFFB84D));
  banner->addChild(shape(Form::Ellipse, rt::Rect::xywh(w - 46, 4, 42, 42), 0xFF6CC3E0));
  banner->setPosition((stage_.width() - w) / 2, 10);
  banner_ = stage_.addChild(std::move(banner));
}

void SimulatedAdNetwork::requestInterstitial(const std::string& interstitialAdUnit) {
  if (!started_ || interstitialAdUnit.empty()) return;
  requests_.push_back(stage_.now());
  // The number is raised even for a request that will not be filled, so any new request voids an
  // answer still on its way. If request 2 is sent while 1 is waiting, the answer to 1 finds 2 here
  // and changes nothing.
  const uint64_t serial = ++requestSerial_;
  const bool fill = options_.fillRequests && !options_.failRequests;
  if (!fill) return;  // a failed or unfilled request leaves nothing behind
  stage_.clock().delay(options_.answerDelayMs, [this, serial] {
    if (serial == requestSerial_) ready_ = true;
  });
}

void SimulatedAdNetwork::showInterstitial() {
  if (!ready_ || interstitial_) return;
  // One answer pays for one showing; the next interstitial has to be requested again.
  ready_ = false;
  shown_.push_back(stage_.now());
  const double w = stage_.width(), h = stage_.height();
  auto ad = rt::make<rt::Container>();
  ad->setName("interstitial");
  ad->addChild(shape(Form::Rectangle, rt::Rect::xywh(0, 0, w, h), 0xE0203040));
  ad->addChild(shape(Form::Rectangle, rt::Rect::xywh(w * 0.15, h * 0.15, w * 0.7, h * 0.7), 0xFFFFF4D6));
  ad->addChild(shape(Form::Ellipse, rt::Rect::xywh(w * 0.35, h * 0.3, w * 0.3, h * 0.4), 0xFFFFB84D));
  // The close control: a round button in the card's top-right corner, big enough for a child.
  const double side = std::max(56.0, h * 0.1);
  auto close = rt::make<rt::Container>();
  close->setName("interstitialClose");
  close->setButtonMode(true);
  close->setMouseChildren(false);
  close->addChild(shape(Form::Ellipse, rt::Rect::xywh(0, 0, side, side), 0xFFE0605A));
  for (double angle : {45.0, -45.0}) {
    // Each bar is drawn around its own origin, so it turns about its middle, and is then moved to
    // the button's centre. The two form a cross.
    rt::Graphic& bar = close->addChild(shape(Form::Rectangle, rt::Rect::xywh(-side * 0.3, -side * 0.06, side * 0.6, side * 0.12), 0xFFFFFFFF));
    bar.setPosition(side / 2, side / 2);
    bar.setRotation(angle);
  }
  // On an 800 by 600 stage side is 60 and the button sits at (644, 66), covering the card's corner
  // at (680, 90).
  close->setPosition(w * 0.85 - side * 0.6, h * 0.15 - side * 0.4);
  close->addListener(rt::EventType::Click, this, &SimulatedAdNetwork::closeInterstitial);
  ad->addChild(std::move(close));
  interstitial_ = stage_.addChild(std::move(ad));
  keepOnTop();
}

void SimulatedAdNetwork::keepOnTop() {
  // The order matters: adding the interstitial last puts it above the banner.
  if (rt::Container* b = banner_.get()) stage_.addChild(*b);
  if (rt::Container* i = interstitial_.get()) stage_.addChild(*i);
}

void SimulatedAdNetwork::closeInterstitial() {
  if (rt::Container* i = interstitial_.get()) stage_.destroyChild(*i);
  interstitial_.reset();
}

}  // namespace shell
