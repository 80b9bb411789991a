#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace platform {
class World;
}

namespace platform::testing {

// Scenes built in code for tests. Each takes a set number of real seconds to read, counted
// from the end of the frame its load was asked in, or cannot be read at all.
class CodeSceneSource : public SceneSource {
public:
    using Builder = std::function<void(World&)>;

    // Becomes the world's scene source, with an empty build list.
    static std::shared_ptr<CodeSceneSource> Install(World& world);

    // Appends the scene to the build list, under `entry` (a name or a path).
    void Add(const std::string& entry, Builder build, float loadSeconds = 0);
    void SetLoadSeconds(const std::string& entry, float seconds) { scenes_.at(entry).loadSeconds = seconds; }
    // From now on the scene cannot be read.
    void Break(const std::string& entry) { scenes_.at(entry).broken = true; }

    // The build-list entries read so far, in the order asked.
    const std::vector<std::string>& prepared() const { return prepared_; }

    std::unique_ptr<PreparedScene> Prepare(World& world, const std::string& name) override;
    void Build(World& world, PreparedScene& prepared) override;

private:
    struct Entry {
        Builder build;
        float loadSeconds = 0;
        bool broken = false;
    };
    explicit CodeSceneSource(World& world) : world_(world) {}

    World& world_;
    std::vector<std::string> order_;
    std::map<std::string, Entry> scenes_;
    std::vector<std::string> prepared_;
};

} // namespace platform::testing
