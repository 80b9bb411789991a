/*
 * Predicts the next pose of awake dynamic bodies; damping comes first, so the prediction already
 * uses the slowed velocity.
 */
#include "platform/physics/resting_dynamics_world.h"

namespace platform {

void RestingDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

} // namespace platform
