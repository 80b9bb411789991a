#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "seasonpass/gems/currency.h"
#include "seasonpass/season/season_pass_control.h"
#include "store/seams/season_pass.h"

namespace platform {
class Slider;
class Text;
} // namespace platform

namespace Orrindale {

class AfterPassReward;
class PaginatedTiersScrollView;
class PassReward;
class PassTierProgressBar;
class RewardPopUp;
class SimpleCurrencySystem;

// The season pass: experience fills levels along the designer's table, each level unlocks a slot
// of the free track and, once bought with gems, of the paid track; past the last level an
// after-pass level pays a random gem reward. Claims pay into the store, which is saved with them.
// It sits on an object that is always active, so that it is loaded before a mission reward can
// reach it, whether or not its screen has been opened. Main thread only.
class BattlePassManager : public SeasonPassControl, public Velmora::Brimstall::ISeasonPass {
public:
    // The first pass manager created; nothing reads it.
    static inline platform::Handle<BattlePassManager> Instance;

    platform::Handle<platform::Slider> levelProgressBar;
    platform::Handle<platform::Text> levelText;
    platform::Handle<platform::Text> extraLevelText;
    platform::Handle<platform::Text> nextLevelText;
    platform::Handle<platform::Text> xpText;
    platform::Handle<platform::GameObject> afterPassRewardIcon;
    platform::Handle<RewardPopUp> rewardPopup;
    platform::Handle<platform::GameObject> paidVersionButton;
    platform::Handle<platform::GameObject> xpSliderInfo;
    platform::Handle<platform::GameObject> passDataScrollRect;
    platform::Handle<PaginatedTiersScrollView> tierScroller;
    // The screen the HUD opens; the manager itself stays awake while it is closed.
    platform::Handle<platform::GameObject> passScreen;
    platform::Handle<platform::GameObject> closeButton;
    // Entry i: the experience from level i to level i + 1.
    std::vector<int> xpToNextLevel;
    int xpToExtraReward = 500;
    int maxLevelFree = 0;
    int maxLevelPaid = 0;
    std::vector<platform::Handle<PassTierProgressBar>> passTierProgressBar;
    std::vector<platform::Handle<PassReward>> freeRewardTiers;
    std::vector<platform::Handle<PassReward>> paidRewardTiers;
    platform::Handle<AfterPassReward> afterPassReward;
    platform::Handle<SimpleCurrencySystem> currencySystem;
    Currency passCurrency;
    Currency skipTierCurrency;
    bool paidUnlocked = false;
    bool hasAfterPassRewards = false;
    bool canSkipTier = false;
    bool seasonOffline = false;
    bool reset = false;
    bool seasonEndedPass = false;
    bool xpBooster = false;
    int xpBoostMultiplier = 0;
    int level = 0;
    int nextLevel = 1;
    int extraLevel = 0;
    static constexpr int maxExtraLevel = 1;
    int xp = 0;
    int totalXp = 0;
    bool buyingTier = false;
    std::vector<std::pair<platform::Handle<PassReward>, bool>> freeClaimedRewards;
    std::vector<std::pair<platform::Handle<PassReward>, bool>> paidClaimedRewards;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Missions give 50 for each reward collected; ignored while offline or after the season.
    void AddXP(int amount) override;
    void PurchasePaidVersion();
    void UnlockNextTier();
    void ClaimFreeReward(PassReward* reward);
    void ClaimPaidReward(PassReward* reward);
    void ClaimAfterPassReward();
    void LoadPass() { Load(); }
    void EndPassSeason();
    void OpenPassScreen();
    void ClosePassScreen();

    bool SeasonOffline() const override { return seasonOffline; }
    void SetSeasonOffline(bool offline) override { seasonOffline = offline; }
    void PassOffline() override;
    void PassOnline() override;
    void EndPass() override { EndPassSeason(); }
    void ResetPass() override;

    // The experience level `at` needs to reach the next; 0 where the table has none.
    int Requirement(int at) const;
    // The main bar's fill: never a division by zero.
    float BarTarget() const;

    template <class T>
    static void Describe(T& type);

private:
    void Load();
    void Save();
    void UpdateUI();
    void UnlockRewards();
    void UnlockFreeRewards();
    void UnlockPaidRewards();
    void LoadClaimedRewards(const std::vector<platform::Handle<PassReward>>& slots,
                            std::vector<std::pair<platform::Handle<PassReward>, bool>>& claims, const char* suffix);
    static void SaveClaimedRewards(const std::vector<std::pair<platform::Handle<PassReward>, bool>>& claims,
                                   const char* suffix);
    void ResetClaimedRewards(std::vector<std::pair<platform::Handle<PassReward>, bool>>& claims, const char* suffix);
    void AddXpAfterPass(int boosted);
    void UnlockAfterPassReward() {}
    // The screen is a template of views that cannot name the manager, so its buttons are
    // bound here: each slot's claim, each bar's skip, the after-pass claim, the paid track, close.
    void BindScreenButtons();
    bool SkipAllowed() const;
    void ApplySkipRule(PassTierProgressBar& bar) const;
    bool SlotUnlocked(const std::vector<platform::Handle<PassReward>>& track, const PassReward& slot) const;
    platform::Routine AnimateProgressBar();
    platform::Routine AnimatePassProgressBar();
    // The store's save once a placed reward object has started and can be saved with it.
    platform::Routine SaveStoreNextFrame();
};

} // namespace Orrindale
