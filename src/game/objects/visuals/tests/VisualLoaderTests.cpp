/*
 * Drives the three visual loaders through a real engine loop and real scene objects, with fake
 * runs, rooms and text assets around them. The fixture registers an event manager and run
 * information with the service locator for the length of one test, while tests that load assets by
 * name register and clear an asset loader themselves. Most tests build an object inactive, add and
 * configure its loader, and then activate it, because the loaders act on their fields as soon as
 * they wake. Per-frame work and destruction are checked after Frames has stepped the loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/content/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/Shootable.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/deck/tests/FakeRun.h"
#include "game/deck/tests/TextAssets.h"
#include "testing/ExpectLoggedErrors.h"
#include "game/objects/visuals/CharacterVisualsSceneComponents.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/run/RunInfo.h"
#include "game/tests/FakeRoom.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// A room whose water can be switched between two loads, so one test can cover both variants.
class WaterRoom final : public FakeRoom {
public:
    bool water = false;
    bool HasWater() const override { return water; }
};

class RoomRun final : public FakeRun {
public:
    // Borrowed: the test that sets it keeps the room alive for as long as the run is in use.
    IRoom* room = nullptr;
    IRoom* CurrentRoom() const override { return room; }
};

class VisualLoaderTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the locator receives live objects.
    VisualLoaderTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<RunInfo>::SetService(runInfo);
    }
    // Clears both services so that the next test cannot pick up this test's objects. The body runs
    // before the members are destroyed.
    ~VisualLoaderTest() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<RunInfo>::SetService(nullptr);
    }

    // One frame after activation is enough for a loader's Start and its first per-frame callbacks.
    // Each step advances the loop by 0.02.
    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) loop.Step(0.02);
    }

    // An inactive prototype with the named children below its root, each below the one before.
    static GameObject* Prototype(const std::string& name, const std::vector<std::string>& chain = {}) {
        GameObject* root = GameObject::Create(name);
        // Inactive from the outset, so a component added to the prototype later does not wake
        // there. The test that copies a whole character depends on this.
        root->SetActive(false);
        Engine::Transform* parent = root->Transform();
        for (const std::string& child : chain) {
            GameObject* node = GameObject::Create(child);
            node->Transform()->SetParent(parent, false);
            parent = node->Transform();
        }
        return root;
    }

    // Scale, offset and the low-detail flag keep the record's own defaults; a test that needs
    // others sets them on the result.
    static BirdCustomization Part(GameObject* prototype, std::string joint, std::vector<std::string> bones = {}) {
        BirdCustomization part;
        part.m_propPrefab = prototype;
        part.m_parentName = std::move(joint);
        part.bonesToHide = std::move(bones);
        return part;
    }

    // A loader whose model has the joints "root" > "bodyJoint(Clone)" > "headBone".
    VisualTemplateLoader* MakeLoader() {
        GameObject* object = GameObject::Create("Character");
        // Activation wakes the loader and builds the model, so the template has to be set first.
        // On an active object the loader would wake inside AddComponent, before it had a template.
        // Callers can use the joints straight away, without stepping a frame.
        object->SetActive(false);
        auto* loader = object->AddComponent<VisualTemplateLoader>();
        loader->m_visualTemplate = Prototype("Model", {"root", "bodyJoint(Clone)", "headBone"});
        object->SetActive(true);
        return loader;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    // Must stay declared after the event manager: members are initialised in declaration order,
    // and this initialiser reads it.
    std::shared_ptr<RunInfo> runInfo = std::make_shared<RunInfo>(bus);
};

TEST_F(VisualLoaderTest, AJointIsFoundByItsNameWithoutTheCloneSuffixInactiveOnesIncluded) {
    VisualTemplateLoader* loader = MakeLoader();
    // Child 0 of the model is "root", the joint's parent, so the search has to pass through an
    // inactive branch.
    loader->GetVisualPartTransform()->GetChild(0)->GameObject()->SetActive(false);
    Engine::Transform* joint = loader->GetJointNode("bodyJoint");
    ASSERT_NE(joint, nullptr);
    // Only the comparison ignores the suffix; the node itself keeps its full name.
    EXPECT_EQ(joint->GameObject()->Name(), "bodyJoint(Clone)");
    EXPECT_EQ(loader->GetNodeInHierarchy("bodyJoint"), joint);
    EXPECT_EQ(loader->GetNodeInHierarchy("tailJoint"), nullptr);
}

TEST_F(VisualLoaderTest, EachLoadAnswersItsOwnPartsAndUnloadingDestroysAll) {
    VisualTemplateLoader* loader = MakeLoader();
    GameObject* hat = Prototype("Hat");
    GameObject* feather = Prototype("Feather");
    // The element type of the braced list selects the overload, here the one taking records that
    // hold a prototype.
    const std::vector<GameObject*> first = loader->LoadCustomizations({Part(hat, "bodyJoint")});
    const std::vector<GameObject*> second =
        loader->LoadCustomizations({Part(feather, "bodyJoint"), Part(feather, "noSuchJoint")});
    // The second call answers its own two parts, not three, although the loader remembers all 1 +
    // 2 = 3 of them.
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->Transform()->Parent(), loader->GetJointNode("bodyJoint"));
    EXPECT_EQ(second[1]->Transform()->Parent(), loader->Transform());  // a missing joint: the loader itself
    EXPECT_EQ(loader->SpawnedCustomizations().size(), 3u);

    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<GameObject> kept = first[0];
    loader->UnloadCustomizations(true);
    // Gives the loop a step in which to finish the destruction before the reference is tested.
    Frames(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(loader->SpawnedCustomizations().empty());
}

TEST_F(VisualLoaderTest, ACopyOfACharacterWearsItsConfiguredParts) {
    GameObject* prototype = Prototype("Character");
    auto* loader = prototype->AddComponent<VisualTemplateLoader>();
    loader->m_visualTemplate = Prototype("Model", {"bodyJoint"});
    loader->m_customizations = {Part(Prototype("Hat"), "bodyJoint")};
    // The copy receives the configured parts because SceneFields visits m_customizations, even
    // though templates do not name that field. Dropping it there would leave copies undressed.
    GameObject* copy = Engine::Object::Instantiate(prototype);
    // Waking the copy dresses it at once, so the checks below need no frame step.
    copy->SetActive(true);
    auto* copied = copy->GetComponent<VisualTemplateLoader>();
    ASSERT_EQ(copied->SpawnedCustomizations().size(), 1u);
    // The joint is looked up through the copy's own loader, which shows that the part hangs on the
    // copied character's model and not on a node of the prototype.
    EXPECT_EQ(copied->SpawnedCustomizations()[0]->Transform()->Parent(), copied->GetJointNode("bodyJoint"));
}

TEST_F(VisualLoaderTest, APartOnAMirroredJointIsMirroredOnceMore) {
    VisualTemplateLoader* loader = MakeLoader();
    Engine::Transform* joint = loader->GetJointNode("bodyJoint");
    joint->SetLocalScale({-2.0f, 1.0f, 1.0f});
    BirdCustomization part = Part(Prototype("Hat"), "bodyJoint");
    part.scale = {0.5f, 3.0f, 1.0f};
    part.offset = {1.0f, 2.0f, 0.0f};
    GameObject* hat = loader->LoadCustomizations({part}).at(0);
    // In x, the joint's -2 times the part's 0.5 gives -1, and the extra mirroring turns it into 1.
    // The y and z values stay 3 and 1, as the joint's scale is 1 there.
    EXPECT_EQ(hat->Transform()->LocalScale(), Vector3(1.0f, 3.0f, 1.0f));
    // The offset arrives unchanged: the joint's x scale of -2 neither stretches nor mirrors it.
    EXPECT_EQ(hat->Transform()->LocalPosition(), Vector3(1.0f, 2.0f, 0.0f));
}

TEST_F(VisualLoaderTest, BonesStayHiddenAfterEveryAnimationStep) {
    // Pairs the loader's switch with the scale expected on the bone that the part covers: zero
    // when covered bones are hidden, otherwise the scale the animation wrote.
    struct Case {
        bool hideForCustomizations;
        float partBoneScale;
    };
    for (const Case& c : {Case{true, 0.0f}, Case{false, 1.0f}}) {
        VisualTemplateLoader* loader = MakeLoader();
        loader->HideBonesForCustomizations = c.hideForCustomizations;
        // An always-hidden bone has to vanish in both cases, whatever the switch for covered bones
        // says.
        loader->m_hiddenBones = {"root"};
        loader->LoadCustomizations({Part(Prototype("Helmet"), "root", {"headBone"})});
        // Two rounds prove that the hiding is repeated every frame; a loader that zeroed the bones
        // once while loading would fail, because the scales are written back to one before each
        // step.
        for (int32_t step = 0; step < 2; ++step) {
            // What the animation writes each frame.
            loader->GetJointNode("root")->SetLocalScale(Vector3::One());
            loader->GetJointNode("headBone")->SetLocalScale(Vector3::One());
            Frames(1);
            EXPECT_EQ(loader->GetJointNode("root")->LocalScale(), Vector3::Zero());
            EXPECT_EQ(loader->GetJointNode("headBone")->LocalScale(), Vector3::One() * c.partBoneScale);
        }
        loader->ResetBones();
        // Resetting also forgets which bones the parts had covered, so later frames have no reason
        // to hide them again.
        EXPECT_TRUE(loader->HiddenBonesForCustomizations().empty());
    }
}

TEST_F(VisualLoaderTest, PartsHiddenOnLowDetailGoOffInsideAShootable) {
    GameObject* bird = GameObject::Create("Bird");
    bird->SetActive(false);
    bird->AddComponent<Shootable>();
    GameObject* visual = GameObject::Create("Visual");
    visual->Transform()->SetParent(bird->Transform(), false);
    // The loader sits on a child of the object with the Shootable, and it has no model template,
    // so parts are spawned even without a model.
    auto* loader = visual->AddComponent<VisualTemplateLoader>();
    BirdCustomization part = Part(Prototype("Cape"), "");
    part.m_hideOnLowLOD = true;
    loader->m_customizations = {part};
    bird->SetActive(true);
    Frames(1);
    ASSERT_EQ(loader->SpawnedCustomizations().size(), 1u);
    // The part is still spawned and remembered; low detail merely switches it off.
    EXPECT_FALSE(loader->SpawnedCustomizations()[0]->ActiveSelf());
}

TEST_F(VisualLoaderTest, ThePropHangsOnTheFirstActiveNodeOfItsName) {
    GameObject* character = GameObject::Create("Character");
    character->SetActive(false);
    // Comes first and matches the name exactly, yet must be passed over because it is inactive.
    // This differs from the joint search of VisualTemplateLoader, which accepts inactive nodes.
    GameObject* inactive = GameObject::Create("hand");
    inactive->Transform()->SetParent(character->Transform(), false);
    inactive->SetActive(false);
    GameObject* clone = GameObject::Create("hand(Clone)");
    clone->Transform()->SetParent(character->Transform(), false);
    auto* props = character->AddComponent<VisualPropLoader>();
    props->m_propTemplate = Prototype("Sword");
    props->m_parentName = "hand";
    props->m_offset = {0.0f, 1.0f, 0.0f};
    std::vector<GameObject*> announced;
    // Subscribed before activation, because the prop is announced when the loader starts and a
    // later listener would miss it.
    Runtime::Connection connection =
        props->AddOnPropLoadedListener([&](GameObject* prop) { announced.push_back(prop); });
    character->SetActive(true);
    Frames(1);
    ASSERT_NE(props->LoadedProp(), nullptr);
    EXPECT_EQ(props->LoadedProp()->Transform()->Parent(), clone->Transform());
    EXPECT_EQ(props->LoadedProp()->Transform()->LocalPosition(), Vector3(0.0f, 1.0f, 0.0f));
    // Comparing whole lists checks both that the announcement came exactly once and that it
    // carried the spawned copy.
    EXPECT_EQ(announced, std::vector<GameObject*>{props->LoadedProp()});
}

TEST_F(VisualLoaderTest, AVariantLoaderInAWaterRoomLoadsTheWaterVariant) {
    GameObject::Create("Game")->AddComponent<GameStates::Game>();
    WaterRoom room;
    RoomRun run;
    run.room = &room;
    runInfo->SetCurrentRun(&run);
    for (bool water : {true, false}) {
        // Set before the new object is activated, since the loader chooses its variant as it
        // wakes.
        room.water = water;
        GameObject* object = GameObject::Create("Pig");
        object->SetActive(false);
        auto* variants = object->AddComponent<VisualVariantLoader>();
        variants->m_defaultVariant = Prototype("Dry");
        variants->m_waterRoomVariant = Prototype("Wet");
        object->SetActive(true);
        ASSERT_NE(variants->VisualInstance(), nullptr);
        // The instance is a copy, so its name carries the suffix that the prototype lacks.
        EXPECT_EQ(variants->VisualInstance()->Name(), water ? "Wet(Clone)" : "Dry(Clone)");
        EXPECT_EQ(variants->VisualInstance()->Transform()->Parent(), object->Transform());
    }
    // The run and the room are locals while the run information belongs to the fixture, so the
    // pointer is withdrawn before they go out of scope.
    runInfo->SetCurrentRun(nullptr);
}

TEST_F(VisualLoaderTest, ALyssaBirdShowsItsVariantOneUnitLower) {
    for (const char* birdId : {"LyssaBird", "DarEzid"}) {
        GameObject* object = GameObject::Create("Bird");
        object->SetActive(false);
        object->AddComponent<Shootable>();
        // The id is assigned while the object is inactive, so it is in place before anything on
        // the bird wakes.
        object->AddComponent<Bird>()->m_birdId = birdId;
        auto* variants = object->AddComponent<VisualVariantLoader>();
        object->SetActive(true);
        GameObject* instance = variants->LoadVisualVariant(Prototype("Visual"));
        // The second bird is the control: it gets no shift, so the drop of one unit depends on the
        // id.
        const float y = std::string(birdId) == "LyssaBird" ? -1.0f : 0.0f;
        EXPECT_EQ(instance->Transform()->LocalPosition(), Vector3(0.0f, y, 0.0f)) << birdId;
    }
}

TEST_F(VisualLoaderTest, LoadingAnotherVariantReplacesTheFirstAndTheCentreOfMassIsKept) {
    GameObject* object = GameObject::Create("Bird");
    object->SetActive(false);
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    object->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.0f);
    // Set before the loader wakes, because this is the centre it has to remember as the starting
    // one.
    body->SetCenterOfMass({0.25f, 0.5f});
    auto* variants = object->AddComponent<VisualVariantLoader>();
    object->SetActive(true);
    // The field is false by default, so waking on this object has turned it on.
    EXPECT_TRUE(variants->RetainCenterOfMass);
    Engine::Ref<GameObject> first = variants->LoadVisualVariant(Prototype("One"));
    GameObject* second = variants->LoadVisualVariant(Prototype("Two"));
    // Moves the centre away on purpose; the following frame has to bring it back to the starting
    // value.
    body->SetCenterOfMass({3.0f, 3.0f});
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(variants->VisualInstance(), second);
    EXPECT_EQ(body->CenterOfMass(), Engine::Vector2(0.25f, 0.5f));
}

TEST_F(VisualLoaderTest, TheAdvisorVariantNeedsACardIdentifierAndNoDefault) {
    GameObject* object = GameObject::Create("Advisor");
    auto* variants = object->AddComponent<VisualVariantLoader>();
    // Fails for want of a card identifier, as nothing has been configured yet.
    EXPECT_THROW(variants->LoadAdvisorVisualVariant(), Runtime::InvalidOperationException);
    variants->m_cardIdentifier = "DarEzid";
    variants->m_defaultVariant = Prototype("Default");
    // The identifier alone would now do, but a default variant rules the advisor's path out.
    EXPECT_THROW(variants->LoadAdvisorVisualVariant(), Runtime::InvalidOperationException);
}

TEST_F(VisualLoaderTest, TheAdvisorTakesItsDefaultVisualsElseItsWrapperElseKeepsWhatItShows) {
    auto assets = std::make_shared<TextAssets>();
    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
    // Only the wrapper exists at first, so the load has to fall back to it.
    assets->texts["DarEzid_VisualWrapper"] = R"({"name": "Wrapper"})";
    GameObject* object = GameObject::Create("Advisor");
    auto* variants = object->AddComponent<VisualVariantLoader>();
    variants->m_cardIdentifier = "DarEzid";
    ASSERT_NE(variants->LoadAdvisorVisualVariant(), nullptr);
    EXPECT_EQ(variants->VisualInstance()->Name(), "Wrapper(Clone)");
    // Now both templates exist and the default visuals win. The earlier miss must not have been
    // remembered, or the wrapper would be shown again.
    assets->texts["DarEzid_DefaultVisuals"] = R"({"name": "Default"})";
    variants->LoadAdvisorVisualVariant();
    EXPECT_EQ(variants->VisualInstance()->Name(), "Default(Clone)");

    // Armed before the failing load, so that the error it logs is counted as expected.
    TestSupport::ExpectLoggedErrors expected("No advisor visual");
    variants->m_cardIdentifier = "NoSuchBird";
    GameObject* shown = variants->VisualInstance();
    EXPECT_EQ(variants->LoadAdvisorVisualVariant(), nullptr);
    // A null answer means that nothing new was loaded, not that the character is now bare.
    EXPECT_EQ(variants->VisualInstance(), shown);
    EXPECT_EQ(expected.Count(), 1);
    // Done by hand, because the fixture's destructor clears neither the factory nor the asset
    // loader.
    Cardgame::ShootableVisualFactory::ResetForTests();
    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
}

TEST_F(VisualLoaderTest, ScreensReachTheLoadersTemplatesBuildAndDressThemByAssetName) {
    // Has to come before any template text is read, since the texts name their components by type.
    Gameplay::RegisterCharacterVisualsSceneComponents();
    auto assets = std::make_shared<TextAssets>();
    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
    // The raw string needs its own delimiter: the text contains a closing parenthesis followed by
    // a quote, which would end a plain raw string early.
    assets->texts["GreenBird_DefaultVisuals"] =
        R"j({"name": "Green", "components": [{"type": "VisualTemplateLoader"}],
            "children": [{"name": "bodyJoint(Clone)"}]})j";
    // The key is the asset name that records use, while the name inside the text becomes the
    // object's, hence "Crown(Clone)" below.
    assets->texts["Flock/Crown"] = R"({"name": "Crown"})";
    GameObject* panel = Engine::Templates::InstantiateText(
        R"({"name": "Panel", "components": [{"type": "VisualVariantLoader",
            "fields": {"m_cardIdentifier": "GreenBird", "LoadCostume": false}}]})",
        "Panel");

    // Fetched by the interface type that screens use, so the lookup must find the concrete loader
    // through its base.
    auto* variants = panel->GetComponent<Visuals::VisualVariantLoader>();
    ASSERT_NE(variants, nullptr);
    EXPECT_FALSE(variants->LoadCostume);
    EXPECT_EQ(variants->CurrentCardIdentifier(), "GreenBird");
    GameObject* visual = variants->LoadVisualVariantNamed("GreenBird_DefaultVisuals");
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(variants->VisualInstance(), visual);
    EXPECT_EQ(variants->LoadVisualVariantNamed("GreenBird_Missing"), nullptr);
    EXPECT_EQ(variants->VisualInstance(), visual);

    auto* costumes = visual->GetComponent<Visuals::VisualTemplateLoader>();
    ASSERT_NE(costumes, nullptr);
    // Pairs of strings select the overload for the UI's records, which finds templates by asset
    // name.
    const std::vector<GameObject*> parts =
        costumes->LoadCustomizations({{"Flock/Crown", "bodyJoint"}, {"Flock/Missing", "bodyJoint"}});
    // Two records give one part: a missing template is skipped, whereas a missing joint would
    // still give a part.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->Name(), "Crown(Clone)");
    EXPECT_EQ(parts[0]->Transform()->Parent()->GameObject()->Name(), "bodyJoint(Clone)");
    costumes->UnloadCustomizations(true);
    Frames(1);
    // The visual has no model template of its own, so its first child served as the joint and must
    // be empty again.
    EXPECT_EQ(visual->Transform()->GetChild(0)->ChildCount(), 0);

    Cardgame::ShootableVisualFactory::ResetForTests();
    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
