/*
 * Bakes boxes that have not moved since eight Begin calls ago into world-space vertex buffers, and
 * draws of each only the sides that face the eye. A frame runs Begin, then Take for each box, then
 * Finish, then Draw. Take compares the boxes offered with the cell's list position by position, so
 * offering them in another order costs a rebuild just as a moved box does. Build writes corners
 * and facings in the order of that list, and Gather counts on it to find a box's corners.
 * Building, drawing and destroying need the GL context current.
 */
#include "platform/window/still_boxes.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/transform.h"
#include "platform/render/indexed_mesh.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/view_frustum.h"
#include "platform/window/draw_calls.h"

namespace platform {

namespace {

// Wide enough that a store is a few dozen cells, small enough that a box put down rebuilds
// only the goods around it.
constexpr float kCellSize = 4;

// Uploaded as raw memory: the sizes and offsets given to VertexAttribute in Build must follow any
// change here.
struct WorldVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color;
};

constexpr int kSides = 6;

// The unit box a side after another, in the order of BoxSides (+X, -X, +Y, -Y, +Z, -Z), each
// side's four corners together.
const IndexedMesh& UnitBox() {
    static const IndexedMesh box = [] {
        IndexedMesh sides;
        for (int side = 0; side < kSides; ++side) {
            // Even sides are the high ones and side / 2 is the axis: side 3 sets low[1], which is
            // -Y. Shows reads the same numbering back.
            BoxSides one{};
            (side % 2 == 0 ? one.high : one.low)[static_cast<std::size_t>(side / 2)] = true;
            const IndexedMesh quad = Indexed(BuildBoxSides(one));
            const std::uint32_t first = static_cast<std::uint32_t>(sides.vertices.size());
            sides.vertices.insert(sides.vertices.end(), quad.vertices.begin(), quad.vertices.end());
            // Each quad's indices start at zero, so they are shifted past the corners already
            // there: side 1's by 4, side 2's by 8. Each side thus keeps its own run of indices,
            // which Gather copies whole.
            for (std::uint32_t index : quad.indices) sides.indices.push_back(first + index);
        }
        return sides;
    }();
    return box;
}

// A matrix times a vector as the software GL's shaders work it out, a fused multiply-add a
// column after another, so that a still box lands on exactly the depths it had while moving:
// coplanar faces of a shelf would fight otherwise.
template <int N>
glm::vec<N, float> AsShaded(const glm::mat<N, N, float>& m, const glm::vec<N, float>& v) {
    glm::vec<N, float> sum = m[0] * v[0];
    for (int column = 1; column < N; ++column) {
        // std::fma rounds once, where a separate multiply and add may round twice and give a
        // slightly different depth.
        for (int row = 0; row < N; ++row) sum[row] = std::fma(m[column][row], v[column], sum[row]);
    }
    return sum;
}

bool Shows(const BoxSides& sides, int side) {
    return (side % 2 == 0 ? sides.high : sides.low)[static_cast<std::size_t>(side / 2)];
}

void VertexAttribute(GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<const void*>(offset));
}

} // namespace

std::size_t StillBoxes::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const Material*>{}(key.material);
    // Multiplying between coordinates makes their order count, so that cells (1, 2, 0) and (2, 1,
    // 0) do not hash alike by design.
    for (int coordinate : key.cell) hash = hash * 1000003u ^ std::hash<int>{}(coordinate);
    return hash;
}

StillBoxes::StillBoxes() = default;

StillBoxes::~StillBoxes() {
    // A cell that was never built still has zero for its names, which GL ignores when deleting.
    for (const std::unique_ptr<Cell>& cell : cells_) {
        glDeleteBuffers(1, &cell->indexBuffer);
        glDeleteBuffers(1, &cell->vertexBuffer);
        glDeleteVertexArrays(1, &cell->vertexArray);
    }
}

void StillBoxes::Begin(unsigned long changeStampNow) {
    // The slot about to be overwritten holds the oldest stamp, from eight calls ago, so it must be
    // read first. Until the ring has gone round once it yields zero.
    stillSince_ = recentStamps_[nextStamp_];
    recentStamps_[nextStamp_] = changeStampNow;
    nextStamp_ = (nextStamp_ + 1) % recentStamps_.size();
    for (const std::unique_ptr<Cell>& cell : cells_) {
        cell->matched = 0;
        cell->changed = false;
    }
    lastCell_ = nullptr;
}

