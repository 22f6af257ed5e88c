/*
 * Exercises the bird flock widget against fake costumes and test resources. The fixture points the
 * resource root at the test folder, registers the components and fake loaders, and publishes one
 * fake through two service locators before it creates the flock. Each test makes its slots, passes
 * them to Configure, builds the birds with an Init call and then reads BirdInfo for the objects,
 * renderers and colours that came out. TearDown clears the services and restores the root, since
 * both are reached through static calls and would carry over into later tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "tezra/BuildPaths.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "runtime/Exception.h"
#include "ui/ports/costumes/FlockCostumes.h"
#include "ui/tests/FakeVisualLoaders.h"
#include "ui/ports/player/UnlockedBirds.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::UI;
using Costumes::CostumePartId;
using Costumes::CustomizationInfo;

// Answers both costume and unlock queries from two lists that a test may change between calls. The
// load methods return the same hat whatever part is asked for, so tests tell parts apart by the
// ids the flock stores and not by the hat itself.
class VisualBirdFlockTestsFakeCostumes final : public Costumes::IFlockCostumeProvider,
                                               public Player::IUnlockedBirdsQuery {
public:
    std::vector<CostumePartId> owned;
    std::vector<std::string> unlocked;
    CustomizationInfo hat{{{"Flock/SparkleHat", ""}}};

    CostumePartId GetEquippedPartForBird(const std::string& birdId) override { return {"", birdId}; }
    CustomizationInfo LoadPlayerOwnedCustomizationsFor(const CostumePartId&) override { return hat; }
    CustomizationInfo LoadPlayerNextCustomizationsFor(const CostumePartId&) override { return hat; }
    CustomizationInfo LoadPlayerPreviousCustomizationsFor(const CostumePartId&) override { return hat; }
    CustomizationInfo LoadMaxEvolutionCustomizationsFor(const CostumePartId&) override { return hat; }
    CustomizationInfo LoadPlayerCustomizationAssets(const std::string&) override { return hat; }
    // Needs an equal part in the list, bird id included; with the list empty, no part is owned.
    bool IsPartOwned(const CostumePartId& part) override {
        return std::find(owned.begin(), owned.end(), part) != owned.end();
    }
    bool UnlockedBird(const std::string& birdId) override {
        return std::find(unlocked.begin(), unlocked.end(), birdId) != unlocked.end();
    }
};

class FlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/src/ui/tests/resources");
        Engine::ComponentRegistry::Register<Engine::SpriteRenderer>("SpriteRenderer");
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        Engine::ComponentRegistry::Register<Engine::MeshRenderer>("MeshRenderer");
        Engine::ComponentRegistry::Register<Engine::ParticleSystem>("ParticleSystem");
        Engine::ComponentRegistry::Register<Engine::ParticleSystemRenderer>("ParticleSystemRenderer");
        Tests::RegisterFakeVisualLoaders();
        ::ServiceLocator<Costumes::IFlockCostumeProvider>::SetService(costumes);
        ::ServiceLocator<Player::IUnlockedBirdsQuery>::SetService(costumes);
        flock = Engine::GameObject::Create("flock")->AddComponent<VisualBirdFlock>();
    }
    void TearDown() override {
        ::ServiceLocator<Costumes::IFlockCostumeProvider>::SetService(nullptr);
        ::ServiceLocator<Player::IUnlockedBirdsQuery>::SetService(nullptr);
        Engine::Resources::SetRoot(m_previousRoot);
    }

    // Makes a child object of the flock with a fake loader on it and describes it for Configure.
    // The pose ends up as the animator's AnimationIndex, and the id names both the loader's card
    // and the bird's entry in BirdInfo.
    BirdLoaderDesc Slot(const std::string& id, int32_t pose = 2) {
        auto* slot = Engine::GameObject::Create("slot " + id);
        slot->Transform()->SetParent(flock->Transform());
        auto* loader = slot->AddComponent<Tests::FakeVisualVariantLoader>();
        loader->SetCardIdentifier(id);
        return {loader, pose, id, false, false};
    }

    Engine::EngineLoop loop;
    std::shared_ptr<VisualBirdFlockTestsFakeCostumes> costumes = std::make_shared<VisualBirdFlockTestsFakeCostumes>();
    VisualBirdFlock* flock = nullptr;
    std::string m_previousRoot;
};

TEST_F(FlockTest, GuestBirdsAreSkippedUnlessAskedAndBuiltBirdsWearTheirHatOnTheGuiLayer) {
    flock->Configure({Slot("RadirEvar", 3), Slot("PinkBird")}, 3000);
    flock->Init();
    // A skipped guest still has its entry, so both slots are counted here although PinkBird's Bird
    // is null.
    ASSERT_EQ(flock->BirdInfo.size(), 2u);
    EXPECT_EQ(flock->BirdInfo["PinkBird"].Bird, nullptr);
    const BirdVisualData& bird = flock->BirdInfo["RadirEvar"];
    ASSERT_NE(bird.Bird, nullptr);
    ASSERT_EQ(bird.BirdAnimators.size(), 1u);
    EXPECT_EQ(bird.BirdAnimators[0]->GetInteger("AnimationIndex"), 3);
    EXPECT_TRUE(bird.BirdAnimators[0]->GetBool("HatOn"));
    EXPECT_EQ(bird.Bird->Transform()->Find("mainJoint/BirdShadow") != nullptr, true);
    EXPECT_EQ(bird.Bird->Layer(), Engine::LayerMask::NameToLayer("GUI"));
    EXPECT_TRUE(flock->Initiated());

    // The second Init on the same flock passes its options explicitly, and now the guest that the
    // first call left out is built.
    flock->Init(std::nullopt, false, "", false, false, false, false);
    EXPECT_NE(flock->BirdInfo["PinkBird"].Bird, nullptr);
}

TEST_F(FlockTest, AVisualWithoutAShadowStopsTheBuild) {
    flock->Configure({Slot("DarEzid")}, 3000);
    try {
        flock->Init();
        // FAIL records the failure and returns from the test, so the catch below sees only what
        // Init throws.
        FAIL() << "no error";
    } catch (const Runtime::Exception& error) {
        EXPECT_EQ(Runtime::MessageOf(error), "Couldn't find bird shadow");
    }
    EXPECT_FALSE(flock->Initiated());
    // No slot has the id Unknown, and the call answers null for it instead of throwing.
    EXPECT_EQ(flock->PutCostumePartOnBird({"Pirate", "Unknown"}), nullptr);
}

TEST_F(FlockTest, OwnershipTintsBirdsAndRepeatedTintsStartFromTheBuiltParticleColour) {
    flock->Configure({Slot("RadirEvar"), Slot("PinkBird")}, 3000);
    flock->Init(std::nullopt, true, "Pirate", false, false, false, false);
    const Engine::Color owned(1, 1, 1, 1), dark(0.5f, 0.5f, 0.5f, 1);
    // Goes through the bird's entry and renderer on every call, so it reads the colour the latest
    // tint left and not a stored one.
    const auto colourOf = [this](const std::string& id) {
        return flock->BirdInfo[id].BirdRenderers.at(0)->Material()->Color();
    };
    // One row of inputs for InitBirdColors with the colour RadirEvar must end up with; ignore
    // lists owned parts that are to count for nothing.
    struct Case {
        std::vector<std::string> unlocked;
        std::vector<CostumePartId> ownedParts;
        bool lit;
        std::optional<std::vector<CostumePartId>> ignore;
        Engine::Color radir;
    };
    // An unlocked bird with its part owned gets the owned colour, and without the part it goes
    // dark. The lit flag makes up for the missing part in the third row, but not for a locked bird
    // in the fourth. In the last row the bird is unlocked, its part owned and lit set, yet the
    // ignored part still makes it dark.
    const std::vector<Case> cases{
        {{"RadirEvar"}, {{"Pirate", "RadirEvar"}}, false, std::nullopt, owned},
        {{"RadirEvar"}, {}, false, std::nullopt, dark},
        {{"RadirEvar"}, {}, true, std::nullopt, owned},
        {{}, {{"Pirate", "RadirEvar"}}, true, std::nullopt, dark},
        {{"RadirEvar"}, {{"Pirate", "RadirEvar"}}, true, std::vector<CostumePartId>{{"Pirate", "RadirEvar"}}, dark},
    };
    for (const Case& c : cases) {
        // The flock reaches this same object through the service locator, so the new lists must be
        // in place before InitBirdColors asks.
        costumes->unlocked = c.unlocked;
        costumes->owned = c.ownedParts;
        flock->InitBirdColors(owned, dark, c.ignore, c.lit);
        EXPECT_EQ(colourOf("RadirEvar"), c.radir);
    }

    BirdVisualData& bird = flock->BirdInfo["RadirEvar"];
    ASSERT_EQ(bird.ParticleSystemRenderers.size(), 1u);
    auto* system = bird.ParticleSystemRenderers[0]->GameObject()->GetComponent<Engine::ParticleSystem>();
    // Copied before any SetBirdColor call, as the expected value below is worked out from the
    // colour stored at build time.
    const Engine::Color base = bird.ParticleStartColors.at(0);
    const Engine::Color tint(0.5f, 0.4f, 1.0f, 1.0f);
    flock->SetBirdColor("RadirEvar", tint);
    // The repeat is the point of the check: a tint applied to the current colour would multiply
    // red by 0.5 twice, giving 0.25 of the base, while starting from the stored colour keeps it at
    // 0.5.
    flock->SetBirdColor("RadirEvar", tint);
    EXPECT_EQ(system->StartColor(), base * tint);
    EXPECT_EQ(bird.HatRenderers.at(0)->Material()->Color(), tint);
}

TEST_F(FlockTest, AHatSwapReloadsOneBirdAndADepthRaiseLiftsEveryLayer) {
    flock->Configure({Slot("RadirEvar")}, 3000);
    flock->InitWithBird(3100, "Pirate", "RadirEvar", 2.0f);
    // The reference is kept across the hat swap, so the later checks also show that the swap
    // updates this entry in place.
    BirdVisualData& bird = flock->BirdInfo["RadirEvar"];
    ASSERT_NE(bird.Bird, nullptr);
    EXPECT_EQ(bird.Bird->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(bird.LoadedBirdPart, (CostumePartId{"Pirate", "RadirEvar"}));
    ASSERT_EQ(bird.HatRenderers.size(), 1u);
    // Kept only to compare addresses after the swap; it must not be dereferenced then, since the
    // old hat may be gone.
    Engine::SpriteRenderer* oldHat = bird.HatRenderers[0];

    Visuals::VisualTemplateLoader* loader = flock->PutCostumePartOnBird({"Viking", "RadirEvar"});
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->HideBonesForCustomizations);
    ASSERT_EQ(bird.HatRenderers.size(), 1u);
    EXPECT_NE(bird.HatRenderers[0], oldHat);

    flock->SetBirdShaders();  // gives every body and hat renderer a material of its own
    // Both queues are read after SetBirdShaders, because that call replaces the materials. The
    // raise is relative: a queue of 3000 would become 3005, for the body and the hat alike.
    const int32_t before = bird.BirdRenderers.at(0)->Material()->RenderQueue();
    const int32_t hatBefore = bird.HatRenderers[0]->Material()->RenderQueue();
    flock->IncreaseDepthOfBird(5, "RadirEvar", true);
    EXPECT_EQ(bird.BirdRenderers.at(0)->Material()->RenderQueue(), before + 5);
    EXPECT_EQ(bird.HatRenderers[0]->Material()->RenderQueue(), hatBefore + 5);

    EXPECT_TRUE(flock->ContainsBirdLoader("RadirEvar"));
    // No slot is called Other, so nothing is spared and RadirEvar's loader goes too.
    flock->RemoveAllLoadersExcept("Other");
    EXPECT_FALSE(flock->ContainsBirdLoader("RadirEvar"));
}

}  // namespace
