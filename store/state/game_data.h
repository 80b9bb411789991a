#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/math/math.h"
#include "platform/money/decimal.h"
#include "platform/serialization/clr_int_set.h"
#include "platform/serialization/clr_list.h"

namespace Velmora::Brimstall {

class GameConfig;

// A world position as the save file keeps it.
struct Location {
    float X = 0;
    float Y = 0;
    float Z = 0;

    Location() = default;
    explicit Location(const platform::Vector3& v) : X(v.x), Y(v.y), Z(v.z) {}
    platform::Vector3 ToVector3() const { return {X, Y, Z}; }
    bool operator==(const Location&) const = default;
};

// A world rotation as the save file keeps it: the quaternion's four components.
struct Orientation {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 0;

    Orientation() = default;
    explicit Orientation(const platform::Quaternion& q) : X(q.x), Y(q.y), Z(q.z), W(q.w) {}
    // Normalised; a file's zero or non-finite quaternion gives no rotation rather than a broken one.
    platform::Quaternion ToQuaternion() const;
    bool operator==(const Orientation&) const = default;
};

struct ShelfData {
    int ProductID = 0;
    int Quantity = 0;

    bool IsEmpty() const { return ProductID == 0 || Quantity == 0; }
    bool operator==(const ShelfData&) const = default;
};

struct FurnitureData {
    int FurnitureID = 0;
    // The piece's display name; written for people reading the file, never read back.
    std::optional<std::string> Name;
    Velmora::Brimstall::Location Location;
    Velmora::Brimstall::Orientation Orientation;
    bool WasMoving = false;
    // Only shelving units have it: one entry per shelf, in the unit's shelf order.
    std::optional<platform::ClrList<ShelfData>> SavedShelves;

    bool operator==(const FurnitureData&) const = default;
};

struct BoxData {
    // The box template's name.
    std::optional<std::string> Name;
    Velmora::Brimstall::Location Location;
    Velmora::Brimstall::Orientation Orientation;
    int ProductID = 0;
    int Quantity = 0;
    bool IsOpen = false;

    bool IsEmpty() const { return ProductID == 0 || Quantity == 0; }
    bool operator==(const BoxData&) const = default;
};

// The running figures of one day.
struct SummaryData {
    int TotalCustomers = 0;
    platform::Decimal PreviousBalance;
    platform::Decimal TotalRevenues;
    platform::Decimal TotalSpending;

    SummaryData() = default;
    explicit SummaryData(const platform::Decimal& balance) : PreviousBalance(balance) {}
    bool operator==(const SummaryData&) const = default;
};

struct MissionData {
    int MissionID = 0;
    int Progress = 0;
    bool IsComplete = false;

    MissionData() = default;
    explicit MissionData(int id) : MissionID(id) {}
    bool operator==(const MissionData&) const = default;
};

// The player's selling price of one product.
struct CustomPrice {
    int ProductId = 0;
    std::int64_t PriceInCents = 0;

    bool operator==(const CustomPrice&) const = default;
};

// The whole saved state of one store. The lists and the set keep the capacities and counters
// that the save file carries.
struct GameData {
    std::optional<std::string> StoreName;
    platform::Decimal PlayerMoney;
    platform::Decimal PlayerPaidMoney;
    int CurrentLevel = 0;
    int CurrentExperience = 0;
    platform::ClrList<FurnitureData> SavedFurnitures;
    platform::ClrList<BoxData> SavedBoxes;
    platform::ClrList<Velmora::Brimstall::CustomPrice> CustomPrices;
    platform::Decimal PendingOrdersValue;
    platform::Decimal UnpaidProductsValue;
    platform::ClrIntSet LicensedProducts;
    int ExpansionLevel = 0;
    int TotalDays = 0;
    int TotalMinutes = 0;
    std::optional<SummaryData> CurrentSummary;
    // None once the mission chain is finished.
    std::optional<MissionData> CurrentMission;

    // A new game from the configuration: its name and money, level 1, day 1 at the opening
    // minute, the day's summary from the starting money, mission 1. Licences are the caller's.
    void Initialize(const GameConfig& config);

    bool operator==(const GameData&) const = default;
};

} // namespace Velmora::Brimstall