// The cell comes from the box's origin alone, so a large box may reach beyond its cell; culling
// uses the bounds from Build instead. Rounding down keeps cells equal in size across zero: x = 5
// gives 1, x = -1 gives -1, where truncation would give 0.
StillBoxes::Key StillBoxes::KeyOf(const Material* material, const MeshRenderer::Placement& placed) {
    const Vector3 at(placed.model[3]);
    return {material,
            {static_cast<int>(std::floor(at.x / kCellSize)), static_cast<int>(std::floor(at.y / kCellSize)),
             static_cast<int>(std::floor(at.z / kCellSize))}};
}

// Finds the cell or makes an empty one. Neighbouring boxes often share a cell, so the last one is
// tried before the hash. Cells are held by pointer, so lastCell_ stays good when cells_ grows.
StillBoxes::Cell& StillBoxes::CellOf(const Key& key) {
    if (lastCell_ && lastCell_->key == key) return *lastCell_;
    // The size before the push is the new cell's place; an existing key keeps its old one.
    const auto [found, added] = cellIndex_.try_emplace(key, cells_.size());
    if (added) {
        cells_.push_back(std::make_unique<Cell>());
        cells_.back()->key = key;
        cells_.back()->place = found->second;
    }
    lastCell_ = cells_[found->second].get();
    return *lastCell_;
}

std::size_t StillBoxes::CellFor(const Material* material, const MeshRenderer::Placement& placed) {
    return CellOf(KeyOf(material, placed)).place;
}

bool StillBoxes::Fits(const MeshRenderer& renderer, const Color& color) {
    return renderer.shape == PrimitiveShape::Box && !renderer.outline && color.a >= 1;
}

bool StillBoxes::Still(const MeshRenderer& renderer) const { return renderer.transform().worldStamp() <= stillSince_; }

std::optional<std::size_t> StillBoxes::Take(const MeshRenderer& renderer, const MeshRenderer::Placement& placed,
                                            const Color& color) {
    // Checked before CellOf, so that a moving box does not leave a trail of empty cells behind it.
    if (!Still(renderer)) return std::nullopt;
    Cell& cell = CellOf(KeyOf(renderer.material, placed));
    const Baked box{&renderer, placed.model, color};
    // The comparison is exact and includes the renderer's address. Once one box differs, those
    // after it are appended without comparing, since their places in the buffer may have shifted.
    if (!cell.changed && cell.matched < cell.boxes.size() && cell.boxes[cell.matched] == box) {
        ++cell.matched;
        return cell.place;
    }
    if (!cell.changed) {
        // Keeps the part that matched and drops the rest. With A, B, C held and A, C offered, C
        // meets B, the list is cut to A, and C is added.
        cell.boxes.resize(cell.matched);
        cell.changed = true;
    }
    cell.boxes.push_back(box);
    return cell.place;
}

void StillBoxes::KeepUnmarked(const std::vector<char>& marked) {
    for (std::size_t place = 0; place < cells_.size(); ++place) {
        // A full match count makes Finish pass the cell over. Begin sets the count to zero, so
        // this must come after it. Places beyond the end of `marked` count as unmarked.
        if (place >= marked.size() || !marked[place]) cells_[place]->matched = cells_[place]->boxes.size();
    }
}

void StillBoxes::Finish() {
    for (const std::unique_ptr<Cell>& cell : cells_) {
        if (!cell->changed && cell->matched == cell->boxes.size()) continue;
        // Boxes at the end were not offered again: with A, B, C held and only A, B offered, two
        // matched and C is dropped here.
        if (!cell->changed) cell->boxes.resize(cell->matched);
        Build(*cell);
    }
}

bool StillBoxes::SameCells(const StillBoxes& other) const {
    const auto filled = [](const StillBoxes& boxes) {
        std::size_t count = 0;
        for (const std::unique_ptr<Cell>& cell : boxes.cells_) count += cell->boxes.empty() ? 0 : 1;
        return count;
    };
    // With equal counts, finding each filled cell of this one in the other is enough: the other
    // can have no filled cell left over.
    if (filled(*this) != filled(other)) return false;
    for (const std::unique_ptr<Cell>& cell : cells_) {
        if (cell->boxes.empty()) continue;
        const auto found = other.cellIndex_.find(cell->key);
        if (found == other.cellIndex_.end() || other.cells_[found->second]->boxes != cell->boxes) return false;
    }
    return true;
}

