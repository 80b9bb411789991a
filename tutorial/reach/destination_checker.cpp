#include "tutorial/reach/destination_checker.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/math/math.h"
#include "store/seams/tutorial.h"
#include "store/seams/tutorial_tasks.h"

namespace {
constexpr float kReachDistance = 1;
}

void DestinationChecker::Awake() {
    // The first checker stays the one the tutorial talks to; later ones just sit there.
    if (!Instance) Instance = this;
}

void DestinationChecker::Start() {
    Player = world().FindWithTag("Player");
    if (!Player) platform::Debug::LogWarning(gameObject().name() + ": no object tagged Player to watch; reach points cannot be reached");
}

bool DestinationChecker::checkDestination() const {
    if (!Player || !TargetPosition) return false;
    return platform::Distance(Player->transform().position(), TargetPosition->transform().position()) <= kReachDistance;
}

void DestinationChecker::Update() {
    if (!checkDestination()) return;
    // Reached during the cut-scene or after the tutorial there is no task list to tell.
    if (auto* tasks = Velmora::Brimstall::ITutorialTasks::instance()) tasks->ReportMilestone(Velmora::Brimstall::milestone::kPlaceReached);
    TaskEvent.Raise();
    TargetPosition.reset();
}

template <class T>
void DestinationChecker::Describe(T&) {}

BRIM_REGISTER_TYPE(DestinationChecker);
