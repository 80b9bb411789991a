/*
 * One base carries the unit ids, the load and the show, and each concrete class adds its kept
 * instance and its profile. The base asks IsKept before it starts anything, so Awake has to settle
 * the instance before Start runs.
 */
#pragma once

#include <string>

#include "launch/ads/full_screen_loader.h"
#include "platform/core/object.h"

namespace Velmora::Brimstall {

// The interstitial loaders: the one the game shows, and the three tiers the ad facade's
// waterfall tries first. They differ only in their limiter.
class InterstitialLoaderBase : public FullScreenLoader {
public:
    std::string interstitialAdUnitId_Android = "YOUR_ INTERSTITIAL_AD_UNIT_ID_FOR_ANDORID";
    std::string interstitialAdUnitId_iOS = "YOUR_ INTERSTITIAL_AD_UNIT_ID_FOR_IOS";

    void Start() override;
    // Drops a held ad that is not on screen and asks for a new one, so calling it with a ready ad
    // gives that ad up.
    void LoadInterstitialAd() { LoadAd(); }
    // 1 when the show was started, 0 when no ad was ready.
    int ShowInterstitial();

protected:
    // The base has no instance of its own to compare with, so each class checks itself against its
    // own handle.
    virtual bool IsKept() const = 0;
    // Read when the start step chooses the unit, and only with testAds off.
    const std::string& productionUnit() const override { return interstitialAdUnitId_Android; }
    void Request(const platform::ads::AdRequest& request, Completion completion) override;

    template <class T>
    static void DescribeFields(T& type);
};

class InterstitialLoader : public InterstitialLoaderBase {
public:
    // Each class has a separate handle, so one loader of every tier can be kept at the same time.
    static inline platform::Handle<InterstitialLoader> instance;
    void Awake() override;
    template <class T>
    static void Describe(T& type);

protected:
    bool IsKept() const override { return instance.get() == this; }
    const FullScreenLoaderProfile& profile() const override;
};

class InterstitialLoaderHigh : public InterstitialLoaderBase {
public:
    static inline platform::Handle<InterstitialLoaderHigh> instance;
    void Awake() override;
    template <class T>
    static void Describe(T& type);

protected:
    bool IsKept() const override { return instance.get() == this; }
    const FullScreenLoaderProfile& profile() const override;
};

class InterstitialLoaderMed : public InterstitialLoaderBase {
public:
    static inline platform::Handle<InterstitialLoaderMed> instance;
    void Awake() override;
    template <class T>
    static void Describe(T& type);

protected:
    bool IsKept() const override { return instance.get() == this; }
    const FullScreenLoaderProfile& profile() const override;
};

class InterstitialLoaderLow : public InterstitialLoaderBase {
public:
    static inline platform::Handle<InterstitialLoaderLow> instance;
    void Awake() override;
    template <class T>
    static void Describe(T& type);

protected:
    bool IsKept() const override { return instance.get() == this; }
    const FullScreenLoaderProfile& profile() const override;
};

} // namespace Velmora::Brimstall
