/*
 * Renders a world through a camera with OpenGL, using one shader program for shapes, sprites and
 * outlines. Draw first has Batches sort the shown renderers into instanced batches, still boxes
 * held in still_, and a list of outlined shapes. It then draws the still boxes, the opaque
 * batches, the see-through ones, the sprites and last the outlines, which rely on stencil marks
 * left by the batches. Uniforms and GL state persist between these passes, so each pass sets what
 * the one before may have changed. The batch lists are members refilled on each frame to reuse
 * their memory.
 */
#include "platform/window/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/point_light.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/view_frustum.h"
#include "platform/window/drawn_color.h"

namespace platform {

namespace {

// A mat4 attribute takes four locations and a mat3 three, hence model at 3 to 6, normalMatrix at 7
// to 9 and the colour at 10; Draw sets 3 to 9 by number as well. The outline offset turns pixels
// into clip space: 3 pixels in a view 640 wide are 3 * 2 / 640 = 0.0094 in normalized device
// coordinates, and multiplying by w cancels the perspective division, so the rim is equally wide
// at any distance.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in mat4 model;
layout(location = 7) in mat3 normalMatrix;
layout(location = 10) in vec4 instanceColor;
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform vec2 viewportPixels;
uniform float outlinePixels;
out vec3 worldNormal;
out vec3 worldPosition;
out vec2 textureUv;
out float viewDistance;
out vec4 color;
void main() {
    color = instanceColor;
    worldNormal = normalize(normalMatrix * normal);
    textureUv = uv;
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    viewDistance = distance(world.xyz, cameraPosition);
    gl_Position = viewProjection * world;
    if (outlinePixels > 0.0) {
        // Push the silhouette outwards on screen by a fixed number of pixels.
        vec2 onScreen = (viewProjection * vec4(worldNormal, 0.0)).xy;
        float span = length(onScreen);
        if (span > 1e-6)
            gl_Position.xy += onScreen / span * outlinePixels * 2.0 / viewportPixels * gl_Position.w;
    }
}
)";

// Sizes the shader's array through MAX_LAMPS and caps what LampUniforms packs, so both change
// together; 16 lamps take 32 vec4.
constexpr std::size_t kMostLamps = 16;

// After the version line and MAX_LAMPS, which Create puts before it.
constexpr const char* kFragmentShader = R"(
in vec3 worldNormal;
in vec3 worldPosition;
in vec2 textureUv;
in float viewDistance;
in vec4 color;
uniform int textured;
uniform sampler2D mainTexture;
uniform vec2 textureScale;
uniform vec2 textureOffset;
uniform vec3 emission;
uniform vec3 towardLight;
uniform vec3 ambient;
uniform vec3 sunLight;
// Each lamp: its position and range, then its colour times its intensity.
uniform int lampCount;
uniform vec4 lamps[2 * MAX_LAMPS];
uniform int fogOn;
uniform vec3 fogColor;
uniform float fogStart;
uniform float fogEnd;
out vec4 fragColor;
void main() {
    vec4 base = color;
    if (textured != 0) base *= texture(mainTexture, textureUv * textureScale + textureOffset);
    vec3 normal = normalize(worldNormal);
    float diffuse = max(dot(normal, towardLight), 0.0);
    vec3 light = ambient + max(sunLight - ambient, vec3(0.0)) * diffuse;
    for (int i = 0; i < lampCount; ++i) {
        vec3 toLamp = lamps[2 * i].xyz - worldPosition;
        float away = length(toLamp);
        // Nearly full under the lamp, falling smoothly to nothing at its range.
        float near = away / max(lamps[2 * i].w, 1e-4);
        float reach = clamp(1.0 - near * near, 0.0, 1.0);
        // Some of a lamp's light bounces round, so faces turned away are not black.
        float facing = 0.3 + 0.7 * max(dot(normal, toLamp / max(away, 1e-4)), 0.0);
        light += lamps[2 * i + 1].rgb * reach * reach * facing;
    }
    vec3 shaded = base.rgb * light + emission;
    if (fogOn != 0) {
        float clearness = fogEnd > fogStart ? clamp((fogEnd - viewDistance) / (fogEnd - fogStart), 0.0, 1.0)
                                            : step(viewDistance, fogStart);
        shaded = mix(fogColor, shaded, clearness);
    }
    fragColor = vec4(shaded, base.a);
}
)";

