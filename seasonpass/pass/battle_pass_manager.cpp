/*
 * Turns experience into levels along a table of steps, and levels into claimable slots on a free
 * and a paid track. Load copies the encrypted store into the members and locks the slots past the
 * current level; Save writes the numbers back, so a change must be saved before the next Load or
 * it is lost. The bought flag and the claim marks have keys of their own, written where they
 * change. Load does the locking and UnlockRewards the unlocking, while UpdateUI refreshes the
 * texts and starts routines that move the bars towards the current level and xp.
 */
#include "seasonpass/pass/battle_pass_manager.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/services/preferences.h"
#include "platform/text/format.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "seasonpass/gems/saturating_int.h"
#include "seasonpass/gems/simple_currency_system.h"
#include "seasonpass/pass/pass_data_check.h"
#include "seasonpass/pass/pass_payout.h"
#include "seasonpass/securestore/encryption_manager.h"
#include "seasonpass/views/after_pass_reward.h"
#include "seasonpass/views/paginated_tiers_scroll_view.h"
#include "seasonpass/views/pass_reward.h"
#include "seasonpass/views/pass_tier_progress_bar.h"
#include "seasonpass/views/reward_pop_up.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"

namespace Orrindale {

namespace {
constexpr const char* kFreeClaimed = "_freeClaimed";
constexpr const char* kPaidClaimed = "_paidClaimed";
constexpr const char* kNotEnoughGems = "Not enough Gems to spend.";

// An empty handle is skipped in silence, since a screen may leave a control out, while a control
// without a Button is logged because pressing it would do nothing. The owner is handed to the
// listener list along with the action.
void OnClick(const platform::Handle<platform::GameObject>& control, const platform::Object& owner, std::function<void()> run) {
    if (!control) return;
    if (auto* button = control->GetComponent<platform::Button>()) button->onClick.AddListener(owner, std::move(run));
    else platform::Debug::LogError(control->name() + " has no button to press");
}

void Show(const platform::Handle<platform::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

void Write(const platform::Handle<platform::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// A key not yet written is a first run, not a fault worth a warning.
int StoredInt(const std::string& key, int defaultValue) {
    // HasKey is asked for the plain key, so this relies on EncryptionManager storing values under
    // the same name it is given.
    return platform::Preferences::HasKey(key) ? EncryptionManager::LoadInt(key, defaultValue) : defaultValue;
}

// Read from the store on each call. The member seasonEndedPass is a separate flag, set by
// EndPassSeason and held in memory, so the two can differ.
bool SeasonEndedStored() { return StoredInt("SeasonEnded", 0) == 1; }

// The key is built from the slot object's name, for example "Free 0" gives "Free 0_freeClaimed".
// Renaming a slot object drops its stored claim, and two slots of one track with the same name
// would share one.
std::string ClaimKey(const PassReward& slot, const char* suffix) { return slot.gameObject().name() + suffix; }

// Matches by object identity, not by name. The pointer leads into the vector and holds only until
// entries are added or cleared; null means the slot is not on this track's list.
std::pair<platform::Handle<PassReward>, bool>* Entry(std::vector<std::pair<platform::Handle<PassReward>, bool>>& claims,
                                                     const PassReward* slot) {
    const auto found = std::ranges::find_if(claims, [slot](const auto& entry) { return entry.first.get() == slot; });
    return found == claims.end() ? nullptr : &*found;
}
} // namespace

void BattlePassManager::Awake() {
    if (!Instance) Instance = this;
    // The designer's data is checked once, here. The methods that use the step table still guard
    // against steps of 0 or less themselves, because the check reports and does not repair.
    CheckPassData(*this);
    BindScreenButtons();
}

void BattlePassManager::BindScreenButtons() {
    for (const auto& slot : freeRewardTiers) {
        // The handle is copied into the action, so each button keeps its own slot after the loop
        // variable is gone.
        if (slot) OnClick(slot->claimButton, *this, [this, reward = slot] { ClaimFreeReward(reward.get()); });
    }
    for (const auto& slot : paidRewardTiers) {
        if (slot) OnClick(slot->claimButton, *this, [this, reward = slot] { ClaimPaidReward(reward.get()); });
    }
    for (const auto& bar : passTierProgressBar) {
        if (bar) OnClick(bar->payProgressButton, *this, [this] { UnlockNextTier(); });
    }
    if (afterPassReward) OnClick(afterPassReward->buttonClaim, *this, [this] { ClaimAfterPassReward(); });
    OnClick(paidVersionButton, *this, [this] { PurchasePaidVersion(); });
    OnClick(closeButton, *this, [this] { ClosePassScreen(); });
}

void BattlePassManager::OnEnable() { UpdateUI(); }

void BattlePassManager::Start() {
    // The order matters: UnlockRewards needs the level and the bought flag that Load sets, and the
    // claim marks come last so that Claimed has the final say over a slot that was just unlocked.
    Load();
    UnlockRewards();
    LoadClaimedRewards(freeRewardTiers, freeClaimedRewards, kFreeClaimed);
    LoadClaimedRewards(paidRewardTiers, paidClaimedRewards, kPaidClaimed);
    // Only a loaded pass takes the missions' experience: an empty one would save level 0 over
    // the stored progress.
    Register(*this);
}

// Both ends are checked, so a level past a short table gives 0, which callers read as "no step
// from here".
int BattlePassManager::Requirement(int at) const {
    if (at < 0 || at >= static_cast<int>(xpToNextLevel.size())) return 0;
    return xpToNextLevel[static_cast<std::size_t>(at)];
}

// At the last level with an after-pass track the bar measures xp against xpToExtraReward, so 450
// of 500 gives 0.9; elsewhere it uses the level's own step, so 30 of 100 gives 0.3.
float BattlePassManager::BarTarget() const {
    const int whole = level == maxLevelPaid && hasAfterPassRewards ? xpToExtraReward : Requirement(level);
    if (whole <= 0) return 0.0f;
    return static_cast<float>(xp) / static_cast<float>(whole);
}

// Rereads the pass from the store and rebuilds the view from it. It can be called repeatedly, and
// any member changed since the last Save goes back to its stored value.
void BattlePassManager::Load() {
    // The present value serves as the default, so on a first run the members keep what they were
    // initialised with.
    level = StoredInt("currentLevel", level);
    nextLevel = StoredInt("nextLevel", nextLevel);
    extraLevel = StoredInt("extraLevel", extraLevel);
    xp = StoredInt("currentXP", xp);
    totalXp = StoredInt("totalXP", totalXp);
    // Stored values outside the pass would index past its tiers.
    level = std::clamp(level, 0, std::max(maxLevelPaid, 0));
    // The after-pass view below is uncovered only at exactly 1, so a larger stored number is
    // brought back to that.
    extraLevel = std::clamp(extraLevel, 0, maxExtraLevel);
    xp = std::max(xp, 0);

    const int paidVersion = StoredInt("_paidVersion", 0);
    paidUnlocked = paidVersion == 1;
    Show(paidVersionButton, paidVersion == 0);
    // Runs after the button was shown for an unbought pass, so an ended or offline season
    // overrides that.
    if (seasonEndedPass || seasonOffline) {
        Show(paidVersionButton, false);
        Show(xpSliderInfo, false);
    }
    if (afterPassReward) afterPassReward->gameObject().SetActive(hasAfterPassRewards);

    for (std::size_t i = 0; i < paidRewardTiers.size(); ++i) {
        // Slot i opens at level i, so at level 2 slots 3 and up are locked. Without the bought
        // flag the whole paid track is locked whatever the level.
        if (paidRewardTiers[i] && (paidVersion == 0 || static_cast<int>(i) > level)) paidRewardTiers[i]->Locked();
    }
    for (std::size_t i = 0; i < freeRewardTiers.size(); ++i) {
        if (freeRewardTiers[i] && static_cast<int>(i) > level) freeRewardTiers[i]->Locked();
    }
    for (std::size_t i = 0; i < passTierProgressBar.size(); ++i) {
        PassTierProgressBar* bar = passTierProgressBar[i].get();
        if (!bar) continue;
        if (static_cast<int>(i) < level) bar->UnlockedTier();
        else bar->LockedTier();
        // Only the bar being filled can offer a skip. The rule is applied after LockedTier so that
        // its choice of button and cover is the one that stays.
        if (static_cast<int>(i) == level) ApplySkipRule(*bar);
        if (seasonEndedPass) Show(bar->payProgressButton, false);
    }
    if (afterPassReward) {
        if (extraLevel == 1) afterPassReward->UnlockAfterPassReward();
        else afterPassReward->LockedAfterPassReward();
    }
    // Cleared here because Save calls Load while it is set; otherwise each later Save would reload
    // too.
    reset = false;
    UpdateUI();
}

// Writes the numbers only. After ResetPass it also reloads, and it does so last, so that Load
// reads the values just written and not the old season's.
void BattlePassManager::Save() {
    EncryptionManager::SaveInt("currentLevel", level);
    EncryptionManager::SaveInt("nextLevel", nextLevel);
    EncryptionManager::SaveInt("currentXP", xp);
    EncryptionManager::SaveInt("totalXP", totalXp);
    EncryptionManager::SaveInt("extraLevel", extraLevel);
    if (reset) Load();
}

// The cap depends on what was bought: with caps of 2 and 4, a free pass at level 2 is offered no
// skip, while a paid one at level 2 is. A level without a positive step is refused as well, since
// there would be no experience to sell.
bool BattlePassManager::SkipAllowed() const {
    const int cap = paidUnlocked ? maxLevelPaid : maxLevelFree;
    return canSkipTier && level != cap && Requirement(level) > 0;
}

void BattlePassManager::ApplySkipRule(PassTierProgressBar& bar) const {
    const bool allowed = SkipAllowed();
    Show(bar.payProgressButton, allowed);
    Show(bar.lockedColor, !allowed);
}

// Each call starts a fresh pair of routines that run for about a second. Overlapping ones agree,
// because each recomputes its target from the current level and xp every frame.
void BattlePassManager::UpdateUI() {
    StartCoroutine(AnimateProgressBar());
    StartCoroutine(AnimatePassProgressBar());
    Write(levelText, std::to_string(level));
    Write(extraLevelText, std::to_string(extraLevel));
    Show(afterPassRewardIcon, level == maxLevelPaid && hasAfterPassRewards);
    if (level == maxLevelPaid) {
        // At the last level the table no longer applies: the text counts towards the extra reward,
        // or shows a fixed "0 / 0" when there is none.
        Write(xpText, hasAfterPassRewards ? platform::Format("{0} / {1}", xp, xpToExtraReward) : std::string("0 / 0"));
        Write(nextLevelText, "");
    } else {
        Write(xpText, platform::Format("{0} / {1}", xp, Requirement(level)));
        Write(nextLevelText, std::to_string(nextLevel));
    }
}

platform::Routine BattlePassManager::AnimateProgressBar() {
    float elapsed = 0;
    constexpr float duration = 1;
    while (elapsed < duration) {
        elapsed += platform::Time::deltaTime();
        if (platform::Slider* bar = levelProgressBar.get()) {
            const float value = bar->value();
            // The share of the remaining gap grows with time, and the value is reread each frame,
            // so the bar eases in. From 0 to 1 in steps of 0.25 s it passes 0.25, 0.625 and 0.906.
            // The share is 1 in the last pass, which lands it on the target.
            bar->SetValue(value + (BarTarget() - value) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine BattlePassManager::AnimatePassProgressBar() {
    float elapsed = 0;
    constexpr float duration = 1;
    while (elapsed < duration) {
        elapsed += platform::Time::deltaTime();
        // Looked up anew each frame because the level can rise while the routine runs; the filling
        // then moves on to the new level's bar.
        const auto at = static_cast<std::size_t>(level);
        PassTierProgressBar* bar = at < passTierProgressBar.size() ? passTierProgressBar[at].get() : nullptr;
        // The test for level 1 or more comes first, since at - 1 would wrap to a huge index at
        // level 0.
        if (level >= 1 && at - 1 < passTierProgressBar.size()) {
            if (PassTierProgressBar* previous = passTierProgressBar[at - 1].get()) previous->UnlockedTier();
        }
        if (bar) {
            ApplySkipRule(*bar);
            // ApplySkipRule covers a bar that offers no skip, but the bar being filled must stay
            // visible even then, so the cover is taken off again afterwards.
            Show(bar->lockedColor, false);
            if (platform::Slider* slider = bar->tierSliderBar.get()) {
                const float value = slider->value();
                slider->SetValue(value + (BarTarget() - value) * std::clamp(elapsed / duration, 0.0f, 1.0f));
            }
            if (seasonEndedPass) Show(bar->payProgressButton, false);
        }
        co_await platform::NextFrame{};
    }
}

void BattlePassManager::UnlockRewards() {
    if (paidUnlocked) UnlockPaidRewards();
    UnlockFreeRewards();
}

void BattlePassManager::UnlockFreeRewards() {
    // The level itself is included, so level 0 already opens slot 0. Slots past the level are left
    // as they are; locking them is Load's work.
    for (std::size_t i = 0; i < freeRewardTiers.size() && static_cast<int>(i) <= level; ++i) {
        if (freeRewardTiers[i]) freeRewardTiers[i]->Unlocked();
    }
}

void BattlePassManager::UnlockPaidRewards() {
    for (std::size_t i = 0; i < paidRewardTiers.size() && static_cast<int>(i) <= level; ++i) {
        if (paidRewardTiers[i]) paidRewardTiers[i]->Unlocked();
    }
}

// Adds experience and then takes as many levels as it pays for. From level 0 with steps of 100, a
// gain of 350 leaves 250, 150 and then 50, ending at level 3 with 50. Nothing is added or saved
// while the season is offline or over.
void BattlePassManager::AddXP(int amount) {
    if (seasonEndedPass || seasonOffline) return;
    const int boosted = xpBooster ? SaturatingMultiply(amount, xpBoostMultiplier) : amount;
    if (level == maxLevelPaid && paidUnlocked) {
        if (hasAfterPassRewards) AddXpAfterPass(boosted);
    } else if (level == maxLevelFree && !paidUnlocked) {
        // The free track is full: nothing is gathered until the paid track is bought.
    } else {
        // A bought skip goes in unboosted, because it was priced as exactly what the level lacks.
        // The flag is cleared at once so that the next ordinary gain is boosted again.
        xp = SaturatingAdd(xp, buyingTier ? amount : boosted);
        buyingTier = false;
    }
    // The running total counts the plain amount, even at a cap where xp itself takes nothing.
    totalXp = SaturatingAdd(totalXp, amount);
    while (level != maxLevelPaid) {
        // A step of 0 or less was reported at creation; it would never let the loop end.
        const int requirement = Requirement(level);
        if (requirement <= 0 || xp < requirement) break;
        xp -= requirement;
        // At the free cap the step is still subtracted but no level is given. From level 1 with
        // 50, a gain of 300 makes 350; one step reaches level 2, two more are used up there, and
        // 50 remain.
        if (level != maxLevelFree || paidUnlocked) ++level;
        // With no extra track to fill, what is left over has no use and is dropped, so 110 at
        // level 3 of 4 ends as 0, not 10.
        if (level == maxLevelPaid && !hasAfterPassRewards) xp = 0;
        nextLevel = std::min(level + 1, maxLevelPaid);
        UpdateUI();
        UnlockRewards();
    }
    UpdateUI();
    Save();
}

void BattlePassManager::AddXpAfterPass(int boosted) {
    // Nothing gathers while an extra level waits to be claimed. Reaching the goal sets xp back to
    // 0, so any surplus beyond xpToExtraReward is not carried over.
    if (extraLevel != maxExtraLevel) xp = SaturatingAdd(xp, boosted);
    if (xpToExtraReward > 0 && xp >= xpToExtraReward) {
        xp = 0;
        extraLevel = std::min(extraLevel + 1, maxExtraLevel);
        // Uncovered now, not at the next load: the player may claim it without leaving the store.
        if (afterPassReward) afterPassReward->UnlockAfterPassReward();
    }
}

void BattlePassManager::PurchasePaidVersion() {
    if (!SeasonEndedStored()) {
        if (paidUnlocked) {
            platform::Debug::LogWarning("The paid track is already bought");
        } else if (currencySystem && currencySystem->SpendCurrency(passCurrency.name, passCurrency.amount)) {
            // Saved before the Load below, which takes paidUnlocked from this key and would
            // otherwise lock the track again.
            EncryptionManager::SaveInt("_paidVersion", 1);
            Show(paidVersionButton, false);
            paidUnlocked = true;
            UnlockPaidRewards();
        } else {
            if (!currencySystem) platform::Debug::LogError("BattlePassManager has no wallet to pay the paid track from");
            platform::Debug::Log(kNotEnoughGems);
        }
    }
    Load();
}

// Sells the rest of the current step for gems. At level 1 with 30 of 100, AddXP receives 70, which
// completes the step and leaves xp at 0.
void BattlePassManager::UnlockNextTier() {
    if (SeasonEndedStored()) return;
    // Refused before paying: the gems would buy experience that the pass does not take.
    if (seasonEndedPass || seasonOffline || !SkipAllowed()) {
        platform::Debug::LogWarning("There is no tier to skip at level " + std::to_string(level));
        return;
    }
    if (!currencySystem || !currencySystem->SpendCurrency(skipTierCurrency.name, skipTierCurrency.amount)) {
        if (!currencySystem) platform::Debug::LogError("BattlePassManager has no wallet to pay the tier skip from");
        platform::Debug::Log(kNotEnoughGems);
        return;
    }
    // Set just before AddXP, which uses the flag to leave out the booster. SkipAllowed has ruled
    // out the caps, so the call reaches the branch that clears it.
    buyingTier = true;
    AddXP(SaturatingSubtract(Requirement(level), xp));
}

// A slot's place on its track is the level it needs: the slot at index 3 opens at level 3. One
// that is not on the track counts as locked.
bool BattlePassManager::SlotUnlocked(const std::vector<platform::Handle<PassReward>>& track, const PassReward& slot) const {
    const auto found = std::ranges::find_if(track, [&slot](const auto& entry) { return entry.get() == &slot; });
    return found != track.end() && found - track.begin() <= level;
}

void BattlePassManager::ClaimFreeReward(PassReward* reward) {
    // LoadClaimedRewards enters no empty slots, so a null reward finds no entry and returns before
    // it is dereferenced. A slot that is not on the list takes the same way out as a claimed one.
    auto* entry = Entry(freeClaimedRewards, reward);
    if (!entry || entry->second) {
        platform::Debug::Log("This free reward has already been claimed.");
        return;
    }
    // The button shows only on unlocked slots; a call from elsewhere is held to the same rule.
    if (!SlotUnlocked(freeRewardTiers, *reward)) {
        platform::Debug::LogWarning(reward->gameObject().name() + " is not unlocked yet");
        return;
    }
    platform::Debug::Log("Claiming reward: " + reward->gameObject().name());
    if (rewardPopup) rewardPopup->ShowPopup(reward->Icon, std::to_string(reward->itemAmount));
    if (auto* ui = Velmora::Brimstall::UIManager::Instance.get(); ui && ui->Message()) ui->Message()->Log("Reward Collected");
    const PassPayout payout = PayFreeEntries(reward->passTierRewards);
    entry->second = true;
    reward->Claimed();
    // The entry is marked first because the whole track's list is written, not just this slot. The
    // store is saved only if the payout touched it.
    SaveClaimedRewards(freeClaimedRewards, kFreeClaimed);
    if (payout.paidStore) SaveStoreAfterPayout();
}

void BattlePassManager::ClaimPaidReward(PassReward* reward) {
    auto* entry = Entry(paidClaimedRewards, reward);
    if (!entry || entry->second) return;
    if (!paidUnlocked || !SlotUnlocked(paidRewardTiers, *reward)) {
        platform::Debug::LogWarning(reward->gameObject().name() + " is not unlocked yet");
        return;
    }
    platform::Debug::Log("Claiming reward: " + reward->gameObject().name());
    if (rewardPopup) rewardPopup->ShowPopup(reward->Icon, std::to_string(reward->itemAmount));
    if (auto* ui = Velmora::Brimstall::UIManager::Instance.get(); ui && ui->Message()) ui->Message()->Log("Reward Collected");
    // The world is passed along because paid entries may place objects in it. Such a payout is
    // saved again a frame later, in addition to the immediate save for what went into the store.
    const PassPayout payout = PayPaidEntries(reward->passTierRewards, world());
    entry->second = true;
    reward->Claimed();
    SaveClaimedRewards(paidClaimedRewards, kPaidClaimed);
    if (payout.paidStore) SaveStoreAfterPayout();
    if (payout.placedObjects) StartCoroutine(SaveStoreNextFrame());
}

platform::Routine BattlePassManager::SaveStoreNextFrame() {
    co_await platform::NextFrame{};
    SaveStoreAfterPayout();
}

void BattlePassManager::ClaimAfterPassReward() {
    if (extraLevel != maxExtraLevel) return;
    // Checked before the extra level is spent, and before the draw, which needs at least one entry
    // to index.
    if (!afterPassReward || afterPassReward->rewardCurrencies.empty()) {
        platform::Debug::LogError("The after-pass reward has nothing to pay; the extra level stays to be claimed");
        return;
    }
    extraLevel = 0;
    const auto& rewards = afterPassReward->rewardCurrencies;
    const Currency& drawn = rewards[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(rewards.size())))];
    if (rewardPopup) rewardPopup->ShowPopup(drawn.icon, std::to_string(drawn.amount));
    if (currencySystem) currencySystem->RewardCurrency(drawn.name, drawn.amount);
    else platform::Debug::LogError("BattlePassManager has no wallet to pay the after-pass reward into");
    // Save has to come before Load: otherwise Load would bring back the stored extra level and the
    // reward could be claimed again. Load then covers the after-pass view.
    Save();
    Load();
}

void BattlePassManager::LoadClaimedRewards(const std::vector<platform::Handle<PassReward>>& slots,
                                           std::vector<std::pair<platform::Handle<PassReward>, bool>>& claims, const char* suffix) {
    // The list is rebuilt from the slots, so loading twice leaves no duplicate entries.
    claims.clear();
    for (const auto& slot : slots) {
        if (!slot) continue;
        const bool claimed = StoredInt(ClaimKey(*slot, suffix), 0) == 1;
        claims.emplace_back(slot, claimed);
        if (claimed) slot->Claimed();
    }
}

void BattlePassManager::SaveClaimedRewards(const std::vector<std::pair<platform::Handle<PassReward>, bool>>& claims,
                                           const char* suffix) {
    for (const auto& [slot, claimed] : claims) {
        if (slot) EncryptionManager::SaveInt(ClaimKey(*slot, suffix), claimed ? 1 : 0);
    }
}

void BattlePassManager::ResetClaimedRewards(std::vector<std::pair<platform::Handle<PassReward>, bool>>& claims,
                                            const char* suffix) {
    for (auto& [slot, claimed] : claims) {
        claimed = false;
        if (slot) EncryptionManager::SaveInt(ClaimKey(*slot, suffix), 0);
    }
}

// Starts a new season from level 0. Every slot is first unlocked and its claim lifted; then Save,
// with reset set, triggers a Load that locks all but the first free slot.
void BattlePassManager::ResetPass() {
    xp = 0;
    totalXp = 0;
    level = 0;
    extraLevel = 0;
    nextLevel = 1;
    // Save does not write this key, so it is cleared here; the Load that follows then finds the
    // paid track unbought.
    EncryptionManager::SaveInt("_paidVersion", 0);
    Show(xpSliderInfo, true);
    // Cleared before Save, since the Load it triggers hides the buy and skip buttons while the
    // season counts as ended.
    seasonEndedPass = false;
    for (const auto* track : {&freeRewardTiers, &paidRewardTiers}) {
        for (const auto& slot : *track) {
            if (!slot) continue;
            slot->claimed = false;
            slot->Unlocked();
        }
    }
    ResetClaimedRewards(freeClaimedRewards, kFreeClaimed);
    ResetClaimedRewards(paidClaimedRewards, kPaidClaimed);
    reset = true;
    Save();
}

// The flag is set before Load so that the rebuilt view hides the buy and skip buttons. Claims do
// not look at it, so slots already unlocked can still be collected.
void BattlePassManager::EndPassSeason() {
    seasonEndedPass = true;
    Load();
}

void BattlePassManager::PassOffline() {
    // The clock says so every frame while the device is offline; once is enough for the log.
    if (!passDataScrollRect || passDataScrollRect->activeSelf()) platform::Debug::Log("OFFNet");
    Show(paidVersionButton, false);
    Show(passDataScrollRect, false);
    Show(xpSliderInfo, false);
}

void BattlePassManager::PassOnline() {
    // Shown without condition at first; Load runs last and hides the button again if the track is
    // bought or the season is over.
    Show(paidVersionButton, true);
    Show(passDataScrollRect, true);
    Show(xpSliderInfo, true);
    Load();
}

void BattlePassManager::OpenPassScreen() {
    Show(passScreen, true);
    UpdateUI();
}

void BattlePassManager::ClosePassScreen() { Show(passScreen, false); }

// Lists the members that are set up from outside and the operations that can be called by name.
// Progress such as level, xp and the claim lists is left out, as it comes from the store. The
// template is defined here, so other source files cannot instantiate it from the header alone.
template <class T>
void BattlePassManager::Describe(T& type) {
    type.Field("levelProgressBar", &BattlePassManager::levelProgressBar)
        .Field("levelText", &BattlePassManager::levelText)
        .Field("extraLevelText", &BattlePassManager::extraLevelText)
        .Field("nextLevelText", &BattlePassManager::nextLevelText)
        .Field("xpText", &BattlePassManager::xpText)
        .Field("afterPassRewardIcon", &BattlePassManager::afterPassRewardIcon)
        .Field("rewardPopup", &BattlePassManager::rewardPopup)
        .Field("paidVersionButton", &BattlePassManager::paidVersionButton)
        .Field("xpSliderInfo", &BattlePassManager::xpSliderInfo)
        .Field("passDataScrollRect", &BattlePassManager::passDataScrollRect)
        .Field("tierScroller", &BattlePassManager::tierScroller)
        .Field("passScreen", &BattlePassManager::passScreen)
        .Field("closeButton", &BattlePassManager::closeButton)
        .Field("xpToNextLevel", &BattlePassManager::xpToNextLevel)
        .Field("xpToExtraReward", &BattlePassManager::xpToExtraReward)
        .Field("maxLevelFree", &BattlePassManager::maxLevelFree)
        .Field("maxLevelPaid", &BattlePassManager::maxLevelPaid)
        .Field("passTierProgressBar", &BattlePassManager::passTierProgressBar)
        .Field("freeRewardTiers", &BattlePassManager::freeRewardTiers)
        .Field("paidRewardTiers", &BattlePassManager::paidRewardTiers)
        .Field("afterPassReward", &BattlePassManager::afterPassReward)
        .Field("currencySystem", &BattlePassManager::currencySystem)
        .Field("passCurrency", &BattlePassManager::passCurrency)
        .Field("skipTierCurrency", &BattlePassManager::skipTierCurrency)
        .Field("hasAfterPassRewards", &BattlePassManager::hasAfterPassRewards)
        .Field("canSkipTier", &BattlePassManager::canSkipTier)
        .Operation("AddXP", &BattlePassManager::AddXP)
        .Operation("PurchasePaidVersion", &BattlePassManager::PurchasePaidVersion)
        .Operation("UnlockNextTier", &BattlePassManager::UnlockNextTier)
        .Operation("ClaimFreeReward", &BattlePassManager::ClaimFreeReward)
        .Operation("ClaimPaidReward", &BattlePassManager::ClaimPaidReward)
        .Operation("ClaimAfterPassReward", &BattlePassManager::ClaimAfterPassReward)
        .Operation("LoadPass", &BattlePassManager::LoadPass)
        .Operation("EndPassSeason", &BattlePassManager::EndPassSeason)
        .Operation("OpenPassScreen", &BattlePassManager::OpenPassScreen)
        .Operation("ClosePassScreen", &BattlePassManager::ClosePassScreen);
}

BRIM_REGISTER_TYPE(BattlePassManager);

} // namespace Orrindale
