/*
 * Loads the game's tuning values from the GameConfig resource and shares one copy through
 * Instance. The first call loads it into a handle and later calls return the same object for as
 * long as that handle stays valid. Describe ties each member to the field name under which it is
 * registered, and the registration at the end makes the type known to the platform.
 */
#include "store/state/game_config.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/data/data_library.h"
#include "store/customers/dialogue.h"

namespace Velmora::Brimstall {

namespace {
// Cleared by itself when the data it came from goes, so a new world loads it again.
platform::Handle<GameConfig> cached;
} // namespace

GameConfig* GameConfig::Instance() {
    // A failed load leaves the handle empty, so the next call tries again and logs the error
    // again. Callers must be ready for null.
    if (GameConfig* config = cached.get()) return config;
    cached = platform::Resources::Load<GameConfig>("GameConfig");
    if (!cached) {
        platform::Debug::LogError(
            "GameConfig not found in Resources!\nPlease create one using Tools > Brimstall > Game Config.");
    }
    return cached.get();
}

// Draws a new time on each call, between the two configured limits.
float GameConfig::GetRandomSpawnTime() const { return platform::Random::Range(minSpawnTime, maxSpawnTime); }

void GameConfig::Initialize_Value(int n1, int n2) {
    minSpawnTime = static_cast<float>(n1);
    maxSpawnTime -= static_cast<float>(n2);
}

template <class T>
void GameConfig::Describe(T& type) {
    // Only the three amounts of money, startingMoney, cashierCost and cleanerCost, carry the
    // kNotNegative rule; the other fields are registered without it.
    type.Field("defaultStoreName", &GameConfig::defaultStoreName)
        .Field("storeNameMaxCharacters", &GameConfig::storeNameMaxCharacters)
        .Field("startingMoney", &GameConfig::startingMoney, platform::kNotNegative)
        .Field("minSpawnTime", &GameConfig::minSpawnTime)
        .Field("maxSpawnTime", &GameConfig::maxSpawnTime)
        .Field("baseMaxCustomers", &GameConfig::baseMaxCustomers)
        .Field("openTime", &GameConfig::openTime)
        .Field("cashierCost", &GameConfig::cashierCost, platform::kNotNegative)
        .Field("cashierLevel", &GameConfig::cashierLevel)
        .Field("cleanerCost", &GameConfig::cleanerCost, platform::kNotNegative)
        .Field("cleanerLevel", &GameConfig::cleanerLevel)
        .Field("baseExperience", &GameConfig::baseExperience)
        .Field("growthFactor", &GameConfig::growthFactor)
        .Field("backgroundMusic", &GameConfig::backgroundMusic)
        .Field("NightbackgroundMusic", &GameConfig::NightbackgroundMusic)
        .Field("interactableLayer", &GameConfig::interactableLayer)
        .Field("checkoutItemLayer", &GameConfig::checkoutItemLayer)
        .Field("paymentLayer", &GameConfig::paymentLayer)
        .Field("groundLayer", &GameConfig::groundLayer)
        .Field("shelfLayer", &GameConfig::shelfLayer)
        .Field("heldObjectLayer", &GameConfig::heldObjectLayer)
        .Field("playerLayer", &GameConfig::playerLayer)
        .Field("notFoundDialogue", &GameConfig::notFoundDialogue)
        .Field("overpricedDialogue", &GameConfig::overpricedDialogue);
}

BRIM_REGISTER_TYPE(GameConfig);

} // namespace Velmora::Brimstall
