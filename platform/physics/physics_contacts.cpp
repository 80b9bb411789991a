#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_state.h"

namespace platform {

namespace {
// Solid contacts count within a centimetre, so that a resting body does not flicker in and
// out of touch; triggers count only while the shapes overlap.
constexpr float kContactReach = 0.01f;

struct Touch {
    PairKey key;
    Handle<Collider> first;
    Handle<Collider> second;
    Collision forFirst;
    Collision forSecond;
};

Vector3 VelocityOf(const Entry& e) {
    if (e.body && e.body->rigid) return e.body->velocityBeforeStep;
    if (e.controller) return e.controller->velocity();
    return Vector3(0);
}

Collision CollisionWith(const Entry& self, const Entry& other) {
    Collision c;
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    return c;
}

void Call(Component& c, ContactPhase phase, bool trigger, Collider& other, const Collision& collision) {
    if (trigger) {
        if (phase == ContactPhase::Enter) c.OnTriggerEnter(other);
        else if (phase == ContactPhase::Stay) c.OnTriggerStay(other);
        else c.OnTriggerExit(other);
    } else {
        if (phase == ContactPhase::Enter) c.OnCollisionEnter(collision);
        else if (phase == ContactPhase::Stay) c.OnCollisionStay(collision);
        else c.OnCollisionExit(collision);
    }
}

// Every component of the collider's object hears of it, and those of its rigid body's object
// when that is another one. Inactive and destroyed objects hear nothing.
void Send(const PhysicsWorld::State& s, const Handle<Collider>& receiver, const Handle<Collider>& other,
          ContactPhase phase, bool trigger, const Collision* data) {
    Collider* self = receiver.get();
    if (!self || !other) return;
    Collision collision = data ? *data : Collision{};
    collision.collider = other.get();
    collision.gameObject = &other->gameObject();
    const auto otherEntry = s.entryOf.find(other.get());
    collision.rigidbody = otherEntry != s.entryOf.end() && otherEntry->second->body ? otherEntry->second->body->rigidbody : nullptr;

    std::vector<GameObject*> targets{&self->gameObject()};
    if (const auto selfEntry = s.entryOf.find(self); selfEntry != s.entryOf.end() && selfEntry->second->body) {
        GameObject* bodyObject = &selfEntry->second->body->gameObject();
        if (bodyObject != targets.front()) targets.push_back(bodyObject);
    }
    for (GameObject* go : targets) {
        std::vector<Handle<Component>> components;
        for (const auto& c : go->components()) components.emplace_back(c.get());
        for (const auto& handle : components) {
            if (!go->alive() || !go->activeInHierarchy() || !other) break;
            if (Component* c = handle.get()) Call(*c, phase, trigger, *other, collision);
        }
    }
}
} // namespace

void PhysicsWorld::Step(float deltaTime) {
    State& s = *state_;
    s.fixedStep = deltaTime;
    s.Sync();
    for (auto& b : s.bodies) b->velocityBeforeStep = b->rigid ? FromBullet(b->rigid->getLinearVelocity()) : Vector3(0);
    s.dynamics.stepSimulation(deltaTime, 0);
    s.WriteBack();
    s.ReportContacts();
}

void PhysicsWorld::State::ReportContacts() {
    std::vector<Touch> touches;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        Entry* a = EntryOf(m->getBody0());
        Entry* b = EntryOf(m->getBody1());
        if (!a || !b || !Interacts(*a, *b)) continue;
        const bool trigger = a->trigger || b->trigger;
        Collision forA = CollisionWith(*a, *b);
        Collision forB = CollisionWith(*b, *a);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > (trigger ? 0.0f : kContactReach)) continue;
            const Vector3 point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from B towards A.
            const Vector3 normal = FromBullet(p.m_normalWorldOnB);
            forA.contacts.push_back({point, normal, p.getDistance()});
            forB.contacts.push_back({point, -normal, p.getDistance()});
        }
        if (forA.contacts.empty()) continue;
        const bool swap = b->collider->instanceId() < a->collider->instanceId();
        Touch t;
        t.first = swap ? b->collider : a->collider;
        t.second = swap ? a->collider : b->collider;
        t.key = {t.first->instanceId(), t.second->instanceId(), trigger};
        t.forFirst = std::move(swap ? forB : forA);
        t.forSecond = std::move(swap ? forA : forB);
        touches.push_back(std::move(t));
    }
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    touches.erase(std::unique(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                  touches.end());

    std::vector<PairKey> touching;
    for (const Touch& t : touches) touching.push_back(t.key);
    std::vector<ReportedPair> ended;
    for (auto it = reported.begin(); it != reported.end();) {
        if (std::binary_search(touching.begin(), touching.end(), it->first)) {
            ++it;
        } else {
            ended.push_back(it->second);
            it = reported.erase(it);
        }
    }
    ReportEnded(ended);

    // Callbacks may switch colliders off or destroy them; those drop out of the rest.
    for (const Touch& t : touches) {
        if (!t.first || !t.second || !entryOf.count(t.first.get()) || !entryOf.count(t.second.get())) continue;
        const bool fresh = reported.emplace(t.key, ReportedPair{t.first, t.second, t.key.trigger}).second;
        const ContactPhase phase = fresh ? ContactPhase::Enter : ContactPhase::Stay;
        Send(*this, t.first, t.second, phase, t.key.trigger, &t.forFirst);
        Send(*this, t.second, t.first, phase, t.key.trigger, &t.forSecond);
    }
}

void PhysicsWorld::State::ReportEnded(const std::vector<ReportedPair>& ended) {
    for (const ReportedPair& pair : ended) {
        Send(*this, pair.first, pair.second, ContactPhase::Exit, pair.trigger, nullptr);
        Send(*this, pair.second, pair.first, ContactPhase::Exit, pair.trigger, nullptr);
    }
}

} // namespace platform
