/*
 * Finds scenes in the build list and swaps the active scene for a new one, either at once or
 * through a queue. Queued requests are worked off by RunPendingLoads, which prepares a scene,
 * waits until it is whole and hands it to BuildScene. The caller of a background load shares an
 * AsyncOperation with the queue, which carries progress out and the permission to activate in.
 */
#include <filesystem>

#include "platform/core/world.h"
#include "platform/core/world_queues.h"

namespace platform {

// A scene is named by its entry in the build list, or by that entry's bare file name.
int World::IndexOfScene(const std::string& name) const {
    // Full entries are tried first, so an exact match wins over a bare name. "Far" finds
    // "Levels/Far" only in the second loop, and the first of several equal bare names is taken.
    for (std::size_t i = 0; i < buildScenes_.size(); ++i) {
        if (buildScenes_[i] == name) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < buildScenes_.size(); ++i) {
        if (!name.empty() && std::filesystem::path(buildScenes_[i]).stem() == name) return static_cast<int>(i);
    }
    return -1;
}

bool World::LoadSceneNow(const std::string& name) {
    const int index = IndexOfScene(name);
    if (index < 0) {
        log_.Write(LogLevel::Error, "Scene '" + name + "' is not in the build list", time_.frameCount);
        return false;
    }
    return LoadSceneNow(index);
}

bool World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size()) || !sceneSource_) {
        log_.Write(LogLevel::Error, "Scene with build index " + std::to_string(buildIndex) + " cannot be loaded",
                   time_.frameCount);
        return false;
    }
    const std::string& name = buildScenes_[static_cast<std::size_t>(buildIndex)];
    auto prepared = sceneSource_->Prepare(*this, name);
    // Nothing has been torn down yet, so a scene that cannot be read leaves the active one as it
    // was.
    if (!prepared) return false;
    return BuildScene(name, buildIndex, *prepared);
}

bool World::BuildScene(const std::string& name, int buildIndex, PreparedScene& prepared) {
    World* const outer = current_;
    // Code run while unloading and building may ask for World::Current(), so this world is made
    // current and the former one is put back at the end.
    current_ = this;
    // Raised before the roots are destroyed, so subscribers can still find the objects of the old
    // scene.
    sceneUnloading_.Raise(*activeScene_);
    for (GameObject* root : rootObjects(activeScene_.get())) Destroy(root);
    // The old Scene is kept rather than freed, so references to it stay valid after the switch.
    retiredScenes_.push_back(std::move(activeScene_));
    activeScene_ = std::make_unique<Scene>(name, buildIndex);
    building_ = activeScene_.get();
    BeginConstruction();
    sceneSource_->Build(*this, prepared);
    building_ = nullptr;
    EndConstruction();
    activeScene_->loaded_ = true;
    hasDead_ = true;
    current_ = outer;
    return true;
}

void World::LoadScene(int buildIndex) { QueueLoad(buildIndex, false); }

void World::LoadScene(const std::string& name) {
    const int index = IndexOfScene(name);
    if (index < 0) log_.Write(LogLevel::Error, "Scene '" + name + "' is not in the build list", time_.frameCount);
    else QueueLoad(index, false);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) { return QueueLoad(buildIndex, true); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    const int index = IndexOfScene(name);
    if (index < 0) {
        log_.Write(LogLevel::Error, "Scene '" + name + "' is not in the build list", time_.frameCount);
        return nullptr;
    }
    return QueueLoad(index, true);
}

std::shared_ptr<AsyncOperation> World::QueueLoad(int buildIndex, bool async) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size()) || !sceneSource_) {
        log_.Write(LogLevel::Error, "Scene with build index " + std::to_string(buildIndex) + " cannot be loaded",
                   time_.frameCount);
        return nullptr;
    }
    auto load = std::make_unique<PendingLoad>();
    load->buildIndex = buildIndex;
    load->async = async;
    load->operation = std::make_shared<AsyncOperation>();
    // Kept in a local because the entry is moved into the queue before the return.
    auto operation = load->operation;
    pendingLoads_.push_back(std::move(load));
    return operation;
}

// A load reads its scene at the end of the frame it was asked in. A synchronous load builds
// it as soon as it is whole; a background load then reports 0.9 and builds at the end of the
// first later frame in which activation is allowed.
void World::RunPendingLoads() {
    for (std::size_t i = 0; i < pendingLoads_.size();) {
        PendingLoad& load = *pendingLoads_[i];
        const std::string name = buildScenes_[static_cast<std::size_t>(load.buildIndex)];
        if (!load.prepared) {
            load.prepared = sceneSource_->Prepare(*this, name);
            if (!load.prepared) {
                load.operation->done_ = true;
                // The index stays put after an erase, since the next entry has moved into this
                // place.
                pendingLoads_.erase(pendingLoads_.begin() + static_cast<long>(i));
                continue;
            }
        }
        if (!load.prepared->ready()) {
            // A load still being read does not hold up those behind it, so loads can finish in
            // another order than they were asked in.
            ++i;
            continue;
        }
        if (load.async) {
            // The same constant is stored and compared, so this is true exactly once per load. It
            // makes a load that is whole in frame 1 build in frame 2 at the earliest.
            const bool readyJustNow = load.operation->progress_ < 0.9f;
            load.operation->progress_ = 0.9f;
            if (readyJustNow || !load.operation->allowSceneActivation) {
                ++i;
                continue;
            }
        }
        // Taken out of the queue before building, so that loads queued during the build cannot
        // disturb this one, while owned keeps the prepared scene alive.
        auto owned = std::move(pendingLoads_[i]);
        pendingLoads_.erase(pendingLoads_.begin() + static_cast<long>(i));
        BuildScene(name, owned->buildIndex, *owned->prepared);
        owned->operation->progress_ = 1.0f;
        owned->operation->done_ = true;
    }
}

} // namespace platform
