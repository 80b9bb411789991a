/*
 * Produces the draw commands for a world's UI. The layout is brought up to date first, then each
 * root canvas is walked in drawing order and its live graphics append their commands, so later
 * commands belong on top.
 */
#include "platform/ui/draw_list.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_walk.h"

namespace platform {

DrawList BuildDrawList(World& world) {
    DrawList list;
    BuildDrawList(world, list);
    return list;
}

void BuildDrawList(World& world, DrawList& list) {
    UiLayout::Update(world);
    list.screenSize = Canvas::screenSize();
    // Emptied rather than replaced, so a list reused between frames can keep its storage.
    list.commands.clear();
    const TextMeasure& measure = TextMeasure::Of(world);
    CanvasRegistry& registry = CanvasRegistry::Of(world);
    for (Canvas* canvas : registry.roots()) {
        WalkCanvas(registry.nodes(), *canvas, list.screenSize, [&](const UiElement& element) {
            if (element.groups.alpha <= 0 || element.clip.empty()) return;
            for (const Graphic* graphic : element.node.graphics) {
                if (Live(graphic)) graphic->Draw(element, measure, list.commands);
            }
        });
    }
}

} // namespace platform