// The sun stands high, behind the usual camera, a little to the left.
const Vector3 kTowardLight = glm::normalize(Vector3(-0.3f, 1.0f, -0.5f));
constexpr Color kOutlineColor{1.0f, 0.85f, 0.2f, 1};
constexpr float kOutlinePixels = 3;
constexpr int kOutlined = 1;  // stencil value under outlined shapes

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
// needs an invertible model, so callers must leave out matrices squashed flat.
glm::mat3 NormalMatrix(const Matrix4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

// The lamps that light the frame, nearest the camera first when there are more than the
// shader takes.
std::vector<Vector4> LampUniforms(World& world, const Vector3& eye) {
    std::vector<const PointLight*> lit;
    for (const PointLight* lamp : world.Keep<PointLight>()) {
        if (lamp->enabled() && lamp->range > 0 && lamp->intensity > 0) lit.push_back(lamp);
    }
    const auto away = [&eye](const PointLight* lamp) { return glm::distance(lamp->transform().position(), eye); };
    std::stable_sort(lit.begin(), lit.end(), [&away](const PointLight* a, const PointLight* b) { return away(a) < away(b); });
    if (lit.size() > kMostLamps) lit.resize(kMostLamps);
    // Two vectors for each lamp, as the shader indexes them: a red lamp at (1, 2, 3) with range 5
    // and intensity 2 becomes (1, 2, 3, 5) and (2, 0, 0, 0).
    std::vector<Vector4> packed;
    for (const PointLight* lamp : lit) {
        packed.emplace_back(lamp->transform().position(), lamp->range);
        packed.emplace_back(Rgb(lamp->color) * lamp->intensity, 0);
    }
    return packed;
}

} // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& error, bool followChanges) {
    // GLSL wants #version before anything else, so the define follows it; the newline that opens
    // kFragmentShader ends the define's line.
    const std::string fragment = "#version 330 core\n#define MAX_LAMPS " + std::to_string(kMostLamps) + kFragmentShader;
    auto program = GlProgram::Build(kVertexShader, fragment.c_str(), error);
    if (!program) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(program), followChanges));
}

// Builds the mesh of each shape and detail up front, with the enum values as array indexes; the
// cut-down boxes wait until Mesh first needs them.
SceneRenderer::SceneRenderer(std::unique_ptr<GlProgram> program, bool followChanges)
    : program_(std::move(program)), followChanges_(followChanges) {
    for (std::size_t shape = 0; shape < meshes_.size(); ++shape) {
        for (std::size_t detail = 0; detail < meshes_[shape].size(); ++detail)
            meshes_[shape][detail] = std::make_unique<GlMesh>(
                BuildPrimitiveMesh(static_cast<PrimitiveShape>(shape), static_cast<MeshDetail>(detail)));
    }
}

// Emission is set even when it is zero, because a uniform keeps the value of the batch before and
// a dull shape would otherwise glow.
void SceneRenderer::SetLook(const Material* material) {
    SetTexture(material);
    const bool glowing = material && material->IsKeywordEnabled(Material::kEmission);
    program_->Set("emission", glowing ? Rgb(material->emissionColor) : Vector3(0));
}

void SceneRenderer::SetTexture(const Material* material) {
    const Texture* texture = material ? material->mainTexture() : nullptr;
    program_->Set("textured", texture ? 1 : 0);
    if (!texture) return;
    textures_.Bind(*texture);
    program_->Set("textureScale", material->mainTextureScale);
    program_->Set("textureOffset", material->mainTextureOffset);
}

const GlMesh& SceneRenderer::Mesh(PrimitiveShape shape, MeshDetail detail) const {
    return *meshes_[static_cast<std::size_t>(shape)][static_cast<std::size_t>(detail)];
}

// Opaque boxes get a mesh of only the sides facing the camera, built on first use and kept under
// the index of that set. A see-through box needs all its sides, since the far ones show through
// it.
const GlMesh& SceneRenderer::Mesh(const Batch& batch) {
    if (batch.shape != PrimitiveShape::Box || !batch.opaque) return Mesh(batch.shape, batch.detail);
    std::unique_ptr<GlMesh>& sides = boxSides_[static_cast<std::size_t>(batch.sides.Index())];
    if (!sides) sides = std::make_unique<GlMesh>(BuildBoxSides(batch.sides));
    return *sides;
}

