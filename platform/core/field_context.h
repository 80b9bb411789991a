#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class GameObject;
class Object;

// What a field reader may ask of the file being read: references are resolved once every
// object of the file exists, and errors name the file and the object's path.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void Defer(std::function<void()> fixup) = 0;
    // Null, with an error reported, when nothing is found.
    virtual GameObject* FindObject(std::string_view path) = 0;
    virtual GameObject* FindTemplate(std::string_view name) = 0;
    virtual Object* FindResource(std::string_view path) = 0;
    virtual void Error(const std::string& message) = 0;
};

} // namespace platform
