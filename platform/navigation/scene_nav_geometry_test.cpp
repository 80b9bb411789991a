/*
 * Checks the collected triangles by measuring them rather than by comparing vertex lists: bounds
 * show size and place, signed volume shows that faces point outwards, and triangle counts show
 * which objects were let in. Each test builds a small world in code and collects from it. The last
 * one also requires the physics-world collector to give exactly the same arrays as the full walk,
 * order included.
 */
#include "platform/navigation/scene_nav_geometry.h"

#include <gtest/gtest.h>

#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"

#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_modifier.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace platform {
namespace {

struct Bounds {
    // Starts inside out so that the first vertex replaces both corners; without vertices, low
    // stays above high.
    Vector3 low{1e9f}, high{-1e9f};
};

Bounds BoundsOf(const NavGeometry& g) {
    Bounds b;
    for (int i = 0; i < g.vertexCount(); ++i) {
        b.low = glm::min(b.low, g.Vertex(i));
        b.high = glm::max(b.high, g.Vertex(i));
    }
    return b;
}

// Positive and equal to the enclosed volume only when every face points outwards.
float SignedVolume(const NavGeometry& g) {
    float six = 0;
    for (std::size_t t = 0; t < g.triangles.size(); t += 3) {
        const Vector3 a = g.Vertex(g.triangles[t]), b = g.Vertex(g.triangles[t + 1]), c = g.Vertex(g.triangles[t + 2]);
        // Each term is six times the signed volume of the tetrahedron between the origin and one
        // triangle. Over a closed hull the parts outside cancel, so the hull's position does not
        // matter, while a face turned inwards lowers the sum.
        six += glm::dot(a, glm::cross(b, c));
    }
    return six / 6;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// One collider set-up, with the world bounds and volume range expected of its hull.
struct ShapeCase {
    std::string name;
    std::function<void(GameObject&)> make;
    Vector3 low, high;
    // The hull's volume lies between these (coarse lathes fall a little short of the solid).
    float minVolume, maxVolume;
};

TEST(SceneNavGeometry, EachShapeBecomesAnOutwardHullInWorldSpace) {
    const ShapeCase cases[] = {
        {"box turned a quarter and scaled",
         [](GameObject& go) {
             // The scaled size is (2, 2, 4). The quarter turn swaps X and Z, giving 8 to 12 in X
             // and -1 to 1 in Z, and the volume is 2 * 2 * 4 = 16.
             go.transform().SetPosition({10, 0, 0});
             go.transform().SetEulerAngles({0, 90, 0});
             go.transform().SetLocalScale({2, 1, 1});
             auto* box = go.AddComponent<BoxCollider>();
             box->size = {1, 2, 4};
             box->center = {0, 1, 0};
         },
         {8, 0, -1}, {12, 2, 1}, 16, 16},
        {"sphere takes the largest scale",
         [](GameObject& go) {
             // Scale 3 acts on the radius, 0.5 to 1.5, and lifts the centre from 1 to 3, hence 1.5
             // to 4.5 in Y. The true sphere holds about 14.14, just under the upper limit.
             go.transform().SetLocalScale({1, 3, 1});
             auto* sphere = go.AddComponent<SphereCollider>();
             sphere->radius = 0.5f;
             sphere->center = {0, 1, 0};
         },
         {-1.5f, 1.5f, -1.5f}, {1.5f, 4.5f, 1.5f}, 10.0f, 14.2f},
        {"capsule along X",
         [](GameObject& go) {
             // Half the height is 1.5, so the ends lie at -1.5 and 1.5 in X while the radius
             // bounds Y and Z. The solid's volume is about 2.09.
             auto* capsule = go.AddComponent<CapsuleCollider>();
             capsule->radius = 0.5f;
             capsule->height = 3;
             capsule->direction = 0;
         },
         {-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}, 1.8f, 2.1f},
        {"mesh collider on a cylinder",
         [](GameObject& go) {
             // The primitive has radius 0.5 and half height 1, so this scale gives radius 1 and
             // half height 0.5, a solid of about 3.14.
             go.transform().SetLocalScale({2, 0.5f, 2});
             go.AddComponent<MeshRenderer>()->shape = PrimitiveShape::Cylinder;
             go.AddComponent<MeshCollider>();
         },
         {-1, -0.5f, -1}, {1, 0.5f, 1}, 2.9f, 3.15f},
        {"mesh collider on a box",
         [](GameObject& go) {
             go.transform().SetPosition({0, 5, 0});
             go.AddComponent<MeshRenderer>()->shape = PrimitiveShape::Box;
             go.AddComponent<MeshCollider>();
         },
         {-0.5f, 4.5f, -0.5f}, {0.5f, 5.5f, 0.5f}, 1, 1},
    };
    for (const ShapeCase& c : cases) {
        // A fresh world for each case keeps earlier shapes out of the bounds.
        World world;
        c.make(*world.CreateObject(c.name));
        const NavGeometry g = CollectSceneGeometry(world, -1);
        ASSERT_FALSE(g.empty()) << c.name;
        const Bounds b = BoundsOf(g);
        ExpectNear(b.low, c.low, 1e-3f, c.name);
        ExpectNear(b.high, c.high, 1e-3f, c.name);
        const float volume = SignedVolume(g);
        EXPECT_GE(volume, c.minVolume - 1e-3f) << c.name;
        EXPECT_LE(volume, c.maxVolume + 1e-3f) << c.name;
    }
}

TEST(SceneNavGeometry, PlaneIsTenMetresSquareFacingItsUp) {
    World world;
    GameObject* floor = world.CreateObject("Floor");
    floor->AddComponent<MeshRenderer>()->shape = PrimitiveShape::Plane;
    floor->AddComponent<MeshCollider>();
    floor->transform().SetLocalScale({2, 1, 1});
    const NavGeometry g = CollectSceneGeometry(world, -1);
    // Stops the test on any other count, since the loop below indexes two triangles.
    ASSERT_EQ(g.triangleCount(), 2);
    const Bounds b = BoundsOf(g);
    ExpectNear(b.low, {-10, 0, -5}, 1e-4f, "plane");
    ExpectNear(b.high, {10, 0, 5}, 1e-4f, "plane");
    for (int t = 0; t < 2; ++t) {
        const Vector3 a = g.Vertex(g.triangles[3 * t]), v1 = g.Vertex(g.triangles[3 * t + 1]), v2 = g.Vertex(g.triangles[3 * t + 2]);
        // An upward normal means the winding is counter-clockwise seen from above.
        EXPECT_GT(glm::cross(v1 - a, v2 - a).y, 0) << "triangle " << t << " must face up to be walkable";
    }
}

TEST(SceneNavGeometry, OnlySolidCollidersOfActiveIncludedObjectsCount) {
    World world;
    auto addBox = [&world](const std::string& name, Transform* parent = nullptr) {
        GameObject* go = world.CreateObject(name, parent);
        go->AddComponent<BoxCollider>();
        return go;
    };
    GameObject* kept = addBox("kept");
    addBox("trigger")->GetComponent<BoxCollider>()->isTrigger = true;
    addBox("disabled collider")->GetComponent<BoxCollider>()->SetEnabled(false);
    addBox("inactive")->SetActive(false);
    addBox("other layer")->setLayer(5);
    addBox("agent")->AddComponent<NavMeshAgent>();
    GameObject* door = addBox("door");
    door->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
    // Has no modifier of its own, so the walk reaches the door's and leaves it out.
    addBox("door leaf", &door->transform());
    GameObject* frame = addBox("frame kept by its own modifier", &door->transform());
    // Enabled and not ignoring, this settles the frame before the walk gets to the door.
    frame->AddComponent<NavMeshModifier>();
    GameObject* switchedOff = addBox("modifier switched off");
    auto* modifier = switchedOff->AddComponent<NavMeshModifier>();
    modifier->ignoreFromBuild = true;
    // A disabled modifier is passed over as if absent, so the box stays in.
    modifier->SetEnabled(false);
    GameObject* noRenderer = world.CreateObject("mesh collider without renderer");
    noRenderer->AddComponent<MeshCollider>();
    addBox("thrown box")->AddComponent<Rigidbody>();
    addBox("carried box")->AddComponent<Rigidbody>()->SetIsKinematic(true);
    world.CreateObject("player")->AddComponent<CharacterController>();

    // Clears bit 5 alone, which shuts out just the "other layer" box; with -1 below it returns and
    // adds its 12 triangles, 48 to 60.
    const NavGeometry g = CollectSceneGeometry(world, ~(1 << 5));
    // Four unit boxes of 12 triangles: "kept", the frame, the one whose modifier is off and
    // the kinematic one; bodies under physics and the player are left out.
    EXPECT_EQ(g.triangleCount(), 48);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "mesh collider without renderer"));
    EXPECT_EQ(CollectSceneGeometry(world, -1).triangleCount(), 60) << "the layer mask was the only thing leaving one out";

    // Switched off and on, the first box joins the physics world last; its triangles still come first.
    kept->GetComponent<BoxCollider>()->SetEnabled(false);
    kept->GetComponent<BoxCollider>()->SetEnabled(true);
    for (const int mask : {~(1 << 5), -1}) {
        const NavGeometry all = CollectSceneGeometry(world, mask);
        const NavGeometry live = CollectLiveSceneGeometry(world, mask);
        // Exact equality of floats holds because both collectors run the same append code on the
        // same colliders; a different order alone would fail it.
        EXPECT_EQ(live.vertices, all.vertices) << "mask " << mask;
        EXPECT_EQ(live.triangles, all.triangles) << "mask " << mask;
    }
}

} // namespace
} // namespace platform
