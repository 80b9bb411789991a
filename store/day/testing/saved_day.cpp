/*
 * Starts the store at a given day and minute by writing a save and then loading the scene, so
 * tests need not play up to that time.
 */
#include "store/day/testing/saved_day.h"

#include "store/hub/store_manager.h"
#include "store/state/game_config.h"
#include "store/state/game_data.h"
#include "store/state/save_system.h"

namespace Velmora::Brimstall::testing {

bool LoadStoreAt(platform::testing::HeadlessWorld& world, int day, int minute) {
    world.UseData();
    const GameConfig* config = GameConfig::Instance();
    if (!config) return false;
    GameData saved;
    // Fills in the defaults first; run later, it could overwrite the day and minute.
    saved.Initialize(*config);
    saved.TotalDays = day;
    saved.TotalMinutes = minute;
    // The scene is loaded only if the save was written.
    return SaveSystem::SaveData(saved, "GameData").saved && world.LoadScene("Store");
}

void LeaveTheNightToTheClock() {
    // Call it after the scene is loaded; without a hub it does nothing.
    if (StoreManager* hub = StoreManager::Instance.get()) hub->isTodayEnded = true;
}

} // namespace Velmora::Brimstall::testing
