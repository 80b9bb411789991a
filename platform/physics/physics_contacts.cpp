#include <algorithm>
#include <array>
#include <functional>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_state.h"

namespace platform {

namespace {
// Solid contacts count within a centimetre, so that a resting body does not flicker in and
// out of touch; triggers count only while the shapes overlap.
constexpr float kContactReach = 0.01f;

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

// The objects that hear of a collider's contacts: its own, and its rigid body's when that is
// another one.
struct Listeners {
    std::array<GameObject*, 2> objects{};
    int count = 0;
};

Listeners ListenersOf(const PhysicsWorld::State& s, Collider& collider) {
    Listeners l;
    l.objects[l.count++] = &collider.gameObject();
    if (const auto entry = s.entryOf.find(&collider); entry != s.entryOf.end() && entry->second->body) {
        GameObject* bodyObject = &entry->second->body->gameObject();
        if (bodyObject != l.objects[0]) l.objects[l.count++] = bodyObject;
    }
    return l;
}

bool HearsStays(const Listeners& l, bool trigger) {
    for (int i = 0; i < l.count; ++i) {
        for (const auto& c : l.objects[static_cast<std::size_t>(i)]->components()) {
            if (c->hearsStays(trigger)) return true;
        }
    }
    return false;
}

// Every component of the listening objects hears of it; stays go only to those that take
// them. Inactive and destroyed objects hear nothing.
void Send(const PhysicsWorld::State& s, const Handle<Collider>& receiver, const Handle<Collider>& other,
          ContactPhase phase, bool trigger, Collision& collision) {
    Collider* self = receiver.get();
    if (!self || !other) return;
    collision.collider = other.get();
    collision.gameObject = &other->gameObject();
    const auto otherEntry = s.entryOf.find(other.get());
    collision.rigidbody = otherEntry != s.entryOf.end() && otherEntry->second->body ? otherEntry->second->body->rigidbody : nullptr;

    const Listeners listeners = ListenersOf(s, *self);
    const bool stay = phase == ContactPhase::Stay;
    for (int i = 0; i < listeners.count; ++i) {
        GameObject* go = listeners.objects[static_cast<std::size_t>(i)];
        // Held by handle: a callback may destroy the components after it.
        std::array<Handle<Component>, 8> few;
        std::vector<Handle<Component>> more;
        std::size_t count = 0;
        for (const auto& c : go->components()) {
            if (stay && !c->hearsStays(trigger)) continue;
            if (count < few.size()) few[count] = c.get();
            else more.emplace_back(c.get());
            ++count;
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (!go->alive() || !go->activeInHierarchy() || !other) break;
            const Handle<Component>& handle = k < few.size() ? few[k] : more[k - few.size()];
            if (Component* c = handle.get()) Call(*c, phase, trigger, *other, collision);
        }
    }
}
} // namespace

void PhysicsWorld::Step(float deltaTime) {
    State& s = *state_;
    s.fixedStep = deltaTime;
    s.Sync();
    s.stepLeftOut = s.atRest;
    if (s.stepLeftOut) {
        s.fellAsleep = 0;
    } else {
        for (auto& b : s.bodies) {
            b->velocityBeforeStep = b->rigid ? FromBullet(b->rigid->getLinearVelocity()) : Vector3(0);
            b->awakeBeforeStep = b->rigid && b->rigid->isActive();
        }
        s.dynamics.stepSimulation(deltaTime, 0);
        s.WriteBack();
    }
    s.ReportContacts();
}

Vector3 PhysicsWorld::State::VelocityOf(const Entry& e) const {
    // After a step left out every body stands still; the speeds kept are older.
    if (e.body && e.body->rigid) return stepLeftOut ? Vector3(0) : e.body->velocityBeforeStep;
    if (e.controller) return e.controller->velocity();
    return Vector3(0);
}

bool PhysicsWorld::State::AwakeThisStep(const btCollisionObject& object) const {
    // Kinematic objects stay active in Bullet, but a step left out looked at nothing.
    if (stepLeftOut) return false;
    if (object.isActive()) return true;
    if (fellAsleep == 0) return false;
    const Entry* e = EntryOf(&object);
    return e && e->primary() && e->body->awakeBeforeStep;
}

bool PhysicsWorld::State::StillAsleep(const ReportedPair& pair) const {
    const btPersistentManifold* m = pair.manifold;
    if (!m || std::binary_search(dispatcher.released.begin(), dispatcher.released.end(), m, std::less<>())) return false;
    return !AwakeThisStep(*m->getBody0()) && !AwakeThisStep(*m->getBody1());
}

bool PhysicsWorld::State::ReadTouch(const btPersistentManifold& m, Touch& t) const {
    Entry* a = EntryOf(m.getBody0());
    Entry* b = EntryOf(m.getBody1());
    if (!a || !b || !Interacts(*a, *b)) return false;
    const bool trigger = a->trigger || b->trigger;
    const bool swap = b->collider->instanceId() < a->collider->instanceId();
    Entry& first = swap ? *b : *a;
    Entry& second = swap ? *a : *b;
    t.forFirst.contacts.clear();
    t.forSecond.contacts.clear();
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        if (p.getDistance() > (trigger ? 0.0f : kContactReach)) continue;
        const Vector3 point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from B towards A.
        const Vector3 normal = FromBullet(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
        t.forFirst.contacts.push_back({point, normal, p.getDistance()});
        t.forSecond.contacts.push_back({point, -normal, p.getDistance()});
    }
    if (t.forFirst.contacts.empty()) return false;
    t.forFirst.relativeVelocity = VelocityOf(second) - VelocityOf(first);
    t.forSecond.relativeVelocity = VelocityOf(first) - VelocityOf(second);
    t.first = first.collider;
    t.second = second.collider;
    t.key = {first.collider->instanceId(), second.collider->instanceId(), trigger};
    t.manifold = &m;
    return true;
}

bool PhysicsWorld::State::StaysHeard(ReportedPair& pair) {
    const std::uint64_t stamp = Component::attachStamp();
    // Only a newly attached component can start taking stays.
    if (!pair.staysHeard && pair.staysCheckedAt == stamp) return false;
    pair.staysCheckedAt = stamp;
    pair.staysHeard = pair.first && pair.second &&
                      (HearsStays(ListenersOf(*this, *pair.first), pair.trigger) ||
                       HearsStays(ListenersOf(*this, *pair.second), pair.trigger));
    return pair.staysHeard;
}

void PhysicsWorld::State::ReportContacts() {
    // Taken out for this report, so that one started from a callback has buffers of its own.
    ContactBuffers buffers = std::move(contactBuffers);
    std::vector<Touch>& touches = buffers.touches;
    std::vector<std::size_t>& order = buffers.order;
    std::size_t used = 0;
    const auto fresh = [&]() -> Touch& {
        if (used == touches.size()) touches.emplace_back();
        return touches[used];
    };

    // Bullet leaves the contacts of two sleeping sides as they were; those pairs keep what
    // was last reported for them.
    const int manifolds = stepLeftOut ? 0 : dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (!AwakeThisStep(*m.getBody0()) && !AwakeThisStep(*m.getBody1())) continue;
        if (ReadTouch(m, fresh())) ++used;
    }
    order.clear();
    for (std::size_t i = 0; i < used; ++i) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return touches[x].key < touches[y].key; });
    order.erase(std::unique(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return touches[x].key == touches[y].key; }),
                order.end());

    // In key order: pairs met again or for the first time, sleeping pairs still touching, and
    // the pairs that ended.
    std::vector<std::size_t>& plan = buffers.plan;
    std::vector<ReportedPair>& ended = buffers.ended;
    plan.clear();
    ended.clear();
    std::sort(dispatcher.released.begin(), dispatcher.released.end(), std::less<>());
    // With nothing awake and nothing let go since a walk that found every pair asleep and
    // silent, and no component attached since, walking again would find the same.
    const std::uint64_t stamp = Component::attachStamp();
    const bool walk = !stepLeftOut || !dispatcher.released.empty() || pairsHeard > 0 || silentSince != stamp;
    if (walk) {
        pairsHeard = 0;
        silentSince = stepLeftOut ? stamp : ~std::uint64_t{0};
    }
    auto next = order.begin();
    for (auto it = walk ? reported.begin() : reported.end(); it != reported.end();) {
        for (; next != order.end() && touches[*next].key < it->first; ++next) plan.push_back(*next);
        if (next != order.end() && touches[*next].key == it->first) {
            plan.push_back(*next++);
            ++it;
        } else if (StillAsleep(it->second)) {
            if (StaysHeard(it->second)) {
                ++pairsHeard;
                if (ReadTouch(*it->second.manifold, fresh())) plan.push_back(used++);
            }
            ++it;
        } else {
            ended.push_back(std::move(it->second));
            it = reported.erase(it);
        }
    }
    plan.insert(plan.end(), next, order.end());
    dispatcher.released.clear();
    ReportEnded(ended);

    // Callbacks may switch colliders off or destroy them; those drop out of the rest.
    for (const std::size_t index : plan) {
        Touch& t = touches[index];
        if (!t.first || !t.second || !entryOf.count(t.first.get()) || !entryOf.count(t.second.get())) continue;
        const auto [pair, added] = reported.try_emplace(t.key, ReportedPair{t.first, t.second, t.key.trigger});
        pair->second.manifold = t.manifold;
        const ContactPhase phase = added ? ContactPhase::Enter : ContactPhase::Stay;
        Send(*this, t.first, t.second, phase, t.key.trigger, t.forFirst);
        Send(*this, t.second, t.first, phase, t.key.trigger, t.forSecond);
    }
    for (std::size_t i = 0; i < used; ++i) {
        touches[i].first.reset();
        touches[i].second.reset();
    }
    ended.clear();
    contactBuffers = std::move(buffers);
}

void PhysicsWorld::State::ReportEnded(const std::vector<ReportedPair>& ended) {
    for (const ReportedPair& pair : ended) {
        Collision none;
        Send(*this, pair.first, pair.second, ContactPhase::Exit, pair.trigger, none);
        Send(*this, pair.second, pair.first, ContactPhase::Exit, pair.trigger, none);
    }
}

} // namespace platform
