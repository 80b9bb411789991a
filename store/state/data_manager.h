#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/money/decimal.h"
#include "store/state/game_data.h"
#include "store/state/save_system.h"

namespace Velmora::Brimstall {

class Furniture;
class GameConfig;
class License;
class Product;

// The store scene's game state: it loads the catalogues and the saved game (or starts a new
// one) in its creation step, rebuilds the saved store, keeps money, experience and prices with
// their events, and saves when the application is paused, quits or leaves the store's scene.
class DataManager : public platform::Component {
public:
    // The scene's data manager; reads as none once it is gone.
    static inline platform::Handle<DataManager> Instance;

    // The products offered for ordering, by product id: each id once, and only products that
    // come in a box holding some of them.
    const std::vector<Product*>& ProductDB() const { return productDB; }
    // The catalogue's templates by furniture id, each id once.
    const std::vector<Furniture*>& FurnitureDB() const { return furnitureDB; }
    // In load order.
    const std::vector<License*>& LicenseDB() const { return licenseDB; }
    GameData& Data() { return data; }
    const GameData& Data() const { return data; }
    // True from the end of the creation step on.
    bool IsLoaded() const { return isLoaded; }
    // Saved pieces and boxes whose template or product the designer data lacks: left out of
    // the store, written back as they were read at every save.
    const std::vector<FurnitureData>& KeptFurniture() const { return keptFurniture; }
    const std::vector<BoxData>& KeptBoxes() const { return keptBoxes; }

    platform::Event<> OnSave;
    platform::Event<platform::Decimal> OnMoneyChanged;
    platform::Event<platform::Decimal> OnPaidMoneyChanged;
    platform::Event<int> OnPriceChanged;
    platform::Event<float> OnExperienceGain;
    platform::Event<int> OnLevelUp;

    platform::Decimal PlayerMoney() const { return data.PlayerMoney; }
    // Every rise counts as the day's revenue, every fall as its spending.
    void SetPlayerMoney(const platform::Decimal& value);
    // Takes the price off the player's money, whatever is left.
    void Spend(const platform::Decimal& price);
    // Refuses, leaving the money as it is, when the player has less than the price.
    bool TrySpend(const platform::Decimal& price);
    platform::Decimal PlayerPaidMoney() const { return data.PlayerPaidMoney; }
    void SetPlayerPaidMoney(const platform::Decimal& value);

    // Also finds products that are not offered for ordering.
    Product* GetProductById(int id) const;
    Furniture* GetFurnitureById(int id) const;
    // Overwrites the product's stored price, or stores this one.
    void AddCustomProductPrice(const CustomPrice& price);
    // The player's price, else the product's cost.
    platform::Decimal GetCustomProductPrice(const Product& product) const;
    // Adds experience and rises through every level it pays for.
    void AddExperience(int amount);
    int CalculateExperienceForNextLevel() const;
    // Writes the game now, once the store stands whole (what can be paid once saves at once).
    // Gives why the game was not saved, when there was a store to save; the player is told, and
    // the next pause, quit or leaving of the scene tries again.
    std::optional<std::string> SaveGameData();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LoadDatabases();
    void LoadGameData();
    LoadResult LoadBackup(bool mainUnreadable);
    void StartNewGame();
    void SetAsideUnreadableSave(const std::string& error);
    void RestoreStore();
    void RemoveScenePieces();
    void RestoreFurniture();
    void RestoreBoxes();
    // Where a saved position that is not a number or lies far outside the store is put instead.
    platform::Vector3 PlaceInStore(const Location& saved, const platform::Vector3& fallback, const std::string& what) const;
    platform::Vector3 DeliveryPosition() const;
    void CreditBack();
    std::optional<std::string> WriteGameData();
    void AppendKeptRecords();
    const GameConfig& Config() const;

    // Every product with a usable id, offered or not: what saved shelves and boxes may hold.
    std::vector<Product*> products;
    std::vector<Product*> productDB;
    std::vector<Furniture*> furnitureDB;
    std::vector<License*> licenseDB;
    GameData data;
    std::vector<FurnitureData> keptFurniture;
    std::vector<BoxData> keptBoxes;
    bool isLoaded = false;
    // The scene's start steps have run: every piece and box listens for the save from then on.
    bool started = false;
    // Off when an unreadable save could not be moved aside: it must not be written over.
    bool mayOverwriteSave = true;
    // On while the backup is the last good copy of the store (the save itself was unreadable or
    // missing): this game's saves leave it as it is.
    bool keepBackup = false;
};

} // namespace Velmora::Brimstall
