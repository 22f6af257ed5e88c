/*
 * Checks how a bird model is loaded, sized, put on a layer, coloured and caged for the interface.
 * Small fakes stand in for the scale data, the prefab paths, the animator parts and the cage
 * builder; they record what they are handed, so a test drives the real class and then reads the
 * record. The fixture points Engine::Resources at a fresh temporary directory, and a test that
 * loads content has to write its JSON there first. An animation wait stays pending until the test
 * sets the fake awaiter's signal, so the states before and after it can both be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/animation/IAnimationEventAwaiter.h"
#include "bootstrap/commons/animation/IAnimatorComponentFactory.h"
#include "bootstrap/commons/animation/IAnimatorParamSetter.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/LayerMask.h"
#include "flock/birds/BirdVisuals.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/UISceneComponents.h"

namespace Brask::Tezra::Flock::Birds {
namespace {

namespace fs = std::filesystem;
using Engine::Vector3;

// Get returns a copy, so a test changes the result by editing `value` through the shared pointer
// it keeps.
class FixedScales final : public IBirdScaleConfigurationProvider {
public:
    BirdScaleConfiguration Get() override { return value; }
    BirdScaleConfiguration value;
};

// Keeps the triggers in call order as hashed ids, so expectations have to go through
// Animator::StringToHash. Bool parameters are dropped.
class RecordingSetter final : public Commons::Animations::IAnimatorParamSetter {
public:
    void SetBool(int32_t, bool) override {}
    void SetTrigger(int32_t id) override { triggers.push_back(id); }
    std::vector<int32_t> triggers;
};

// Every wait on this object hangs on the same signal, whatever event name it asked for, so one
// SetResult releases them together.
class HeldAwaiter final : public Commons::Animations::IAnimationEventAwaiter {
public:
    Runtime::Task<> WaitUntilAnimationEvent(std::string targetEventName) override {
        // The name is stored before the coroutine suspends, which lets a test read it while the
        // wait is still pending.
        awaited.push_back(targetEventName);
        co_await signal.Task();
    }
    std::vector<std::string> awaited;
    Runtime::TaskCompletionSource<void> signal;
};

// Hands out the same setter and awaiter whichever animator it is given, and notes that animator
// for the test to compare.
class FakeAnimatorFactory final : public Commons::Animations::IAnimatorComponentFactory {
public:
    std::shared_ptr<Commons::Animations::IAnimatorParamSetter> CreateParamSetter(Engine::Animator* a) override {
        setterAnimator = a;
        return setter;
    }
    std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> CreateStateAwaiter(Engine::Animator* a,
                                                                                    bool exitState) override {
        // Just this method notes the animator and the exit flag. If the code under test took the
        // clip event awaiter instead, awaiterAnimator would stay null and the comparison would
        // fail.
        awaiterAnimator = a;
        awaitsExitState = exitState;
        return awaiter;
    }
    std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> CreateClipEventAwaiter(Engine::Animator*) override {
        return awaiter;
    }
    std::shared_ptr<RecordingSetter> setter = std::make_shared<RecordingSetter>();
    std::shared_ptr<HeldAwaiter> awaiter = std::make_shared<HeldAwaiter>();
    Engine::Animator* setterAnimator = nullptr;
    Engine::Animator* awaiterAnimator = nullptr;
    bool awaitsExitState = false;
};

// Turns an id into a resource path: "ZoruDevu" gives "Birds/ZoruDevu", which Write stores as
// Birds/ZoruDevu.json below the temporary root.
class FixedPrefab final : public IBirdVisualPrefabProvider {
public:
    std::string Get(const std::string& birdId) override { return "Birds/" + birdId; }
};

// The fields stand in the order of CreateCage's parameters, because the recorder fills them by
// position. Swapping the two bools here would compile and quietly mix up their values.
struct CageCall {
    Engine::GameObject* parent = nullptr;
    std::string birdId;
    Engine::Transform* loader = nullptr;
    int32_t renderQueue = 0;
    bool resetLocalRotation = false;
    bool scalePadlockWithCage = false;
};

class RecordingCageFactory final : public IBirdCageFactory {
public:
    IBirdCageVisuals* CreateCage(Engine::GameObject* parent, const std::string& birdId, Engine::Transform* loader,
                                 int32_t renderQueue, bool resetLocalRotation, bool scalePadlockWithCage) override {
        calls.push_back({parent, birdId, loader, renderQueue, resetLocalRotation, scalePadlockWithCage});
        // No cage is built, so the caged factory is also run with a null result.
        return nullptr;
    }
    std::vector<CageCall> calls;
};

class BirdVisualTest : public EngineTests::EngineTest {
protected:
    BirdVisualTest() {
        UI::RegisterUISceneComponents();
        // The JSON prefabs name their components by these strings, so the types are registered
        // before a test loads a model.
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        Engine::ComponentRegistry::Register<Engine::SpriteRenderer>("SpriteRenderer");
        // mkdtemp replaces the six X characters in place, which is why the path is a mutable
        // string. It returns null on failure, and m_root then stays empty.
        std::string pattern = (fs::temp_directory_path() / "tezra-birdvisuals-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_root = pattern;
        Engine::Resources::SetRoot(m_root.string());
    }
    ~BirdVisualTest() override {
        // The resource root is cleared before the directory behind it goes away.
        Engine::Resources::SetRoot({});
        // The overload taking an error code does not report failures by throwing; an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    // Takes a resource path without its extension and creates the folders on the way, so
    // "Birds/ZoruDevu" works at once. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before a load can follow.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = m_root / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A model whose body renderer is `width` units wide.
    Engine::GameObject* Model(float width) {
        Engine::GameObject* root = Make("Bird");
        Engine::GameObject* body = Make("Body");
        // The renderer sits on a child, so sizing has to search below the object it is given.
        body->Transform()->SetParent(root->Transform());
        auto* renderer = body->AddComponent<Engine::SpriteRenderer>();
        // The second argument is the full size, not half of it: Model(2) fitted to 300 comes out
        // at scale 150.
        renderer->SetLocalBounds(Engine::Bounds({0.0f, 0.0f, 0.0f}, {width, 1.0f, 1.0f}));
        return root;
    }

    fs::path m_root;
};

TEST_F(BirdVisualTest, HudSpriteNameIsTheLowerCaseIdAfterHud) {
    EXPECT_EQ(BirdHUDSpriteNameProvider::GetHUDSpriteName("DarEzid"), "hud_darezid");
}

TEST_F(BirdVisualTest, ScaleConfigurationSizingUsesTheOfferPanelEntryOrOne) {
    auto scales = std::make_shared<FixedScales>();
    // A decoy: reading this list instead of the offer panel's would give 300.
    scales->value.m_hatShop = {{"ZoruDevu", 3.0f}};
    // The id appears twice and the first entry wins: 100 * 0.8 = 80, where the second would give
    // 500.
    scales->value.OfferSetInfoPanelScales = {{"ZoruDevu", 0.8f}, {"ZoruDevu", 5.0f}};
    BirdSizingWithScaleConfig sizing(scales);
    Engine::GameObject* zoruDevu = Make("ZoruDevu");
    Engine::GameObject* other = Make("Other");
    sizing.SetSize("ZoruDevu", zoruDevu, 100.0f);
    // This id has no entry, so the factor is 1 and the size stays 100.
    sizing.SetSize("VudariZizu", other, 100.0f);
    const Vector3 zoruDevuScale = zoruDevu->Transform()->LocalScale();
    EXPECT_FLOAT_EQ(zoruDevuScale.x, 80.0f);
    EXPECT_FLOAT_EQ(zoruDevuScale.y, 80.0f);
    EXPECT_FLOAT_EQ(zoruDevuScale.z, 80.0f);
    EXPECT_EQ(other->Transform()->LocalScale(), (Vector3{100.0f, 100.0f, 100.0f}));
}

TEST_F(BirdVisualTest, ScaleConfigurationIsReadFromTheAssetAtEveryCall) {
    using Loader = ::Brask::Frameworks::Assets::IAssetLoader;
    ::ServiceLocator<Loader>::SetService(std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>());
    // The same provider is asked before and after the asset is written, so one that kept its
    // first, empty answer would fail the later checks.
    BirdScaleConfigurationProvider provider;
    EXPECT_TRUE(provider.Get().OfferSetInfoPanelScales.empty()) << "no asset: every bird at scale 1";
    // The second offer panel entry leaves out UniformScale, to show which value a missing field
    // takes.
    Write("BirdScaleConfiguration", R"({"m_hatShop": [{"BirdId": "ZoruDevu", "UniformScale": 2}],
        "OfferSetInfoPanelScales": [{"BirdId": "ZoruDevu", "UniformScale": 0.8}, {"BirdId": "VudariZizu"}]})");
    // The result is held by value, so the loader service can be taken away before the checks.
    const BirdScaleConfiguration configuration = provider.Get();
    ::ServiceLocator<Loader>::SetService(nullptr);
    ASSERT_EQ(configuration.HatShopBirdScales().size(), 1u);
    EXPECT_FLOAT_EQ(configuration.HatShopBirdScales()[0].UniformScale, 2.0f);
    ASSERT_EQ(configuration.OfferSetInfoPanelScales.size(), 2u);
    EXPECT_EQ(configuration.OfferSetInfoPanelScales[0].BirdId, "ZoruDevu");
    EXPECT_FLOAT_EQ(configuration.OfferSetInfoPanelScales[0].UniformScale, 0.8f);
    EXPECT_FLOAT_EQ(configuration.OfferSetInfoPanelScales[1].UniformScale, 1.0f) << "the default scale";
}

TEST_F(BirdVisualTest, WidthSizingFitsTheFirstRendererOrLeavesTheScale) {
    BirdWidthRestrictedSizing sizing;
    Engine::GameObject* wide = Model(2.0f);
    sizing.SetSize("ZoruDevu", wide, 300.0f);
    // The scale is target width over model width, 300 / 2 = 150, applied to each axis.
    EXPECT_EQ(wide->Transform()->LocalScale(), (Vector3{150.0f, 150.0f, 150.0f}));

    Engine::GameObject* flat = Model(0.0f);
    // A width of zero offers nothing to divide by. Starting from 2 instead of 1 tells a scale left
    // alone from one that was reset.
    flat->Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    sizing.SetSize("ZoruDevu", flat, 300.0f);
    EXPECT_EQ(flat->Transform()->LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));

    // With no renderer on the object or below it, there is no width to fit.
    Engine::GameObject* bare = Make("Bare");
    sizing.SetSize("ZoruDevu", bare, 300.0f);
    EXPECT_EQ(bare->Transform()->LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(BirdVisualTest, ColorChangerTintsEverySpriteAndDarkensWithOpaqueAlpha) {
    auto* changer = MakeWith<BirdIdentifierColorChanger>("Key");
    std::vector<Engine::SpriteRenderer*> sprites;
    for (const char* name : {"A", "B"}) {
        auto* sprite = MakeWith<Engine::SpriteRenderer>(name);
        // Each sprite gets its own material, so a tint that reached just one sprite could not show
        // up on the other through sharing.
        sprite->SetMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Default")));
        changer->m_spriteToChange.emplace_back(sprite);
        sprites.push_back(sprite);
    }
    changer->m_birdColors = {{"ZoruDevu", {1.0f, 0.8f, 0.6f, 0.5f}}};

    changer->SetBirdColor("ZoruDevu");
    // The plain tint keeps the alpha of the table, 0.5. Checking the second sprite shows that the
    // loop goes past the first.
    EXPECT_EQ(sprites[1]->Material()->GetColor("_Color"), (Engine::Color{1.0f, 0.8f, 0.6f, 0.5f}));
    // The factor applies to red, green and blue, so 1.0, 0.8 and 0.6 become 0.5, 0.4 and 0.3.
    // Alpha is set to 1, neither kept at 0.5 nor halved to 0.25.
    changer->SetDarkenedBirdColor("ZoruDevu", 0.5f);
    for (auto* sprite : sprites) {
        const Engine::Color color = sprite->Material()->GetColor("_Color");
        EXPECT_FLOAT_EQ(color.r, 0.5f);
        EXPECT_FLOAT_EQ(color.g, 0.4f);
        EXPECT_FLOAT_EQ(color.b, 0.3f);
        EXPECT_FLOAT_EQ(color.a, 1.0f);
    }
    EXPECT_TRUE(changer->ContainsBirdColor("ZoruDevu"));
    EXPECT_FALSE(changer->ContainsBirdColor("VudariZizu"));
    // An unknown id throws and does not fall back to a default, so a caller unsure of an id has to
    // ask ContainsBirdColor first.
    EXPECT_THROW(changer->SetBirdColor("VudariZizu"), Runtime::ArgumentException);
}

TEST_F(BirdVisualTest, FactoryBuildsTheModelOnTheGuiLayerSizedBehindTheInterface) {
    // ShootableVisuals and the Animator are on the first child and the sprite one level deeper, so
    // the factory has to search below the root for them.
    Write("Birds/ZoruDevu", R"({"name": "ZoruDevu", "children": [{"name": "Visuals",
        "components": [{"type": "ShootableVisuals"}, {"type": "Animator"}],
        "children": [{"name": "Body", "components": [{"type": "SpriteRenderer"}]}]}]})");
    auto animators = std::make_shared<FakeAnimatorFactory>();
    auto scales = std::make_shared<FixedScales>();
    // With the requested size of 40 this gives a root scale of 40 * 0.5 = 20.
    scales->value.OfferSetInfoPanelScales = {{"ZoruDevu", 0.5f}};
    BirdVisualFactory factory(std::make_shared<FixedPrefab>(), animators,
                              std::make_shared<BirdSizingWithScaleConfig>(scales));

    auto visuals = factory.Create("ZoruDevu", 40.0f, 3000);

    Engine::Transform* root = visuals->ContainerTransform();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->LocalPosition(), (Vector3{0.0f, 0.0f, -20.0f}));
    EXPECT_EQ(root->LocalScale(), (Vector3{20.0f, 20.0f, 20.0f}));
    const int32_t gui = Engine::LayerMask::NameToLayer("GUI");
    EXPECT_EQ(root->GameObject()->Layer(), gui);
    // Two levels below the root, so the layer must have been set through the whole hierarchy and
    // not just on the root.
    Engine::Transform* body = root->Find("Visuals/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GameObject()->Layer(), gui);
    // The setter and the awaiter must be created for this one animator, or the trigger would go to
    // one and the wait watch another.
    auto* animator = root->GetChild(0)->GameObject()->GetComponent<Engine::Animator>();
    EXPECT_EQ(animators->awaiterAnimator, animator);
    EXPECT_EQ(animators->setterAnimator, animator);
    EXPECT_TRUE(animators->awaitsExitState);

    // The call fires the trigger and starts the wait at once; the returned task stays open until
    // the awaiter's signal is set.
    auto unlock = visuals->Animator()->PlayUnlockAnimation();
    EXPECT_EQ(animators->setter->triggers, std::vector<int32_t>{Engine::Animator::StringToHash("Unlock")});
    EXPECT_EQ(animators->awaiter->awaited, std::vector<std::string>{"Unlock"});
    EXPECT_FALSE(unlock.IsCompleted());
    animators->awaiter->signal.SetResult();
    EXPECT_TRUE(unlock.IsCompleted());
    visuals->Animator()->PlayLockedAnimation();
    EXPECT_EQ(animators->setter->triggers.back(), Engine::Animator::StringToHash("Locked"));
}

TEST_F(BirdVisualTest, FactoryRejectsAModelWithoutShootableVisualsAndLeavesNothing) {
    Write("Birds/Plain", R"({"name": "Plain"})");
    BirdVisualFactory factory(std::make_shared<FixedPrefab>(), std::make_shared<FakeAnimatorFactory>(),
                              std::make_shared<BirdWidthRestrictedSizing>());
    EXPECT_THROW(factory.Create("Plain", 10.0f, 0), Runtime::InvalidOperationException);
    // Gives the loop a step before the search, so that a destroy deferred to the frame has taken
    // effect.
    loop.Step(kFrame);
    EXPECT_EQ(Engine::GameObject::Find("Plain"), nullptr);
}

TEST_F(BirdVisualTest, CagedFactoryPutsTheCageOnTheBirdRootWithRotationResetAndPadlockScaled) {
    auto cages = std::make_shared<RecordingCageFactory>();
    // No bird factory is passed, because CreateCage works on visuals that already exist.
    CagedBirdVisualFactory factory(nullptr, cages);
    Engine::GameObject* root = Make("ZoruDevu");
    BirdVisuals visuals(root->Transform(), nullptr);
    factory.CreateCage(visuals, "ZoruDevu", 12);
    ASSERT_EQ(cages->calls.size(), 1u);
    const CageCall& call = cages->calls[0];
    // The cage gets the bird's root twice, once as the game object to hang below and once as the
    // loader transform.
    EXPECT_EQ(call.parent, root);
    EXPECT_EQ(call.birdId, "ZoruDevu");
    EXPECT_EQ(call.loader, root->Transform());
    EXPECT_EQ(call.renderQueue, 12);
    EXPECT_TRUE(call.resetLocalRotation);
    EXPECT_TRUE(call.scalePadlockWithCage);
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Birds
