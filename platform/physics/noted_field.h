/*
 * Wraps settings so that each assignment raises one program-wide count while reads stay plain.
 * Physics can remember the count it last saw and reread settings only when it differs. The
 * operators forward to the wrapped values, and the codec writes through the same assignment, so
 * settings that are read from Json are noted as well.
 */
#pragma once

#include <type_traits>

#include "platform/core/field_codec.h"

namespace platform {

// Rises whenever a collider's or a rigid body's setting is written anywhere, so that physics
// reads those settings again only after one was.
struct SettingEdits {
    // The count tells that something was written, not which setting or in which world.
    static unsigned long stamp() { return stamp_; }
    static void Note() { ++stamp_; }

private:
    // A plain integer without locking, so settings are to be written from one thread at a time.
    static inline unsigned long stamp_ = 0;
};

// A setting read like a plain value; every write to it is noted.
template <class T>
class NotedField {
public:
    // Implicit, so a field can be declared with "= false". Construction is not noted; a new
    // collider becomes known to physics through OnEnable instead.
    NotedField(const T& value = T{}) : value_(value) {}
    NotedField(const NotedField& other) : value_(other.value_) {}
    // Written out because the default assignment would copy the value without noting it.
    NotedField& operator=(const NotedField& other) { return *this = other.value_; }
    NotedField& operator=(const T& value) {
        value_ = value;
        // Noted even when the new value equals the old one.
        SettingEdits::Note();
        return *this;
    }

    // The reference is const, so the value cannot be changed behind the counter's back.
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_;
};

// Lets the mixed overloads below drop out when both operands are wrapped, which leaves the third
// overload as the only match.
template <class T>
struct IsNotedField : std::false_type {};
template <class T>
struct IsNotedField<NotedField<T>> : std::true_type {};

// Arithmetic and comparisons on the value, for the math libraries' templates that would not
// look through the conversion.
#define BRIM_NOTED_FIELD_OPERATOR(op)                                                              \
    template <class T, class U>                                                                    \
        requires(!IsNotedField<U>::value)                                                          \
    auto operator op(const NotedField<T>& a, const U& b) -> decltype(a.get() op b) {               \
        return a.get() op b;                                                                       \
    }                                                                                              \
    template <class T, class U>                                                                    \
        requires(!IsNotedField<U>::value)                                                          \
    auto operator op(const U& a, const NotedField<T>& b) -> decltype(a op b.get()) {               \
        return a op b.get();                                                                       \
    }                                                                                              \
    template <class T, class U>                                                                    \
    auto operator op(const NotedField<T>& a, const NotedField<U>& b) -> decltype(a.get() op b.get()) { \
        return a.get() op b.get();                                                                 \
    }
// With a float setting r, r * 2.0f takes the first overload, 2.0f * r the second and r * r the
// third. The results are plain values, and a pair whose values lack the operator matches none.
BRIM_NOTED_FIELD_OPERATOR(+)
BRIM_NOTED_FIELD_OPERATOR(-)
BRIM_NOTED_FIELD_OPERATOR(*)
BRIM_NOTED_FIELD_OPERATOR(/)
BRIM_NOTED_FIELD_OPERATOR(==)
BRIM_NOTED_FIELD_OPERATOR(!=)
#undef BRIM_NOTED_FIELD_OPERATOR

template <class T>
auto operator-(const NotedField<T>& a) -> decltype(-a.get()) {
    return -a.get();
}

template <class T>
struct FieldCodec<NotedField<T>> {
    static void Read(const Json& j, NotedField<T>& v, FieldContext& c) {
        // Starts from the current value, so whatever the inner codec leaves untouched is kept.
        T value = v;
        FieldCodec<T>::Read(j, value, c);
        // The inner codec works on a plain copy; this assignment is what notes the edit.
        v = value;
    }
};

} // namespace platform
