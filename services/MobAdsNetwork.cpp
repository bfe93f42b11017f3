/*
 * Runs the game's banner, interstitial and rewarded adverts on top of the world's ad network,
 * through one facade kept across scenes. InitializeAds must come first: its completion loads the
 * kinds of advert in use. From then on the network's events drive the work, as a closed advert
 * loads its successor and a failed load arms a retry that update fires later. The current units
 * are kept in the world's state, while the handler ids, retries and reward actions belong to this
 * object. Handlers find the facade by handle, so an event that arrives after it is gone does
 * nothing.
 */
#include "services/MobAdsNetwork.h"

#include "platform/World.h"
#include "services/AdSettings.h"
#include "services/ConsentKey.h"
#include "services/SingleInstance.h"

namespace cake {

namespace {

// Runs a copy, so an action that asks for a new video (replacing the stored one) is safe.
void run(const std::function<void()>& action) {
  // An empty action is skipped, so callers may leave either outcome out.
  if (auto copy = action) copy();
}

// An action that does nothing once its owner is gone (its timer canvas destroyed).
std::function<void()> guarded(World& world, BehaviourHandle owner, std::function<void()> fn) {
  // An empty action stays empty instead of being wrapped, so later checks for a missing action
  // still work.
  if (!fn) return {};
  return [&world, owner, fn = std::move(fn)] {
    // The owner is looked up when the action runs, not when it is stored, since it may go while
    // the video plays.
    if (world.get(owner)) fn();
  };
}

void keepIfEmpty(std::string& field, const std::string& setting) {
  if (field.empty()) field = setting;
}

}  // namespace

// ---- creation ----

MobAdsNetwork* MobAdsNetwork::instance(World& world) {
  return SingleInstance<MobAdsNetwork>::of(world);
}

void MobAdsNetwork::awake() {
  if (!SingleInstance<MobAdsNetwork>::claim(*this)) {
    world().destroy(object());  // the first facade stays the only one
    return;
  }
  world().keepAlive(object());
  // Ids the scene content leaves empty come from the settings.
  AdUnitIds ids = readAdSettings(world().resources().root()).units;
  keepIfEmpty(BannerID, ids.bannerId);
  keepIfEmpty(RewardedVideoId, ids.rewardedVideoId);
  keepIfEmpty(PackageName, ids.packageName);
  // The list is taken as a whole: one id in the scene content is enough to ignore all those in the
  // settings.
  if (InterstitialIds.empty()) InterstitialIds = ids.interstitialIds;
}

void MobAdsNetwork::start() {
  if (MobAdsNetwork* first = instance(world()); first && first->initialized) return;
  if (!PackageName.empty())
    world().log().info("Package Name IS :" + PackageName);
  else
    world().log().error("Enter a valid package name in inspector view!");
}

void MobAdsNetwork::update() {
  // Retries count real time: the game may stand paused behind its failure box. Without one
  // waiting the clock is left unread, so a still screen can rest.
  if (!interstitialRetry_.armed() && !rewardedRetry_.armed()) return;
  float dt = world().time().unscaledDeltaTime();
  // The call without an id moves on to the next one, so a retry does not ask for the id that just
  // failed unless it is the only one.
  if (interstitialRetry_.due(dt)) LoadInterstitial();
  if (rewardedRetry_.due(dt)) CreateAndLoadRewardedAd();
}

void MobAdsNetwork::onDestroy() {
  // The units are in the world's state and would outlive this object, so they are reset here, but
  // only when release reports true.
  if (SingleInstance<MobAdsNetwork>::release(*this)) adverts() = {};
}

// ---- initialising ----

bool MobAdsNetwork::consent() const {
  // A key that was never stored reads as 0, so no answer counts as no consent.
  return world().prefs().getInt(keys::kConsentSet, 0) == 1;
}

AdNetwork& MobAdsNetwork::ads() const {
  return world().ads();
}

MobAdsNetwork::Adverts& MobAdsNetwork::adverts() const {
  return world().state<Adverts>();
}

void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  ads().setPartnerConsent(consent());
  // Going through a handler means a completion that arrives after the facade is destroyed is
  // dropped.
  AdHandler done = handler(&MobAdsNetwork::InitializationComplete);
  ads().initialize([done] { done({}); });
}

