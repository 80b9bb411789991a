#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit length, pointing out of the shape
    // Texture coordinates: 0 to 1 across each box face and the plane, seen from outside with
    // u to the right and v up (the top and bottom faces with u along +X); wrapped once around
    // the round shapes, v from bottom to top.
    Vector2 uv;
};

// How finely a round shape is cut: Fine for one seen close up, coarser ones for shapes small
// on screen, where the finer cuts would fall within a pixel. Flat shapes are the same at all.
enum class MeshDetail { Fine, Medium, Coarse };
constexpr int kMeshDetails = 3;

// The cuts around the Y axis of a round shape at that detail.
int SegmentsAround(MeshDetail detail);

// Which sides of the unit box are drawn: per axis (X, Y, Z) its high side (+0.5) and its low one.
struct BoxSides {
    std::array<bool, 3> high, low;

    int Count() const { return static_cast<int>(std::count(high.begin(), high.end(), true) + std::count(low.begin(), low.end(), true)); }
    // 0 to kBoxSideSets - 1, a different number for each set.
    int Index() const {
        int index = 0;
        for (int axis = 0; axis < 3; ++axis) index = index * 4 + (high[axis] ? 2 : 0) + (low[axis] ? 1 : 0);
        return index;
    }
};
constexpr int kBoxSideSets = 64;

// The sides of the unit box that face `point`, given in the box's own space: those it stands
// in front of; a box hides all the others behind them. From inside the box, all of them.
BoxSides BoxSidesFacing(Vector3 point);

// Those sides of the unit box alone, as BuildPrimitiveMesh makes them.
std::vector<MeshVertex> BuildBoxSides(const BoxSides& sides);

// A triangle list of the shape at the unit size MeshRenderer documents, centred on the origin
// (the plane lies in y = 0). The corners of every triangle a, b, c run so that
// cross(b - a, c - a) points out of the shape, which face culling relies on.
std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveShape shape, MeshDetail detail = MeshDetail::Fine);

} // namespace platform
