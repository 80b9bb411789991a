/*
 * Stores the registered types and answers lookups by name, type index or object. Add merely queues
 * an entry; each Find first calls Finish, which runs the queued descriptions and then links every
 * type to its base. The searches on TypeInfo follow those base links, so they rely on that second
 * step.
 */
#include "platform/core/type_registry.h"

#include <cstdio>

#include "platform/core/object.h"

namespace platform {

namespace {
// std::to_string writes six decimals: 0.5 becomes "0.500000" and is cut to "0.5", while 10 is cut
// to "10." and then "10". The point stops the trimming before it reaches zeros of the whole part.
std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}
} // namespace

std::string FieldBounds::Describe() const {
    if (most == std::numeric_limits<double>::infinity()) return "it must be " + Number(least) + " or more";
    return "it must be from " + Number(least) + " to " + Number(most);
}

const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const {
    // The nearest type wins, so a field hides one of the same name in a base.
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) {
                if (owner) *owner = t;
                return &f;
            }
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const OperationInfo& op : t->operations) {
            if (op.name == operation) return &op;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        // Comparing addresses is enough because the registry hands out one TypeInfo per registered
        // type. A type counts as being itself.
        if (t == &other) return true;
    }
    return false;
}

void TypeInfo::ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& visit) const {
    if (base) base->ForEachField(visit);
    for (const FieldInfo& f : fields) visit(*this, f);
}

TypeRegistry& TypeRegistry::Get() {
    // Built on the first call, so static initialisers in any source file can register.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(std::string name, std::type_index type, std::function<void(TypeInfo&)> describe) {
    pending_.push_back({std::move(name), type, std::move(describe)});
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Finish();
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Finish();
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Looks up the exact dynamic type; an unregistered class yields null even if its base is
// registered.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) { return Find(std::type_index(typeid(object))); }

void TypeRegistry::Finish() {
    if (pending_.empty()) return;
    // The queue is emptied before any description runs, so a lookup made from inside one returns
    // from Finish at once.
    auto pending = std::move(pending_);
    pending_.clear();
    std::vector<TypeInfo*> added;
    for (auto& p : pending) {
        // The first registration of a name stands and later ones are dropped.
        if (byName_.count(p.name)) {
            std::fprintf(stderr, "type registry: '%s' is registered twice\n", p.name.c_str());
            continue;
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = p.name;
        info->type = p.type;
        p.describe(*info);
        // The owner pointer stays good as `types_` grows, since each TypeInfo has its own
        // allocation.
        for (auto& op : info->operations) op.owner = info.get();
        byName_[info->name] = info.get();
        byType_[info->type] = info.get();
        added.push_back(info.get());
        types_.push_back(std::move(info));
    }
    // A second pass, so a derived type may be queued ahead of its base.
    for (TypeInfo* info : added) {
        if (!info->baseType) continue;
        const auto it = byType_.find(*info->baseType);
        if (it != byType_.end()) info->base = it->second;
        else std::fprintf(stderr, "type registry: the base of '%s' is not registered\n", info->name.c_str());
    }
}

} // namespace platform
