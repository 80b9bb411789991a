#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace Velmora::Brimstall {

class Car;

// Stands at one end of a street lane and sends a random car along its own forward axis every
// few seconds; the cars become its children.
class CarSpawner : public platform::Component {
public:
    std::vector<platform::Handle<Car>> carPrefabs;
    // Seconds between cars, either way round.
    float minSpawnTime = 3;
    float maxSpawnTime = 10;
    // Local z, in the spawner's frame, where a car's run ends.
    float travelDistance = 25;

    void Start() override;

    template <class T>
    static void Describe(T& type);

private:
    platform::Routine SpawnCars();
    void SpawnOne();

    bool warnedEmpty = false;
};

} // namespace Velmora::Brimstall