void MobAdsNetwork::InitializationComplete() {
  initialized = true;
  // Loading by id leaves the counter alone; it is set to 0 below to match, so the next rotation
  // step takes id 1 when there are several.
  if (intersitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  interstitialCounter = 0;
  ads().setPauseOnBackground(true);
}

AdRequest MobAdsNetwork::CreateAdRequest() const {
  AdRequest request;
  request.keywords.push_back("game");
  // The npa extra asks for non-personalised adverts. Consent is read anew for each request, so a
  // changed answer counts from the next load.
  if (!consent()) request.extras["npa"] = "1";
  return request;
}

// ---- handlers ----

AdHandler MobAdsNetwork::handler(void (MobAdsNetwork::*fn)()) {
  // Captures the world and a handle instead of this, because the network may hold the handler
  // longer than the facade lives.
  return [w = &world(), h = handle(), fn](const std::string&) {
    if (auto* self = static_cast<MobAdsNetwork*>(w->get(h))) (self->*fn)();
  };
}

AdHandler MobAdsNetwork::handler(void (MobAdsNetwork::*fn)(const std::string&)) {
  return [w = &world(), h = handle(), fn](const std::string& message) {
    if (auto* self = static_cast<MobAdsNetwork*>(w->get(h))) (self->*fn)(message);
  };
}

MobAdsNetwork::Handlers MobAdsNetwork::subscribe(
    AdUnit ad, std::vector<std::pair<AdEvent, AdHandler>> handlers) {
  Handlers ids;
  // The returned ids are the only way to remove these handlers later, so the caller keeps them
  // beside the unit.
  for (auto& [event, fn] : handlers) ids.push_back(ads().addHandler(ad, event, std::move(fn)));
  return ids;
}

void MobAdsNetwork::unsubscribe(AdUnit ad, Handlers& handlers) {
  for (AdHandlerId id : handlers) ads().removeHandler(ad, id);
  handlers.clear();
}

// ---- banner ----

void MobAdsNetwork::loadBanner() {
  // A reference into the shared state, so the assignment below replaces the unit that the other
  // methods see.
  AdUnit& banner = adverts().bannerView;
  if (banner) ads().destroy(banner);
  banner = ads().createBanner(BannerID, AdSize::FullWidth, AdPosition::Top);
  bannerHandlers_ = subscribe(
      banner, {
                  {AdEvent::Loaded, handler(&MobAdsNetwork::HandleAdLoaded)},
                  {AdEvent::FailedToLoad, handler(&MobAdsNetwork::HandleAdFailedToLoad)},
                  {AdEvent::Opening, handler(&MobAdsNetwork::HandleAdOpened)},
                  {AdEvent::Closed, handler(&MobAdsNetwork::HandleAdClosed)},
                  {AdEvent::LeftApplication, handler(&MobAdsNetwork::HandleAdLeftApplication)},
              });
  ads().load(banner, CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
  // The wish is remembered as well as applied, so a call made before the banner exists takes
  // effect once it has loaded.
  bannerWanted_ = true;
  applyBannerRequest();
}

void MobAdsNetwork::HideBanner() {
  bannerWanted_ = false;
  applyBannerRequest();
}

void MobAdsNetwork::applyBannerRequest() {
  AdUnit banner = adverts().bannerView;
  // bannerWanted_ has three states: while it is unset, neither show nor hide has been asked for
  // and the banner is left as it is.
  if (!banner || !bannerWanted_) return;
  if (*bannerWanted_)
    ads().show(banner);
  else
    ads().hide(banner);
}

void MobAdsNetwork::HandleAdLoaded() {
  world().log().info("HandleAdLoaded event received");
  applyBannerRequest();
}

void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
  world().log().info("HandleFailedToReceiveAd event received with message: " + message);
}

void MobAdsNetwork::HandleAdOpened() {
  world().log().info("HandleAdOpened event received");
}

void MobAdsNetwork::HandleAdClosed() {
  world().log().info("HandleAdClosed event received");
}

void MobAdsNetwork::HandleAdLeftApplication() {
  world().log().info("HandleAdLeftApplication event received");
}

// ---- interstitials ----

bool MobAdsNetwork::noInterstitialIds() {
  if (!InterstitialIds.empty()) return false;
  // Reported once only, as every load attempt passes through here.
  if (!reportedNoIds_) world().log().error("InterstitialIds is empty: no interstitial is loaded");
  reportedNoIds_ = true;
  return true;
}

void MobAdsNetwork::LoadInterstitial() {
  if (noInterstitialIds()) return;
  ++interstitialCounter;
  // Wraps round at the end of the list: with three ids, a counter of 2 becomes 3 and then 0.
  if (interstitialCounter < 0 || interstitialCounter >= int(InterstitialIds.size()))
    interstitialCounter = 0;
  LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::LoadInterstitial(int id) {
  if (noInterstitialIds()) return;
  // An id out of range falls back to the rotation, which always picks a valid one, so the two
  // overloads call each other at most once more.
  if (id < 0 || id >= int(InterstitialIds.size())) return LoadInterstitial();
  // This load replaces any waiting retry, which would otherwise fire later and destroy the new
  // unit.
  interstitialRetry_.cancel();
  AdUnit& ad = adverts().interstitial;
  if (ad) ads().destroy(ad);
  ad = ads().createInterstitial(InterstitialIds[id]);
  interstitialHandlers_ = subscribe(
      ad,
      {
          {AdEvent::Loaded, handler(&MobAdsNetwork::HandleInterstitialLoaded)},
          {AdEvent::FailedToLoad, handler(&MobAdsNetwork::HandleInterstitialFailedToLoad)},
          {AdEvent::Opening, handler(&MobAdsNetwork::HandleInterstitialOpened)},
          {AdEvent::Closed, handler(&MobAdsNetwork::HandleInterstitialClosed)},
          {AdEvent::LeftApplication, handler(&MobAdsNetwork::HandleInterstitialLeftApplication)},
      });
  ads().load(ad, CreateAdRequest());
}

void MobAdsNetwork::ShowInterstitial() {
  AdUnit ad = adverts().interstitial;
  // When nothing is loaded the call does nothing and the game simply goes on without an advert.
  if (ad && ads().isLoaded(ad)) ads().show(ad);
}

void MobAdsNetwork::HandleInterstitialLoaded() {
  world().log().info("HandleInterstitialLoaded event received");
  interstitialRetry_.succeeded();
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
  world().log().info("HandleInterstitialFailedToLoad event received with message: " + message);
  // The failed unit stays in the state until the next load destroys it, but its events no longer
  // reach the facade.
  unsubscribe(adverts().interstitial, interstitialHandlers_);
  interstitialRetry_.failed();  // the next id of the rotation, after a growing pause
}

void MobAdsNetwork::HandleInterstitialOpened() {
  world().log().info("HandleInterstitialOpened event received");
}

void MobAdsNetwork::HandleInterstitialClosed() {
  world().log().info("HandleInterstitialClosed event received");
  unsubscribe(adverts().interstitial, interstitialHandlers_);
  // Each closed interstitial moves the rotation on, so with several ids the next advert comes from
  // another one.
  LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication() {
  world().log().info("HandleInterstitialLeftApplication event received");
}

// ---- rewarded video ----

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  // Cancelled first, so a retry still waiting cannot replace the video created here.
  rewardedRetry_.cancel();
  AdUnit& ad = adverts().rewardedAd;
  ad = ads().createRewarded(RewardedVideoId);
  rewardedHandlers_ = subscribe(
      ad, {
              {AdEvent::Loaded, handler(&MobAdsNetwork::HandleRewardedAdLoaded)},
              {AdEvent::FailedToLoad, handler(&MobAdsNetwork::HandleRewardedAdFailedToLoad)},
              {AdEvent::Opening, handler(&MobAdsNetwork::HandleRewardedAdOpening)},
              {AdEvent::FailedToShow, handler(&MobAdsNetwork::HandleRewardedAdFailedToShow)},
              {AdEvent::EarnedReward, handler(&MobAdsNetwork::OnSuccess)},
              {AdEvent::Closed, handler(&MobAdsNetwork::HandleRewardedAdClosed)},
          });
  ads().load(ad, CreateAdRequest());
}

void MobAdsNetwork::RemoveRewardedEvents() {
  unsubscribe(adverts().rewardedAd, rewardedHandlers_);
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
  AdUnit ad = adverts().rewardedAd;
  // No video was ever created, so fail runs directly and the stored actions stay untouched.
  if (!ad) {
    if (fail) fail();
    return;
  }
  // Stored before show is called, because the handlers read these members when the outcome
  // arrives.
  successAction = std::move(success);
  failAction = std::move(fail);
  if (ads().isLoaded(ad)) {
    ads().show(ad);  // the outcome comes through the handlers
    return;
  }
  run(failAction);
  world().log().info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::ShowRewardedAd(const Behaviour& owner, std::function<void()> success,
                                   std::function<void()> fail) {
  ShowRewardedAd(guarded(world(), owner.handle(), std::move(success)),
                 guarded(world(), owner.handle(), std::move(fail)));
}

void MobAdsNetwork::HandleRewardedAdLoaded() {
  world().log().info("RewardedAdLoaded event received");
  rewardedRetry_.succeeded();
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
  RemoveRewardedEvents();
  // Only arms the retry; update creates the new video once the pause is over.
  rewardedRetry_.failed();  // a fresh video after a growing pause
  world().log().info("RewardedAdFailedToLoad event received with message: " + message);
}

void MobAdsNetwork::HandleRewardedAdOpening() {
  world().log().info("RewardedAdOpening event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
  // Unsubscribing comes before the replacement is created, since that overwrites both the unit and
  // the handler ids needed here.
  RemoveRewardedEvents();
  run(failAction);
  CreateAndLoadRewardedAd();
  world().log().info("RewardedAdFailedToShow event received with message: " + message);
}

void MobAdsNetwork::OnSuccess() {
  // Runs on the reward event, separately from closing, which only prepares the next video.
  run(successAction);
}

void MobAdsNetwork::HandleRewardedAdClosed() {
  RemoveRewardedEvents();
  CreateAndLoadRewardedAd();
  world().log().info("RewardedAdClosed event received");
}

// ---- store ----

void MobAdsNetwork::RateUs() {
  // The market scheme opens the store app on Android at this package's page.
  world().app().openUrl("market://details?id=" + PackageName);
}

}  // namespace cake
