#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct Lifeline {
    class Object* target = nullptr;
};

// Base of everything the world owns and hands out weak references to.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t instanceId() const { return id_; }

    // False from the moment Destroy is called; the memory lives on until the end of the frame.
    bool alive() const { return lifeline_->target != nullptr; }
    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

protected:
    // Cuts every handle to this object.
    void sever() { lifeline_->target = nullptr; }

private:
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<Lifeline> lifeline_;
};

// A weak reference that reads as none once its object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : line_(object ? object->lifeline() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : line_(other.lifeline()) {}

    T* get() const { return line_ && line_->target ? static_cast<T*>(line_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::shared_ptr<Lifeline>& lifeline() const { return line_; }
    void reset() { line_.reset(); }

private:
    std::shared_ptr<Lifeline> line_;
};

} // namespace platform
