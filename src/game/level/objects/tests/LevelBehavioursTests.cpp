/*
 * Tests small level behaviours frame by frame: a timed death, a breakable prop, a hinge that snaps
 * when stretched, a lens flare occluder and the boss health bar. The first group needs just the
 * shared destructible fixture and places objects or calls the collision handlers directly, then
 * counts frames of 0.02 s to pin down the timing. The health bar group also needs UI content, so
 * its fixture writes a configuration and a template into a temporary directory, points Resources
 * at it and installs a fake UI root. That setup is global and is undone in the destructor.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"

#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/LevelObjectSceneComponents.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/objects/pigs/Pig.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class LevelBehavioursTest : public DestructibleTest {};

TEST_F(LevelBehavioursTest, DieAfterTimeKillsOnceWithScoreAfterThirtySeconds) {
    Destructible* block = MakeDestructible(10.0f);
    block->GameObject()->AddComponent<DieAfterTime>();
    auto deaths = Record<DestructibleDiedEventArgs>();
    // At 0.02 s a frame, 1495 frames stop just short of the limit and the 10 further down reach
    // 30.1 s, so the death is caught between the two.
    Frames(1495);  // 29.9 s
    EXPECT_TRUE(deaths->empty());
    Frames(10);
    ASSERT_EQ(deaths->size(), 1u);
    EXPECT_EQ(deaths->at(0).Sender, block);
    // Two more seconds must not bring a second event.
    Frames(100);
    EXPECT_EQ(deaths->size(), 1u);
}

TEST_F(LevelBehavioursTest, APropsImpactWeighsTheOtherBodysMassAndSpeed) {
    struct Case {
        Engine::Vector2 parent, other;
        float mass, impact;
    };
    // The expected values follow the difference of the two velocities, times the mass, divided by
    // 10. In the first case that is 10 * 2 / 10 = 2. In the last the bodies move towards each
    // other, so the difference is 3 - (-1) = 4 and the impact 4 * 1 / 10 = 0.4.
    for (const Case& c : {Case{{0.0f, 0.0f}, {10.0f, 0.0f}, 2.0f, 2.0f}, Case{{0.0f, 0.0f}, {0.0f, 0.0f}, 2.0f, 0.0f},
                          Case{{3.0f, 0.0f}, {-1.0f, 0.0f}, 1.0f, 0.4f}}) {
        EXPECT_FLOAT_EQ(DestructibleProp::Impact(c.parent, c.other, c.mass), c.impact) << c.other.x;
    }
}

TEST_F(LevelBehavioursTest, APropHitHardEnoughDiesTheNextFrame) {
    Engine::GameObject* shelf = Engine::GameObject::Create("Shelf");
    // The vase has no body of its own. Its parent shelf carries one, which stays at rest, so the
    // rock's velocity alone makes the impact.
    shelf->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Engine::GameObject* vase = Engine::GameObject::Create("Vase");
    vase->Transform()->SetParent(shelf->Transform(), false);
    auto* prop = vase->AddComponent<DestructibleProp>();
    prop->m_maxHealth = 3.0f;
    prop->m_armor = 0.5f;
    Engine::GameObject* rock = Engine::GameObject::Create("Rock");
    rock->Transform()->SetPosition({50.0f, 0.0f, 0.0f});
    auto* rockBody = rock->AddComponent<Engine::Rigidbody2D>();
    rockBody->SetMass(2.0f);
    Frames(1);
    // Just the other object is filled in and relativeVelocity is left alone, so the impact has to
    // come from the rock's body: its mass of 2 and its current velocity.
    Engine::Collision2D hit;
    hit.gameObject = rock;
    // Set after the frame has run, so the simulation cannot alter the 10 before the contact.
    rockBody->SetVelocity({10.0f, 0.0f});
    prop->OnCollisionEnter2D(hit);  // impact 2, less armour 0.5
    EXPECT_FLOAT_EQ(prop->Health(), 1.5f);
    EXPECT_FALSE(prop->IsAboutToDie());
    // 0.4 is below the armour of 0.5. Without a lower bound of zero the difference of -0.1 would
    // heal the prop.
    prop->DealDamage(0.4f);  // swallowed by the armour
    EXPECT_FLOAT_EQ(prop->Health(), 1.5f);
    // The second hit takes another 1.5 and brings the health to exactly 0, which already counts as
    // dying.
    prop->OnCollisionEnter2D(hit);
    EXPECT_TRUE(prop->IsAboutToDie());
    // The vase is about to be destroyed, so its end is observed through a Ref, which reads null
    // afterwards, and not through the raw pointer.
    Engine::Ref<Engine::GameObject> handle(vase);
    Frames(2);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LevelBehavioursTest, AHingeStretchedShorterThanTheDelaySurvivesAndLongerBreaks) {
    Engine::GameObject* anchorObject = Engine::GameObject::Create("Anchor");
    auto* anchorBody = anchorObject->AddComponent<Engine::Rigidbody2D>();
    // Both bodies are kinematic, so the joint cannot pull them together and the stretch is exactly
    // the distance the test sets.
    anchorBody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Engine::GameObject* plank = Engine::GameObject::Create("Plank");
    plank->SetActive(false);
    auto* plankBody = plank->AddComponent<Engine::Rigidbody2D>();
    plankBody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* joint = plank->AddComponent<Engine::HingeJoint2D>();
    // With automatic configuration the connected anchor could follow the plank, and moving it
    // would not count as a stretch.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(anchorBody);
    plank->AddComponent<HingeJointBreaker>();
    plank->SetActive(true);
    Frames(10);
    // Ten frames at rest have passed, and the breaker must still be in place before the stretching
    // begins.
    ASSERT_NE(plank->GetComponent<HingeJointBreaker>(), nullptr);

    // The check runs every fifth frame and adds one frame time (0.02 s) each time. Stretched for
    // 8 checks, then back: the timer restarts, so 12 more stretched checks (0.24 s) leave it.
    plank->Transform()->SetPosition({1.0f, 0.0f, 0.0f});
    // 40 frames are 8 checks, or 0.16 s on the timer. Without the restart the next 12 checks would
    // bring it to 20 checks, or 0.40 s, and the joint would already be gone at the first
    // assertion.
    Frames(40);
    plank->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(10);
    plank->Transform()->SetPosition({1.0f, 0.0f, 0.0f});
    Frames(60);
    Engine::Ref<Engine::HingeJoint2D> handle(joint);
    ASSERT_NE(handle.Get(), nullptr);
    // Another 6 checks make 18 in a row, or 0.36 s. The joint survives 0.24 s and is gone by 0.36
    // s, so the delay lies between these.
    Frames(30);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LevelBehavioursTest, ALensFlareShowsItsOccluderOnTheFourthBlockedFrame) {
    Engine::GameObject* flare = Engine::GameObject::Create("Flare");
    flare->Transform()->SetPosition({5.0f, 5.0f, 10.0f});
    Engine::GameObject* occluder = Engine::GameObject::Create("Occluder");
    Engine::GameObject* tester = Engine::GameObject::Create("Tester");
    tester->AddComponent<Engine::Rigidbody2D>();
    auto* controller = tester->AddComponent<LensFlareVisibilityController>();
    controller->m_lensFlare = flare;
    controller->m_occluder = occluder;
    Frames(1);
    EXPECT_FALSE(occluder->ActiveSelf());
    EXPECT_FLOAT_EQ(occluder->Transform()->Position().z, 0.0f);
    EXPECT_FLOAT_EQ(tester->GetComponent<Engine::Rigidbody2D>()->GravityScale(), 0.0f);

    Engine::GameObject* wall = MakeWall();
    // Entering the trigger starts the blocked count. Three frames must leave the occluder hidden
    // and the fourth shows it; leaving is delayed by the same count, so a brief contact does not
    // make it flicker.
    controller->OnTriggerEnter2D(*wall->GetComponent<Engine::Collider2D>());
    Frames(3);
    EXPECT_FALSE(occluder->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(occluder->ActiveSelf());
    controller->OnTriggerExit2D(*wall->GetComponent<Engine::Collider2D>());
    Frames(3);
    EXPECT_TRUE(occluder->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(occluder->ActiveSelf());
    // Half-way from the flare (depth 10) to the camera (depth -10): the depth plane.
    Frames(2);
    EXPECT_NEAR(tester->Transform()->Position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(tester->Transform()->Position().y, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

class FakeUIRoot final : public UI::IUIRootProvider {
public:
    // Gives null once root is unset, which is how a test plays the case of a missing UI root while
    // the provider itself stays registered.
    Engine::Transform* UIRoot() const override { return root ? root->Transform() : nullptr; }
    UI::ISplashOverlay* CreateSplashOverlay() override { return nullptr; }
    Engine::Ref<Engine::GameObject> root;
};

// A UI root and UI content that maps the boss health bar to a template.
class HealthBarTest : public DestructibleTest {
protected:
    HealthBarTest()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-health-bar-" + Runtime::Guid::NewGuid().ToString())) {
        Gameplay::RegisterLevelObjectSceneComponents();
        // The directory name holds a fresh Guid, so test instances do not share files. Both files
        // are written before SetRoot and Initialize, so that the UI is initialised with its
        // content already in place.
        std::filesystem::create_directories(m_root / "UI");
        UI::PopupConfigurations configurations;
        configurations.SerializedTemplateMap.entries = {
            {UI::SerializableType(UI::TypeRef::Of<GUIBossHealthBar>()), "UI/BossHealthBar"}};
        Runtime::File::WriteAllText((m_root / "UIConfigurations.json").string(), configurations.ToJson());
        Runtime::File::WriteAllText((m_root / "UI/BossHealthBar.json").string(),
                                    R"({"name": "BossHealthBar", "components": [{"type": "GUIBossHealthBar"}]})");
        Engine::Resources::SetRoot(m_root.string());
        UI::UI::Initialize();
        uiRoot->root = Engine::GameObject::Create("UIRoot");
        ::ServiceLocator<UI::IUIRootProvider>::SetService(uiRoot);
    }
    ~HealthBarTest() override {
        ::ServiceLocator<UI::IUIRootProvider>::SetService(nullptr);
        // The resource root and the UI are shared by the whole process, so they are reset before
        // the directory is deleted. The error_code overload reports a failed removal through its
        // argument instead of throwing out of the destructor.
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // A boss pig of the given health with a health bar, started.
    Destructible* MakeBoss(float maxHealth, bool pig) {
        Engine::GameObject* object = Engine::GameObject::Create("Boss");
        object->SetActive(false);
        if (pig) object->AddComponent<BossPig>();
        // Looks for an existing Destructible first, so a boss pig that already has one does not
        // get a second. The plain case adds it here.
        Destructible* boss = object->GetComponent<Destructible>();
        if (boss == nullptr) boss = object->AddComponent<Destructible>();
        boss->m_maxHealth = maxHealth;
        object->AddComponent<HealthBar>();
        object->SetActive(true);
        Frames(1);
        return boss;
    }

    // Deletes the template but leaves its entry in the configuration, so the type still maps to a
    // path and the failure comes from loading it.
    void RemoveTemplate() { std::filesystem::remove(m_root / "UI/BossHealthBar.json"); }

    std::shared_ptr<FakeUIRoot> uiRoot = std::make_shared<FakeUIRoot>();

private:
    std::filesystem::path m_root;
};

TEST_F(HealthBarTest, ABossMakesItsBarUnderTheUIRootShowsItsHealthAndTakesItAlong) {
    auto created = Record<BossHealthBarCreatedEventArgs>();
    Destructible* boss = MakeBoss(100.0f, true);
    GUIBossHealthBar* bar = boss->GetComponent<HealthBar>()->Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Transform()->Parent(), uiRoot->root->Transform());
    EXPECT_TRUE(bar->Initialized());
    ASSERT_EQ(created->size(), 1u);
    EXPECT_EQ(created->at(0).BossHealthBar, bar);

    boss->SetCurrentHealth(25.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Fraction(), 0.25f);

    const Engine::Ref<Engine::GameObject> barObject(bar->GameObject());
    // The bar hangs under the UI root and not under the boss, so destroying the boss does not take
    // it along through the hierarchy. HealthBar has to remove it.
    Engine::Object::Destroy(boss->GameObject());
    Frames(1);
    EXPECT_FALSE(barObject);
}

TEST_F(HealthBarTest, ABarOnABlockIsNotInitialisedAndWithoutMaximumHealthShowsNothing) {
    Destructible* block = MakeBoss(0.0f, false);
    GUIBossHealthBar* bar = block->GetComponent<HealthBar>()->Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->Initialized());
    // A maximum of 0 leaves no valid fraction: -5 / 0 must not reach the bar, which stays at its
    // full 1.
    block->SetCurrentHealth(-5.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(bar->Fraction(), 1.0f);
}

TEST_F(HealthBarTest, WithoutAUIRootOrATemplateTheBossGoesOnWithoutABarAndSaysSo) {
    auto created = Record<BossHealthBarCreatedEventArgs>();
    {
        ::TestSupport::ExpectLoggedErrors expected("has no health bar: there is no UI root");
        // Drops the provider's reference and leaves the provider registered. The inner scope ends
        // the first error expectation before the second one starts.
        uiRoot->root = nullptr;
        EXPECT_EQ(MakeBoss(100.0f, true)->GetComponent<HealthBar>()->Bar(), nullptr);
        EXPECT_EQ(expected.Count(), 1u);
    }
    uiRoot->root = Engine::GameObject::Create("UIRoot");
    RemoveTemplate();
    ::TestSupport::ExpectLoggedErrors expected(
        "has no health bar: The object template 'UI/BossHealthBar' was not found");
    EXPECT_EQ(MakeBoss(100.0f, true)->GetComponent<HealthBar>()->Bar(), nullptr);
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_TRUE(created->empty());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
