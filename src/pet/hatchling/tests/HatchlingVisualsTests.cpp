/*
 * Runs the pet's visuals in a small engine scene: model choice, animation, level colours, render
 * queues, animation events and the pet at the slingshot. HatchlingVisualsTestsPetScene builds an
 * egg and a bird under one handler, and a test then calls the handler and steps the engine loop
 * before it looks at the result. That step matters, since animator triggers and render queue
 * changes take effect in a frame and not in the call. The last test instead loads the pet from a
 * template through a fake asset loader.
 */
#include <gtest/gtest.h>

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/SlingshotLoaders.h"
#include "pet/PetSceneComponents.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "ui/ports/game/VisualLoaders.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

using HatchlingVisualsTestsState = GameServer::Common::Models::Hatchlings::HatchlingState;

// Each transition leaves Idle on a trigger of its own and none leads back, so the state reached
// names the trigger that was fired. The integer HatchlingState drives no transition and is checked
// separately by the tests.
std::shared_ptr<const Engine::RuntimeAnimatorController> HatchlingVisualsTestsPetController() {
    return Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "HatchlingState", "type": "Int"}, {"name": "HatchlingState2", "type": "Trigger"},
                       {"name": "HatchlingState3", "type": "Trigger"}, {"name": "Sleep", "type": "Trigger"},
                       {"name": "Leaving", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle"}, {"name": "Hungry"}, {"name": "Sad"}, {"name": "Asleep"},
                               {"name": "Left"}],
                    "transitions": [
                        {"from": "Idle", "to": "Hungry", "conditions": [{"parameter": "HatchlingState2", "mode": "If"}]},
                        {"from": "Idle", "to": "Sad", "conditions": [{"parameter": "HatchlingState3", "mode": "If"}]},
                        {"from": "Idle", "to": "Asleep", "conditions": [{"parameter": "Sleep", "mode": "If"}]},
                        {"from": "Idle", "to": "Left", "conditions": [{"parameter": "Leaving", "mode": "If"}]}]}]
    })",
                                                    "Pet");
}

// Hangs one object with a renderer of one material per part.
class HatchlingVisualsTestsPartLoader final : public Visuals::VisualTemplateLoader {
public:
    // Makes one object per part, named after its template path and hung under the loader's own
    // object. The caller gets plain pointers, while the loader keeps references so that it can
    // remove the objects later.
    std::vector<Engine::GameObject*> LoadCustomizations(
        const std::vector<Costumes::BirdCustomization>& customizations) override {
        std::vector<Engine::GameObject*> made;
        for (const auto& part : customizations) {
            auto* object = Engine::GameObject::Create(part.TemplatePath);
            object->Transform()->SetParent(Transform());
            object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(
                {std::make_shared<Engine::Material>(nullptr)});
            made.push_back(object);
            loaded.emplace_back(object);
        }
        return made;
    }
    void UnloadCustomizations(bool destroy) override {
        // A part may already be gone, for example destroyed by someone else, so each reference is
        // checked before it is used. Without the destroy flag the parts stay in the scene and are
        // merely forgotten.
        if (destroy)
            for (auto& object : loaded)
                if (object.Get()) Engine::Object::Destroy(object.Get());
        loaded.clear();
        // Counts each call, even one that finds nothing loaded.
        ++unloads;
    }
    std::vector<Engine::Ref<Engine::GameObject>> loaded;
    int unloads = 0;
};

