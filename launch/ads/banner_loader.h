#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "store/seams/ad_requests.h"

namespace platform::ads {
class BannerView;
struct AdSize;
} // namespace platform::ads

namespace Velmora::Brimstall {

// Shows one banner view at its place, created anew on each show; writes its events to the log.
// A failed load is not retried: the banner stays "on display" until hidden or re-shown.
class BannerLoader : public platform::Component {
public:
    enum class bannerSize { Standard = 0, AdaptiveLandscape = 1, AdaptivePortrait = 2, AdaptiveDynamic = 3 };

    static inline platform::Handle<BannerLoader> instance;

    std::string bannerAdUnitId_Android = "YOUR_BANNER_AD_UNIT_ID_FOR_ANDROID";
    std::string bannerAdUnitId_iOS = "YOUR_BANNER_AD_UNIT_ID_FOR_IOS";
    BannerAnchor Position = BannerAnchor::Top;
    bannerSize Size = bannerSize::Standard;
    bool testAds = false;
    // A view has been shown and not hidden since.
    bool onDisplay = false;
    std::string _adUnitId;

    void Awake() override;
    void Start() override;
    void ShowBanner();
    void CreateBannerView();
    void LoadAd();
    void DestroyAd();
    void HideBanner();
    const std::shared_ptr<platform::ads::BannerView>& view() const { return _bannerView; }

    template <class T>
    static void Describe(T& type);

private:
    std::shared_ptr<platform::ads::BannerView> _bannerView;
};

class MrecLoader : public platform::Component {
public:
    static inline platform::Handle<MrecLoader> instance;

    std::string mrecAdUnitId_Androiid = "YOUR_MREC_AD_UNIT_ID_FOR_ANDROID";
    std::string mrecAdUnitId_iOS = "YOUR_MREC_AD_UNIT_ID_FOR_IOS";
    BannerAnchor Position = BannerAnchor::Top;
    bool testAds = false;
    bool onDisplay = false;
    std::string _adUnitId;

    void Awake() override;
    void Start() override;
    void ShowMREC();
    void HideMREC();
    void CreateBannerView();
    void LoadAd();
    void DestroyAd();
    const std::shared_ptr<platform::ads::BannerView>& view() const { return _mrecView; }

    template <class T>
    static void Describe(T& type);

private:
    std::shared_ptr<platform::ads::BannerView> _mrecView;
};

// Native ads are not shown anywhere in the game; the loader is kept as a placeholder object.
class NativeLoader : public platform::Component {};

} // namespace Velmora::Brimstall

namespace platform {
template <class E>
struct EnumNames;
template <>
struct EnumNames<Velmora::Brimstall::BannerAnchor> {
    static constexpr std::array<std::string_view, 7> names{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};
template <>
struct EnumNames<Velmora::Brimstall::BannerLoader::bannerSize> {
    static constexpr std::array<std::string_view, 4> names{"Standard", "AdaptiveLandscape", "AdaptivePortrait", "AdaptiveDynamic"};
};
} // namespace platform
