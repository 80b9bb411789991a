/*
 * Turns JSON values into C++ fields, with a FieldCodec specialisation chosen by the field's type
 * at compile time. Vectors and records call the codecs of their parts, and problems are reported
 * to the FieldContext. A value of the wrong JSON kind leaves the field as it was. References to
 * objects are read in two phases: the shape is checked at once and the target is looked up in a
 * deferred call. Codecs whose values can hold such references also offer Remap, which redirects
 * them through a table after a clone.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/field_context.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/math/math.h"

namespace platform {

using Json = nlohmann::json;

// Declared early because DescribedRecord names it; the full builder is included further down,
// before the record codec that runs it.
template <class T>
class TypeBuilder;

// Names for an enum's values in data files; specialise to allow names besides numbers.
template <class E>
struct EnumNames {
    static constexpr std::array<std::string_view, 0> names{};
};

// How a field of type T is read from data, and how references inside it follow a clone.
template <class T, class Enable = void>
struct FieldCodec;

// Holds for codecs with a Remap: handles, records and vectors of these. Numbers, text and resource
// pointers have none, so a clone keeps the copied value.
template <class T>
concept Remappable = requires(T& value, const RemapTable& table) { FieldCodec<T>::Remap(value, table); };

// Objects are left out even when they have a Describe: fields reach them through a handle or
// pointer, not by value.
template <class T>
concept DescribedRecord = !std::is_base_of_v<Object, T> && requires(TypeBuilder<T>& b) { T::Describe(b); };

namespace detail {
std::string JsonKind(const Json& value);
bool ParseHexColor(std::string_view text, Color& out);
} // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, FieldContext& c) {
        if (!j.is_boolean()) return c.Warn("expected true or false, found " + detail::JsonKind(j));
        v = j.get<bool>();
    }
};

// A whole number that fits T; a number written with a point or exponent is taken when it is
// whole. Anything else is refused rather than wrapped or cut.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, FieldContext& c) {
        // Unsigned is tested first, since is_number_integer is true for unsigned values too and
        // reading a huge one as int64_t would wrap.
        if (j.is_number_unsigned()) {
            const auto value = j.get<std::uint64_t>();
            if (!std::in_range<T>(value)) return OutOfRange(j, c);
            v = static_cast<T>(value);
        } else if (j.is_number_integer()) {
            const auto value = j.get<std::int64_t>();
            if (!std::in_range<T>(value)) return OutOfRange(j, c);
            v = static_cast<T>(value);
        } else if (j.is_number_float()) {
            const double value = j.get<double>();
            // So 3.0 and 1e3 are taken as 3 and 1000, while 2.5 is refused.
            if (std::trunc(value) != value) return c.Warn("expected a whole number, found " + j.dump());
            // Exclusive bound 2^digits, exact in a double for every integer type.
            const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
            // For an 8-bit unsigned field end is 256: 255.0 passes and 256.0 does not. A signed
            // one has 7 digits, so end is 128 and -128.0 still passes.
            if (value >= end || value < (std::is_signed_v<T> ? -end : 0.0)) return OutOfRange(j, c);
            v = static_cast<T>(value);
        } else {
            c.Warn("expected a whole number, found " + detail::JsonKind(j));
        }
    }
    static void OutOfRange(const Json& j, FieldContext& c) {
        c.Warn(j.dump() + " does not fit this field, which holds " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max()));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& v, FieldContext& c) {
        if (!j.is_number()) return c.Warn("expected a number, found " + detail::JsonKind(j));
        const double value = j.get<double>();
        // Written as a negated <= so that NaN, which fails the comparison, is refused as well.
        if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<T>::max())))
            return c.Warn(j.dump() + " is too large for this field");
        v = static_cast<T>(value);
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, FieldContext& c) {
        if (!j.is_string()) return c.Warn("expected a text, found " + detail::JsonKind(j));
        v = j.get<std::string>();
    }
};

// A value's name, or its number: the values are numbered 0 up in the order of their names.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, FieldContext& c) {
        const auto& names = EnumNames<E>::names;
        static_assert(names.size() > 0, "an enum read from data needs its EnumNames, so that numbers can be checked");
        // Signed and unsigned numbers are compared in their own types, so neither a negative nor a
        // huge one is wrapped before the check. With five names, 4 passes and 5 does not.
        if (j.is_number_integer()) {
            const bool known = j.is_number_unsigned() ? j.get<std::uint64_t>() < names.size()
                                                      : j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() < std::int64_t(names.size());
            if (!known) return c.Warn(j.dump() + " is not a value of this field; it holds 0 to " + std::to_string(names.size() - 1));
            v = static_cast<E>(j.get<std::int64_t>());
            return;
        }
        if (j.is_string()) {
            const auto name = j.get<std::string>();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == name) {
                    // The index becomes the value: "Saw" is the fourth name of Waveform and gives
                    // 3.
                    v = static_cast<E>(i);
                    return;
                }
            }
            return c.Warn("unknown value '" + name + "'");
        }
        c.Warn("expected a value name or number, found " + detail::JsonKind(j));
    }
};

template <int N>
bool ReadFloats(const Json& j, float* out, FieldContext& c) {
    if (!j.is_array() || j.size() != N) {
        c.Warn("expected an array of " + std::to_string(N) + " numbers, found " + detail::JsonKind(j));
        return false;
    }
    for (int i = 0; i < N; ++i) {
        const Json& element = j[static_cast<std::size_t>(i)];
        if (!element.is_number()) {
            c.Warn("expected numbers in the array");
            return false;
        }
        if (!(std::abs(element.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            c.Warn(element.dump() + " is too large for this field");
            return false;
        }
    }
    // Written only after the whole array has passed, so a bad last element leaves no half-read
    // vector.
    for (int i = 0; i < N; ++i) out[i] = j[static_cast<std::size_t>(i)].get<float>();
    return true;
}

template <>
struct FieldCodec<Vector2> {
    // The components are written through &v.x, so y has to follow x directly in memory; the wider
    // vectors rely on the same layout.
    static void Read(const Json& j, Vector2& v, FieldContext& c) { ReadFloats<2>(j, &v.x, c); }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& v, FieldContext& c) { ReadFloats<3>(j, &v.x, c); }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& j, Vector4& v, FieldContext& c) { ReadFloats<4>(j, &v.x, c); }
};

// Three numbers are Euler angles in degrees; four are x, y, z, w.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& v, FieldContext& c) {
        float f[4];
        if (j.is_array() && j.size() == 3) {
            if (ReadFloats<3>(j, f, c)) v = EulerRotation({f[0], f[1], f[2]});
        } else if (ReadFloats<4>(j, f, c)) {
            // Data puts w last and the constructor takes it first; normalising lets hand-written
            // numbers be a little off unit length.
            v = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
        }
    }
};

// "#RRGGBB", "#RRGGBBAA", or three or four numbers from 0 to 1.
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, FieldContext& c) {
        if (j.is_string()) {
            if (!detail::ParseHexColor(j.get<std::string>(), v)) c.Warn("bad colour '" + j.get<std::string>() + "'");
            return;
        }
        float f[4] = {1, 1, 1, 1};
        if (j.is_array() && j.size() == 3) {
            if (ReadFloats<3>(j, f, c)) v = {f[0], f[1], f[2], 1};
        } else if (ReadFloats<4>(j, f, c)) {
            v = {f[0], f[1], f[2], f[3]};
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, FieldContext& c) {
        if (!j.is_array()) return c.Warn("expected an array, found " + detail::JsonKind(j));
        // Sized once: deferred references keep pointers to the elements.
        v.assign(j.size(), T{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope element(c, "[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(j[i], v[i], c);
        }
    }
    static void Remap(std::vector<T>& v, const RemapTable& table)
        requires Remappable<T>
    {
        for (auto& element : v) FieldCodec<T>::Remap(element, table);
    }
};

// {"object": "Path/To/Object"} in the same file, {"template": "Name"}, or null.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>>> {
    // Data names an object; a component field then takes the component of its own type on that
    // object, or null if there is none.
    static T* From(GameObject* go) {
        if (!go) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) return go;
        else return go->GetComponent<T>();
    }
    static void Read(const Json& j, Handle<T>& v, FieldContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        const bool isObject = j.is_object() && j.contains("object") && j["object"].is_string();
        const bool isTemplate = j.is_object() && j.contains("template") && j["template"].is_string();
        if (!isObject && !isTemplate) return c.Warn("expected {\"object\": path}, {\"template\": name} or null");
        c.CheckKeys(j);
        const std::string target = isObject ? j["object"].get<std::string>() : j["template"].get<std::string>();
        // The lookup waits, so a field may name an object that comes later in the data. Field and
        // context are captured by reference: neither may move or die before the deferred calls
        // run.
        c.Defer([&v, &c, target, isObject] {
            GameObject* go = isObject ? c.FindObject(target) : c.FindTemplate(target);
            // An unknown name leaves the field unchanged; a known object without the component
            // sets it to null and is an error.
            if (!go) return;
            v = From(go);
            if (!v) c.Error("'" + target + "' has no " + TypeName() + " component");
        });
    }
    static void Remap(Handle<T>& v, const RemapTable& table) {
        T* target = v.get();
        if (!target) return;
        // A target outside the cloned set has no entry and stays shared with the original.
        const auto it = table.find(target);
        // The cast is unchecked, so the table must pair a target with a counterpart of the same
        // type.
        if (it != table.end()) v = static_cast<T*>(it->second);
    }
    static std::string TypeName() {
        const TypeInfo* info = TypeRegistry::Get().Find<T>();
        return info ? info->name : "requested";
    }
};

// Resources loaded from data by path: {"resource": "Folder/Name"} or null.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_base_of_v<GameObject, T> &&
                                       !std::is_base_of_v<Component, T>>> {
    static void Read(const Json& j, T*& v, FieldContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_object() || !j.contains("resource") || !j["resource"].is_string())
            return c.Warn("expected {\"resource\": path} or null");
        c.CheckKeys(j);
        const std::string path = j["resource"].get<std::string>();
        // Looked up at once, unlike the handles above, so the resource must be available while the
        // field is read.
        Object* found = c.FindResource(path);
        if (!found) return;
        // A resource of another type leaves the field null, not at its old value.
        v = dynamic_cast<T*>(found);
        if (!v) c.Error("resource '" + path + "' is not of the field's type");
    }
};

} // namespace platform

#include "platform/core/type_builder.h"

namespace platform {

// Plain records with a Describe of their own read as a JSON object of their fields.
template <DescribedRecord T>
struct FieldCodec<T> {
    static const TypeInfo& Info() {
        // Built on first use and kept for the run, one table per record type.
        static const TypeInfo info = [] {
            TypeInfo i;
            TypeBuilder<T> builder(i);
            T::Describe(builder);
            return i;
        }();
        return info;
    }
    static void Read(const Json& j, T& v, FieldContext& c) {
        if (!j.is_object()) return c.Warn("expected an object, found " + detail::JsonKind(j));
        c.CheckKeys(j);
        // Only the keys in the data are visited, so fields it leaves out keep their present
        // values: a default SynthNote given just a pitch still has volume 0.5.
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldScope part(c, it.key());
            const FieldInfo* field = Info().FindField(it.key());
            if (!field) {
                c.Error("unknown field '" + it.key() + "'");
                // The rest of the record is still read, so one load can report several bad keys.
                continue;
            }
            field->read(&v, it.value(), c);
        }
    }
    static void Remap(T& v, const RemapTable& table) {
        for (const FieldInfo& f : Info().fields) {
            // A field without a remap function is skipped and keeps its copied value, so a record
            // can offer Remap whatever it holds.
            if (f.remap) f.remap(&v, table);
        }
    }
};

} // namespace platform