void SceneRenderer::DrawSprites(World& world) {
    std::vector<const SpriteRenderer*> sprites;
    for (const SpriteRenderer* sprite : world.Keep<SpriteRenderer>())
        if (sprite->enabled()) sprites.push_back(sprite);
    // Drawn simply: a thin card in the picture's colour, higher sorting orders over lower.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    // A see-through batch may have left depth writes off, and an outlined one stencil writes on;
    // sprites need the opposite of both.
    glDepthMask(GL_TRUE);
    glStencilMask(0x00);
    program_->Set("emission", Vector3(0));
    for (const SpriteRenderer* sprite : sprites) {
        const Matrix4 model = glm::scale(sprite->transform().localToWorldMatrix(), Vector3(1, 1, 0.02f));
        // The card's thinness counts in the determinant: a sprite scaled to 0.001 each way gives
        // 0.02 * 1e-9 = 2e-11 and is drawn, one at 0.0001 gives 2e-14 and is skipped, as
        // NormalMatrix could not invert it reliably.
        if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;
        const Material* material = sprite->material;
        const Color base = sprite->sprite ? sprite->sprite->color : Color::White();
        const Color surface = material ? material->color : Color::White();
        const Color tint{base.r * sprite->color.r * surface.r, base.g * sprite->color.g * surface.g,
                         base.b * sprite->color.b * surface.b, base.a * sprite->color.a * surface.a};
        SetTexture(material);
        const MeshInstance card{model, NormalMatrix(model), tint};
        Mesh(PrimitiveShape::Box).Draw({&card, 1});
    }
}

// Copies the kind, whose instances are empty, and gives it an emptied list from spare_ so its
// capacity is used again. The reference holds only until the next batch is added to the same
// vector.
SceneRenderer::Batch& SceneRenderer::NewBatch(std::vector<Batch>& into, const Batch& kind) {
    into.push_back(kind);
    if (!spare_.empty()) {
        into.back().instances = std::move(spare_.back());
        spare_.pop_back();
    }
    return into.back();
}