// A pet of egg and bird models, the bird with `materials` materials.
struct HatchlingVisualsTestsPetScene {
    explicit HatchlingVisualsTestsPetScene(size_t materials = 3) {
        auto* root = Engine::GameObject::Create("Pet");
        // The egg has a single material. The bird's number can be chosen, so that a test can give
        // it more materials than the table has colours.
        egg = Model(root, "Egg", 1);
        bird = Model(root, "Bird", materials);
        // Inactive while the fields are set, as a scene sets them before the handler wakes.
        root->SetActive(false);
        handler = root->AddComponent<HatchlingVisualsHandler>();
        handler->m_eggLoader = egg;
        handler->m_hatchlingLoader = bird;
        handler->m_isGUIVisuals = false;
        auto table = HatchlingMaterialOverrideData::Create("table", {});
        // Red rises by 0.1 a level, which makes the applied level readable from the colour: index
        // 0 holds 0.1 and index 1 holds 0.2. Each level lists two colours, red first and green
        // second.
        for (size_t level = 0; level < table->Levels.size(); ++level)
            table->Levels[level].MaterialColors = {{0.1f * static_cast<float>(level + 1), 0, 0, 1}, {0, 0.5f, 0, 1}};
        handler->SetColourTable(table);
        auto fever = HatchlingFeverEffect::Create("fever", {});
        fever->Customization.TemplatePath = "FeverGlow";
        handler->SetFeverCustomization(fever);
        root->SetActive(true);
        // One frame with everything in place lets the handler start up before the test makes its
        // first call.
        loop.RunFrames(1, 0.02);
    }
    // Each slot gets a material of its own, so a colour or queue set on one does not show up on
    // another. The loader is returned because it leads back to the object and to its renderer and
    // animator.
    static HatchlingVisualsTestsPartLoader* Model(Engine::GameObject* root, const std::string& name, size_t materials) {
        auto* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(root->Transform());
        std::vector<std::shared_ptr<Engine::Material>> slots;
        for (size_t i = 0; i < materials; ++i) slots.push_back(std::make_shared<Engine::Material>(nullptr));
        object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(slots);
        object->AddComponent<Engine::Animator>()->SetController(HatchlingVisualsTestsPetController());
        return object->AddComponent<HatchlingVisualsTestsPartLoader>();
    }
    std::vector<std::shared_ptr<Engine::Material>> BirdMaterials() {
        return bird->GameObject()->GetComponent<Engine::Renderer>()->Materials();
    }
    // Steps one frame first, because a trigger set by the handler moves the animator only when the
    // loop runs.
    std::string BirdState() {
        loop.RunFrames(1, 0.02);
        return bird->GameObject()->GetComponent<Engine::Animator>()->GetCurrentStateName(0);
    }

    // Declared first, so the loop exists before the constructor body creates objects and goes away
    // last. The pointers below do not own what they point to.
    Engine::EngineLoop loop;
    HatchlingVisualsTestsPartLoader* egg = nullptr;
    HatchlingVisualsTestsPartLoader* bird = nullptr;
    HatchlingVisualsHandler* handler = nullptr;
};

TEST(HatchlingVisualsTests, TheStateChoosesTheModelAndTheBirdsAnimation) {
    const struct {
        HatchlingVisualsTestsState state;
        bool egg;
        std::string birdState;
        // The value expected in the integer HatchlingState. Hungry and Dying pair 2 and 3 with the
        // triggers HatchlingState2 and HatchlingState3. Fed sets 1 but fires no trigger, so the
        // bird stays in Idle.
        int32_t parameter;
    } cases[] = {{HatchlingVisualsTestsState::Dead, true, "Left", 0},
                 {HatchlingVisualsTestsState::Unknown, false, "Asleep", 0},
                 {HatchlingVisualsTestsState::Hungry, false, "Hungry", 2},
                 {HatchlingVisualsTestsState::Fed, false, "Idle", 1},
                 {HatchlingVisualsTestsState::Dying, false, "Sad", 3},
                 {HatchlingVisualsTestsState::Hatchable, true, "Left", 0}};
    for (const auto& c : cases) {
        // A new scene for each case, since the animator has no way back to Idle once a trigger has
        // moved it.
        HatchlingVisualsTestsPetScene scene;
        scene.handler->SetVisuals(c.state, 1, true, false);
        EXPECT_EQ(scene.egg->GameObject()->ActiveSelf(), c.egg) << static_cast<int>(c.state);
        EXPECT_EQ(scene.bird->GameObject()->ActiveSelf(), !c.egg) << static_cast<int>(c.state);
        EXPECT_EQ(scene.bird->GameObject()->GetComponent<Engine::Animator>()->GetInteger("HatchlingState"), c.parameter)
            << static_cast<int>(c.state);
        // For Dead and Hatchable the egg is shown and the bird is inactive. Switching the bird on
        // lets the frame inside BirdState play the trigger it was given, which leads to Left.
        scene.bird->GameObject()->SetActive(true);
        EXPECT_EQ(scene.BirdState(), c.birdState) << static_cast<int>(c.state);
    }
}

