/*
 * Lays out the launcher screen and runs the cycle of opening and closing a game. start() builds
 * the background, icons, exit button and module host, then asks for adverts. A click on an icon
 * stores its file name in path and goes on to clicked2(), at once or after an interstitial has had
 * time to appear; clicked2() starts the load and stacks the host, close button and strip above the
 * icons. opening_ blocks further clicks until add1() closes the game or the host reports a failed
 * load.
 */
#include "shell/launcher.h"

#include <algorithm>
#include <cmath>

#include "runtime/stage.h"

namespace shell {
namespace {
constexpr int kBanner = AdManager::BANNER_HEIGHT;

// The launcher's whole-number cursors: truncated towards zero, never below zero.
int cursor(double v) { return std::max(0, static_cast<int>(v)); }
}  // namespace

// def_ is declared before ads_, so it is already filled when ads_ takes the advert unit names from
// it.
Main::Main(LauncherDef def, std::shared_ptr<const rt::Library> library, AdvertClient& ads, ModuleSource& modules)
    : def_(std::move(def)),
      library_(std::move(library)),
      ads_(ads, def_.bannerAdUnit, def_.interstitialAdUnit),
      modules_(modules) {
  setName("main");
  icons_m = def_.icons;
}

rt::Owned<rt::DisplayObject> Main::make(const std::string& symbol) const {
  rt::Owned<rt::DisplayObject> o = library_ ? library_->create(symbol) : nullptr;
  if (!o) o = rt::make<rt::Clip>();  // a missing symbol leaves an empty place, nothing worse
  o->setName(symbol);
  return o;
}

void Main::start() {
  rt::Stage& s = screen();
  const double W = s.width(), H = s.height();
  const int k = static_cast<int>(icons_m.size()) / 2;
  // The left edge and top of the icon rows, needed by loadericon() below. Three icons on an 800 by
  // 600 screen give k = 1, Lx = 40 and Ly = 150.
  Lx = 0.1 * W / (k + 1);
  Ly = 0.25 * H;

  s.addKeyListener(rt::HandlerKey::of(this, &Main::deviceKeypress),
                   [this](rt::Key key) { deviceKeypress(key); }, rt::Ref<rt::DisplayObject>(*this));

  rt::Loader& background = addChild(rt::make<rt::Loader>());
  background.setName("background");
  background.load(def_.background);
  background.setScaleX(W / BACKGROUND_WIDTH);
  background.setScaleY((H - kBanner) / BACKGROUND_HEIGHT);
  background.setY(kBanner);

  loadericon();

  rt::DisplayObject& q = addChild(make("Q"));
  // Both scales come from the screen height, so the button becomes a square of 0.1 H whatever the
  // symbol's proportions, 60 by 60 on a screen 600 high. The position is set afterwards because it
  // uses the scaled size.
  q.setScaleY(0.1 * H / q.height());
  q.setScaleX(0.1 * H / q.width());
  q.setY(H - q.height());
  q.setX(W - q.width());
  q.addListener(rt::EventType::Click, this, &Main::close);
  Q_ = q;

  // The host is made now but stays off the screen until the first opening. game1 remains valid
  // when ownership later passes to the display list.
  unplacedHost_ = rt::make<Game1>(modules_, def_.moduleFolder, def_.moduleSuffix);
  game1 = unplacedHost_.get();
  // A module that is not shown ends its opening: the icons take clicks again, and the close-game
  // button stays and closes as usual.
  game1->setOnLoadFailed([this] { opening_ = false; });

  init();

  N_ = addChild(make("N"));
  ad_ = addChild(make("ad"));
  placeStripAndBackdrop();
}

void Main::placeStripAndBackdrop() {
  const double W = screen().width();
  N_->setHeight(31);
  N_->setWidth(W + 100);
  N_->setPosition(0, kBanner);
  ad_->setHeight(kBanner);
  ad_->setWidth(W + 100);
  ad_->setPosition(0, 0);
}

void Main::loadericon() {
  const int n = static_cast<int>(icons_m.size());
  // c runs along the upper row and is moved on by placeIcon(), while r stays fixed. The lower row
  // advances the member Lx instead, so a second pass would need Lx set afresh.
  int c = cursor(Lx);
  const int r = cursor(Ly);
  for (int i = 0; i < n; ++i) {
    auto icon = rt::make<rt::Container>();
    icon->setName("icon" + std::to_string(i + 1));
    rt::Container& placed = addChild(std::move(icon));
    placed.setButtonMode(true);
    rt::Loader& picture = placed.addChild(rt::make<rt::Loader>());
    picture.setName("picture");
    picture.load(def_.iconFolder + icons_m[i]);
    placeIcon(placed, i, c, r);
    picture.addListener(rt::EventType::Click, this, &Main::clicked);
  }
}

void Main::placeIcon(rt::Container& icon, int i, int& c, int r) {
  const double W = screen().width(), H = screen().height();
  const int n = static_cast<int>(icons_m.size());
  const int k = n / 2;
  // Kept as a fraction so that an odd count puts the extra icon above: with three icons, 0 and 1
  // are below 1.5 and only 2 goes to the lower row.
  const double half = n / 2.0;
  if (n < 3) {  // one row of tall icons
    icon.setScaleX(1.9 * W / ((2 * k + 2) * IMAGE_WIDTH));
    icon.setScaleY(0.66 * H / IMAGE_HEIGHT);
    // A single icon on a screen 800 wide starts with c = 80, is 760 wide and lands at 80 - 64 =
    // 16, close to the middle.
    icon.setX(n == 1 ? c - 0.2 * W / (half + 2) : c - 0.1 * W / (k + 2));
    icon.setY(r);
    c = cursor(c + 1.8 * W / (n + 2) + 0.1 * W / (k + 2));
  } else if (n % 2 == 0) {  // two rows of n / 2
    icon.setScaleX(1.9 * W / (IMAGE_WIDTH * n));
    icon.setScaleY(0.33 * H / IMAGE_HEIGHT);
    if (i < half) {
      icon.setPosition(c, r);
      c = cursor(c + 1.8 * W / n + 0.1 * W / (k + 1));
    } else {
      icon.setPosition(Lx, Ly + 0.36 * H);
      Lx += 1.8 * W / n + 0.1 * W / (k + 1);
    }
  } else {  // k + 1 icons above, k below
    icon.setScaleY(0.33 * H / IMAGE_HEIGHT);
    if (i < half) {
      // With three icons on 800 by 600, the upper two are 360 wide at x = 40 and 426, since 40 +
      // 360 + 26.67 is truncated. The lower one is 380 wide at x = 40 + 180 = 220, y = 150 + 216 =
      // 366.
      icon.setScaleX(1.8 * W / (IMAGE_WIDTH * (n + 1)));
      icon.setPosition(c, r);
      c = cursor(c + 1.8 * W / (n + 1) + 0.1 * W / (k + 2));
    } else {
      icon.setScaleX(0.95 * W / (IMAGE_WIDTH * (k + 1)));
      icon.setPosition(Lx + 0.9 * W / (n + 1), Ly + 0.36 * H);
      Lx += 1.8 * W / (n + 1) + 0.1 * W / (k + 1);
    }
  }
}

void Main::close() {
  screen().services().sound().stopAll();
  screen().services().quit();
}

// Sound stops on whichever key arrives, but only the three device keys go on to quit.
void Main::deviceKeypress(rt::Key key) {
  rt::SoundOutput& sound = screen().services().sound();
  sound.stopAll();
  if (key == rt::Key::Menu || key == rt::Key::Back || key == rt::Key::Search) {
    sound.stopAll();
    screen().services().quit();
  }
}

void Main::init() {
  ads_.showBanner();
  ads_.LoadInterstitial();
}

void Main::clicked(const rt::PointerEvent& e) {
  // One opening at a time: a second click would orphan the module the first one is loading.
  if (opening_) return;
  auto* picture = dynamic_cast<rt::Loader*>(e.currentTarget.get());
  // Checked before opening_ is set; returning after that would leave the icons blocked with
  // nothing to release them.
  if (picture == nullptr || picture->url().empty()) return;
  opening_ = true;
  const int ready = ads_.test();
  // "image_main/Harrowdel.png" gives "Harrowdel.png". Without a slash, rfind() returns npos, which
  // wraps to 0 when 1 is added, so the whole name is kept.
  path = picture->url().substr(picture->url().rfind('/') + 1);
  if (ready == 1) {
    ads_.showInterstitial();
    // path is still the clicked icon's when the delay ends, because opening_ turns other clicks
    // away meanwhile.
    screen().clock().delay(INTERSTITIAL_DELAY_MS, [this] { clicked1(); }, rt::Ref<rt::DisplayObject>(*this));
  } else {
    clicked2();
  }
}

void Main::clicked1() { clicked2(); }

void Main::clicked2() {
  rt::Stage& s = screen();
  const double W = s.width(), H = s.height();
  // Asks for the next interstitial one and two minutes into the game, unless one is ready by then.
  s.clock().repeat(RELOAD_INTERVAL_MS, RELOAD_TICKS, [this](int) { timerHandler(); }, rt::Ref<rt::DisplayObject>(*this));

  // The close-game button of an opening whose module failed goes: one is enough.
  if (rt::DisplayObject* stale = S2_.get()) destroyChild(*stale);
  rt::Owned<rt::DisplayObject> closeButton = make("S2");
  // path1 has to be set before dd(), which builds the file name from it at once. The load itself
  // completes later, so the host can still be placed below.
  game1->path1 = path;
  game1->dd();
  rt::DisplayObject& s2 = addChild(std::move(closeButton));
  S2_ = s2;

  // The first opening hands the host to the display list; later ones reuse that same child.
  Game1& host = unplacedHost_ ? addChild(std::move(unplacedHost_)) : *game1;
  host.setScaleY((H - kBanner) / Game1::GAME_HEIGHT);
  host.setScaleX(W / Game1::GAME_WIDTH);
  host.setY(kBanner);
  // Adding a child that is already there raises it, here above the icons; the close button and
  // then the strip follow, so their order decides what covers what.
  addChild(host);

  addChild(s2);
  s2.setScaleY(0.11 * H / s2.height());
  s2.setScaleX(0.11 * H / s2.width());
  s2.setY(H - 0.11 * H);
  s2.addListener(rt::EventType::Click, this, &Main::add1);

  // The same strip and backdrop move above the module: nothing piles up from opening to opening.
  addChild(*N_);
  addChild(*ad_);
}

void Main::add1() {
  rt::Stage& s = screen();
  // Closing a game is also a moment to fetch an interstitial for the next opening.
  ads_.LoadInterstitial();
  s.services().sound().stopAll();
  game1->unload();
  if (rt::DisplayObject* s2 = S2_.get()) destroyChild(*s2);
  S2_.reset();
  // A module may have hidden the pointer for a carried tool; the launcher needs it back.
  s.stopDrag();
  s.showSystemPointer();
  opening_ = false;
}

void Main::timerHandler() { ads_.LoadInterstitial(); }

}  // namespace shell
