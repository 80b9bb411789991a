/*
 * Turns a type's static Describe function into a TypeInfo filled with type-erased callbacks.
 * RegisterType queues a filling function with the registry; when that runs, Describe receives a
 * TypeBuilder whose chained calls append fields and operations. The callbacks cast their `void*
 * self` straight back to T, so a caller must pass a pointer to the type that declared the entry,
 * as TypeInfo::self yields, and not merely the object's address.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"

namespace platform {

namespace detail {
// Decay drops references and const, so a `const std::string&` parameter counts as Text.
template <class A>
constexpr OperationArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    // Must come before the integral test, because bool is an integral type too and would be taken
    // for Int.
    if constexpr (std::is_same_v<D, bool>) return OperationArgKind::Bool;
    else if constexpr (std::is_integral_v<D>) return OperationArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return OperationArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return OperationArgKind::Text;
    else {
        static_assert(std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>,
                      "operations take nothing, an int, a float, a text, a bool or an object");
        return OperationArgKind::Object;
    }
}

// An argument of the wrong kind does not throw; the operation receives false, zero, an empty text
// or null instead.
template <class A>
std::decay_t<A> ArgValue(const OperationArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return std::holds_alternative<bool>(arg) && std::get<bool>(arg);
    else if constexpr (std::is_integral_v<D>) return std::holds_alternative<int>(arg) ? static_cast<D>(std::get<int>(arg)) : D{};
    else if constexpr (std::is_floating_point_v<D>) {
        if (std::holds_alternative<float>(arg)) return static_cast<D>(std::get<float>(arg));
        // A whole number also serves a float parameter, so a bound 3 arrives as 3.0. The reverse
        // does not hold: a float bound to an int parameter arrives as 0.
        return std::holds_alternative<int>(arg) ? static_cast<D>(std::get<int>(arg)) : D{};
    } else if constexpr (std::is_same_v<D, std::string>) {
        return std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg) : std::string();
    } else {
        Object* o = std::holds_alternative<Object*>(arg) ? std::get<Object*>(arg) : nullptr;
        // Null when the object is missing or of another type, so operations taking an object must
        // be ready for null.
        return dynamic_cast<D>(o);
    }
}
} // namespace detail

// Declares a type's designer-set fields and bindable operations, once, in its Describe.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        // Only the type's index is kept; the registry turns it into a pointer later, as the base
        // may be registered after this type.
        info_.baseType = std::type_index(typeid(B));
        return *this;
    }

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* self, const Json& value, FieldContext& context) {
            FieldCodec<M>::Read(value, static_cast<T*>(self)->*member, context);
        };
        // Plain assignment: a reference copied this way still names the source's target until
        // remap runs.
        f.copy = [member](void* self, const void* source) {
            static_cast<T*>(self)->*member = static_cast<const T*>(source)->*member;
        };
        // Types without references leave remap empty, so callers test it before calling.
        if constexpr (Remappable<M>) {
            f.remap = [member](void* self, const RemapTable& table) {
                FieldCodec<M>::Remap(static_cast<T*>(self)->*member, table);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A number field that data may set only within bounds; a value outside them is refused.
    template <class M, class C>
        requires std::is_arithmetic_v<M>
    TypeBuilder& Field(std::string name, M C::*member, FieldBounds bounds) {
        // Registers the field as usual, then swaps only its reader. Copying stays unchecked.
        Field(std::move(name), member);
        info_.fields.back().read = [member, bounds](void* self, const Json& value, FieldContext& context) {
            M& field = static_cast<T*>(self)->*member;
            // Reads into a copy, so a refused value leaves the field as it was: with a least of 0,
            // data holding -5 only produces a warning. NaN is refused too, since it fails both
            // comparisons.
            M read = field;
            FieldCodec<M>::Read(value, read, context);
            if (bounds.Holds(static_cast<double>(read))) field = read;
            else context.Warn(value.dump() + " is refused: " + bounds.Describe());
        };
        return *this;
    }

    // A component an object has at most one of: the code finds it as the object's own.
    TypeBuilder& Single() {
        info_.single = true;
        return *this;
    }

    template <class C>
    TypeBuilder& Operation(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back(
            {std::move(name), OperationArgKind::None, [fn](void* self, const OperationArg&) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }

    template <class A, class C>
    TypeBuilder& Operation(std::string name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        // The parameter type picks the kind at compile time; the bound argument is converted on
        // each call.
        info_.operations.push_back({std::move(name), detail::ArgKindOf<A>(), [fn](void* self, const OperationArg& arg) {
                                        (static_cast<T*>(self)->*fn)(detail::ArgValue<A>(arg));
                                    }});
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
bool RegisterType(const char* name) {
    // The description is only queued here and runs on the registry's first lookup, after which
    // static initialisation order no longer matters to it.
    TypeRegistry::Get().Add(name, std::type_index(typeid(T)), [](TypeInfo& info) {
        if constexpr (std::is_base_of_v<Object, T>) {
            // The cast may shift the address when T has several bases, and requires that the
            // object really is a T.
            info.self = [](Object& o) -> void* { return static_cast<T*>(&o); };
            // Abstract types, and those without a default constructor, get no factory, so they can
            // serve as bases but cannot be cloned.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        }
        // Describe is optional; a type without it is registered with no fields or operations.
        if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
            TypeBuilder<T> builder(info);
            T::Describe(builder);
        }
    });
    // The value carries no news; it lets a static variable's initialiser make the call.
    return true;
}

} // namespace platform

// Registers a component, resource or record type under its own name; use once, in its .cpp,
// inside the type's namespace.
#define BRIM_REGISTER_TYPE(T) [[maybe_unused]] static const bool brimRegistered##T = ::platform::RegisterType<T>(#T)
