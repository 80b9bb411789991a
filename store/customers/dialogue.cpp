/*
 * Draws a random speech line from a Dialogue asset and registers its fields by name for the type
 * system.
 */
#include "store/customers/dialogue.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

std::string Dialogue::GetRandomLine() const {
    if (lines.empty()) {
        platform::Debug::LogWarning("Dialogue list is empty.");
        return "";
    }
    // The upper bound is exclusive: three lines give index 0, 1 or 2.
    return lines[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(lines.size())))].Text;
}

template <class T>
void Dialogue::Line::Describe(T& type) {
    type.Field("Text", &Dialogue::Line::Text);
}

template <class T>
void Dialogue::Describe(T& type) {
    type.Field("lines", &Dialogue::lines);
}

BRIM_REGISTER_TYPE(Dialogue);

} // namespace Velmora::Brimstall