TEST(HatchlingVisualsTests, LevelColoursApplyWithinTheTableAndOnlyToCoveredMaterials) {
    HatchlingVisualsTestsPetScene scene(3);
    // Levels count from 1, so level 2 reads index 1 of the table: red 0.1 * 2 = 0.2 for the first
    // material, and green 0.5 for the second.
    scene.handler->SetLevel(2);
    scene.loop.RunFrames(1, 0.02);
    auto materials = scene.BirdMaterials();
    EXPECT_EQ(scene.handler->AppliedLevel(), 2);
    EXPECT_FLOAT_EQ(materials[0]->GetColor("_Color").r, 0.2f);
    EXPECT_FLOAT_EQ(materials[1]->GetColor("_Color").g, 0.5f);
    // The third material has no colour to match and must be left without the property, not given a
    // default.
    EXPECT_FALSE(materials[2]->HasProperty("_Color")) << "the table has two colours a level";

    // None of these levels is in the table. Each is ignored even after a frame has passed, so the
    // colours and AppliedLevel stay at 2.
    for (int32_t level : {11, 0, -1}) {
        scene.handler->SetLevel(level);
        scene.loop.RunFrames(1, 0.02);
        EXPECT_EQ(scene.handler->AppliedLevel(), 2) << level;
        EXPECT_FLOAT_EQ(materials[0]->GetColor("_Color").r, 0.2f) << level;
    }
}

TEST(HatchlingVisualsTests, RenderQueuesFollowTheSettingNextFrameWithTheFeverJustBehind) {
    HatchlingVisualsTestsPetScene scene;
    // The queue the handler gives the bird by default, already applied by the frame that the
    // scene's constructor runs.
    EXPECT_EQ(scene.BirdMaterials()[0]->RenderQueue(), 3700);
    scene.handler->SetVisuals(HatchlingVisualsTestsState::Fed, 1, true, true);
    ASSERT_TRUE(scene.handler->FeverEffect());
    auto* feverRenderer = scene.handler->FeverEffect()->GetComponent<Engine::Renderer>();
    // One below the bird's 3700. A lower queue is drawn earlier, so the glow lies behind the pet.
    EXPECT_EQ(feverRenderer->Materials()[0]->RenderQueue(), 3699);

    // Only the field changes here. The handler picks it up in its next frame, when the bird goes
    // to 3720 and the glow follows to 3719, keeping the distance of one.
    scene.handler->hatchlingRenderQueue += 20;
    EXPECT_EQ(scene.BirdMaterials()[0]->RenderQueue(), 3700) << "not before the next frame";
    scene.loop.RunFrames(1, 0.02);
    for (const auto& material : scene.BirdMaterials()) EXPECT_EQ(material->RenderQueue(), 3720);
    EXPECT_EQ(feverRenderer->Materials()[0]->RenderQueue(), 3719);

    // The flags are the same as in the Fed call above, so it is the state alone that removes the
    // glow.
    scene.handler->SetVisuals(HatchlingVisualsTestsState::Dead, 1, true, true);
    EXPECT_FALSE(scene.handler->FeverEffect()) << "no fever for a dead pet";
    // The glow was hung by the bird's part loader and is taken down through it, in exactly one
    // call.
    EXPECT_EQ(scene.bird->unloads, 1);
}

TEST(HatchlingAnimationHandlerTests, TheLevelUpEventsReachTheBusAsQueueOffsets) {
    Engine::EngineLoop loop;
    // The bus is put into the locator and the listener registered before the animated object
    // exists, so the first event of the clip cannot be missed.
    auto bus = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    std::vector<float> offsets;
    bus->RegisterHandler<HatchlingAnimationEventArgs>(std::function<void(const HatchlingAnimationEventArgs&)>(
        [&offsets](const HatchlingAnimationEventArgs& e) { offsets.push_back(e.FloatValue); }));
    // The clip is 1.2 seconds long and calls OnAnimationEvent at 0.08 with 20 and at 1.07 with 0.
    // The component added afterwards has to offer a function of exactly that name.
    auto* bird = Engine::GameObject::Create("Bird");
    bird->AddComponent<Engine::Animator>()->SetController(Engine::RuntimeAnimatorController::Parse(R"({
        "clips": [{"name": "LevelUp", "length": 1.2, "events": [
            {"time": 0.08, "function": "OnAnimationEvent", "parameter": "Float", "float": 20},
            {"time": 1.07, "function": "OnAnimationEvent", "parameter": "Float", "float": 0}]}],
        "layers": [{"name": "Base Layer", "states": [{"name": "LevelUp", "clip": "LevelUp"}]}]
    })",
                                                                                                   "Bird"));
    bird->AddComponent<HatchlingAnimationHandler>();

    // 30 frames of 0.02 make 0.6 seconds, which is past the event at 0.08 but well before the one
    // at 1.07.
    loop.RunFrames(30, 0.02);
    EXPECT_EQ(offsets, std::vector<float>{20.0f}) << "the pet is lifted until the second event";
    // Another 0.6 seconds bring the clip to about 1.2, so the second event has fired and the
    // offset is back to 0.
    loop.RunFrames(30, 0.02);
    EXPECT_EQ(offsets, (std::vector<float>{20.0f, 0.0f}));
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing

