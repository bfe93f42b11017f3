/*
 * Connects the classes of this folder to the engine in two independent steps. One fills the
 * registry, tying strings to classes, member pointers and operations, so that a button can call an
 * operation by name. The other builds the ad network from the settings file and hands it over to
 * the world.
 */
#include "services/ServicesClasses.h"

#include <memory>

#include "platform/Registry.h"
#include "platform/World.h"
#include "services/AdOverlayButton.h"
#include "services/AdSettings.h"
#include "services/AdsCallingScript.h"
#include "services/BgSoundController.h"
#include "services/BlinkEffect.h"
#include "services/ButtonEffect.h"
#include "services/DownArrowEffect.h"
#include "services/DownArrowNozzleEffect.h"
#include "services/LeftArrowEffect.h"
#include "services/MobAdsNetwork.h"
#include "services/ScaleBtnEffect.h"
#include "services/ServicesCodecs.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SingleInstance.h"
#include "services/SoundToggle.h"

namespace cake {

namespace {

void registerFacade(Registry& r) {
  using M = MobAdsNetwork;
  // Plain field entries point at members of the behaviour itself, while stateField entries point
  // at state kept apart from it: the three adverts and the surviving instance. The two callbacks
  // cannot be written as JSON, so each reads as true when set and false when empty.
  // LoadInterstitial has two overloads, and the cast picks the one without a parameter; the bare
  // name would be ambiguous.
  r.add<M>("MobAdsNetwork")
      .field("BannerID", &M::BannerID)
      .field("RewardedVideoId", &M::RewardedVideoId)
      .field("PackageName", &M::PackageName)
      .field("InterstitialIds", &M::InterstitialIds)
      .field("interstitialCounter", &M::interstitialCounter)
      .stateField("bannerView", &M::Adverts::bannerView)
      .stateField("interstitial", &M::Adverts::interstitial)
      .stateField("rewardedAd", &M::Adverts::rewardedAd)
      .field("initialized", &M::initialized)
      .field("bannerUsed", &M::bannerUsed)
      .field("intersitialUsed", &M::intersitialUsed)
      .field("rewardedAdUsed", &M::rewardedAdUsed)
      .stateField("instance", &SingleInstance<M>::handle)
      .readOnly("successAction",
                [](const M& m, const World&) { return Json(bool(m.successAction)); })
      .readOnly("failAction", [](const M& m, const World&) { return Json(bool(m.failAction)); })
      .operation("InitializeAds", &M::InitializeAds)
      .operation("showBanner", &M::showBanner)
      .operation("HideBanner", &M::HideBanner)
      .operation("LoadInterstitial", static_cast<void (M::*)()>(&M::LoadInterstitial))
      .operation("ShowInterstitial", &M::ShowInterstitial)
      .operation("RateUs", &M::RateUs)
      .operation("loadBanner", &M::loadBanner)
      .operation("CreateAndLoadRewardedAd", &M::CreateAndLoadRewardedAd)
      .operation("RemoveRewardedEvents", &M::RemoveRewardedEvents);
  r.add<AdsCallingScript>("AdsCallingScript")
      .field("SuccessText", &AdsCallingScript::SuccessText)
      .field("FailText", &AdsCallingScript::FailText)
      .field("successCount", &AdsCallingScript::successCount)
      .field("failCount", &AdsCallingScript::failCount)
      .operation("Initialize", &AdsCallingScript::Initialize)
      .operation("Interstitial", &AdsCallingScript::Interstitial)
      .operation("BannerOn", &AdsCallingScript::BannerOn)
      .operation("BannerOff", &AdsCallingScript::BannerOff)
      .operation("RewardedVideo", &AdsCallingScript::RewardedVideo);
  // The buttons on the simulated full-screen adverts name this class and its operations by string,
  // so the three spellings here must match those passed in SimulatedAdNetwork.cpp.
  r.add<AdOverlayButton>("AdOverlayButton")
      .operation("Close", &AdOverlayButton::Close)
      .operation("Visit", &AdOverlayButton::Visit);
}

void registerMusicAndEffects(Registry& r) {
  // Like the facade, the music controller exposes its surviving instance through SingleInstance,
  // not through a member of its own.
  r.add<BgSoundController>("BgSoundController")
      .stateField("instance", &SingleInstance<BgSoundController>::handle);
  r.add<BlinkEffect>("BlinkEffect").field("time", &BlinkEffect::time);
  r.add<ButtonEffect>("ButtonEffect");
  r.add<DownArrowEffect>("DownArrowEffect");
  r.add<LeftArrowEffect>("LeftArrowEffect");
  r.add<ScaleBtnEffect>("ScaleBtnEffect");
  r.add<DownArrowNozzleEffect>("DownArrowNozzleEffect");
  r.add<SoundToggle>("SoundToggle")
      .field("music", &SoundToggle::music)
      .field("onImage", &SoundToggle::onImage)
      .field("offImage", &SoundToggle::offImage)
      .operation("Toggle", &SoundToggle::Toggle);
}

}  // namespace

void registerServicesClasses(Registry& registry) {
  registerFacade(registry);
  registerMusicAndEffects(registry);
}

void installAdNetwork(World& world) {
  AdSettings settings = readAdSettings(world.resources().root());
  // An error in the settings is logged but does not stop the installation: the network is still
  // created and configured with whatever was read.
  if (!settings.error.empty()) world.log().error(settings.error);
  auto network = std::make_unique<SimulatedAdNetwork>(world);
  // Configuring comes before the move, because network is null once the world owns the object.
  network->configure(settings.network);
  world.setAds(std::move(network));
}

}  // namespace cake
