#include "engine/platform/Ads.h"

namespace engine {

namespace {

Ads*& Installed() {
  static Ads* ads = nullptr;
  return ads;
}

}  // namespace

void NoVideoAds::ShowRewardedVideo(VideoDone done) {
  if (done) done(false);
}

Ads& Ads::Current() {
  static NoVideoAds standIn;
  Ads* ads = Installed();
  return ads != nullptr ? *ads : standIn;
}

void Ads::SetCurrent(Ads* ads) {
  Installed() = ads;
}

}  // namespace engine
