/*
 * Checks rotation helpers on bare values first, then parent and child poses built in a headless
 * world. The hierarchy tests compare what a transform reports with figures worked out by hand or
 * recomputed from the local values alone. Each world test builds its own HeadlessWorld, so nothing
 * carries over between tests, but the steps inside one test build on each other and their order
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// Compares axis by axis, so a failure shows which one is off. The tolerance is absolute: by
// default 1e-4 on each axis, whatever the size of the values.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transforms, AxesFollowTheGameConvention) {
    ExpectNear(EulerRotation({0, 90, 0}) * kForward, kRight);
    ExpectNear(EulerRotation({90, 0, 0}) * kForward, {0, -1, 0});  // pitching down looks down
    ExpectNear(LookRotation(kRight) * kForward, kRight);
    ExpectNear(LookRotation(kRight) * kUp, kUp);
    ExpectNear(LookRotation({0, 0, -1}) * kRight, {-1, 0, 0});
}

TEST(Transforms, EulerAnglesRoundTripInRange) {
    // Angles near a full turn and half turns are included because those are where the result may
    // come back as a different triple.
    const std::vector<Vector3> cases{{0, 0, 0}, {10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {30, 180, 180}};
    for (const Vector3& e : cases) {
        const Quaternion q = EulerRotation(e);
        const Vector3 back = EulerAngles(q);
        // The rotations are compared, not the triples, since several Euler triples can stand for
        // one rotation. The loop below then holds each angle to 0 up to, but not including, 360.
        EXPECT_LT(Angle(EulerRotation(back), q), 0.01f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0);
            EXPECT_LT(back[i], 360);
        }
    }
}

TEST(Transforms, ChildrenFollowTheirParentAndKeepOrder) {
    testing::HeadlessWorld world;
    GameObject* parent = world.Create("Parent");
    GameObject* a = world.Create("A", &parent->transform());
    GameObject* b = world.Create("B", &parent->transform());
    parent->transform().SetPosition({1, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    a->transform().SetLocalPosition({0, 0, 1});
    // Scale applies first, then the turn, then the move: (0,0,1) doubles to (0,0,2), the 90 degree
    // yaw takes it to (2,0,0), and the parent's position makes it (3,0,0).
    ExpectNear(a->transform().position(), {3, 0, 0});
    ExpectNear(a->transform().forward(), kRight);
    // The same steps undone in reverse: (3,0,0) less the position is (2,0,0), turned back is
    // (0,0,2), halved is (0,0,1).
    ExpectNear(parent->transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    EXPECT_EQ(parent->transform().GetChild(0), &a->transform());
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    EXPECT_EQ(parent->transform().Find("A"), &a->transform());

    // Re-parenting keeps the world pose unless told otherwise.
    a->transform().SetParent(nullptr);
    ExpectNear(a->transform().position(), {3, 0, 0});
    ExpectNear(a->transform().lossyScale(), {2, 2, 2});
    // With false the local values stand and only their frame changes, so the old world position
    // (3,0,0) is now read relative to B.
    a->transform().SetParent(&b->transform(), false);
    ExpectNear(a->transform().localPosition(), {3, 0, 0});
}

// The world matrix worked out afresh from the local values up the chain.
Matrix4 WorldFromLocals(const Transform& t) {
    // The rightmost factor acts first, so a point is scaled, then turned, then moved.
    const Matrix4 local = glm::translate(Matrix4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4(1), t.localScale());
    return t.parent() ? WorldFromLocals(*t.parent()) * local : local;
}

// World values are read once before each change and must follow it, whichever link of the
// chain changed and however.
TEST(Transforms, WorldValuesFollowEveryChangeUpTheChain) {
    testing::HeadlessWorld world;
    GameObject* top = world.Create("Top");
    GameObject* middle = world.Create("Middle", &top->transform());
    GameObject* other = world.Create("Other");
    GameObject* leaf = world.Create("Leaf", &middle->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    Transform& t = leaf->transform();
    // The changes run in list order, each on the state the earlier ones left, so moving or
    // removing an entry alters what the later ones test.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"top moved", [&] { top->transform().SetPosition({1, 2, 3}); }},
        {"top turned", [&] { top->transform().SetEulerAngles({0, 90, 0}); }},
        {"top scaled", [&] { top->transform().SetLocalScale({2, 1, 3}); }},
        {"middle moved locally", [&] { middle->transform().SetLocalPosition({0, 1, 0}); }},
        {"middle turned locally", [&] { middle->transform().SetLocalEulerAngles({30, 0, 0}); }},
        {"middle translated", [&] { middle->transform().Translate({1, 0, 0}); }},
        {"leaf rotated", [&] { t.Rotate({0, 45, 0}); }},
        {"middle under another", [&] { middle->transform().SetParent(&other->transform(), false); }},
        {"other moved", [&] { other->transform().SetPosition({-4, 0, 0}); }},
        {"middle destroyed, leaf kept", [&] {
             // The leaf must leave first: destroying an object destroys its whole subtree, and `t`
             // is still read after this step.
             t.SetParent(&top->transform());
             world.world().Destroy(middle);
         }},
        {"top turned again", [&] { top->transform().SetEulerAngles({10, 20, 30}); }},
    };
    // The reads before each change give any stored world value the chance to be filled, so one
    // that is not refreshed afterwards shows up as stale.
    for (const auto& [name, change] : changes) {
        (void)t.position(), (void)t.rotation(), (void)t.lossyScale();
        change();
        const Matrix4 expected = WorldFromLocals(t);
        // glm matrices are stored by column, and the fourth column holds the translation.
        ExpectNear(t.position(), Vector3(expected[3]));
        ExpectNear(t.TransformPoint({1, 1, 1}), Vector3(expected * Vector4(1, 1, 1, 1)));
        Vector3 scale(1);
        Quaternion turn = IdentityRotation();
        // Turn and scale are gathered link by link because the matrix mixes them: under an uneven
        // scale such as {2,1,3} a turned child is skewed, and neither can be read back from it
        // cleanly.
        for (const Transform* up = &t; up; up = up->parent()) {
            scale *= up->localScale();
            turn = up->localRotation() * turn;
        }
        ExpectNear(t.forward(), turn * kForward);
        ExpectNear(t.lossyScale(), scale);
        // Stops at the first change that fails and names it, since later steps start from the same
        // state.
        if (HasFailure()) FAIL() << name;
    }
}

TEST(Transforms, ReparentingUnderAnInactiveParentDisablesTheChild) {
    testing::HeadlessWorld world;
    GameObject* hidden = world.Create("Hidden");
    hidden->SetActive(false);
    GameObject* child = world.Create("Child");
    EXPECT_TRUE(child->activeInHierarchy());
    // The child's own SetActive is never called, so only the new parent can change the answer.
    child->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(world.world().Find("Child"), nullptr) << "find by name sees active objects only";
}

} // namespace
} // namespace platform
