/*
 * Owns the game objects and carries them through creation, cloning, searching and destruction. New
 * objects join the owned and searchable lists, while templates are kept apart from both.
 * BeginConstruction and EndConstruction bracket a build, so its objects stay dormant until all of
 * it exists. Destruction has two stages: flags and callbacks run at once, but the memory stays
 * until RemoveDestroyed sweeps, which keeps raw pointers in the lists readable meanwhile.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/type_registry.h"
#include "platform/core/world_queues.h"

namespace platform {

// The newest world becomes the current one and remembers its predecessor, which the destructor
// puts back.
World::World()
    : previous_(current_), activeScene_(std::make_unique<Scene>("Untitled", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)), services_(std::make_unique<Services>()) {
    activeScene_->loaded_ = true;
    persistentScene_->loaded_ = true;
    current_ = this;
}

World::~World() {
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
    }
    routines_.clear();
    // Services (physics, ...) may hold on to components: let them go while objects exist.
    services_.reset();
    owned_.clear();
    templates_.clear();
    graveyard_.clear();
    if (current_ == this) current_ = previous_;
}

// Needs a living world; where there may be none, ask CurrentOrNull.
World& World::Current() { return *current_; }
World* World::CurrentOrNull() { return current_; }

GameObject* World::CreateObject(std::string name, Transform* parent) {
    // A child of a template is a template as well, so it stays out of `objects_` and the searches
    // never meet it.
    const bool asTemplate = parent && parent->gameObject().isTemplate();
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    if (asTemplate) {
        raw->isTemplate_ = true;
        templates_.push_back(std::move(go));
    } else {
        raw->scene_ = parent ? parent->gameObject().scene() : sceneUnderConstruction();
        // Dormant only while a construction is open; EndConstruction clears the flag.
        raw->dormant_ = !construction_.empty();
        owned_.push_back(std::move(go));
        objects_.push_back(raw);
        if (!construction_.empty()) construction_.back().push_back(raw);
    }
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    }
    return raw;
}

GameObject* World::CreateTemplate(std::string name) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    raw->isTemplate_ = true;
    templates_.push_back(std::move(go));
    return raw;
}

// Each call opens its own list of built objects and must be paired with one EndConstruction, which
// takes the innermost list.
void World::BeginConstruction() { construction_.emplace_back(); }

void World::EndConstruction() {
    std::vector<GameObject*> built = std::move(construction_.back());
    construction_.pop_back();
    // Built inside a larger construction (a template placed in a scene): wake with it.
    if (!construction_.empty()) {
        construction_.back().insert(construction_.back().end(), built.begin(), built.end());
        return;
    }
    // All flags are cleared before the first object wakes, because a waking component may reach
    // any other object of the same build.
    for (GameObject* go : built) go->dormant_ = false;
    // Wake the top of each built hierarchy; Activate walks down to the children in order.
    for (GameObject* go : built) {
        Transform* parent = go->transform_.parent();
        const bool parentBuiltHere =
            parent && std::find(built.begin(), built.end(), &parent->gameObject()) != built.end();
        // With a built parent and its child in the list, only the parent is woken here. An object
        // hung under an older parent counts as a top. The alive check matters since an earlier
        // wake may have destroyed this one.
        if (!parentBuiltHere && go->alive() && go->activeInHierarchy()) go->Activate();
    }
}

namespace {
// Fields are copied through the type that declared them: `self` gives the pointer each callback
// expects. The type must be registered, which CloneTree checks beforehand. The const_cast is there
// because `self` takes a mutable object; the source is only read.
void CopyComponent(const Component& source, Component& clone) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(source);
    type->ForEachField([&](const TypeInfo& owner, const FieldInfo& f) {
        f.copy(owner.self(clone), owner.self(const_cast<Component&>(source)));
    });
}
} // namespace

// Copies one object, then its children in order, so siblings keep their places. The table records
// each source and its clone, for Instantiate to re-point references once the tree is complete.
GameObject* World::CloneTree(const GameObject& source, Transform* parent, RemapTable& table) {
    GameObject* clone = CreateObject(source.name(), parent);
    clone->tag_ = source.tag_;
    clone->layer_ = source.layer_;
    clone->activeSelf_ = source.activeSelf_;
    clone->transform_.localPosition_ = source.transform_.localPosition_;
    clone->transform_.localRotation_ = source.transform_.localRotation_;
    clone->transform_.localScale_ = source.transform_.localScale_;
    table[&source] = clone;
    for (const auto& c : source.components_) {
        if (c->destroyed_) continue;
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
        // Such a component is logged and left out; the rest of the object is still cloned.
        if (!type || !type->create) {
            log_.Write(LogLevel::Error, "Instantiate: component on '" + source.name() + "' is not registered", time_.frameCount);
            continue;
        }
        auto fresh = type->create();
        auto* component = static_cast<Component*>(fresh.release());
        component->enabled_ = c->enabled_;
        CopyComponent(*c, *component);
        table[c.get()] = component;
        // Attached while dormant: no lifecycle step runs before the whole clone exists.
        component->gameObject_ = clone;
        ++Component::attachStamp_;
        clone->components_.emplace_back(component);
    }
    for (const Transform* child : source.transform_.children()) CloneTree(child->gameObject(), &clone->transform_, table);
    return clone;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    // With false at the end the clone keeps the copied local values, read relative to its new
    // parent.
    return Instantiate(original, original.transform().localPosition(), original.transform().localRotation(), parent,
                       false);
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    return Instantiate(original, position, rotation, parent, true);
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent, bool worldPose) {
    RemapTable table;
    // Keeps the clone dormant until its pose and references are settled, so no component wakes to
    // find fields still pointing into the original.
    BeginConstruction();
    GameObject* clone = CloneTree(original, parent, table);
    clone->setName(original.name() + "(Clone)");
    if (worldPose) clone->transform_.SetPositionAndRotation(position, rotation);
    else if (!original.isTemplate() && original.transform().parent() && !parent) {
        // The original had a parent and the clone has none, so its local values would land it
        // elsewhere. With an unturned, unscaled parent at (10,0,0) and a local position of
        // (1,0,0), the clone belongs at (11,0,0), not (1,0,0).
        clone->transform_.SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    }
    // A separate pass, as a field may refer to an object that was cloned later than its holder.
    // The table holds game objects too; the cast picks out the components.
    for (const auto& [sourceObject, cloneObject] : table) {
        auto* component = dynamic_cast<Component*>(cloneObject);
        if (!component) continue;
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*component);
        type->ForEachField([&](const TypeInfo& owner, const FieldInfo& f) {
            if (f.remap) f.remap(owner.self(*component), table);
        });
    }
    Transform::TouchLayout();
    EndConstruction();
    return clone;
}

void World::Destroy(Object* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0) {
        // The lifeline is stored instead of a pointer, since the object may be gone before its
        // time. At time 10 a delay of 2 falls due at 12.
        delayedDestroys_.push_back({object->lifeline(), time_.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->isTemplate()) {
            log_.Write(LogLevel::Error, "Destroying a template is not permitted: '" + go->name() + "'", time_.frameCount);
            return;
        }
        // Only the top object leaves its parent; the links below stay, and DestroyNow follows
        // them.
        go->transform_.Detach();
        Transform::TouchLayout();
        DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void World::DestroyNow(GameObject& go) { DestroyNow(go, go.activeInHierarchy()); }

void World::DestroyNow(GameObject& go, bool wasActive) {
    if (go.destroyed_) return;
    // Set before any callback, so a component that destroys its own object again from OnDisable or
    // OnDestroy returns at once.
    go.destroyed_ = true;
    for (auto& c : go.components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        StopRoutines(*c);
        CancelScheduled(*c, {});
        // OnDisable goes only to components whose enabling was announced, and the flag is cleared
        // first so it cannot be sent twice. Likewise a component that never awoke gets no
        // OnDestroy.
        if (wasActive && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        c->sever();
    }
    // Works on a copy of the list, as callbacks may change the children. The parent's components
    // have had their callbacks by now.
    const auto children = go.transform_.children();
    // A child was active only if everything above it was, and it was switched on itself.
    for (Transform* child : children) DestroyNow(child->gameObject(), wasActive && child->gameObject().activeSelf());
    go.sever();
    hasDead_ = true;
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    StopRoutines(c);
    CancelScheduled(c, {});
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.sever();
    // The component moves to the graveyard instead of being freed, because one of its own methods
    // may be running and the update lists still point to it.
    auto& list = c.gameObject_->components_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        graveyard_.push_back(std::move(*it));
        list.erase(it);
    }
    hasDead_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Starts from the root, so naming a child keeps its whole tree, parents included.
    Transform& root = object.transform().root();
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = persistentScene_.get();
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

GameObject* World::Find(std::string_view name) const {
    // Objects are held in creation order, so among equal names the oldest findable one is
    // returned.
    for (GameObject* go : objects_) {
        if (Findable(*go, false) && go->name() == name) return go;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* go : objects_) {
        if (Findable(*go, false) && go->CompareTag(tag)) return go;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (GameObject* go : objects_) {
        if (Findable(*go, false) && go->CompareTag(tag)) found.push_back(go);
    }
    return found;
}

std::vector<GameObject*> World::rootObjects(const Scene* scene) const {
    std::vector<GameObject*> roots;
    for (GameObject* go : objects_) {
        // Inactive roots are included; destroyed ones are skipped because they stay listed until
        // the next sweep.
        if (go->alive() && go->scene() == scene && !go->transform().parent()) roots.push_back(go);
    }
    return roots;
}

// Call once per component: a second call would list it twice in every update phase.
void World::RegisterComponent(Component& c) {
    fixedUpdaters_.push_back(&c);
    updaters_.push_back(&c);
    lateUpdaters_.push_back(&c);
}

void World::QueueStart(Component& c) {
    // The flag keeps a component from being queued for Start more than once.
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void World::AddFrameHook(FramePhase phase, std::function<void(float)> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void World::NotifyApplicationPause(bool paused) {
    // Iterates over a copy, since a handler may create objects; those are not told of this pause.
    const auto objects = objects_;
    for (GameObject* go : objects) {
        if (!go->alive() || !go->activeInHierarchy()) continue;
        // Indexing with a fresh size check allows a handler to add components, which may move the
        // vector's storage.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (c.awoken_ && !c.destroyed_) c.OnApplicationPause(paused);
        }
    }
}

void World::NotifyApplicationQuit() {
    // Copied for the same reason as when pausing: handlers may add objects while this runs.
    const auto objects = objects_;
    for (GameObject* go : objects) {
        if (!go->alive() || !go->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (c.awoken_ && !c.destroyed_) c.OnApplicationQuit();
        }
    }
}

// The lists of raw pointers are cleaned before `owned_` and the graveyard free anything, because
// each test reads the object it points to. Nothing may be walking these lists during the call.
void World::RemoveDestroyed() {
    if (!hasDead_) return;
    hasDead_ = false;
    const auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(objects_, [](GameObject* go) { return go->destroyed_; });
    std::erase_if(owned_, [](const std::unique_ptr<GameObject>& go) { return go->destroyed_; });
    graveyard_.clear();
    // A retired scene is kept while any remaining object still points to it.
    std::erase_if(retiredScenes_, [this](const std::unique_ptr<Scene>& s) {
        return std::none_of(objects_.begin(), objects_.end(), [&](GameObject* go) { return go->scene() == s.get(); });
    });
}

} // namespace platform
