/*
 * Sells timed Xp boosts for tokens, keeps the running one in SeasonStore across restarts and
 * passes its multiplier to the battle pass. A button press is checked and paid for, then a
 * coroutine waits a second for the polled time before it sets and saves the end. From then on
 * Update compares that end with timeNow, which the poll refreshes, and closes the boost once
 * nothing is left. xpBoosted gates both the polling and Update, while newBoostStarting holds off
 * expiry until the new end is set.
 */
#include "seasonpass/booster/xp_booster.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/net/network_reachability.h"
#include "platform/text/culture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "seasonpass/booster/boost_countdown.h"
#include "seasonpass/booster/xp_booster_token.h"
#include "seasonpass/gems/simple_currency_system.h"
#include "seasonpass/pass/battle_pass_manager.h"
#include "seasonpass/season/device_clock.h"
#include "seasonpass/season/season_store.h"
#include "seasonpass/season/time_services.h"

namespace Orrindale {

namespace {
// A missing key reads as 0, so a season counts as running until 1 is stored.
bool SeasonEndedStored() { return SeasonStore::LoadInt("SeasonEnded", 0) == 1; }
} // namespace

void XPBooster::Awake() {
    for (const TokenButton& bound : tokenButtons) {
        if (!bound.button || !bound.token) {
            // An incomplete entry is reported and skipped; the remaining buttons are still bound.
            platform::Debug::LogError("XPBooster on '" + gameObject().name() + "': a token button lacks its button or its token");
            continue;
        }
        bound.button->onClick.AddListener(*this, [this, token = bound.token] { ActivateXpBoostWithToken(token); });
    }
}

// Takes up a boost left in the store. The presence of the end key alone marks one, which is why
// EndXpBoost deletes it.
void XPBooster::Start() {
    if (!SeasonStore::HasKey(xpBoostDurationKey)) return;
    if (SeasonStore::HasKey(xpBoostMultiplierKey)) currentTokenMultiplier = StoredMultiplier();
    const auto stored = StoredEnd();
    if (!stored) {
        platform::Debug::LogError("XPBooster: the stored boost end under '" + xpBoostDurationKey + "' cannot be read; the boost ends");
        EndXpBoost();
        return;
    }
    xpBoostDuration = *stored;
    if (SeasonEndedStored()) {
        EndXpBoost();
        // EndXpBoost leaves this flag alone, so it is cleared here; otherwise Update would go on
        // treating the boost as active.
        xpBoosted = false;
    } else {
        xpBoosted = true;
    }
    if (!timePoll) RestartPoll();
}

int XPBooster::StoredMultiplier() const {
    const int stored = SeasonStore::LoadInt(xpBoostMultiplierKey, 1);
    // A multiplier of 0 would take every gain of the boost away.
    if (stored >= 1) return stored;
    platform::Debug::LogWarning("XPBooster: the stored multiplier " + std::to_string(stored) + " counts as 1");
    return 1;
}

// Tries the round-trip form that SaveXpBoostTime writes, then the older one. Empty means that the
// key is missing or neither form fits.
std::optional<DateTime> XPBooster::StoredEnd() const {
    const auto text = SeasonStore::LoadText(xpBoostDurationKey);
    if (!text) return std::nullopt;
    if (const auto moment = ParseIsoDateTime(*text); moment && moment->known()) return moment;
    // Earlier builds wrote the culture's general form.
    return ParseGeneralDateTime(*text, platform::Culture::Current());
}

void XPBooster::ActivateXpBoostWithToken(XPBoosterToken* token) {
    if (!token) {
        platform::Debug::LogError("XPBooster: a boost button passes no token");
        return;
    }
    ActivateXpBoostToken(*token);
}

// Buys a boost or lengthens the running one, which takes a token of the same multiplier. Paying is
// the last check, because nothing after it can refuse the token.
void XPBooster::ActivateXpBoostToken(const XPBoosterToken& token) {
    if (SeasonEndedStored()) return;
    // Compared before paying: a refused token costs nothing.
    if (xpBoosted && currentTokenMultiplier != token.xpMultiplier) {
        platform::Debug::Log("Cannot activate a different multiplier token while another is active.");
        return;
    }
    SimpleCurrencySystem* wallet = battlePassManager ? battlePassManager->currencySystem.get() : nullptr;
    // Without a pass there is no wallet, and the short circuit then skips the spending; both
    // messages are logged in that case.
    if (!wallet || !wallet->SpendCurrency(token.tokenCost.name, token.tokenCost.amount)) {
        if (!wallet) platform::Debug::LogError("XPBooster has no pass wallet to pay the token from");
        platform::Debug::Log("Not enough currency to activate the token.");
        return;
    }
    currentTokenMultiplier = std::max(token.xpMultiplier, 1);
    xpBoostHours = token.boostHours;
    xpBoostMinutes = token.boostMinutes;
    ActivateXpBoost(xpBoostHours, xpBoostMinutes);
}

// The flags go first: the poll asks xpBoosted whether to continue, and newBoostStarting keeps
// Update from ending the boost on an old end during the wait. Clearing answeredSinceActivation_
// rules out a time polled before this activation.
void XPBooster::ActivateXpBoost(int hours, int minutes) {
    xpBoosted = true;
    newBoostStarting = true;
    answeredSinceActivation_ = false;
    RestartPoll();
    StartCoroutine(WaitToGetWorldTime(hours, minutes));
}

platform::Routine XPBooster::WaitToGetWorldTime(int hours, int minutes) {
    // Gives the restarted poll a second to deliver a time before the device's clock is used
    // instead.
    co_await platform::WaitForSeconds{1};
    xpBoosted = true;
    // A slow first answer: the device's clock, never a time not yet known.
    const DateTime now = answeredSinceActivation_ && timeNow.known() ? timeNow : DeviceUtcNow();
    // A boost whose end passed while nothing checked it is not extended from the past.
    const bool running = SeasonStore::HasKey(xpBoostDurationKey) && xpBoostDuration > now;
    extraTime = running ? xpBoostDuration : now;
    // Time left is kept: with 20 minutes remaining, a token of 1 hour 30 minutes ends 1 hour 50
    // minutes and 2 seconds from now. With no boost running, the count starts at now.
    xpBoostDuration = extraTime + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) + TimeSpan::FromSeconds(2);
    SaveXpBoostTime();
    newBoostStarting = false;
    // Called directly, so the pass and the text need not wait for the next frame.
    Update();
}