void StillBoxes::Build(Cell& cell) {
    const IndexedMesh& unit = UnitBox();
    std::vector<WorldVertex> vertices;
    vertices.reserve(cell.boxes.size() * unit.vertices.size());
    cell.facings.clear();
    // With no boxes these stay infinite and the bounds come out meaningless; Draw tests for an
    // empty cell before it reads them.
    Vector3 low(INFINITY), high(-INFINITY);
    for (const Baked& box : cell.boxes) {
        const glm::mat3 linear(box.model);
        const glm::mat3 toBox = glm::inverse(linear);
        // The inverse transpose keeps normals at right angles to their faces when a box is scaled
        // unevenly.
        const glm::mat3 normals = glm::transpose(toBox);
        for (const MeshVertex& corner : unit.vertices) {
            const Vector3 position(AsShaded(box.model, Vector4(corner.position, 1)));
            // Left for the shader to make unit length, as for a moving box.
            vertices.push_back({position, AsShaded(normals, corner.normal), corner.uv, box.color});
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        cell.facings.push_back({Vector3(box.model[3]), toBox, TransformBounds(box.model, Vector3(0), Vector3(0.5f))});
    }
    cell.bounds.center = (low + high) * 0.5f;
    cell.bounds.extents = (high - low) * 0.5f;
    // The attribute pointers and the index buffer binding are kept by the vertex array, so they
    // are set once. Later builds replace the store under the same buffer name, which leaves the
    // pointers good.
    if (cell.vertexArray == 0) {
        glGenVertexArrays(1, &cell.vertexArray);
        glGenBuffers(1, &cell.vertexBuffer);
        glGenBuffers(1, &cell.indexBuffer);
        glBindVertexArray(cell.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, cell.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cell.indexBuffer);
        VertexAttribute(0, 3, offsetof(WorldVertex, position));
        VertexAttribute(1, 3, offsetof(WorldVertex, normal));
        VertexAttribute(2, 2, offsetof(WorldVertex, uv));
        VertexAttribute(10, 4, offsetof(WorldVertex, color));
    }
    glBindVertexArray(cell.vertexArray);
    // The array buffer binding is not part of the vertex array, so it has to be made again for
    // each upload.
    glBindBuffer(GL_ARRAY_BUFFER, cell.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WorldVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

bool StillBoxes::Gather(const ViewFrustum& seen, const Vector3& eye, const Cell& cell) {
    const IndexedMesh& unit = UnitBox();
    const std::uint32_t perSide = static_cast<std::uint32_t>(unit.indices.size() / kSides);
    indices_.clear();
    for (std::size_t box = 0; box < cell.facings.size(); ++box) {
        const Facing& facing = cell.facings[box];
        if (!seen.Overlaps(facing.bounds)) continue;
        // The eye is brought into the box's own space, where its sides lie at 0.5. For a box of
        // width 2 at x = 10, an eye at x = 14 lands at 2, beyond the +X side.
        const BoxSides sides = BoxSidesFacing(facing.toBox * (eye - facing.at));
        // Box n's corners follow those of the n boxes before it: at 24 corners a box, box 2 starts
        // at 48.
        const std::uint32_t first = static_cast<std::uint32_t>(box * unit.vertices.size());
        for (int side = 0; side < kSides; ++side) {
            if (!Shows(sides, side)) continue;
            const std::uint32_t* corners = &unit.indices[static_cast<std::size_t>(side) * perSide];
            for (std::uint32_t i = 0; i < perSide; ++i) indices_.push_back(first + corners[i]);
        }
    }
    return !indices_.empty();
}

// Draws what Gather last left in indices_, so it must follow Gather for the same cell. Binding the
// vertex array also binds the cell's own index buffer, which the upload then fills.
void StillBoxes::DrawCell(const Cell& cell) {
    glBindVertexArray(cell.vertexArray);
    // A fresh store each time, so that the driver need not wait for the draw before it.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    DrawCalls::Count();
    DrawCalls::CountShapeTriangles(indices_.size() / 3);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
}

} // namespace platform
