/*
 * Runs scene rendering components on small hand-built objects and checks what they leave on
 * materials, renderers, transforms and combined meshes. Where a component acts on activation, its
 * object is kept inactive until the fields are filled, and switching it on is the step under test.
 * Components that act in their frame update get one or more frames before the check. The combiner
 * and the angle and joint helpers are called directly and need no frame.
 */
#include "game/run/rendering/tests/RenderingTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Texture2D.h"
#include "game/run/rendering/SceneRenderingComponents.h"

#include <algorithm>
#include <cmath>

namespace Brask::Tezra::Run::Testing {
namespace {

class SceneRenderingTest : public BirdTest {
protected:
    // Siblings line up in the order of the calls, which the joint search test depends on.
    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }
};

TEST_F(SceneRenderingTest, TheVariantIndexIsClampedToTheVariantsAndAppliedToTheSlingshot) {
    Engine::GameObject* object = Engine::GameObject::Create("Slingshot");
    // The loader applies a variant on activation, so its lists and variants must be in place
    // before the object is switched on.
    object->SetActive(false);
    auto* loader = object->AddComponent<SlingshotVisualVariantLoader>();
    auto* sling = Child(object, "Sling")->AddComponent<Engine::MeshRenderer>();
    sling->SetSharedMaterial(NamedMaterial("Sling"));
    auto* rubber = Child(object, "Rubber")->AddComponent<Engine::MeshRenderer>();
    rubber->SetSharedMaterial(NamedMaterial("Rubber"));
    Engine::GameObject* guiParticles = Child(object, "Sparks");
    // The two particle systems differ in their layer: when the second variant is applied, the one
    // on the GUI layer becomes active and the other does not.
    guiParticles->SetLayer(Engine::LayerMask::NameToLayer("GUI"));
    Engine::GameObject* worldParticles = Child(object, "Dust");
    loader->m_slingRenderers = {sling};
    loader->m_rubberRenderers = {rubber};
    loader->m_particles = {guiParticles->AddComponent<Engine::ParticleSystem>(),
                           worldParticles->AddComponent<Engine::ParticleSystem>()};
    auto texture = std::make_shared<Engine::Texture2D>(2, 2, "Gold");
    // The first colour reaches _Color1 and the particles' start colour, the second reaches
    // _Color2, and the last flag decides whether the particles show.
    loader->m_visualVariants = {{Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1), nullptr, nullptr, false},
                                {Engine::Color(0, 0, 1, 1), Engine::Color(1, 1, 0, 1), texture, texture, true}};
    object->SetActive(true);
    EXPECT_EQ(sling->Material()->GetColor("_Color1"), Engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(guiParticles->ActiveSelf());

    // With two variants the highest index is 1, so 99 becomes 1 and the second variant is applied
    // in full.
    loader->SetVariantIndex(99);
    EXPECT_EQ(loader->GetVariantIndex(), 1);
    EXPECT_EQ(sling->Material()->GetColor("_Color2"), Engine::Color(1, 1, 0, 1));
    EXPECT_EQ(sling->Material()->MainTexture(), texture);
    EXPECT_EQ(rubber->Material()->GetColor("_Color1"), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(rubber->Material()->MainTexture(), nullptr);  // the rubber keeps its texture
    EXPECT_TRUE(guiParticles->ActiveSelf());
    EXPECT_EQ(loader->m_particles[0]->StartColor(), Engine::Color(0, 0, 1, 1));
    EXPECT_FALSE(worldParticles->ActiveSelf());

    // Below the range the index becomes 0 and the first variant is applied again, which turns
    // _Color1 from blue back to red.
    loader->SetVariantIndex(-1);
    EXPECT_EQ(loader->GetVariantIndex(), 0);
    EXPECT_EQ(sling->Material()->GetColor("_Color1"), Engine::Color(1, 0, 0, 1));
}

TEST_F(SceneRenderingTest, AUVScrollJointScrollsByItsJointAndWritesZeroWithoutOne) {
    Engine::GameObject* object = Engine::GameObject::Create("Character");
    object->SetActive(false);
    object->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMaterial(NamedMaterial("Skin"));
    // The search meets "Joint" under "Arm" before the later sibling "Joint" of "Arm" itself, and
    // "Arm"'s descendants before "Arm".
    Engine::GameObject* arm = Child(object, "Arm");
    Engine::GameObject* deep = Child(Child(arm, "Elbow"), "Joint");
    Child(object, "Joint");
    EXPECT_EQ(UVScrollJoint::FindJoint(object, "Joint"), deep);
    deep->Transform()->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    deep->Transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});

