#pragma once

#include <memory>
#include <string>

namespace platform {

class World;

// A loaded scene. The persistent scene holds the objects that survive scene loads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
};

// A scene read ahead of time and not yet built; what it holds belongs to the scene source.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    // A source that reads in the background says here when the scene is whole; until then a
    // load waits for it.
    virtual bool ready() const { return true; }
};

// Where scenes come from: the data layer reads scene files, tests may build scenes in code.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Reads the scene; null (with the reason in the log) when it cannot be read.
    virtual std::unique_ptr<PreparedScene> Prepare(World& world, const std::string& name) = 0;
    // Creates the scene's objects in `world`, in file order, inside the scene being built.
    virtual void Build(World& world, PreparedScene& prepared) = 0;
};

// Progress of a scene loading in the background. Held activation stops it at 0.9. A scene
// that cannot be read ends the operation at once: done, still at its progress, nothing loaded.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
};

} // namespace platform
