#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

// Watches the player's distance to a place a tutorial task asks them to walk to, and completes
// that task once they stand within a unit of it.
class DestinationChecker : public platform::Component {
public:
    using TaskPerfomeEvent = platform::Event<>;

    static inline platform::Handle<DestinationChecker> Instance;
    static inline TaskPerfomeEvent TaskEvent;

    platform::Handle<platform::GameObject> Player;
    // The place to reach; none while no place is set.
    platform::Handle<platform::GameObject> TargetPosition;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool checkDestination() const;

    template <class T>
    static void Describe(T& type);
};