    // The component joins an inactive object so that the joint name, curves and factor are set
    // before it first runs.
    auto* found = object->AddComponent<UVScrollJoint>();
    found->m_uvScrollJointName = "Joint";
    found->m_animCurveX = UVScrollAnimCurve::RotationZ;
    found->m_animCurveY = UVScrollAnimCurve::PositionX;
    found->m_scrollFactorY = 0.5f;
    object->SetActive(true);
    Frames(1);
    const auto material = object->GetComponent<Engine::SkinnedMeshRenderer>()->Material();
    // 350 degrees counts as -10, so the x scroll is -0.01 and not 0.35. The y scroll is the
    // joint's x position times the factor, 4 x 0.5 = 2.
    EXPECT_NEAR(material->GetFloat("_ScrollX"), -10.0f * 0.001f, 1e-5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ScrollY"), 2.0f);

    // Name and joint are replaced together. With no object of that name, both values must be
    // written back to 0 and not stay at -0.01 and 2 from the frame before.
    found->m_uvScrollJointName = "Nothing";
    found->m_uvScrollJoint = UVScrollJoint::FindJoint(object, "Nothing");
    Frames(1);
    EXPECT_FLOAT_EQ(material->GetFloat("_ScrollX"), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ScrollY"), 0.0f);

    // Without a material the component switches itself off.
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    auto* indexed = bare->AddComponent<UVScrollJointIndexed>();
    // The renderer gets a single material, which fills slot 0, so slot 3 has nothing to scroll.
    indexed->m_materialIndex = 3;
    bare->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMaterial(NamedMaterial("Only"));
    Frames(1);
    EXPECT_FALSE(indexed->Enabled());

    struct Case {
        float degrees, signedDegrees;
    };
    // The result lies above -180 and up to 180: 180 itself stays, while 181 becomes 181 - 360 =
    // -179.
    for (const Case& c : {Case{350.0f, -10.0f}, Case{180.0f, 180.0f}, Case{181.0f, -179.0f}, Case{10.0f, 10.0f}}) {
        EXPECT_FLOAT_EQ(SignedAngle(c.degrees), c.signedDegrees);
    }
}

TEST_F(SceneRenderingTest, TheSplashScalesByTheScreensAspectRatio) {
    struct Case {
        int32_t width, height;
        float scale;
    };
    // 1920 / 1080 gives the plain ratio 1.7778. The 4:3 screens give 1.5733, above their plain
    // ratio of 1.3333, and give it in both orientations.
    for (const Case& c : {Case{1920, 1080, 1.7778f}, Case{1024, 768, 1.5733f}, Case{768, 1024, 1.5733f}}) {
        Engine::Screen::SetResolution(c.width, c.height);
        Engine::GameObject* object = Engine::GameObject::Create("Splash");
        // Starting from 2 shows that the component multiplies the scale it finds: at 1920 x 1080
        // the result is 3.5556, where overwriting would leave 1.7778. The checks run without a
        // frame, so adding the component must be enough.
        object->Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        object->AddComponent<SplashAspectRatio>();
        EXPECT_NEAR(object->Transform()->LocalScale().x, 2.0f * c.scale, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(object->Transform()->LocalScale().z, 2.0f * c.scale, 1e-3f);
    }
}

TEST_F(SceneRenderingTest, SortingComponentsSetTheRenderersBelowThem) {
    Engine::GameObject* object = Engine::GameObject::Create("Prop");
    auto* own = object->AddComponent<Engine::MeshRenderer>();
    own->SetSortingOrder(1);
    auto* child = Child(object, "Part")->AddComponent<Engine::MeshRenderer>();
    child->SetSortingOrder(2);
    // The offset is added on activation, so the object is off while the component is set up. Each
    // renderer keeps its own starting order: 1 + 10 = 11 and 2 + 10 = 12.
    object->SetActive(false);
    auto* offset = object->AddComponent<SortingOrderSetter>();
    offset->m_recursive = true;
    offset->m_sortingOrderOffset = 10;
    object->SetActive(true);
    EXPECT_EQ(own->SortingOrder(), 11);
    EXPECT_EQ(child->SortingOrder(), 12);

    // Unlike the offset, this order replaces what is there, so 11 and 12 both become 4. The fields
    // are set after the component joins an active object, hence the frame before the check.
    auto* layer = object->AddComponent<SetSortingLayer>();
    layer->m_sortingLayerName = "Foreground";
    layer->m_sortingOrder = 4;
    Frames(1);
    for (Engine::Renderer* renderer : {static_cast<Engine::Renderer*>(own), static_cast<Engine::Renderer*>(child)}) {
        EXPECT_EQ(renderer->SortingLayerName(), "Foreground");
        EXPECT_EQ(renderer->SortingOrder(), 4);
    }
}

TEST_F(SceneRenderingTest, CombinedSkinnedMeshesOffsetEachSourcesBoneIndices) {
    Engine::GameObject* target = Engine::GameObject::Create("Character");
    // Builds a one-triangle skinned part under the target, with its own material and the given
    // number of bones.
    auto part = [&](const std::string& name, int32_t boneCount, Engine::Vector3 position) {
        Engine::GameObject* object = Child(target, name);
        object->Transform()->SetPosition(position);
        auto mesh = std::make_shared<Engine::Mesh>(name);
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        Engine::BoneWeight weight;
        weight.weight0 = 1.0f;
        // All three vertices hang on the part's last bone, so the combined index shows both the
        // local index and the offset added to it.
        weight.boneIndex0 = boneCount - 1;
        mesh->SetBoneWeights(std::vector<Engine::BoneWeight>(3, weight));
        mesh->SetTriangles({0, 1, 2});
        auto* renderer = object->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        renderer->SetSharedMaterial(NamedMaterial(name));
        std::vector<Engine::Ref<Engine::Transform>> bones;
        for (int32_t i = 0; i < boneCount; ++i) {
            Engine::GameObject* bone = Child(object, name + "Bone" + std::to_string(i));
            // Bones are placed by position and not by local position, so the Hat's bones stand at
            // x 0, 1 and 2 although the Hat itself is at x 10.
            bone->Transform()->SetPosition({static_cast<float>(i), 5.0f, 0.0f});
            bones.emplace_back(bone->Transform());
        }
        renderer->SetBones(bones);
        return renderer;
    };
    auto* body = part("Body", 2, {0, 0, 0});
    part("Hat", 3, {10, 0, 0});
    Child(target, "Empty")->AddComponent<Engine::SkinnedMeshRenderer>();  // no mesh: adds nothing

    SkinnedMeshCombiner::CombineSkinnedMeshRenderers(target);
    auto* combined = target->GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(combined, nullptr);
    // Both parts have a material of their own; the combined renderer takes that of the first part.
    EXPECT_EQ(combined->SharedMaterial(), body->SharedMaterial());
    const auto& mesh = *combined->SharedMesh();
    ASSERT_EQ(mesh.VertexCount(), 6);
    EXPECT_EQ(mesh.BoneWeights()[0].boneIndex0, 1);
    // Vertex 3 is the Hat's first. Its local bone 2 moves up by the Body's two bones to 4; without
    // the offset it would follow a bone of the wrong part.
    EXPECT_EQ(mesh.BoneWeights()[3].boneIndex0, 2 + 2);
    EXPECT_EQ(combined->Bones().size(), 5u);
    // The Hat's vertex 1 at (1, 0, 0) is moved by the Hat's position to (11, 0, 0).
    EXPECT_EQ(mesh.Vertices()[4], Engine::Vector3(11, 0, 0));
    EXPECT_EQ(mesh.Triangles(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // There must be one bind pose per bone, 2 + 3 = 5. A bind pose takes a mesh position into the
    // bone's space, so the bone's own position lands on zero.
    ASSERT_EQ(mesh.BindPoses().size(), 5u);
    EXPECT_EQ(mesh.BindPoses()[4].MultiplyPoint3x4({2, 5, 0}), Engine::Vector3(0, 0, 0));  // the last bone is at (2, 5)
    // Nothing to merge: nothing added.
    Engine::GameObject* none = Engine::GameObject::Create("None");
    SkinnedMeshCombiner::CombineSkinnedMeshRenderers(none);
    EXPECT_EQ(none->GetComponent<Engine::SkinnedMeshRenderer>(), nullptr);
}

TEST_F(SceneRenderingTest, TheScanLineBouncesBetweenItsLimitsAndTheSwayRocksBackAndForth) {
    Engine::GameObject* line = Engine::GameObject::Create("Line");
    auto* vcr = line->AddComponent<VCRLine>();
    Frames(1);
    // The speed may have either sign, so only its size is checked.
    EXPECT_GE(std::fabs(vcr->m_speed), 0.02f);
    EXPECT_LE(std::fabs(vcr->m_speed), 0.1f);
    float low = 0.0f, high = 0.0f;
    for (int32_t i = 0; i < 3000; ++i) {  // 60 s: several bounces at any speed
        Frames(1);
        low = std::min(low, line->Transform()->LocalPosition().y);
        high = std::max(high, line->Transform()->LocalPosition().y);
    }
    // The limits lie near 0.25 on both sides. The outer bounds allow a small overshoot before the
    // line turns; the inner ones demand that it really gets there.
    EXPECT_LT(high, 0.26f);
    EXPECT_GT(high, 0.24f);
    EXPECT_GT(low, -0.26f);
    EXPECT_LT(low, -0.24f);

    Engine::GameObject* leaf = Engine::GameObject::Create("Leaf");
    auto* sway = leaf->AddComponent<SimpleSway>();
    sway->rotSize = 10.0f;
    Frames(1);
    // The phase is random, so the test checks its range and later the width of the swing, not the
    // angle at a given time.
    EXPECT_GE(sway->timeOffset, 0.0f);
    EXPECT_LE(sway->timeOffset, 10.0f);
    float least = 0.0f, most = 0.0f;
    for (int32_t i = 0; i < 400; ++i) {  // 8 s, more than one period of 2 pi s
        Frames(1);
        // A reading of 355 becomes -5 here; unfolded, it would pass for the largest angle and ruin
        // the measured swing.
        const float angle = SignedAngle(leaf->Transform()->LocalEulerAngles().z);
        least = std::min(least, angle);
        most = std::max(most, angle);
    }
    // Each frame turns by 10 x cos(t) x 0.01745 degrees: a swing of 2 x 0.1745 / 0.02 s = 17.45 degrees,
    // which starts wherever the random phase puts the leaf within it.
    EXPECT_NEAR(most - least, 17.45f, 0.3f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