// Gives each renderer it looks at one of three fates: a still box kept in a cell of still_, an
// instance in a batch, or nothing when it is flat or out of view. Outlined shapes that become
// instances are also listed in outlined. With followChanges_, changes_ decides which places need a
// look at all. The returned reference is to batches_, which the next call empties.
const std::vector<SceneRenderer::Batch>& SceneRenderer::Batches(World& world, const Camera& camera, float pixelsHigh,
                                                                std::vector<const MeshRenderer*>& outlined) {
    // The second value is how many pixels one unit spans at distance one: with a 60 degree
    // vertical view, projectionMatrix()[1][1] is 1.732, so 360 pixels give 312, or 78 for a unit
    // four away.
    const ScreenScale screen{camera.projectionMatrix() * camera.viewMatrix(), camera.projectionMatrix()[1][1] * pixelsHigh / 2};
    const ViewFrustum seen(screen.viewProjection);
    const Vector3 eye = camera.transform().position();
    // Last frame's lists are filled again: once every kind of batch has been drawn, a frame allocates nothing.
    for (Batch& batch : batches_) {
        batch.instances.clear();
        spare_.push_back(std::move(batch.instances));
    }
    batches_.clear();
    // Nothing to save from clear_: its batches, lists included, were moved into batches_ at the
    // end of the last call.
    clear_.clear();
    const std::vector<const MeshRenderer*>& shown = shown_.Of(world);
    still_.Begin(Transform::changeStamp());
    if (followChanges_) changes_.Begin(shown, shown_.gathered(), still_);
    // Opaque shapes in any order, those of one mesh and one material together: the depth test
    // sorts them out. There are few kinds, and neighbours are mostly of one.
    std::size_t lastOpaque = 0;
    lookedAt_ = 0;
    for (std::size_t place = 0; place < shown.size(); ++place) {
        if (followChanges_ && !changes_.Look(place)) continue;
        ++lookedAt_;
        const MeshRenderer* renderer = shown[place];
        const MeshRenderer::Placement& placed = renderer->placement();
        const Color& color = DrawnColor(*renderer);
        // Taken whether seen or not, so that turning the camera builds nothing again.
        const std::optional<std::size_t> cell =
            !placed.flat && StillBoxes::Fits(*renderer, color) ? still_.Take(*renderer, placed, color) : std::nullopt;
        // Reported before the skips below, so that shapes out of view and those taken into a cell
        // are passed on too.
        if (followChanges_) changes_.Looked(place, *renderer, cell);
        if (placed.flat || cell) continue;
        const Matrix4& model = placed.model;
        // An outline reaches a few pixels past its shape, so outlined shapes are kept.
        if (renderer->outline) outlined.push_back(renderer);
        else if (!seen.Overlaps(placed.bounds)) continue;
        const MeshInstance instance{model, placed.normals, color};
        const Material* material = renderer->material;
        const MeshDetail detail = DetailOnScreen(renderer->shape, model, screen);
        if (color.a >= 1) {
            // The camera in the box's own space: the normal matrix's columns turn a world offset
            // into the box's coordinates.
            const Vector3 offset = eye - Vector3(model[3]);
            // The transposed normal matrix is the inverse of the model's 3 x 3 part: for a box
            // scaled by 2, a camera offset of (0, 0, -4) becomes (0, 0, -2) in the box's own
            // space.
            const BoxSides sides = renderer->shape == PrimitiveShape::Box
                                       ? BoxSidesFacing(glm::transpose(instance.normalMatrix) * offset)
                                       : BoxSides{};
            // The far side of a closed round shape hides behind its near side, unless the camera
            // stands in it or the near plane cuts into it; a box is already cut down to the
            // sides that face the camera, and the plane has only one.
            const bool round = renderer->shape != PrimitiveShape::Box && renderer->shape != PrimitiveShape::Plane;
            const bool cullBacks = round && SeenFromOutside(renderer->shape, model, screen, camera.nearClipPlane);
            const Batch kind{renderer->shape, detail, sides, material, renderer->outline, true, placed.mirrored, cullBacks, {}};
            // Opaqueness is not compared, as batches_ holds only opaque kinds until the loop ends.
            // A new Batch field that affects drawing belongs here and in FilledAlike.
            const auto sameKind = [&kind](const Batch& batch) {
                return batch.shape == kind.shape && batch.detail == kind.detail && batch.sides.Index() == kind.sides.Index() &&
                       batch.material == kind.material && batch.outline == kind.outline && batch.mirrored == kind.mirrored &&
                       batch.cullBacks == kind.cullBacks;
            };
            // The size check comes first because batches_ starts empty while lastOpaque is 0. When
            // the search finds nothing, its result equals the size, which is the index the new
            // batch then gets.
            if (lastOpaque >= batches_.size() || !sameKind(batches_[lastOpaque])) {
                lastOpaque = static_cast<std::size_t>(std::find_if(batches_.begin(), batches_.end(), sameKind) - batches_.begin());
                if (lastOpaque == batches_.size()) NewBatch(batches_, kind);
            }
            batches_[lastOpaque].instances.push_back(instance);
            continue;
        }
        // See-through shapes blend in the order they come, so only neighbours are joined.
        if (clear_.empty() || clear_.back().shape != renderer->shape || clear_.back().detail != detail ||
            clear_.back().material != material || clear_.back().outline != renderer->outline)
            NewBatch(clear_, {renderer->shape, detail, {}, material, renderer->outline, false, placed.mirrored, false, {}});
        clear_.back().instances.push_back(instance);
    }
    still_.Finish();
    // Opaque shapes first, so that see-through ones blend over what lies behind them.
    for (Batch& batch : clear_) batches_.push_back(std::move(batch));
    return batches_;
}

// Compares what the last Batches call left in each renderer, exactly and in order: the same shapes
// joined in another order count as different.
bool SceneRenderer::FilledAlike(const SceneRenderer& other) const {
    const auto same = [](const Batch& a, const Batch& b) {
        if (a.shape != b.shape || a.detail != b.detail || a.sides.Index() != b.sides.Index() || a.material != b.material ||
            a.outline != b.outline || a.opaque != b.opaque || a.mirrored != b.mirrored || a.cullBacks != b.cullBacks ||
            a.instances.size() != b.instances.size())
            return false;
        for (std::size_t i = 0; i < a.instances.size(); ++i) {
            const MeshInstance &x = a.instances[i], &y = b.instances[i];
            if (x.model != y.model || x.normalMatrix != y.normalMatrix || !(x.color == y.color)) return false;
        }
        return true;
    };
    return std::equal(batches_.begin(), batches_.end(), other.batches_.begin(), other.batches_.end(), same) &&
           still_.SameCells(other.still_);
}

