#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/money/decimal.h"

namespace platform {

// One argument of a composite format, converted implicitly from what the caller passes.
// Texts are held by view: an argument lives only for the call that formats it.
class FormatArg {
 public:
  using Value =
      std::variant<std::int64_t, std::uint64_t, float, double, Decimal, bool, std::string_view>;

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T value) {
    if constexpr (std::is_signed_v<T>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }
  FormatArg(char) = delete;  // ambiguous: a character or a small number
  FormatArg(bool value) : value_(value) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(const Decimal& value) : value_(value) {}
  FormatArg(std::string_view value) : value_(value) {}
  FormatArg(const std::string& value) : value_(std::string_view(value)) {}
  FormatArg(const char* value) : value_(std::string_view(value)) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

}  // namespace platform