namespace Brask::Tezra::Hatchling::Testing {
namespace {

// Knows a single asset, the pet for the run, and builds it from a short JSON template in which a
// child object carries the visuals handler.
class HatchlingVisualsTestsRunPetAssets final : public Brask::Frameworks::Assets::IAssetLoader {
public:
    std::shared_ptr<Brask::Frameworks::Assets::Asset> LoadAsset(const std::string& key,
                                                                Brask::Frameworks::Assets::AssetType) override {
        // Noted before the key is checked, so a request for an unknown asset is recorded too. An
        // empty list therefore proves that nothing was asked for.
        loads.push_back(key);
        if (key != Run::HatchlingMeshLoader::RUN_HATCHLING) return nullptr;
        const std::string text =
            R"({"name": "RunHatchling", "children": [{"name": "Visuals", "components": [
                {"type": "HatchlingVisualsHandler", "fields": {"m_isGUIVisuals": false}}]}]})";
        return Rewards::UI::GameObjectTemplateAsset::Create(key, std::vector<uint8_t>(text.begin(), text.end()));
    }
    Runtime::Task<std::shared_ptr<Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string key, Brask::Frameworks::Assets::AssetType type) override {
        // Goes through the synchronous method, so both ways of loading are recorded alike and the
        // task is finished on return.
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Brask::Frameworks::Assets::Asset>&) override {}
    std::vector<std::shared_ptr<Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string&, Brask::Frameworks::Assets::AssetType) override {
        return {};
    }
    std::vector<std::string> loads;
};

TEST(HatchlingMeshLoaderTests, OnlyAPetThatBoostsTheRunStandsAtTheSlingshot) {
    // The template names its component by text, so the type has to be registered before the asset
    // is turned into objects.
    RegisterPetSceneComponents();
    Engine::EngineLoop loop;
    // The loader under test is not given this object. It has to find the slingshot in the scene by
    // itself, so the slingshot must exist before OnFirstRoomLoaded is called.
    auto* slingshot = Engine::GameObject::Create("Slingshot")->AddComponent<Tezra::Run::SlingshotBottomMeshLoader>();
    PetWorld world;
    auto assets = std::make_shared<HatchlingVisualsTestsRunPetAssets>();
    Run::HatchlingMeshLoader loader(assets, world.hatchling);

    // The first call runs with an empty controller: without a pet the loader must not even request
    // the asset, let alone hang anything on the slingshot.
    loader.OnFirstRoomLoaded();
    EXPECT_TRUE(assets->loads.empty()) << "no pet, no boost";
    EXPECT_EQ(slingshot->Transform()->ChildCount(), 0);

    auto pet = HatchedPet(Runtime::DateTime(2024, 3, 10, 12, 0, 0));
    // Fed at the clock's present moment, so the pet counts as fed and boosts the run. The same
    // loader is then called again, which shows that it looks at the pet on each call.
    pet.LastFedTime = world.clock->now;
    world.hatchling->UpdatePlayerHatchling(pet);
    loader.OnFirstRoomLoaded();
    // Passing true includes inactive objects in the search. The assertion after it is fatal,
    // because the lines that follow use the pointer.
    auto* visuals = slingshot->GameObject()->GetComponentInChildren<HatchlingVisualsHandler>(true);
    ASSERT_NE(visuals, nullptr);
    // The position and the scale are local, measured from the object the pet hangs on, so they do
    // not depend on where the slingshot stands.
    const auto position = visuals->Transform()->LocalPosition();
    EXPECT_FLOAT_EQ(position.x, 1.8f);
    EXPECT_FLOAT_EQ(position.y, 0.2f);
    EXPECT_FLOAT_EQ(position.z, 1.0f);
    EXPECT_FLOAT_EQ(visuals->Transform()->LocalScale().y, 1.3f);
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
