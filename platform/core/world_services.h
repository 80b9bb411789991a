/*
 * Keeps a world's services in a map keyed by static type, so a lookup must name exactly the type a
 * service was added under, not a base of it.
 */
#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "platform/core/world.h"

namespace platform {

struct World::Services {
    std::map<std::type_index, std::shared_ptr<void>> byType;
};

template <class T>
T* World::service() const {
    const auto it = services_->byType.find(std::type_index(typeid(T)));
    return it == services_->byType.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T& World::AddService(std::shared_ptr<T> service) {
    // Taken before the move below empties `service`.
    T& ref = *service;
    services_->byType[std::type_index(typeid(T))] = std::move(service);
    return ref;
}

} // namespace platform
