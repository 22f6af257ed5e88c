/*
 * Checks how local poses combine into world poses along a line of parents, and how the tree of
 * transforms is edited. Most tests start from a turned, scaled parent with one child, so a wrong
 * order of scale, rotation and position shows up in the numbers. The later tests concern the world
 * matrix kept between reads: a change above must reach the next read, and the generation numbers
 * must change for the affected subtree and nowhere else. Objects made in a loop are destroyed
 * before the next round.
 */
#include "engine/tests/EngineTestSupport.h"

#include <cstring>
#include <functional>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

using namespace EngineTests;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using ::testing::ElementsAre;

namespace {

// Lists the direct children in sibling order, so one comparison checks both membership and order.
std::vector<std::string> ChildNames(const Transform* transform) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < transform->ChildCount(); ++i) names.push_back(transform->GetChild(i)->Name());
    return names;
}

// The child stands at local (0, 0, 1) under a parent at x = 10, turned 90 degrees about y and
// scaled by 2. Its world position is therefore 10 + 1 x 2 = 12 on x.
class Transforms : public EngineTest {
protected:
    Transforms() {
        parent = Make("Parent")->Transform();
        parent->SetPosition({10.0f, 0.0f, 0.0f});
        parent->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        parent->SetLocalScale({2.0f, 2.0f, 2.0f});
        child = Make("Child")->Transform();
        // With false the child keeps its local values, so it takes on the parent's turn and scale
        // instead of having them cancelled out.
        child->SetParent(parent, false);
        child->SetLocalPosition({0.0f, 0.0f, 1.0f});
    }

    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(Transforms, WorldValuesComeFromTheParents) {
    // +z of a parent turned a quarter about y is world +x, doubled by its scale.
    EXPECT_EQ(child->Position(), Vector3(12.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->Rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(child->LossyScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(child->Forward(), Vector3(1.0f, 0.0f, 0.0f));
    // Points take position, rotation and scale; directions take rotation alone and keep their
    // length; vectors take rotation and scale but no position. The same input (0, 0, 1) thus gives
    // x = 12, 1 and 2, and the inverse calls lead back to it.
    EXPECT_EQ(parent->TransformPoint({0.0f, 0.0f, 1.0f}), Vector3(12.0f, 0.0f, 0.0f));
    EXPECT_EQ(parent->InverseTransformPoint({12.0f, 0.0f, 0.0f}), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(parent->TransformDirection({0.0f, 0.0f, 1.0f}), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(parent->TransformVector({0.0f, 0.0f, 1.0f}), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(parent->InverseTransformDirection({1.0f, 0.0f, 0.0f}), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(parent->InverseTransformVector({2.0f, 0.0f, 0.0f}), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(child->LocalToWorldMatrix().MultiplyPoint3x4(Vector3::Zero()), child->Position());
    EXPECT_EQ(child->WorldToLocalMatrix().MultiplyPoint3x4(child->Position()), Vector3::Zero());

    // Setting a world position solves for the local one: the offset from the parent is (0, 4, 0),
    // the turn about y leaves it alone, and dividing by the scale of 2 gives (0, 2, 0).
    child->SetPosition({10.0f, 4.0f, 0.0f});
    EXPECT_EQ(child->LocalPosition(), Vector3(0.0f, 2.0f, 0.0f));
    // To face along the world axes the child must undo the parent's quarter turn, so its local
    // rotation becomes -90 degrees about y.
    child->SetRotation(Quaternion::Identity());
    EXPECT_EQ(child->LocalRotation(), Quaternion::Euler(0.0f, -90.0f, 0.0f));
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    Transform* other = Make("Other")->Transform();
    other->SetPosition({0.0f, 5.0f, 0.0f});
    // Keeping the world pose rewrites the local one: (12, 0, 0) minus the new parent's (0, 5, 0)
    // is (12, -5, 0). The new parent is unscaled, yet the world scale stays 2.
    child->SetParent(other, true);
    EXPECT_EQ(child->Position(), Vector3(12.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->Rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(child->LossyScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(child->LocalPosition(), Vector3(12.0f, -5.0f, 0.0f));

    // With false the local numbers stay as they are, and the world pose changes with the new
    // parent.
    child->SetParent(parent, false);
    EXPECT_EQ(child->LocalPosition(), Vector3(12.0f, -5.0f, 0.0f));
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(child->Root(), parent);
    EXPECT_TRUE(child->IsChildOf(parent));
    // A transform counts as a child of itself, which callers walking a subtree have to allow for.
    EXPECT_TRUE(child->IsChildOf(child));
    EXPECT_FALSE(parent->IsChildOf(child));

    // A null parent makes the child a root, and it stays in the scene it was in.
    child->SetParent(nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->GameObject()->Scene(), parent->GameObject()->Scene());
}

TEST_F(Transforms, AParentInsideTheOwnSubtreeIsRefused) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Transform* grandchild = Make("Grandchild")->Transform();
    grandchild->SetParent(child);
    // This would close the ring parent, child, grandchild, parent, and a walk up the parents would
    // never end. The call is refused with a logged error, not an exception, and the old parent
    // stays.
    parent->SetParent(grandchild);
    EXPECT_EQ(parent->Parent(), nullptr);
    parent->SetParent(parent);
    EXPECT_EQ(parent->Parent(), nullptr);
    // One error for the grandchild as parent and one for the transform itself.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

TEST_F(Transforms, SiblingsKeepAnOrderThatCanBeChanged) {
    // A newly attached child goes to the end of the order.
    for (const char* name : {"B", "C", "D"}) Make(name)->Transform()->SetParent(parent);
    EXPECT_THAT(ChildNames(parent), ElementsAre("Child", "B", "C", "D"));
    Transform* d = parent->GetChild(3);
    EXPECT_EQ(d->GetSiblingIndex(), 3);
    d->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("D", "Child", "B", "C"));
    // The index is the place after the move: taking D out leaves Child, B, C, and putting it in at
    // 2 gives Child, B, D, C.
    d->SetSiblingIndex(2);
    EXPECT_THAT(ChildNames(parent), ElementsAre("Child", "B", "D", "C"));
    // An index past the end means the last place. GetChild is stricter and throws for an index
    // outside the range.
    d->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(parent), ElementsAre("Child", "B", "C", "D"));
    parent->GetChild(0)->SetAsLastSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("B", "C", "D", "Child"));
    EXPECT_THROW(parent->GetChild(4), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(parent->GetChild(-1), Runtime::ArgumentOutOfRangeException);

    // Root objects of a scene have an order too.
    Transform* lone = Make("Lone")->Transform();
    // The fixture's parent became a root earlier, so the new object has to move ahead of it to be
    // first.
    lone->SetAsFirstSibling();
    EXPECT_EQ(lone->GetSiblingIndex(), 0);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetRootGameObjects().front(), lone->GameObject());
}

TEST_F(Transforms, FindFollowsAPathOfChildNamesInactiveOnesIncluded) {
    Transform* grandchild = Make("Grandchild")->Transform();
    grandchild->SetParent(child);
    child->GameObject()->SetActive(false);
    EXPECT_EQ(parent->Find("Child"), child);
    EXPECT_EQ(parent->Find("Child/Grandchild"), grandchild);
    // Each part of a path is matched against direct children, so a grandchild is not found by its
    // bare name.
    EXPECT_EQ(parent->Find("Grandchild"), nullptr);
    // An empty path, or an empty part after the last slash, finds nothing; it does not stand for
    // the transform reached so far.
    EXPECT_EQ(parent->Find("Child/"), nullptr);
    EXPECT_EQ(parent->Find(""), nullptr);
}

TEST_F(Transforms, DetachChildrenMakesThemRootsWhereTheyStand) {
    Make("Second")->Transform()->SetParent(parent);
    // The child's local position has to change from (0, 0, 1) to (12, 0, 0) for it to stay in
    // place once the parent's pose no longer applies.
    parent->DetachChildren();
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->Position(), Vector3(12.0f, 0.0f, 0.0f));
}

TEST_F(Transforms, MovesAndTurnsInSelfOrWorldSpace) {
    Transform* t = Make("Mover")->Transform();
    t->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Without a space argument the move follows the transform's own axes: after the quarter turn,
    // its +z is world +x.
    t->Translate({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(t->Position(), Vector3(1.0f, 0.0f, 0.0f));
    t->Translate({0.0f, 0.0f, 1.0f}, Engine::Space::World);
    EXPECT_EQ(t->Position(), Vector3(1.0f, 0.0f, 1.0f));

    t->SetRotation(Quaternion::Identity());
    t->Rotate({0.0f, 90.0f, 0.0f});
    EXPECT_EQ(t->Forward(), Vector3(1.0f, 0.0f, 0.0f));
    // The axis is the world's x here. The turn about y left up at +y, and 90 degrees about world x
    // carries that to +z.
    t->Rotate({1.0f, 0.0f, 0.0f}, 90.0f, Engine::Space::World);
    EXPECT_EQ(t->Up(), Vector3(0.0f, 0.0f, 1.0f));

    t->SetPositionAndRotation({1.0f, 0.0f, 0.0f}, Quaternion::Identity());
    // The position circles the given point: a quarter turn about y takes (1, 0, 0) to (0, 0, -1).
    t->RotateAround(Vector3::Zero(), Vector3::Up(), 90.0f);
    EXPECT_EQ(t->Position(), Vector3(0.0f, 0.0f, -1.0f));

    t->SetPosition(Vector3::Zero());
    t->LookAt(Vector3(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(t->Forward(), Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(t->Up(), Vector3(0.0f, 1.0f, 0.0f));
    t->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    EXPECT_NEAR(t->LocalEulerAngles().z, 30.0f, 1e-4f);
    EXPECT_NEAR(t->EulerAngles().z, 30.0f, 1e-4f);
}

// A world matrix is kept between reads: every way of changing a pose or a parent above a
// transform that was just read reaches its next read, which then equals a transform built afresh.
TEST_F(Transforms, AKeptWorldMatrixFollowsEveryChangeAbove) {
    // One way to change something above the leaf. The name is printed on failure, since the cases
    // share their checks.
    struct Case {
        const char* name;
        std::function<void(Transform& grand, Transform& middle, Transform& other)> change;
    };
    const Case cases[] = {
        {"local position above",
         [](Transform&, Transform& m, Transform&) {
             m.SetLocalPosition({1.0f, 2.0f, 3.0f});
         }},
        {"world position above",
         [](Transform& g, Transform&, Transform&) {
             g.SetPosition({-4.0f, 0.0f, 1.0f});
         }},
        {"local rotation above",
         [](Transform& g, Transform&, Transform&) { g.SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f)); }},
        {"world rotation above",
         [](Transform&, Transform& m, Transform&) { m.SetRotation(Quaternion::Euler(10.0f, 0.0f, 0.0f)); }},
        {"local euler angles above",
         [](Transform& g, Transform&, Transform&) {
             g.SetLocalEulerAngles({0, 45, 0});
         }},
        {"turned in self space",
         [](Transform&, Transform& m, Transform&) {
             m.Rotate({0.0f, 0.0f, 15.0f});
         }},
        {"turned about an axis",
         [](Transform& g, Transform&, Transform&) {
             g.Rotate({0, 1, 0}, 20.0f);
         }},
        {"scaled above",
         [](Transform& g, Transform&, Transform&) {
             g.SetLocalScale({3.0f, 1.0f, 0.5f});
         }},
        {"pose and rotation at once",
         [](Transform&, Transform& m, Transform&) {
             m.SetLocalPositionAndRotation({0.0f, 5.0f, 0.0f}, Quaternion::Euler(0, 0, 90));
         }},
        {"middle put under another parent", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        {"middle made a root keeping its world pose",
         [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, true); }},
    };
    for (const Case& c : cases) {
        Transform* grand = Make("Grand")->Transform();
        grand->SetPosition({1.0f, 1.0f, 0.0f});
        Transform* middle = Make("Middle")->Transform();
        middle->SetParent(grand, false);
        middle->SetLocalPosition({0.0f, 2.0f, 0.0f});
        Transform* leaf = Make("Leaf")->Transform();
        leaf->SetParent(middle, false);
        leaf->SetLocalPosition({0.5f, 0.0f, 0.0f});
        Transform* other = Make("Other")->Transform();
        other->SetPosition({7.0f, -3.0f, 2.0f});
        other->SetLocalScale({2.0f, 2.0f, 2.0f});
        (void)leaf->Position();  // the matrices along the line are kept now
        // The change must come after the read above; without a kept matrix, a change that failed
        // to mark it stale would go unnoticed.
        c.change(*grand, *middle, *other);
        // The same line worked out afresh from the local values, root first, as a read does.
        std::vector<const Transform*> line;
        // The walk goes from leaf to root, and inserting at the front turns it round. It follows
        // the parents as they are after the change, so a moved middle brings in its new line.
        for (const Transform* at = leaf; at != nullptr; at = at->Parent()) line.insert(line.begin(), at);
        Engine::Matrix4x4 expected = Engine::Matrix4x4::Identity();
        Engine::Matrix4x4 expectedParent = Engine::Matrix4x4::Identity();
        for (size_t i = 0; i < line.size(); ++i) {
            Engine::Matrix4x4 local =
                Engine::Matrix4x4::TRS(line[i]->LocalPosition(), line[i]->LocalRotation(), line[i]->LocalScale());
            // This trails one step behind, so after the loop it holds the world matrix of the
            // leaf's parent, which the position check needs.
            expectedParent = expected;
            // The root's local matrix is used as it is. Multiplying it by identity could turn a
            // -0.0 into 0.0, which the byte comparison below would report as a difference.
            expected = i == 0 ? local : expected * local;
        }
        Engine::Matrix4x4 kept = leaf->LocalToWorldMatrix();
        // Bytes are compared, not rounded values, so the kept matrix must come from the same
        // operations in the same order as a fresh one.
        EXPECT_EQ(std::memcmp(&kept, &expected, sizeof kept), 0) << c.name;
        Vector3 position = leaf->Position();
        Vector3 fresh = expectedParent.MultiplyPoint3x4(leaf->LocalPosition());
        EXPECT_EQ(std::memcmp(&position, &fresh, sizeof position), 0) << c.name;
        // A middle that became a root is not destroyed along with grand or other. In the other
        // cases it sits below one of them and goes with it.
        if (middle->Parent() == nullptr) Engine::Object::DestroyImmediate(middle->GameObject());
        Engine::Object::DestroyImmediate(grand->GameObject());
        Engine::Object::DestroyImmediate(other->GameObject());
    }

    // A copy under another parent starts from its own line, not from the original's kept matrix.
    Transform* original = Make("Original")->Transform();
    original->SetParent(parent, false);
    original->SetLocalPosition({1.0f, 0.0f, 0.0f});
    // This read makes the original keep a world matrix before it is copied.
    Vector3 seen = original->Position();
    Transform* elsewhere = Make("Elsewhere")->Transform();
    elsewhere->SetPosition({0.0f, 100.0f, 0.0f});
    // The copy keeps the local (1, 0, 0), and with its new parent at y = 100 it must stand at (1,
    // 100, 0).
    auto* copy = Engine::Object::Instantiate(original->GameObject(), elsewhere, false);
    EXPECT_EQ(copy->Transform()->Position(), Vector3(1.0f, 100.0f, 0.0f));
    EXPECT_EQ(original->Position(), seen);
}

// A change makes a new world generation for the changed transform and everything below it, also
// below a child that was stale already, and leaves the rest of the tree as it was.
TEST_F(Transforms, AChangeRenamesTheWorldPoseOfItsSubtreeOnly) {
    // The tree is root with children a and b, and a1 below a. That gives each change an ancestor,
    // a descendant or a sibling to compare with.
    Transform* root = Make("Root")->Transform();
    Transform* a = Make("A")->Transform();
    Transform* a1 = Make("A1")->Transform();
    Transform* b = Make("B")->Transform();
    a->SetParent(root, false);
    a1->SetParent(a, false);
    b->SetParent(root, false);
    const std::vector<Transform*> all = {root, a, a1, b};
    // Reading the numbers also brings all four transforms up to date, so a new baseline starts
    // with nothing stale.
    auto generations = [&] {
        std::vector<uint64_t> seen;
        for (Transform* t : all) seen.push_back(t->WorldGeneration());
        return seen;
    };
    // Which of root, a, a1, b get a new generation.
    auto renamed = [&](const std::vector<uint64_t>& before) {
        std::vector<bool> changed;
        for (size_t i = 0; i < all.size(); ++i) changed.push_back(all[i]->WorldGeneration() != before[i]);
        return changed;
    };
    std::vector<uint64_t> before = generations();
    EXPECT_EQ(generations(), before);  // reading does not rename

    a->SetLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_THAT(renamed(before), ElementsAre(false, true, true, false));

    before = generations();
    // Both a and a1 become stale here. Reading a alone leaves a fresh parent above a stale child,
    // the state in which a shortcut while marking could stop too early.
    a->SetLocalScale({2.0f, 2.0f, 2.0f});
    (void)a->WorldGeneration();  // a is fresh again, a1 is still stale
    root->SetPosition({0.0f, 3.0f, 0.0f});
    EXPECT_THAT(renamed(before), ElementsAre(true, true, true, true));
    // a1 sits at a's origin, so a's scale has no effect: 1 on x from a and 3 on y from root.
    EXPECT_EQ(a1->Position(), Vector3(1.0f, 3.0f, 0.0f));

    before = generations();
    // A new parent counts as a change for the moved transform but not for the old or new parent.
    // Under b, which has no offset, only root's y = 3 remains.
    a1->SetParent(b, false);
    EXPECT_THAT(renamed(before), ElementsAre(false, false, true, false));
    EXPECT_EQ(a1->Position(), Vector3(0.0f, 3.0f, 0.0f));
    Engine::Object::DestroyImmediate(root->GameObject());
}

}  // namespace
