/*
 * Completes the two nested records that world.h declares by name: the entries of the
 * timed-invocation and scene-load queues, which World holds through unique_ptr.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/world.h"

namespace platform {

struct World::Scheduled {
    std::shared_ptr<Lifeline> owner;
    std::string name;
    double due;
    float rate;
    long frame;
    std::function<void()> action;
    bool cancelled = false;
};

struct World::PendingLoad {
    int buildIndex;
    bool async;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<PreparedScene> prepared;
};

} // namespace platform
