#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

class dtPathCorridor;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace platform {

class NavigationWorld;
class CornerCache;
struct PathCorners;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// How hard an agent steers around the others. With None it takes no notice of them at all and
// walks through them (agents that avoid still keep clear of it): pushed about without trying
// to pass, two meeting head-on or a crowd sent to one point would stand locked for ever.
enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ObstacleAvoidanceType> {
    static constexpr std::array<std::string_view, 5> names{"None", "Low", "Medium", "Good", "High"};
};

// Walks its object over the navigation mesh to a destination, among the other agents. The
// path is planned at once when the destination is set; the walking happens in the
// navigation world's step, once a frame, which writes the position (and, with
// updateRotation, the facing) to the transform.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;
    // Degrees per second.
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.35f;
    float height = 1.8f;
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidance = ObstacleAvoidanceType::High;
    // Stops at once and keeps the path; clearing it walks on.
    bool isStopped = false;

    // Plans a path to the mesh point nearest `target`. An agent that is enabled but not on a
    // mesh yet keeps the destination (pathPending) and plans once it is placed. False only
    // when the agent is disabled or no path at all can be found.
    bool SetDestination(const Vector3& target);
    // The destination asked for (not the path's end); the agent's position when it has none.
    Vector3 destination() const;
    bool pathPending() const { return hasDestination_ && !isOnNavMesh(); }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    // Where the path ends: the destination on the mesh, or the closest reachable point.
    Vector3 pathEndPosition() const { return pathEnd_; }
    // Along the path's corners; infinity while the path is pending, zero without a path.
    float remainingDistance() const;
    // Exactly zero while at rest: arrived, stopped or without a path.
    Vector3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // The agent's position followed by the corners of its path.
    std::vector<Vector3> pathCorners() const;

    // Moves the agent to the mesh point nearest `position` (within a couple of metres) and
    // plans again to its destination. False when no mesh is near.
    bool Warp(const Vector3& position);
    // Forgets the destination and the path; the agent stops.
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);

private:
    friend class NavigationWorld;

    // Steps the navigation world drives.
    bool Place();
    // After tiles of the mesh were rebuilt. False when the agent is no longer near the mesh.
    bool KeepOnRebuiltMesh();
    void LeaveCrowd();
    void ForgetCrowd();
    void PrepareStep(float deltaTime);
    void FinishStep(float deltaTime);

    bool Plan();
    const PathCorners& Corners() const;
    void UpdateRemaining();
    void Halt();
    void Steer(float deltaTime);
    dtCrowdAgentParams CrowdParameters(bool moving) const;
    void WritePose(const Vector3& position, const Vector3& moving, float deltaTime);
    dtCrowdAgent* crowdAgent() const;

    NavigationWorld* navigation_ = nullptr;
    std::unique_ptr<dtPathCorridor> corridor_;
    std::unique_ptr<CornerCache> corners_;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    Vector3 destination_{0, 0, 0};
    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vector3 pathEnd_{0, 0, 0};
    float remaining_ = 0;
    Vector3 velocity_{0, 0, 0};
    bool halted_ = true;
    // Where this agent last put its transform (or tried to place it): anything else moved it.
    Vector3 written_{0, 0, 0};
};

} // namespace platform
