#pragma once

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"

namespace platform {

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane };

template <class E>
struct EnumNames;
template <>
struct EnumNames<PrimitiveShape> {
    static constexpr std::array<std::string_view, 5> names{"Box", "Cylinder", "Sphere", "Capsule", "Plane"};
};

class Material;

// Draws one primitive shape of unit size (scaled by the transform) with its material, or in
// its own flat colour while it has none. Box: 1 x 1 x 1 centred; Cylinder and Capsule:
// height 2, diameter 1 along Y; Sphere: diameter 1; Plane: 10 x 10 in XZ facing +Y.
class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Color color = Color::White();
    // Shared with every renderer that uses it; swapping it is how a look changes.
    Material* material = nullptr;
    // Outline highlight, switched on while something is focused.
    bool outline = false;
    // Where the shape's centre sits in the object's unscaled space: a model that stands on its
    // origin, as stacked goods do, has its centre half its height up.
    Vector3 center{0, 0, 0};

    // The world-space box around the drawn shape (templates included).
    Bounds bounds() const;
    // Half the shape's size before scaling.
    static Vector3 HalfSize(PrimitiveShape shape);

    // Where the shape is drawn, kept until its object, one above it, its shape or its centre
    // moves: most of what a frame draws stands still.
    struct Placement {
        // The drawn shape's unit mesh to world space.
        Matrix4 model{1};
        // The inverse transpose of the model's 3 x 3 part; zero for a shape scaled flat.
        glm::mat3 normals{1};
        Bounds bounds;
        // Scaled to nothing: it has no surface, and its normals cannot be worked out.
        bool flat = false;
        // Turned inside out by a negative scale: its triangles wind the other way.
        bool mirrored = false;
    };
    const Placement& placement() const;

    template <class T>
    static void Describe(T& type);

private:
    mutable Placement placement_;
    mutable unsigned long placedAt_ = ~0UL;
    mutable PrimitiveShape placedShape_ = PrimitiveShape::Box;
    mutable Vector3 placedCenter_{0, 0, 0};
};

} // namespace platform
