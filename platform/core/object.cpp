/*
 * Gives every object its own id and lifeline, and clears the lifeline on destruction so that
 * handles read none.
 */
#include "platform/core/object.h"

namespace platform {

namespace {
std::uint64_t nextId = 1;
}

Object::Object() : id_(nextId++), lifeline_(std::make_shared<Lifeline>()) { lifeline_->target = this; }

// Only the name is copied; sharing the lifeline would tie the original's handles to the copy.
Object::Object(const Object& other) : Object() { name_ = other.name_; }

Object::~Object() { lifeline_->target = nullptr; }

} // namespace platform
