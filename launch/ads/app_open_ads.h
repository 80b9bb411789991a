#pragma once

#include "store/seams/seam.h"

namespace Velmora::Brimstall {

// The app-open ad as the launch asks for it; the ad loader registers itself here. While none
// is registered the launch's requests do nothing.
class IAppOpenAds : public Seam<IAppOpenAds> {
public:
    virtual ~IAppOpenAds() = default;

    virtual void LoadAppOpenAd() = 0;
    // Shows the loaded ad; without one the loader logs why and shows nothing.
    virtual void ShowAppOpenAd() = 0;
};

} // namespace Velmora::Brimstall