void XPBooster::RestartPoll() {
    // The callbacks use this object, so OnDestroy has to stop the poll before the object goes.
    timePoll.Restart(*this, {.who = "booster",
                             .ownAddress = &KestruneURL,
                             .settingsAddress = &TimeServices::boosterAddress,
                             .keepPolling = [this] { return xpBoosted; },
                             .timeLeft = [this] { return remainingXpBoostTime; },
                             .takeTime =
                                 [this](DateTime now) {
                                     timeNow = now;
                                     answeredSinceActivation_ = true;
                                 }});
}

void XPBooster::Update() {
    // Returns ahead of the expiry check, so a boost is not ended here while the network is
    // unreachable.
    if (!platform::net::NetworkReachability::Of(world()).reachable || !xpBoosted) {
        ShowTime("");
        return;
    }
    // A difference taken from an unknown moment would mean nothing and could end the boost at
    // once.
    if (!timeNow.known() || !xpBoostDuration.known()) return;
    if (BattlePassManager* pass = battlePassManager.get()) {
        pass->xpBooster = true;
        pass->xpBoostMultiplier = currentTokenMultiplier;
    }
    UpdateRemainingTime();
}

void XPBooster::UpdateRemainingTime() {
    const TimeSpan left = xpBoostDuration - timeNow;
    // The text is rebuilt only when the difference changes, which happens when the poll brings a
    // time or the end moves.
    if (left != remainingXpBoostTime) {
        remainingXpBoostTime = left;
        UpdateBoostTimeCountDown();
    }
    // Exactly zero already counts as over.
    if (!newBoostStarting && left <= TimeSpan{}) {
        EndXpBoost();
        xpBoosted = false;
    }
}

void XPBooster::UpdateBoostTimeCountDown() {
    // The last answer can lie past the end: 3 seconds over shows as "0m 0s" and not as a negative
    // time.
    ShowTime(BoostCountdownText(currentTokenMultiplier, std::max(remainingXpBoostTime, TimeSpan{})));
}

// Resets the pass and the stored boost but not xpBoosted, which Start and UpdateRemainingTime
// clear themselves.
void XPBooster::EndXpBoost() {
    xpBoostDuration = DeviceUtcNow();
    if (BattlePassManager* pass = battlePassManager.get()) {
        pass->xpBoostMultiplier = 0;
        pass->xpBooster = false;
    }
    currentTokenMultiplier = 1;
    SaveXpBoostTime();
    // Must follow the save, which writes this key again. The multiplier stays stored as 1.
    SeasonStore::DeleteKey(xpBoostDurationKey);
}

void XPBooster::SaveXpBoostTime() {
    // The round-trip form does not depend on the culture, so the end can be read back after a
    // language change.
    SeasonStore::SaveText(xpBoostDurationKey, FormatRoundTrip(xpBoostDuration));
    SeasonStore::SaveInt(xpBoostMultiplierKey, currentTokenMultiplier);
}

void XPBooster::CheckXpTime() {
    // Asks for the time afresh; without a boost there is nothing to count down.
    if (xpBoosted) RestartPoll();
}

void XPBooster::OnDestroy() { timePoll.Stop(*this); }

DateTime XPBooster::DeviceUtcNow() const { return DeviceClock::Of(world()).UtcNow(); }

void XPBooster::ShowTime(const std::string& text) {
    if (xpBoostTimeText) xpBoostTimeText->text = text;
}

template <class T>
void XPBooster::Describe(T& type) {
    // Lists the settings and the operations; running state such as xpBoosted and timeNow is left
    // out.
    type.Field("xpBoostDurationKey", &XPBooster::xpBoostDurationKey)
        .Field("xpBoostMultiplierKey", &XPBooster::xpBoostMultiplierKey)
        .Field("KestruneURL", &XPBooster::KestruneURL)
        .Field("xpBoostTimeText", &XPBooster::xpBoostTimeText)
        .Field("battlePassManager", &XPBooster::battlePassManager)
        .Field("tokenButtons", &XPBooster::tokenButtons)
        .Operation("ActivateXpBoostWithToken", &XPBooster::ActivateXpBoostWithToken)
        .Operation("EndXpBoost", &XPBooster::EndXpBoost)
        .Operation("CheckXpTime", &XPBooster::CheckXpTime);
}

BRIM_REGISTER_TYPE(XPBooster);

} // namespace Orrindale
