/*
 * Merges equal corners by looking each one up in an ordered map from its eight numbers to its
 * place in the vertex list.
 */
#include "platform/render/indexed_mesh.h"

#include <map>
#include <tuple>

namespace platform {

namespace {

auto Key(const MeshVertex& v) {
    return std::make_tuple(v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y);
}

} // namespace

IndexedMesh Indexed(const std::vector<MeshVertex>& triangles) {
    IndexedMesh mesh;
    std::map<decltype(Key(MeshVertex{})), std::uint32_t> seen;
    mesh.indices.reserve(triangles.size());
    for (const MeshVertex& corner : triangles) {
        // Offers the next free index, which a corner seen before ignores: a, b, a gives 0, 1, 0.
        const auto [at, added] = seen.try_emplace(Key(corner), static_cast<std::uint32_t>(mesh.vertices.size()));
        if (added) mesh.vertices.push_back(corner);
        mesh.indices.push_back(at->second);
    }
    return mesh;
}

} // namespace platform
