/*
 * Switches straight to the home or the store scene by build index, and offers both switches as
 * operations to the scene data.
 */
#include "launch/scenes/next_scene.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace Velmora::Brimstall {

namespace {
// Positions in the build list: reordering that list changes where the buttons lead.
constexpr int kHomeScene = 1;
constexpr int kStoreScene = 2;
} // namespace

template <class T>
void NextScene::Describe(T& type) {
    type.Operation("GotoNextScene", &NextScene::GotoNextScene).Operation("GotoHomeScene", &NextScene::GotoHomeScene);
}

BRIM_REGISTER_TYPE(NextScene);

void NextScene::GotoNextScene() { world().LoadScene(kStoreScene); }

void NextScene::GotoHomeScene() { world().LoadScene(kHomeScene); }

} // namespace Velmora::Brimstall
