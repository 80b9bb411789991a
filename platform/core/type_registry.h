#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

class Object;
class FieldContext;

// Source object to clone, for re-pointing references inside a cloned hierarchy.
using RemapTable = std::unordered_map<const Object*, Object*>;

// The fixed argument a scene file can bind to an operation (buttons, timeline events).
using OperationArg = std::variant<std::monostate, int, float, std::string, bool, Object*>;
enum class OperationArgKind { None, Int, Float, Text, Bool, Object };

struct TypeInfo;

// The inclusive bounds of a number field's values in data.
struct FieldBounds {
    double least;
    double most;

    bool Holds(double value) const { return value >= least && value <= most; }
    std::string Describe() const;
};

// Prices and sums of money: a designer's negative one would pay the player for buying.
inline constexpr FieldBounds kNotNegative{0, std::numeric_limits<double>::infinity()};

// A designer-set field: read from data, copied into clones, its references re-pointed.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json& value, FieldContext& context)> read;
    std::function<void(void* self, const void* source)> copy;
    std::function<void(void* self, const RemapTable& table)> remap;
};

// An operation that data can bind or that Invoke can call by name.
struct OperationInfo {
    std::string name;
    OperationArgKind arg = OperationArgKind::None;
    std::function<void(void* self, const OperationArg& arg)> call;
    const TypeInfo* owner = nullptr;
};

// What the engine knows of a registered type (component, resource or plain record).
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> baseType;
    const TypeInfo* base = nullptr;
    // Null for plain records.
    std::function<std::unique_ptr<Object>()> create;
    // An object of this type (or derived), as a pointer to this type.
    std::function<void*(Object&)> self;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // At most one per object.
    bool single = false;

    // Searches this type, then its bases; `owner` receives the type that declared it.
    const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
    // Every field, bases first, with the type that declared it.
    void ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& visit) const;
};

// All registered types. Types register from static initialisers in any order; the registry
// finishes them (bases, inherited lists) on first use.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    void Add(std::string name, std::type_index type, std::function<void(TypeInfo&)> describe);
    const TypeInfo* Find(std::string_view name);
    const TypeInfo* Find(std::type_index type);
    template <class T>
    const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of an object's dynamic type, or null.
    const TypeInfo* TypeOf(const Object& object);

private:
    void Finish();

    struct Pending {
        std::string name;
        std::type_index type;
        std::function<void(TypeInfo&)> describe;
    };
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

} // namespace platform