// Needs a current GL context whose depth and stencil buffers are already cleared, as nothing is
// cleared here.
void SceneRenderer::Draw(World& world, const Camera& camera, Vector2 pixels) {
    std::vector<const MeshRenderer*>& outlined = outlined_;
    outlined.clear();
    const std::vector<Batch>& batches = Batches(world, camera, pixels.y, outlined);

    const RenderSettings& look = RenderSettings::Of(world);
    program_->Use();
    program_->Set("viewProjection", camera.projectionMatrix() * camera.viewMatrix());
    program_->Set("cameraPosition", camera.transform().position());
    program_->Set("viewportPixels", pixels);
    program_->Set("towardLight", kTowardLight);
    program_->Set("mainTexture", 0);

    // The view mirrors Z, which flips every triangle's winding, and so does a mirrored shape.
    const bool viewMirrors = glm::determinant(glm::mat3(camera.viewMatrix())) < 0;
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_STENCIL_TEST);
    // Replaces the stencil value only where the depth test passes, and only through glStencilMask,
    // so it is the visible pixels of outlined batches that get the mark.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, kOutlined, 0xFF);

    program_->Set("ambient", Rgb(look.ambientLight));
    program_->Set("sunLight", Rgb(look.sunLight));
    const std::vector<Vector4> lamps = LampUniforms(world, camera.transform().position());
    program_->Set("lampCount", static_cast<int>(lamps.size() / 2));
    program_->Set("lamps", lamps);
    program_->Set("fogOn", look.fog ? 1 : 0);
    program_->Set("fogColor", Rgb(look.fogColor));
    program_->Set("fogStart", look.fogStartDistance);
    program_->Set("fogEnd", look.fogEndDistance);
    // The outline pass of the last frame left a width in this uniform, which would swell the
    // shapes drawn next.
    program_->Set("outlinePixels", 0.0f);

    // The still boxes' corners are already in world space: every corner's placement is none.
    // Only their sides that face the camera are drawn, as for the other boxes.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glStencilMask(0x00);
    // With no array enabled at these locations the shader reads the constants set here: identity
    // columns at 3 to 6 for the model, then at 7 to 9 for the normals.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4f(3 + column, column == 0, column == 1, column == 2, column == 3);
    for (GLuint column = 0; column < 3; ++column) glVertexAttrib3f(7 + column, column == 0, column == 1, column == 2);
    still_.Draw(ViewFrustum(camera.projectionMatrix() * camera.viewMatrix()), camera.transform().position(),
                [this](const Material* material) { SetLook(material); });

    for (const Batch& batch : batches) {
        // Only opaque round shapes wholly beyond the near plane leave their far sides out.
        if (batch.cullBacks) {
            glEnable(GL_CULL_FACE);
            // Two flips cancel: a mirroring view with a plain shape makes front faces clockwise,
            // with a mirrored shape counter-clockwise again.
            glFrontFace(viewMirrors != batch.mirrored ? GL_CW : GL_CCW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // See-through shapes test depth but do not write it, or one would hide another that is
        // drawn later but lies behind it.
        glDepthMask(batch.opaque ? GL_TRUE : GL_FALSE);
        glStencilMask(batch.outline ? 0xFF : 0x00);
        SetLook(batch.material);
        Mesh(batch).Draw(batch.instances);
    }
    glDisable(GL_CULL_FACE);

    DrawSprites(world);

    // The outline is the shape pushed outwards, drawn only where the shape itself is not; a
    // highlight, so neither shaded, textured, glowing nor fogged.
    glDepthMask(GL_TRUE);
    // The mark is now only read: a rim stops at the marked pixels of any outlined shape, so two
    // that overlap on screen get one common outline.
    glStencilMask(0x00);
    glStencilFunc(GL_NOTEQUAL, kOutlined, 0xFF);
    // With both at 1 the shader's light is 1 + max(1 - 1, 0) * diffuse = 1, so the rim shows
    // kOutlineColor unchanged.
    program_->Set("ambient", Vector3(1));
    program_->Set("sunLight", Vector3(1));
    program_->Set("lampCount", 0);
    program_->Set("fogOn", 0);
    program_->Set("textured", 0);
    program_->Set("emission", Vector3(0));
    program_->Set("outlinePixels", kOutlinePixels);
    for (const MeshRenderer* renderer : outlined) {
        const MeshRenderer::Placement& placed = renderer->placement();
        const MeshInstance highlight{placed.model, placed.normals, kOutlineColor};
        Mesh(renderer->shape).Draw({&highlight, 1});
    }

    // glClear obeys the stencil mask, so leaving it at 0 would keep the marks from being cleared
    // for the next frame.
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
}

} // namespace platform
