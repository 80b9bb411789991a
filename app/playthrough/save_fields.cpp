/*
 * Answers whether one named field of the saved game stands in a given relation to a value written
 * in a script. A table maps each name to a reader of the loaded data that yields either a number
 * or a text; the check looks the name up, loads the save, reads the field and compares. The
 * verdict is the return value, and what was found goes into the message as a sentence. A field
 * added to the table is at once open to scripts and listed in the error for unknown names.
 */
#include "app/playthrough/save_fields.h"

#include <functional>
#include <map>
#include <optional>

#include "platform/money/decimal.h"
#include "store/state/save_system.h"

namespace brimstall::playthrough {

namespace {

using Velmora::Brimstall::GameData;
using platform::Decimal;

// A field is read through one of the two functions and the other stays empty; CheckSavedField
// tells a text from a number by whether text is set. An empty optional from number means the save
// lacks the part the field belongs to.
struct Field {
    std::function<std::optional<Decimal>(const GameData&)> number;
    std::function<std::string(const GameData&)> text;
};

const std::map<std::string, Field>& Fields() {
    const auto number = [](auto read) { return Field{[read](const GameData& d) { return std::optional<Decimal>(read(d)); }, {}}; };
    // A save may have no CurrentSummary, so its presence is tested before it is read; without one
    // the field counts as missing, not as zero.
    const auto summary = [](auto read) {
        return Field{[read](const GameData& d) {
                         return d.CurrentSummary ? std::optional<Decimal>(read(*d.CurrentSummary)) : std::nullopt;
                     },
                     {}};
    };
    // The conversion to Decimal happens here, so mission readers can return plain integers, as the
    // one for IsComplete does with 1 or 0.
    const auto mission = [](auto read) {
        return Field{[read](const GameData& d) {
                         return d.CurrentMission ? std::optional<Decimal>(Decimal(read(*d.CurrentMission))) : std::nullopt;
                     },
                     {}};
    };
    static const std::map<std::string, Field> fields{
        {"StoreName", {{}, [](const GameData& d) { return d.StoreName.value_or(""); }}},
        {"PlayerMoney", number([](const GameData& d) { return d.PlayerMoney; })},
        {"PlayerPaidMoney", number([](const GameData& d) { return d.PlayerPaidMoney; })},
        {"CurrentLevel", number([](const GameData& d) { return Decimal(d.CurrentLevel); })},
        {"CurrentExperience", number([](const GameData& d) { return Decimal(d.CurrentExperience); })},
        {"ExpansionLevel", number([](const GameData& d) { return Decimal(d.ExpansionLevel); })},
        {"TotalDays", number([](const GameData& d) { return Decimal(d.TotalDays); })},
        {"TotalMinutes", number([](const GameData& d) { return Decimal(d.TotalMinutes); })},
        {"PendingOrdersValue", number([](const GameData& d) { return d.PendingOrdersValue; })},
        {"UnpaidProductsValue", number([](const GameData& d) { return d.UnpaidProductsValue; })},
        {"SavedBoxes", number([](const GameData& d) { return Decimal(d.SavedBoxes.count()); })},
        {"SavedFurnitures", number([](const GameData& d) { return Decimal(d.SavedFurnitures.count()); })},
        {"CustomPrices", number([](const GameData& d) { return Decimal(d.CustomPrices.count()); })},
        {"LicensedProducts", number([](const GameData& d) { return Decimal(d.LicensedProducts.count()); })},
        {"CurrentMission.MissionID", mission([](const Velmora::Brimstall::MissionData& m) { return m.MissionID; })},
        {"CurrentMission.Progress", mission([](const Velmora::Brimstall::MissionData& m) { return m.Progress; })},
        {"CurrentMission.IsComplete", mission([](const Velmora::Brimstall::MissionData& m) { return m.IsComplete ? 1 : 0; })},
        {"CurrentSummary.TotalCustomers",
         summary([](const Velmora::Brimstall::SummaryData& s) { return Decimal(s.TotalCustomers); })},
        {"CurrentSummary.TotalRevenues", summary([](const Velmora::Brimstall::SummaryData& s) { return s.TotalRevenues; })},
        {"CurrentSummary.TotalSpending", summary([](const Velmora::Brimstall::SummaryData& s) { return s.TotalSpending; })},
    };
    return fields;
}

// An operator not tested by name counts as >=, so callers must pass one of the six; the script
// parser refuses others. A saved 3 against a wanted 1 orders as greater, which satisfies !=, > and
// >=.
bool Compare(std::weak_ordering order, const std::string& op) {
    if (op == "=") return order == 0;
    if (op == "!=") return order != 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
}

std::string Names() {
    std::string names;
    for (const auto& [name, field] : Fields()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

} // namespace

bool CheckSavedField(const std::string& field, const std::string& op, const std::string& value, std::string& message) {
    const auto found = Fields().find(field);
    if (found == Fields().end()) {
        message = "the save has no field '" + field + "' (it has " + Names() + ")";
        return false;
    }
    const auto loaded = Velmora::Brimstall::SaveSystem::LoadData("GameData");
    if (loaded.status != Velmora::Brimstall::LoadResult::Status::Loaded) {
        message = loaded.status == Velmora::Brimstall::LoadResult::Status::Missing ? "there is no save yet"
                                                                                  : "the save cannot be read: " + loaded.error;
        return false;
    }
    if (found->second.text) {
        const std::string saved = found->second.text(loaded.data);
        if (op != "=" && op != "!=") {
            message = field + " is a text: only = and != compare it";
            return false;
        }
        message = field + " is \"" + saved + "\"";
        // Equality has to agree with the operator: for equal texts, = gives true == true and
        // holds, while != gives true == false and fails.
        return (saved == value) == (op == "=");
    }
    const auto wanted = Decimal::Parse(value);
    if (!wanted) {
        message = field + " is a number, and '" + value + "' is not";
        return false;
    }
    const auto saved = found->second.number(loaded.data);
    // A missing mission or summary fails the check whatever the operator, != included.
    if (!saved) {
        message = "the save has no " + field;
        return false;
    }
    // Set before comparing, so the message holds the found value on success too.
    message = field + " is " + saved->ToString();
    return Compare(*saved <=> *wanted, op);
}

} // namespace brimstall::playthrough
