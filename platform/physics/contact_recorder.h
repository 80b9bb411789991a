/*
 * Keeps enter and exit reports as short strings in the order they arrive, so a test can compare
 * the whole sequence. Collision entries are also stored in full, while stays are only counted.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace platform {

// Writes down the trigger and collision reports its object receives (tests only).
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    // The copies hold plain pointers to the other object, usable only while it exists.
    std::vector<Collision> hits;
    // Trigger and collision stays share this one count.
    int stays = 0;

    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name()); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("hit " + c.gameObject->name());
        hits.push_back(c);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override { events.push_back("left " + c.gameObject->name()); }
};

} // namespace platform
