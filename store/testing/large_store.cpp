/*
 * Fills a game data object with a fixed, repeatable pattern of furniture, boxes, prices and
 * licences, starting from a default config rather than the loaded one.
 */
#include "store/testing/large_store.h"

#include "store/state/game_config.h"

namespace Velmora::Brimstall::testing {

GameData LargeStore() {
    GameData data;
    data.Initialize(GameConfig());
    for (int i = 0; i < 500; ++i) {
        platform::ClrList<ShelfData> shelves;
        // The values run from 1 to 12 and from 1 to 40; for i = 5 and s = 3 they are 9 and 39.
        for (int s = 0; s < 4; ++s) shelves.Add({1 + (i + s) % 12, 1 + (i * 7 + s) % 40});
        // Units stand in rows of 20, each a quarter turn on from the one before: for i = 45, x is
        // 5, z is 2 and the turn is 90 degrees.
        data.SavedFurnitures.Add({1 + i % 2, "Shelving Unit",
                                  Location({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)}),
                                  Orientation(platform::EulerRotation({0, 90.0f * (i % 4), 0})), false, shelves});
    }
    for (int i = 0; i < 1000; ++i) {
        data.SavedBoxes.Add({"Box_Medium", Location({i * 0.5f, 0, -3}), Orientation(platform::IdentityRotation()),
                             1 + i % 12, i % 30, i % 2 == 0});
    }
    for (int i = 0; i < 200; ++i) data.CustomPrices.Add({i + 1, 100 + i * 3});
    for (int i = 1; i <= 300; ++i) data.LicensedProducts.Add(i);
    return data;
}

} // namespace Velmora::Brimstall::testing
