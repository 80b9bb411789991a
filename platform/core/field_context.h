#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class GameObject;
class Object;

// What a field reader may ask of the file being read: references are resolved once every
// object of the file exists, and messages name the file, the object's path and the field.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void Defer(std::function<void()> fixup) = 0;
    // Null, with an error reported, when nothing is found.
    virtual GameObject* FindObject(std::string_view path) = 0;
    virtual GameObject* FindTemplate(std::string_view name) = 0;
    virtual Object* FindResource(std::string_view path) = 0;
    // Something the data asks for that cannot be built.
    virtual void Error(const std::string& message) = 0;
    // A value refused: the field keeps what it had.
    virtual void Warn(const std::string& message) = 0;
    // Says what the parser left out of this JSON object (repeated keys, too deep values).
    virtual void CheckKeys(const nlohmann::json& object) = 0;

    // The field being read, as messages name it: "Type.field", "field.part", "list[2]".
    const std::string& fieldPath() const { return fieldPath_; }

protected:
    std::string fieldPath_;
    friend class FieldScope;
};

// Names a part of the field being read for as long as it lives.
class FieldScope {
public:
    FieldScope(FieldContext& context, std::string_view part) : context_(context), outer_(context.fieldPath_.size()) {
        std::string& path = context_.fieldPath_;
        if (!path.empty() && !part.empty() && part.front() != '[') path += '.';
        path += part;
    }
    ~FieldScope() { context_.fieldPath_.resize(outer_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    FieldContext& context_;
    std::size_t outer_;
};

} // namespace platform
