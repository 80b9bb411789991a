/*
 * Moves an object over the navigation mesh with a path corridor of its own for the route and a
 * Detour crowd for avoidance and motion. Each frame PrepareStep puts the agent in the crowd if
 * need be and hands over a wanted velocity; once the crowd has moved, FinishStep brings the
 * corridor, the crowd and the transform back into line. The crowd gets velocities, not targets, so
 * route and braking are decided here. The stored destination outlives a lost path or crowd place,
 * and Place plans towards it again. A crowdIndex_ below zero means that the agent is not in the
 * crowd.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourPathCorridor.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_path.h"
#include "platform/navigation/navigation_world.h"

namespace platform {

namespace {
// Agents aim this far inside their stopping distance, so that rounding cannot leave them
// a hair outside it for ever.
constexpr float kApproachMargin = 0.005f;
// A transform further than this from where the agent put it was moved by someone else.
constexpr float kMovedTolerance = 1e-3f;

void Zero(float* v) { v[0] = v[1] = v[2] = 0; }
} // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()), corners_(std::make_unique<CornerCache>()) {
    // The corridor allocates its polygon buffer here, which must happen before any reset or
    // planning.
    corridor_->init(kMaxPathPolygons);
}

// Defined where dtPathCorridor is a complete type, as the unique_ptr needs to delete it.
NavMeshAgent::~NavMeshAgent() = default;

template <class T>
void NavMeshAgent::Describe(T& type) {
    type.Single()
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance);
}

BRIM_REGISTER_TYPE(NavMeshAgent);

void NavMeshAgent::OnEnable() { NavigationWorld::Of(world()).Register(*this); }

void NavMeshAgent::OnDisable() {
    if (navigation_) navigation_->Unregister(*this);
    // Place plans again whenever a destination is stored, so forgetting it keeps an agent that is
    // enabled later from resuming the old trip.
    hasDestination_ = false;
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    velocity_ = {0, 0, 0};
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!navigation_) return false;
    destination_ = target;
    hasDestination_ = true;
    // Off the mesh the order is kept and reported as accepted; Place plans the path once the agent
    // gets onto the mesh.
    if (!isOnNavMesh()) {
        hasPath_ = false;
        status_ = NavMeshPathStatus::PathInvalid;
        return true;
    }
    return Plan();
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

float NavMeshAgent::remainingDistance() const {
    // Infinity keeps a comparison with the stopping distance from reading as arrival while there
    // is no answer yet.
    if (pathPending()) return std::numeric_limits<float>::infinity();
    return hasPath_ ? remaining_ : 0;
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
    std::vector<Vector3> corners{transform().position()};
    if (!hasPath_ || !navigation_) return corners;
    const PathCorners& found = Corners();
    corners.insert(corners.end(), found.points.begin(), found.points.begin() + found.count);
    // The corner list can end before the target, so the target is added to close the line.
    if (!found.reachesEnd) corners.push_back(ToVector(corridor_->getTarget()));
    return corners;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!navigation_ || !navigation_->hasNavMesh()) return false;
    dtPolyRef ref = 0;
    Vector3 onMesh;
    // Looked up before anything changes, so a point out of reach leaves the agent where it was,
    // still in the crowd.
    if (!FindNearestPoint(navigation_->query(), navigation_->filter(), position, navigation_->placementExtents(), ref, onMesh))
        return false;
    LeaveCrowd();
    transform().SetPosition(onMesh);
    return Place();
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    remaining_ = 0;
    Halt();
}

// Joins the crowd at the mesh point nearest to the transform. It fails when there is no mesh, no
// point within reach or no free crowd slot. The corridor is reset before Plan, which works from
// it, and a stored destination is taken up again at once.
bool NavMeshAgent::Place() {
    written_ = transform().position();
    if (!navigation_ || !navigation_->hasNavMesh()) return false;
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!FindNearestPoint(navigation_->query(), navigation_->filter(), written_, navigation_->placementExtents(), ref, onMesh))
        return false;
    const dtCrowdAgentParams params = CrowdParameters(false);
    const int index = navigation_->crowd().addAgent(&onMesh.x, &params);
    if (index < 0) return false;
    crowdIndex_ = index;
    corridor_->reset(ref, &onMesh.x);
    Halt();
    WritePose(onMesh, {0, 0, 0}, 0);
    if (hasDestination_) Plan();
    return true;
}

// Returns false only if the agent had to leave the crowd because no mesh is within reach. An agent
// that is not in the crowd has nothing to repair and gives true.
bool NavMeshAgent::KeepOnRebuiltMesh() {
    dtCrowdAgent* agent = crowdAgent();
    if (!agent) return true;
    const dtNavMesh& mesh = *navigation_->query().getAttachedNavMesh();
    // Two corridors can hold dead references: the crowd's own for this agent, and the one with the
    // planned route.
    bool stale = !mesh.isValidPolyRef(agent->corridor.getFirstPoly());
    for (int i = 0; i < corridor_->getPathCount() && !stale; ++i) stale = !mesh.isValidPolyRef(corridor_->getPath()[i]);
    if (stale) {
        // It stood or was headed over a rebuilt tile: on again where it stands, still moving.
        dtPolyRef ref = 0;
        Vector3 onMesh;
        if (!FindNearestPoint(navigation_->query(), navigation_->filter(), ToVector(agent->npos), navigation_->placementExtents(), ref,
                              onMesh)) {
            LeaveCrowd();
            return false;
        }
        corridor_->reset(ref, &onMesh.x);
        agent->corridor.reset(ref, &onMesh.x);
        // The crowd's cached wall segments belong to the old polygons and have to be collected
        // again.
        agent->boundary.reset();
        dtVcopy(agent->npos, &onMesh.x);
        WritePose(onMesh, {0, 0, 0}, 0);
        hasPath_ = false;
    }
    // A path that stopped short may reach its end now.
    if (hasDestination_ && (stale || status_ != NavMeshPathStatus::PathComplete)) Plan();
    return true;
}

void NavMeshAgent::LeaveCrowd() {
    if (crowdIndex_ >= 0 && navigation_) navigation_->crowd().removeAgent(crowdIndex_);
    // Comes after the removal because it clears the index that the removal needs.
    ForgetCrowd();
}

// Clears the agent's side without calling the crowd. hasDestination_ stays, so that a later Place
// can plan again.
void NavMeshAgent::ForgetCrowd() {
    crowdIndex_ = -1;
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    halted_ = true;
    velocity_ = {0, 0, 0};
}

dtCrowdAgent* NavMeshAgent::crowdAgent() const {
    return crowdIndex_ >= 0 && navigation_ ? navigation_->crowd().getEditableAgent(crowdIndex_) : nullptr;
}

// Finds the route but starts no movement; the next Steer does that. A partial path counts as
// found, so the agent walks as far as it leads.
bool NavMeshAgent::Plan() {
    const PlannedPath plan =
        PlanPath(navigation_->query(), navigation_->filter(), *corridor_, destination_, navigation_->placementExtents());
    hasPath_ = plan.found;
    status_ = !plan.found ? NavMeshPathStatus::PathInvalid
              : plan.complete ? NavMeshPathStatus::PathComplete
                              : NavMeshPathStatus::PathPartial;
    pathEnd_ = plan.end;
    UpdateRemaining();
    // Arrival is read in the same frame the destination is set, so it must be true already.
    if (!hasPath_ || remaining_ <= stoppingDistance) Halt();
    return hasPath_;
}

const PathCorners& NavMeshAgent::Corners() const {
    return corners_->Get(*corridor_, navigation_->query(), navigation_->filter(), navigation_->meshGeneration());
}

void NavMeshAgent::UpdateRemaining() {
    if (!hasPath_) {
        remaining_ = 0;
        return;
    }
    remaining_ = Corners().LengthFrom(ToVector(corridor_->getPos()), ToVector(corridor_->getTarget()));
}

void NavMeshAgent::Halt() {
    halted_ = true;
    velocity_ = {0, 0, 0};
    if (dtCrowdAgent* agent = crowdAgent()) {
        navigation_->crowd().resetMoveTarget(crowdIndex_);
        // The crowd changes velocity gradually from the current one, so without clearing these the
        // agent would coast on.
        Zero(agent->dvel);
        Zero(agent->nvel);
        Zero(agent->vel);
    }
}

dtCrowdAgentParams NavMeshAgent::CrowdParameters(bool moving) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(radius, 0.01f);
    p.height = std::max(height, 0.01f);
    p.maxAcceleration = std::max(acceleration, 0.0f);
    p.maxSpeed = std::max(speed, 0.0f);
    // 0 turns avoidance off, and 1 to 4 select the crowd's avoidance types 0 to 3: a setting of 3
    // uses type 2.
    const int quality = std::clamp(static_cast<int>(obstacleAvoidance), 0, 4);
    // No neighbours, so no pushes either.
    p.collisionQueryRange = quality > 0 ? p.radius * 12 : 0;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    // A resting agent neither dodges nor drifts apart from others; they still push it when
    // they overlap it.
    p.updateFlags = moving && quality > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::max(quality - 1, 0));
    p.queryFilterType = 0;
    return p;
}

void NavMeshAgent::PrepareStep(float deltaTime) {
    // Off the mesh, the agent tries again each frame: it may have been carried back within
    // reach, or the crowd may have room again.
    if (!isOnNavMesh() && !Place()) return;
    // The crowd keeps its own position and would pull the object back, so an agent moved from
    // outside leaves and rejoins at the new place.
    if (Distance(transform().position(), written_) > kMovedTolerance) {
        LeaveCrowd();
        if (!Place()) return;
    }
    // Must come before the parameters are built, because it decides halted_, which switches
    // avoidance and separation on or off.
    Steer(deltaTime);
    const dtCrowdAgentParams params = CrowdParameters(!halted_);
    navigation_->crowd().updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::Steer(float deltaTime) {
    if (!hasPath_ || isStopped) {
        Halt();
        return;
    }
    if (const PathCorners& before = Corners(); before.count > 0) {
        // Shortens the corridor where the next-but-one corner is in plain sight.
        const Vector3 next = before.points[static_cast<std::size_t>(std::min(1, before.count - 1))];
        corridor_->optimizePathVisibility(&next.x, std::max(radius, 0.01f) * 30, &navigation_->query(), &navigation_->filter());
    }
    // Fetched again because the optimisation above may have changed the corridor.
    const PathCorners& corners = Corners();
    const Vector3 here = ToVector(corridor_->getPos());
    remaining_ = corners.LengthFrom(here, ToVector(corridor_->getTarget()));
    Vector3 heading{0, 0, 0};
    // Skips corners that lie almost straight above, below or at the agent, since they give no
    // horizontal direction.
    for (int i = 0; i < corners.count && glm::length(heading) < 1e-4f; ++i) {
        heading = corners.points[static_cast<std::size_t>(i)] - here;
        heading.y = 0;
    }
    if (remaining_ <= stoppingDistance || glm::length(heading) < 1e-4f) {
        Halt();
        return;
    }
    // The margin must not carry the agent past the end of the path: with a stopping distance of 0
    // the first term wins. With 2 remaining and a stopping distance of 0.5, travel is 1.505.
    const float travel = std::min(remaining_, remaining_ - stoppingDistance + kApproachMargin);
    // Brakes to stand still at the stopping distance, and never overshoots it in one step.
    const float wanted = std::min({speed, std::sqrt(2 * std::max(acceleration, 0.0f) * travel), travel / deltaTime});
    const Vector3 velocity = glm::normalize(heading) * std::max(wanted, 0.0f);
    halted_ = false;
    navigation_->crowd().requestMoveVelocity(crowdIndex_, &velocity.x);
}

void NavMeshAgent::FinishStep(float deltaTime) {
    dtCrowdAgent* agent = crowdAgent();
    if (!agent) return;
    // The corridor follows where the crowd moved (or pushed) the agent, kept on the mesh.
    corridor_->movePosition(agent->npos, &navigation_->query(), &navigation_->filter());
    dtVcopy(agent->npos, corridor_->getPos());
    // Reads the corridor's position, so it has to follow movePosition.
    UpdateRemaining();
    // Halt also clears the crowd's velocity, so an agent that has arrived does not slide on in the
    // next step.
    if (!halted_ && hasPath_ && remaining_ <= stoppingDistance) Halt();
    velocity_ = halted_ ? Vector3{0, 0, 0} : ToVector(agent->vel);
    WritePose(ToVector(agent->npos), velocity_, deltaTime);
}

void NavMeshAgent::WritePose(const Vector3& position, const Vector3& moving, float deltaTime) {
    Transform& t = transform();
    Quaternion rotation = t.rotation();
    const Vector3 flat{moving.x, 0, moving.z};
    // Climbing or falling does not turn the agent, and below this speed the direction is too
    // uncertain to face.
    if (updateRotation && deltaTime > 0 && glm::length(flat) > 1e-3f) {
        const Quaternion goal = LookRotation(flat);
        const float angle = Angle(rotation, goal);
        const float turn = std::max(angularSpeed, 0.0f) * deltaTime;
        // With angularSpeed 120 and a 0.02 s step, turn is 2.4; a goal 24 away is then approached
        // by a tenth. The comparison also keeps a zero angle out of the division.
        rotation = angle <= turn ? goal : glm::slerp(rotation, goal, turn / angle);
    }
    t.SetPositionAndRotation(position, rotation);
    // Read back from the transform instead of copying the argument, so that a difference in what
    // it returns is not taken for an outside move by PrepareStep.
    written_ = t.position();
}

} // namespace platform
