#pragma once

#include <string>

#include "launch/ads/app_open_ads.h"
#include "launch/ads/full_screen_loader.h"
#include "platform/ads/ad_types.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

// The app-open ad: loaded and shown by the launch, and again whenever the player returns to
// the app outside the launch scene.
class AppOpenLoader : public FullScreenLoader {
public:
    static inline platform::Handle<AppOpenLoader> instance;

    std::string appOpenAdUnitId_Android = "YOUR_App_Open_AD_UNIT_ID_FOR_ANDORID";
    std::string appOpenAdAdUnitId_iOS = "YOUR_App_Open_AD_UNIT_ID_FOR_IOS";

    void Awake() override;
    void Start() override;
    void LoadAppOpenAd() { LoadAd(); }
    void ShowAppOpenAd();
    void OnAppStateChanged(platform::ads::AppState state);

    template <class T>
    static void Describe(T& type);

protected:
    const FullScreenLoaderProfile& profile() const override;
    const std::string& productionUnit() const override { return appOpenAdUnitId_Android; }
    void Request(const platform::ads::AdRequest& request, Completion completion) override;

private:
    platform::Routine ShowAppOpenAdWithDelay();
};

} // namespace Velmora::Brimstall
