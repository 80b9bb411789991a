#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "seasonpass/season/date_time.h"
#include "seasonpass/season/season_pass_control.h"
#include "seasonpass/season/time_poll.h"

namespace platform {
class Button;
class Text;
} // namespace platform

namespace Orrindale {

class BattlePassManager;
class XPBoosterToken;

// Timed boosts of the pass's experience, bought with tokens from the pass's wallet. Tokens of
// the running multiplier add their time; another multiplier is refused before it is paid for.
// The end and the multiplier are kept in the encrypted store, so a boost outlives a restart;
// time is network time, with the device's UTC clock standing in. Main thread only.
class XPBooster : public SeasonBoostControl {
public:
    // A button of the pass screen and the token it activates.
    struct TokenButton {
        platform::Handle<platform::Button> button;
        XPBoosterToken* token = nullptr;

        template <class T>
        static void Describe(T& type) {
            type.Field("button", &TokenButton::button).Field("token", &TokenButton::token);
        }
    };

    std::string xpBoostDurationKey = "XpBoostTime";
    std::string xpBoostMultiplierKey = "XpBoostMultiplier";
    // Empty: the booster's address in the TimeServices settings.
    std::string KestruneURL;
    platform::Handle<platform::Text> xpBoostTimeText;
    platform::Handle<BattlePassManager> battlePassManager;
    // The screen is a template that cannot name the booster; its token buttons are bound here.
    std::vector<TokenButton> tokenButtons;

    int currentTokenMultiplier = 1;
    int xpBoostMinutes = 0;
    int xpBoostHours = 0;
    DateTime xpBoostDuration;
    DateTime timeNow;
    DateTime extraTime;
    TimeSpan remainingXpBoostTime;
    TimePoll timePoll;
    bool xpBoosted = false;
    bool newBoostStarting = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to a button per token; nothing once the season has ended.
    void ActivateXpBoostWithToken(XPBoosterToken* token);
    void EndXpBoost() override;
    // While a boost runs, asks for the time again from now on.
    void CheckXpTime();

    template <class T>
    static void Describe(T& type);

private:
    void ActivateXpBoostToken(const XPBoosterToken& token);
    void ActivateXpBoost(int hours, int minutes);
    void UpdateRemainingTime();
    void UpdateBoostTimeCountDown();
    void SaveXpBoostTime();
    platform::Routine WaitToGetWorldTime(int hours, int minutes);
    void RestartPoll();
    std::optional<DateTime> StoredEnd() const;
    int StoredMultiplier() const;
    DateTime DeviceUtcNow() const;
    void ShowTime(const std::string& text);

    // Network time has come since the last activation; until then the device's clock stands in.
    bool answeredSinceActivation_ = false;
};

} // namespace Orrindale
