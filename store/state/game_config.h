#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/data/asset.h"
#include "store/day/time_range.h"

namespace platform {
class AudioClip;
} // namespace platform

namespace Velmora::Brimstall {

class Dialogue;

// The store's designer-made configuration, one resource named "GameConfig", loaded on first
// use and kept for the life of the data it came from.
class GameConfig : public platform::Asset {
public:
    // Null (and an error in the log, at every read) when the resource is missing.
    static GameConfig* Instance();

    const std::string& DefaultStoreName() const { return defaultStoreName; }
    int StoreNameMaxCharacters() const { return storeNameMaxCharacters; }
    int StartingMoney() const { return startingMoney; }
    float CustomerMinimum_Value() const { return minSpawnTime; }
    float CustomerMaximum_Value() const { return maxSpawnTime; }
    int BaseMaxCustomers() const { return baseMaxCustomers; }
    const TimeRange& OpenTime() const { return openTime; }
    int CashierCost() const { return cashierCost; }
    int CashierLVL() const { return cashierLevel; }
    int CleanerCost() const { return cleanerCost; }
    int CleanerLVL() const { return cleanerLevel; }
    int BaseExperience() const { return baseExperience; }
    float GrowthFactor() const { return growthFactor; }
    platform::AudioClip* BackgroundMusic() const { return backgroundMusic; }
    platform::AudioClip* NightBackgroundMusic() const { return NightbackgroundMusic; }
    int InteractableLayer() const { return interactableLayer; }
    int CheckoutItemLayer() const { return checkoutItemLayer; }
    int PaymentLayer() const { return paymentLayer; }
    int GroundLayer() const { return groundLayer; }
    int ShelfLayer() const { return shelfLayer; }
    int HeldObjectLayer() const { return heldObjectLayer; }
    int PlayerLayer() const { return playerLayer; }
    // What customers say about a product they cannot find, or find too dear.
    const Dialogue* NotFoundDialogue() const { return notFoundDialogue; }
    const Dialogue* OverpricedDialogue() const { return overpricedDialogue; }

    // Seconds until the next customer, drawn anew at each call, both bounds included.
    float GetRandomSpawnTime() const;
    // The customer boost: the least wait becomes n1 and the most wait shrinks by n2.
    void Initialize_Value(int n1, int n2);

    template <class T>
    static void Describe(T& type);

private:
    // Store Settings
    std::string defaultStoreName = "AWESOME MART";
    int storeNameMaxCharacters = 15;
    int startingMoney = 2000;
    float minSpawnTime = 5;
    float maxSpawnTime = 15;
    int baseMaxCustomers = 5;
    TimeRange openTime;
    // Service Costs
    int cashierCost = 1000;
    int cashierLevel = 20;
    int cleanerCost = 500;
    int cleanerLevel = 15;
    // Level System
    int baseExperience = 5;
    float growthFactor = 1.1f;
    // Music
    platform::AudioClip* backgroundMusic = nullptr;
    platform::AudioClip* NightbackgroundMusic = nullptr;
    // Game Layers (masks)
    int interactableLayer = 0;
    int checkoutItemLayer = 0;
    int paymentLayer = 0;
    int groundLayer = 0;
    int shelfLayer = 0;
    int heldObjectLayer = 0;
    int playerLayer = 0;
    Dialogue* notFoundDialogue = nullptr;
    Dialogue* overpricedDialogue = nullptr;
};

} // namespace Velmora::Brimstall
