/*
 * Keeps one process-wide culture in a function-local static, built on first use and overwritten in
 * place by SetCurrent.
 */
#include "platform/text/culture.h"

#include <utility>

namespace platform {
namespace {

Culture& CurrentCulture() {
  static Culture culture;
  return culture;
}

}  // namespace

const Culture& Culture::Current() {
  return CurrentCulture();
}

void Culture::SetCurrent(Culture culture) {
  CurrentCulture() = std::move(culture);
}

}  // namespace platform
