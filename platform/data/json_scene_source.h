#pragma once

#include "platform/core/scene.h"

namespace platform {

class DataLibrary;

// Scenes read from the data folder's scenes/NAME.json.
class JsonSceneSource : public SceneSource {
public:
    explicit JsonSceneSource(DataLibrary& library) : library_(library) {}

    std::unique_ptr<PreparedScene> Prepare(World& world, const std::string& name) override;
    void Build(World& world, PreparedScene& prepared) override;

private:
    DataLibrary& library_;
};

} // namespace platform
