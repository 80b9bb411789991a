/*
 * Lets tests register scenes as functions that a World loads after a chosen delay. Install makes
 * the source the world's own, Prepare hands back a scene that becomes ready at a set time, and
 * Build then runs the stored function. The source and its prepared scenes hold references to the
 * world, which must outlive their use.
 */
#include "platform/testing/code_scene_source.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform::testing {

namespace {
class TimedScene : public PreparedScene {
public:
    TimedScene(const World& world, const CodeSceneSource::Builder& build, double readyAt)
        : world_(world), build_(build), readyAt_(readyAt) {}

    // The tiny slack absorbs rounding in the time sum, which could otherwise cost one more frame.
    bool ready() const override { return world_.time().unscaledTime + 5e-7 >= readyAt_; }
    void Build(World& world) const { build_(world); }

private:
    const World& world_;
    CodeSceneSource::Builder build_;
    double readyAt_;
};
} // namespace

std::shared_ptr<CodeSceneSource> CodeSceneSource::Install(World& world) {
    std::shared_ptr<CodeSceneSource> source(new CodeSceneSource(world));
    world.SetSceneSource(source);
    world.SetBuildScenes({});
    return source;
}

void CodeSceneSource::Add(const std::string& entry, Builder build, float loadSeconds) {
    scenes_[entry] = Entry{std::move(build), loadSeconds, false};
    order_.push_back(entry);
    world_.SetBuildScenes(order_);
}

std::unique_ptr<PreparedScene> CodeSceneSource::Prepare(World& world, const std::string& name) {
    // Recorded before the lookup, so failed requests are listed too.
    prepared_.push_back(name);
    const auto it = scenes_.find(name);
    if (it == scenes_.end() || it->second.broken) {
        Debug::LogError("Scene '" + name + "' cannot be read");
        return nullptr;
    }
    return std::make_unique<TimedScene>(world, it->second.build, world.time().unscaledTime + it->second.loadSeconds);
}

// The cast is unchecked: the scene must come from Prepare.
void CodeSceneSource::Build(World& world, PreparedScene& prepared) { static_cast<TimedScene&>(prepared).Build(world); }

} // namespace platform::testing
