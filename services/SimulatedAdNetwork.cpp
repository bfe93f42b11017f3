/*
 * Simulates an ad network inside the game: load and initialize only note a time left, and tick
 * counts it down and settles the outcome. Events are not delivered where they arise; raise queues
 * them and tick runs the queue last, so handlers run from tick and not inside the call that caused
 * them. A load ends as Loaded or Failed, and a full-screen advert goes on to Showing and, when
 * closed, Used. At most one full-screen advert (shown_) and one banner strip (bannerOf_) are on
 * the screen at a time.
 */
#include "services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/View.h"
#include "platform/World.h"
#include "services/AdOverlayButton.h"

namespace cake {

namespace {

// Adverts lie above every canvas of the game; the banner below full-screen adverts.
constexpr int kOverlayOrder = 10000;
constexpr int kBannerOrder = 5000;
constexpr float kBannerHeight = 90;
constexpr size_t kRequestsKept = 32;
// A real network frees the videos nobody holds any more; keep the newest few.
constexpr size_t kVideosKept = 8;

constexpr Color kShade{0, 0, 0, 0.75f};
constexpr Color kCard{1, 0.97f, 0.9f, 1};
constexpr Color kInk{0.23f, 0.13f, 0.12f, 1};
constexpr Color kCloseFill{0.85f, 0.28f, 0.43f, 1};
constexpr Color kBannerFill{0.75f, 0.89f, 0.93f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// An interface element under parent: a plain panel of its colour when fill is given.
Object& element(World& world, Object& parent, const std::string& name, Vec2 at, Vec2 size) {
  Object& o = world.create(name);
  o.setParent(&parent, false);
  o.setLocalPosition({at.x, at.y, 0});
  o.rect = UiRect{size, false};
  return o;
}

void paint(Object& o, Color fill) {
  o.sprite = Sprite{};
  o.sprite->tint = fill;
}

void label(Object& o, std::string text, float size, Color color) {
  o.text = Text{};
  o.text->text = std::move(text);
  o.text->size = size;
  o.text->color = color;
}

// Makes a click on o run the named operation of the AdOverlayButton added to the same object; the
// name must be one registered for that class.
void bind(Object& o, const std::string& operation) {
  o.add<AdOverlayButton>();
  o.button = Button{};
  o.button->onClick.push_back({o.handle(), "AdOverlayButton", operation, std::nullopt});
}

// A root canvas that survives scene loads, drawn above the game's canvases.
Object& screen(World& world, const std::string& name, int order) {
  Object& o = world.create(name);
  world.keepAlive(o);
  o.canvas = Canvas{order};
  return o;
}

std::string countdownText(float left) {
  // Rounding up keeps "Reward in 0" from appearing: 4.2 s left reads as 5, 0.1 s as 1, and at zero
  // the text changes.
  if (left <= 0) return "Reward earned";
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(World& world) : world_(world) {}

// Applies just the settings that are present and keeps the current value of the others. A negative
// latency becomes 0, which completes a load at the next tick.
void SimulatedAdNetwork::configure(const AdSimSettings& s) {
  if (s.fill) settings_.fill = *s.fill;
  if (s.online) settings_.online = *s.online;
  if (s.latency) settings_.latency = std::max(0.0f, *s.latency);
  if (s.showFails) settings_.showFails = *s.showFails;
}

// ---- adverts ----

AdUnit SimulatedAdNetwork::create(AdFormat format, const std::string& unitId) {
  AdUnit unit{format, nextUnit_++};
  Advert& a = adverts_[unit.id];
  a.unit = unit;
  a.unitId = unitId;
  // state() looks at the newest unit of each format, so an older one still alive is no longer
  // reported there.
  latest_[static_cast<int>(format)] = unit;
  if (format == AdFormat::Rewarded) {
    videos_.push_back(unit.id);
    forgetOldVideos();
  }
  return unit;
}

AdUnit SimulatedAdNetwork::createBanner(const std::string& unitId, AdSize, AdPosition) {
  return create(AdFormat::Banner, unitId);
}

AdUnit SimulatedAdNetwork::createInterstitial(const std::string& unitId) {
  return create(AdFormat::Interstitial, unitId);
}

AdUnit SimulatedAdNetwork::createRewarded(const std::string& unitId) {
  return create(AdFormat::Rewarded, unitId);
}

// Gives null for an unknown id and also when the stored unit differs from the handle, so callers
// can pass a stale handle and just test the result.
SimulatedAdNetwork::Advert* SimulatedAdNetwork::find(AdUnit ad) {
  auto it = adverts_.find(ad.id);
  return it == adverts_.end() || it->second.unit != ad ? nullptr : &it->second;
}

const SimulatedAdNetwork::Advert* SimulatedAdNetwork::find(AdUnit ad) const {
  auto it = adverts_.find(ad.id);
  return it == adverts_.end() || it->second.unit != ad ? nullptr : &it->second;
}

void SimulatedAdNetwork::forgetOldVideos() {
  while (videos_.size() > kVideosKept) {
    // Picks the oldest video that is not on the screen. At most one is skipped and the list holds
    // more than eight here, so the search finds one: with nine videos and the first showing, the
    // second goes.
    auto old = std::find_if(videos_.begin(), videos_.end(),
                            [this](uint32_t id) { return !shown_ || shown_->unit.id != id; });
    adverts_.erase(*old);
    videos_.erase(old);
  }
}

void SimulatedAdNetwork::load(AdUnit ad, const AdRequest& request) {
  Advert* a = find(ad);
  // The request is recorded even when the advert is unknown, then with an empty unit id.
  requests_.push_back({ad, a ? a->unitId : std::string(), request, clock_});
  if (requests_.size() > kRequestsKept) requests_.pop_front();
  // An advert on the screen keeps its stage. Any other starts over, so a second load during
  // Loading restarts the full latency.
  if (!a || a->stage == Stage::Showing) return;
  a->stage = Stage::Loading;
  a->loadLeft = settings_.latency;
}

bool SimulatedAdNetwork::isLoaded(AdUnit ad) const {
  const Advert* a = find(ad);
  return a && a->stage == Stage::Loaded;
}

void SimulatedAdNetwork::show(AdUnit ad) {
  Advert* a = find(ad);
  if (!a) return;
  if (ad.format != AdFormat::Banner) return showFullScreen(*a);
  // The wish to be visible is kept even before the banner has loaded; finishLoad then draws it.
  // everShown lets stateOf tell a hidden banner from one not shown yet.
  a->visible = a->everShown = true;
  refreshBanner(*a);
}

void SimulatedAdNetwork::hide(AdUnit ad) {
  Advert* a = find(ad);
  if (!a || ad.format != AdFormat::Banner) return;
  a->visible = false;
  refreshBanner(*a);
}

void SimulatedAdNetwork::destroy(AdUnit ad) {
  Advert* a = find(ad);
  if (!a) return;
  // The overlay goes without a Closed event: the advert is erased below, and deliver drops events
  // for adverts it cannot find.
  if (shown_ && shown_->unit == ad) {
    removeObject(shown_->overlay);
    shown_.reset();
  }
  if (ad.format == AdFormat::Banner) {
    // Clearing visible first makes refreshBanner take the strip down. This must happen before the
    // erase, which ends the entry a points to.
    a->visible = false;
    refreshBanner(*a);
  }
  // Keeps the list in step with adverts_, so that forgetOldVideos counts living videos only.
  std::erase(videos_, ad.id);
  adverts_.erase(ad.id);
}

AdHandlerId SimulatedAdNetwork::addHandler(AdUnit ad, AdEvent event, AdHandler handler) {
  Advert* a = find(ad);
  if (!a) return 0;
  a->handlers.push_back({nextHandler_, event, std::move(handler)});
  return nextHandler_++;
}

void SimulatedAdNetwork::removeHandler(AdUnit ad, AdHandlerId id) {
  if (Advert* a = find(ad))
    std::erase_if(a->handlers, [id](const Handler& h) { return h.id == id; });
}

// ---- initialising ----

void SimulatedAdNetwork::initialize(std::function<void()> onComplete) {
  ++initializeCalls_;
  inits_.push_back({settings_.latency, std::move(onComplete)});
}

void SimulatedAdNetwork::advanceInits(float dt) {
  for (PendingInit& p : inits_) p.left -= dt;
  // Moves the finished entries to the back while both groups keep their order, so callbacks are
  // queued in the order of their initialize calls.
  auto due = std::stable_partition(inits_.begin(), inits_.end(),
                                   [](const PendingInit& p) { return p.left > 0; });
  for (auto it = due; it != inits_.end(); ++it) {
    initialized_ = true;
    // Queued, not called here: a callback that calls initialize again would otherwise change
    // inits_ during this loop.
    if (it->done) post(std::move(it->done));
  }
  inits_.erase(due, inits_.end());
}

// ---- loads ----

void SimulatedAdNetwork::advanceLoads(float dt) {
  for (auto& [id, a] : adverts_) {
    if (a.stage != Stage::Loading) continue;
    a.loadLeft -= dt;
    // Finishing a load only queues its event, so no handler can create or destroy adverts while
    // this loop walks the map.
    if (a.loadLeft <= 0) finishLoad(a);
  }
}

void SimulatedAdNetwork::finishLoad(Advert& a) {
  if (!settings_.online || !settings_.fill) {
    a.stage = Stage::Failed;
    // Being offline outranks having no fill: with both switched off, the message is "Network
    // error".
    raise(a.unit, AdEvent::FailedToLoad, settings_.online ? "No fill" : "Network error");
    return;
  }
  a.stage = Stage::Loaded;
  raise(a.unit, AdEvent::Loaded);
  if (a.unit.format == AdFormat::Banner) refreshBanner(a);
}

// ---- what the player sees ----

void SimulatedAdNetwork::refreshBanner(const Advert& a) {
  // Also false when the strip's object has been destroyed elsewhere, so a banner still wanted is
  // drawn again.
  bool drawn = bannerOf_ == a.unit && world_.get(bannerObject_);
  bool wanted = a.visible && a.stage == Stage::Loaded;
  // Hiding a banner that is not the drawn one ends here and leaves the other banner's strip alone.
  if (drawn == wanted) return;
  removeObject(bannerObject_);  // one strip at a time: this banner's or none
  bannerOf_ = {};
  if (!wanted) return;
  Object& strip = screen(world_, "AdBanner", kBannerOrder);
  // The strip's centre lies half its height, 45 units, below kRefHeight / 2, so its upper edge
  // meets that line.
  strip.setLocalPosition({0, kRefHeight / 2 - kBannerHeight / 2, 0});
  strip.rect = UiRect{{kRefWidth, kBannerHeight}, false};
  paint(strip, kBannerFill);
  label(strip, "Advertisement", 42, kInk);
  bannerObject_ = strip.handle();
  bannerOf_ = a.unit;
}

SimulatedAdNetwork::Shown SimulatedAdNetwork::drawOverlay(AdUnit unit) {
  bool rewarded = unit.format == AdFormat::Rewarded;
  Object& overlay = screen(world_, "AdOverlay", kOverlayOrder);
  overlay.rect = UiRect{{kRefWidth, kRefHeight}, true};
  paint(overlay, kShade);
  overlay.sprite->extend = true;  // the shade covers the bars too, as a popup's does
  Object& card = element(world_, overlay, "AdCard", {0, 0}, {900, 560});
  paint(card, kCard);
  label(card, "Advertisement", 64, kInk);
  Shown shown;
  shown.unit = unit;
  shown.overlay = overlay.handle();
  if (rewarded) {
    Object& countdown = element(world_, overlay, "AdCountdown", {0, -170}, {600, 80});
    label(countdown, countdownText(kVideoLength), 44, kInk);
    shown.countdown = countdown.handle();
  } else {
    // Only an interstitial's card reacts to a click; a video has the countdown instead.
    bind(card, "Visit");
  }
  Object& close = element(world_, overlay, "AdCloseBtn", {670, 420}, {120, 120});
  paint(close, kCloseFill);
  label(close, "X", 64, kWhite);
  bind(close, "Close");
  close.setActive(rewarded);  // a video can be closed at once; an interstitial after a second
  shown.closeButton = close.handle();
  return shown;
}

void SimulatedAdNetwork::showFullScreen(Advert& a) {
  bool rewarded = a.unit.format == AdFormat::Rewarded;
  // The first reason that applies wins, so showFails gives its message even for an advert that was
  // not loaded.
  const char* failure = settings_.showFails        ? "Ad failed to show"
                        : a.stage != Stage::Loaded ? "Ad is not ready"
                        : shown_                   ? "Another ad is showing"
                                                   : nullptr;
  if (failure) {
    // Only a rewarded video reports the failure; a refused interstitial raises no event.
    if (rewarded) raise(a.unit, AdEvent::FailedToShow, failure);
    return;
  }
  a.stage = Stage::Showing;
  shown_ = drawOverlay(a.unit);
  raise(a.unit, AdEvent::Opening);
}

void SimulatedAdNetwork::advanceShown(float dt) {
  if (!shown_) return;
  // Closing through the usual path still marks the advert as used and raises Closed, so its owner
  // is not left waiting.
  if (!world_.get(shown_->overlay)) return closeShown();  // taken away from under us
  shown_->elapsed += dt;
  if (shown_->unit.format == AdFormat::Interstitial) {
    if (Object* close = world_.get(shown_->closeButton); close && shown_->elapsed >= kCloseDelay)
      close->setActive(true);
    return;
  }
  float left = kVideoLength - shown_->elapsed;
  if (Object* countdown = world_.get(shown_->countdown))
    countdown->text->text = countdownText(left);
  // The video stays up after its end until it is closed, so earned keeps later ticks from raising
  // the reward again. Closed before the end, it raises Closed alone.
  if (left <= 0 && !shown_->earned) {
    shown_->earned = true;
    raise(shown_->unit, AdEvent::EarnedReward);
  }
}

void SimulatedAdNetwork::closeShown() {
  if (!shown_) return;
  // Copied because the reset below destroys the original, while the stage and the event still need
  // it.
  AdUnit unit = shown_->unit;
  removeObject(shown_->overlay);
  shown_.reset();
  // A used advert is not Loaded, so it needs another load before it can be shown again.
  if (Advert* a = find(unit)) a->stage = Stage::Used;
  raise(unit, AdEvent::Closed);
}

void SimulatedAdNetwork::clickShown() {
  // The click leaves the overlay up and the countdowns running; it only raises the event.
  if (shown_ && shown_->unit.format == AdFormat::Interstitial)
    raise(shown_->unit, AdEvent::LeftApplication);
}

void SimulatedAdNetwork::removeObject(ObjectHandle& h) {
  if (Object* o = world_.get(h)) world_.destroy(*o);
  // The caller's handle is cleared even when the object was already gone.
  h = {};
}

// ---- events ----

void SimulatedAdNetwork::post(std::function<void()> fn) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

void SimulatedAdNetwork::raise(AdUnit ad, AdEvent event, std::string message) {
  // Captures the handle and not the Advert, which may be erased before the queue runs.
  post([this, ad, event, message = std::move(message)] { deliver(ad, event, message); });
}

void SimulatedAdNetwork::deliver(AdUnit ad, AdEvent event, const std::string& message) {
  const Advert* a = find(ad);
  if (!a) return;  // destroyed before its event came
  // Handlers may add, remove or destroy: call the ones added when the event came.
  std::vector<AdHandler> due;
  for (const Handler& h : a->handlers)
    if (h.event == event) due.push_back(h.fn);
  // These are copies, so a handler removed by an earlier one in this round still runs. The advert
  // itself may be gone by now and is not touched again.
  for (AdHandler& fn : due) fn(message);
}

void SimulatedAdNetwork::tick(World&, float realDt) {
  // A zero step freezes every countdown in the background, while events already queued are still
  // delivered below.
  if (pauseOnBackground_ && world_.app().backgrounded()) realDt = 0;
  clock_ += realDt;
  advanceInits(realDt);
  advanceLoads(realDt);
  advanceShown(realDt);
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(queueMutex_);
    // Taken after the three advances, so what they raised is delivered in this same tick. The
    // handlers run outside the lock, since they may post again; such events wait for the next
    // tick.
    batch.swap(queue_);
  }
  for (auto& fn : batch) fn();
}

// Returns the seconds until tick has something to do: 0 for at once, infinity when nothing is
// pending. With loads due in 0.5 s and 2 s it gives 0.5.
float SimulatedAdNetwork::nextEventIn() {
  {
    std::lock_guard lock(queueMutex_);
    if (!queue_.empty()) return 0;
  }
  if (shown_) return 0;  // its countdown and close button change with every frame
  float next = std::numeric_limits<float>::infinity();
  // Countdowns stand still in the background, so none of them can fall due.
  if (pauseOnBackground_ && world_.app().backgrounded()) return next;
  for (const PendingInit& p : inits_) next = std::min(next, std::max(0.0f, p.left));
  for (const auto& [id, a] : adverts_)
    if (a.stage == Stage::Loading) next = std::min(next, std::max(0.0f, a.loadLeft));
  return next;
}

// ---- state ----

std::string SimulatedAdNetwork::stateOf(AdFormat format) const {
  const Advert* a = find(latest_[static_cast<int>(format)]);
  if (!a) return "none";
  switch (a->stage) {
    case Stage::Loading:
      return "loading";
    case Stage::Loaded:
      if (format != AdFormat::Banner) return "loaded";
      return a->visible ? "shown" : a->everShown ? "hidden" : "loaded";
    case Stage::Showing:
      return "showing";
    // A failed or used advert counts as none, as there is nothing to show until the next load.
    default:
      return "none";
  }
}

AdState SimulatedAdNetwork::state() const {
  return {initialized_, stateOf(AdFormat::Banner), stateOf(AdFormat::Interstitial),
          stateOf(AdFormat::Rewarded)};
}

}  // namespace cake
