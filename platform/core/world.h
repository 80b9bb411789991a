#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace platform {

// The steps of a frame that other parts of the engine plug into (see World::Step). Input hooks
// run right after the devices are read (the UI's pointer events).
enum class FramePhase { Physics, Tweens, Draw, Input };

// Owns every object, scene, clock and queue of one running game. The static facades
// (Time, Input, Random, Debug, Object functions) reach the current world.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Runs one frame of `unscaledDelta` seconds; the order of its steps is fixed here.
    void Step(float unscaledDelta);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InputSystem& input() { return input_; }
    RandomSource& random() { return random_; }
    LogBook& log() { return log_; }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Clones an object (a template or a live one) with its children and components. The
    // clone's creation steps run before this returns.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    void Destroy(Object* object, float delay = 0);
    void DontDestroyOnLoad(GameObject& object);
    // A template: kept outside every scene, never awake, cloned by Instantiate.
    GameObject* CreateTemplate(std::string name);
    // Objects created between these two calls stay dormant; the end wakes them in creation
    // order (creation steps of a whole scene or clone run only once all of it exists).
    void BeginConstruction();
    void EndConstruction();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> rootObjects(const Scene* scene) const;
    // Every object of every scene, in creation order, the inactive and destroyed ones included.
    const std::vector<GameObject*>& allObjects() const { return objects_; }

    // Scenes.
    void SetSceneSource(std::shared_ptr<SceneSource> source) { sceneSource_ = std::move(source); }
    void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    // The build index of a scene named by its build-list entry or that entry's bare file
    // name; -1 when none is.
    int IndexOfScene(const std::string& name) const;
    // Loads now: used at start-up and by tests. Returns false when the scene cannot be read.
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(const std::string& name);
    // Loads at the end of this frame, as the game does.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene* activeScene() const { return activeScene_.get(); }
    Scene& persistentScene() { return *persistentScene_; }
    // Raised when a scene load is about to tear the active scene down, while all of it still
    // exists: what must outlive the scene (a save) is written here.
    Event<const Scene&>& sceneUnloading() { return sceneUnloading_; }
    // The scene that objects created now belong to.
    Scene* sceneUnderConstruction() const { return building_ ? building_ : activeScene_.get(); }

    // Step sequences and timed invocations.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    RoutineHandle StartRoutine(const std::shared_ptr<Lifeline>& owner, Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopRoutines(const Object& owner);
    void Schedule(Component& owner, std::string name, float delay, float rate, std::function<void()> action);
    void CancelScheduled(const Object& owner, std::string_view name);
    bool IsScheduled(const Object& owner, std::string_view name) const;
    // Resumes at once, in start order, the waiting step sequences whose wait `ready` accepts;
    // for engine parts whose waits end inside their own phase (a tween completes among tweens).
    void ResumeRoutines(const std::function<bool(const RoutineWait&)>& ready);

    // Engine parts that run inside the frame (physics, tweens, drawing).
    void AddFrameHook(FramePhase phase, std::function<void(float)> hook);

    // Application notifications, raised by the backend or by tests.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // What went wrong while quitting that the player should hear of (the game could not be
    // saved): the app ends with a failure and these reasons once the quit is through.
    void ReportQuitFailure(std::string reason) { quitFailures_.push_back(std::move(reason)); }
    const std::vector<std::string>& quitFailures() const { return quitFailures_; }

    // Per-world services other engine parts attach (physics, resources, ...), found by type.
    template <class T>
    T* service() const;
    template <class T>
    T& AddService(std::shared_ptr<T> service);

private:
    friend class GameObject;
    friend class Component;
    struct Scheduled;
    struct PendingLoad;
    struct Services;

    GameObject* CloneTree(const GameObject& source, Transform* parent, RemapTable& table);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent, bool worldPose);
    void RegisterComponent(Component& c);
    void QueueStart(Component& c);
    void DestroyNow(GameObject& object);
    void DestroyNow(GameObject& object, bool wasActive);
    void DestroyComponentNow(Component& c);
    void ResumeRoutine(RoutineState& state);

    void RunFixedSteps(float delta);
    void RunStarts();
    void RunUpdates();
    // Calls `call` on each started, active component of `list` that still `wants` it; those
    // whose call cleared the flag leave the list.
    static void RunPhase(std::vector<Component*>& list, bool Component::*wants, void (Component::*call)());
    void RunScheduled();
    void RunRoutines(bool endOfFrame);
    void RunLateUpdates();
    void RunHooks(FramePhase phase, float delta);
    void RemoveDestroyed();
    void RunPendingLoads();
    bool BuildScene(const std::string& name, int buildIndex, PreparedScene& prepared);
    std::shared_ptr<AsyncOperation> QueueLoad(int buildIndex, bool async);
    static bool Findable(const GameObject& go, bool includeInactive) {
        return go.alive() && !go.isTemplate() && (includeInactive || go.activeInHierarchy());
    }

    static inline World* current_ = nullptr;
    World* previous_;
    TimeState time_;
    InputSystem input_;
    RandomSource random_;
    LogBook log_;

    std::vector<GameObject*> objects_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<std::vector<GameObject*>> construction_;
    // Those that may still take each call, in the order registered: a component that does not
    // override one leaves its list after the first call, so a frame walks only the ones that do.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    bool hasDead_ = false;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::unique_ptr<Scheduled>> scheduled_;
    std::vector<std::pair<std::shared_ptr<Lifeline>, double>> delayedDestroys_;
    std::vector<std::function<void(float)>> hooks_[4];
    double fixedAccumulator_ = 0;

    std::shared_ptr<SceneSource> sceneSource_;
    std::vector<std::string> buildScenes_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    Scene* building_ = nullptr;
    std::vector<std::unique_ptr<PendingLoad>> pendingLoads_;
    Event<const Scene&> sceneUnloading_;

    std::unique_ptr<Services> services_;
    bool quitRequested_ = false;
    std::vector<std::string> quitFailures_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* go : objects_) {
        if (!Findable(*go, includeInactive)) continue;
        for (const auto& c : go->components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (GameObject* go : objects_) {
        if (!Findable(*go, includeInactive)) continue;
        for (const auto& c : go->components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) found.push_back(t);
        }
    }
    return found;
}

} // namespace platform

#include "platform/core/world_services.h"
