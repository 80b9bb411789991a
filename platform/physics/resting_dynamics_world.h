#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

// Bullet's dynamics world, leaving sleeping bodies out of the motion it predicts each step:
// they stand still, and what it predicts for them is not read before they wake and are
// predicted again.
class RestingDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

} // namespace platform
