#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;

// Something that shuts whole around what is put inside it, such as a box with its lids down.
// While it is closed the window does not draw its contents: the child objects that are not part
// of its shell. What is taken out is no longer a child, and shows again at once.
class Enclosure : public Component {
public:
    bool closed = false;

    // The object's children as they are now make up its shell (its walls, floor and lids).
    void TakeShellFromChildren();
    bool IsShell(const Transform& child) const;

    template <class T>
    static void Describe(T& type);

private:
    std::vector<Handle<GameObject>> shell_;
};

} // namespace platform
