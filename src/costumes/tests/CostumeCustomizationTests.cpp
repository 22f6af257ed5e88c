/*
 * Tests how a worn costume part becomes drawable customizations, how particle objects are copied
 * onto a costume, and how the reward mannequins look up birds. The customization tests share a
 * fixture whose one set, Pirate, is filled before the library loads; a test then owns and perhaps
 * equips a part and reads the result through the controller, the UI port or the visual loader. The
 * particle and mannequin tests build small object trees under an engine loop and destroy them at
 * the end. The last test reads the real vendor order from the source tree.
 */
#include <gtest/gtest.h>

#include "commons/assets/ResourcesAssetLoader.h"
#include "costumes/customisation/CostumeParticleSystemHelper.h"
#include "costumes/customisation/CostumeVisualCustomizationLoader.h"
#include "costumes/customisation/FlockCostumeCustomizations.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/rendering/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "player/controller/SocialManager.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Costumes {
namespace {

using namespace Testing;

// Records each material asked for; has one named "Gold" and one named after DarEzid at Basic.
class Materials final : public ICostumeMaterialLoader {
public:
    // The request is recorded before it is answered, so misses show up in the list too. That lets
    // a test check the exact order in which tiers are tried.
    std::shared_ptr<Engine::Material> GetMaterial(const std::string& setId, const std::string& name,
                                                  CostumeEvolutionTier tier) override {
        asked.push_back(setId + "/" + name + "/" + Runtime::EnumToString(tier));
        if (name == "Gold" || (name == "DarEzid" && tier == CostumeEvolutionTier::Basic)) {
            auto material = std::make_shared<Engine::Material>(nullptr);
            material->SetName(name);
            return material;
        }
        return nullptr;
    }
    std::vector<std::string> asked;
};

// Pirate has two birds at Basic and Final, but just DarEzid gets sub-parts and a texture. ZoruDevu
// stays without a texture on purpose, for the case where a valid part has nothing to draw.
struct Worn {
    Worn() {
        f.materials = materials;
        SetEvolutions pirate =
            MakeSet("Pirate", {"DarEzid", "ZoruDevu"}, {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Final});
        // The loop binds by reference, so the sub-parts land in the set itself, at both tiers. It
        // has to run before the set is stored in the loader and the library is loaded from it.
        for (auto& [tierName, visuals] : pirate.Evolutions) {
            SubPart hat;
            hat.ParentName = "head";
            // The hat names no material override while the feather below asks for Gold, so one
            // part covers both ways of choosing a material.
            hat.SortingOrder = 3;
            SubPart feather;
            feather.ParentName = "hat";
            feather.MaterialOverride = "Gold";
            visuals.BirdParts["DarEzid"].SubParts = {hat, feather};
        }
        f.loader->sets["Pirate"] = pirate;
        // No texture exists for Final, so a request at that tier has to fall back to this one.
        f.loader->textures["Pirate/DarEzid/Basic"] = basic;
        f.Library({Released("Pirate")});
    }

    Costumes f;
    std::shared_ptr<Materials> materials = std::make_shared<Materials>();
    std::shared_ptr<Engine::Texture2D> basic = std::make_shared<Engine::Texture2D>(2, 2, "basic");
    const CostumePartId part{"Pirate", "DarEzid"};
};

// Loads at Final, where part info exists but the texture and the bird's material do not. Each
// sub-part gives one customization, in sub-part order: 0 is the hat, 1 the feather.
TEST(CostumeCustomizationTests, APartGetsOneCustomizationPerSubPartWithTheTierFallbacks) {
    Worn w;
    w.f.Own("Pirate", "DarEzid");
    const auto info = w.f.controller->LoadCustomizationsFor(w.part, CostumeEvolutionTier::Final, nullptr, true);
    ASSERT_EQ(info.customizations.size(), 2u);
    EXPECT_EQ(info.poseAnimationName, "Idle");
    EXPECT_EQ(info.bestCostumeId, "Pirate");
    const auto& hat = info.customizations[0];
    EXPECT_EQ(hat.m_parentName, "head");
    EXPECT_EQ(hat.spriteTexture, w.basic) << "no Final texture: the Basic one";
    EXPECT_EQ(hat.bonesToHide, std::vector<std::string>{"Final"}) << "the Final part info";
    EXPECT_EQ(hat.costumeId, "Pirate");
    EXPECT_EQ(hat.spriteSortingOrder, 3);
    ASSERT_TRUE(hat.spriteMaterialOverride);
    EXPECT_EQ(hat.spriteMaterialOverride->Name(), "DarEzid") << "no override name: the bird's, at Basic";
    ASSERT_TRUE(info.customizations[1].spriteMaterialOverride);
    EXPECT_EQ(info.customizations[1].spriteMaterialOverride->Name(), "Gold");
    // The hat has no override, so DarEzid is tried at Final, misses, and is tried again at Basic.
    // The feather's Gold is found at Final and needs no second try. This is compared before the
    // load below, which could add requests of its own.
    EXPECT_EQ(w.materials->asked,
              (std::vector<std::string>{"Pirate/DarEzid/Final", "Pirate/DarEzid/Basic", "Pirate/Gold/Final"}));

    // The deck's form asks for no best costume.
    EXPECT_EQ(w.f.controller->LoadCustomizations(w.part, CostumeEvolutionTier::Basic).bestCostumeId, "");
}

// The best costume depends on the player and the bird, not on whether a part can be drawn. The
// player owns a DarEzid hat, so the cases about that bird answer Pirate even when nothing is worn
// or the set id is empty; ZoruDevu and the other player's bird own nothing and get an empty id.
TEST(CostumeCustomizationTests, WithoutAPartToDrawABirdHasNoPartsAndStillItsBestOwnedHat) {
    Worn w;
    w.f.Own("Pirate", "DarEzid");
    struct Case {
        const char* what;
        Gameplay::Birds::CustomizationInfo info;
        std::string best;
    };
    // All four loads run while this array is built, before any check. Nothing is equipped in this
    // test, which is what makes the first case a bare bird.
    const Case cases[] = {
        {"wearing nothing", w.f.controller->LoadPlayerCustomizationAssets("DarEzid"), "Pirate"},
        {"no texture",
         w.f.controller->LoadCustomizationsFor({"Pirate", "ZoruDevu"}, CostumeEvolutionTier::Basic, nullptr, true), ""},
        {"an invalid part",
         w.f.controller->LoadCustomizationsFor({"", "DarEzid"}, CostumeEvolutionTier::Basic, nullptr, true), "Pirate"},
        {"another player's bird", w.f.controller->LoadCustomizationsFor(Player::TEZRAUser("other"), "DarEzid"), ""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.info.customizations.empty()) << c.what;
        EXPECT_EQ(c.info.bestCostumeId, c.best) << c.what;
        EXPECT_EQ(c.info.poseAnimationName, "Idle") << c.what;
    }
}

// Both ports read the same controller, so for one equipped hat they must agree field by field,
// though their structs name the fields differently: JointName against m_parentName, for example.
TEST(CostumeCustomizationTests, TheUIsAndTheDecksPortsGiveTheSamePartsForAWornHat) {
    Worn w;
    w.f.Own("Pirate", "DarEzid");
    w.f.controller->Equip(w.part);
    FlockCostumeCustomizations ui(w.f.controller);
    const auto deck = w.f.controller->LoadPlayerCustomizationAssets("DarEzid");
    const CustomizationInfo shown = ui.LoadPlayerCustomizationAssets("DarEzid");
    ASSERT_EQ(deck.customizations.size(), 2u);
    // The sizes must match before the loop, because it indexes both lists with the same i.
    ASSERT_EQ(shown.customizations.size(), deck.customizations.size());
    for (size_t i = 0; i < deck.customizations.size(); ++i) {
        EXPECT_EQ(shown.customizations[i].JointName, deck.customizations[i].m_parentName);
        EXPECT_EQ(shown.customizations[i].SpriteTexture, deck.customizations[i].spriteTexture);
        ASSERT_TRUE(shown.customizations[i].SpriteMaterialOverride);
        // Materials are compared by name because the test loader makes a new object for each
        // request. Textures above can be compared by pointer, since the fixture hands out one
        // shared texture.
        EXPECT_EQ(shown.customizations[i].SpriteMaterialOverride->Name(),
                  deck.customizations[i].spriteMaterialOverride->Name());
        EXPECT_EQ(shown.customizations[i].CostumeId, "Pirate");
    }
    EXPECT_EQ(shown.bestCostumeId, deck.bestCostumeId);
    EXPECT_EQ(ui.GetEquippedPartForBird("DarEzid"), w.part);
    EXPECT_EQ(ui.LoadPlayerOwnedCustomizationsFor(w.part).customizations.size(), 2u);
}

// Load takes a bird id and no tier, so the tier has to come from what the player owns. Owning a
// part is not enough to show it: the same call gives no value until Equip has run.
TEST(CostumeCustomizationTests, TheVisualLoaderGivesTheEquippedPartAtItsOwnedTierAndNothingForABareBird) {
    Worn w;
    w.f.Own("Pirate", "DarEzid", CostumeEvolutionTier::Final);
    CostumeVisualCustomizationLoader visuals(w.f.evolution, w.f.controller);
    EXPECT_FALSE(visuals.Load("DarEzid").has_value()) << "nothing equipped yet";
    EXPECT_FALSE(visuals.Load("").has_value());

    w.f.controller->Equip(w.part);
    const auto parts = visuals.Load("DarEzid");
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->size(), 2u);
    // In these sets the bones to hide carry the name of their tier, so this value shows which
    // tier's info was used. The texture below is still the Basic one, since Final has none.
    EXPECT_EQ((*parts)[0].bonesToHide, std::vector<std::string>{"Final"}) << "the owned tier's part info";
    EXPECT_EQ((*parts)[0].spriteTexture, w.basic);
    EXPECT_EQ((*parts)[1].costumeId, "Pirate");
}

// With rescaling on, the costume's scale of 2 is cancelled by a local scale of 1 / 2 = 0.5. The
// position is divided by the source's own scale and multiplied by the new one: x is 2 / 2 x 0.5 =
// 0.5 and y is 4 / 2 x 0.5 = 1.
TEST(CostumeParticleSystemTests, ARescaledCopyKeepsItsPlaceRelativeToTheScaleAndTakesTheTopObjectsLayer) {
    Engine::EngineLoop loop;
    Engine::GameObject* top = Engine::GameObject::Create("top");
    // Layer 5 is set on the top object and not on the costume, so a copy on layer 5 must have
    // taken it from the top object rather than from its direct parent.
    top->SetLayer(5);
    Engine::GameObject* costume = Engine::GameObject::Create("costume");
    costume->Transform()->SetParent(top->Transform(), false);
    costume->Transform()->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 1.0f));
    Engine::GameObject* sparkles = Engine::GameObject::Create("Sparkles");
    sparkles->Transform()->SetLocalPosition(Engine::Vector3(2.0f, 4.0f, 0.0f));
    sparkles->Transform()->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 1.0f));
    Engine::GameObject::Create("glow")->Transform()->SetParent(sparkles->Transform(), false);

    const auto rescaled = CostumeParticleSystemHelper::AddParticleSystems(*costume, *top, {sparkles}, true);
    ASSERT_EQ(rescaled.size(), 1u);
    Engine::GameObject* copy = rescaled[0].Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Sparkles");
    EXPECT_EQ(copy->Transform()->Parent(), costume->Transform());
    const Engine::Vector3 s2 = copy->Transform()->LocalScale();
    EXPECT_NEAR(s2.x, 0.5f, 1e-5f);
    const Engine::Vector3 p = copy->Transform()->LocalPosition();
    EXPECT_NEAR(p.x, 0.5f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_EQ(copy->Layer(), 5);
    ASSERT_EQ(copy->Transform()->ChildCount(), 1);
    EXPECT_EQ(copy->Transform()->GetChild(0)->GameObject()->Layer(), 5) << "its children too";

    // The same source is used again with rescaling off. Getting y = 4 back shows both that the
    // placement is kept and that the first call changed its copy, not the source.
    const auto kept = CostumeParticleSystemHelper::AddParticleSystems(*costume, *top, {sparkles}, false);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NEAR(kept[0].Get()->Transform()->LocalPosition().y, 4.0f, 1e-5f) << "its local placement";
    EXPECT_TRUE(CostumeParticleSystemHelper::AddParticleSystems(*costume, *top, {}, true).empty());
    Engine::Object::DestroyImmediate(top);
    // The source was never parented under the top object, so it needs its own destroy call.
    Engine::Object::DestroyImmediate(sparkles);
}

// Dividing the position by a scale of 0 would give infinity or NaN, so that axis is treated as
// scale 1. The y axis keeps the normal rule: 4 / 2 x 0.5 = 1.
TEST(CostumeParticleSystemTests, AnAxisOfScaleZeroKeepsTheRescaledPositionFinite) {
    Engine::EngineLoop loop;
    Engine::GameObject* top = Engine::GameObject::Create("top");
    Engine::GameObject* costume = Engine::GameObject::Create("costume");
    costume->Transform()->SetParent(top->Transform(), false);
    costume->Transform()->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 1.0f));
    Engine::GameObject* flat = Engine::GameObject::Create("Flat");
    flat->Transform()->SetLocalPosition(Engine::Vector3(3.0f, 4.0f, 0.0f));
    flat->Transform()->SetLocalScale(Engine::Vector3(0.0f, 2.0f, 1.0f));

    const auto rescaled = CostumeParticleSystemHelper::AddParticleSystems(*costume, *top, {flat}, true);
    ASSERT_EQ(rescaled.size(), 1u);
    const Engine::Vector3 p = rescaled[0].Get()->Transform()->LocalPosition();
    EXPECT_NEAR(p.x, 1.5f, 1e-5f) << "scale 0 counts as 1: 3 x 0.5";
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    Engine::Object::DestroyImmediate(top);
    Engine::Object::DestroyImmediate(flat);
}

TEST(RewardMannequinTests, OverrideValuesExistForTheTwelveBirdsOnly) {
    Engine::EngineLoop loop;
    Engine::GameObject* object = Engine::GameObject::Create("mannequin");
    auto* provider = object->AddComponent<MannequinRewardOverrideProvider>();
    provider->DarEzid.x = 4.0f;
    provider->LyssaBird.scale = 2.0f;
    EXPECT_EQ(provider->GetOverrideValues("DarEzid").x, 4.0f);
    EXPECT_EQ(provider->GetOverrideValues("LyssaBird").scale, 2.0f);
    // The message is checked as well as the type, hence the try block in place of EXPECT_THROW.
    // The ADD_FAILURE after the call catches the case where nothing is thrown.
    try {
        provider->GetOverrideValues("Xyz");
        ADD_FAILURE() << "Xyz has no entry";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Invalid bird id Xyz");
    }
    EXPECT_EQ(MannequinConstants::BirdsScale().size(), 12u);
    EXPECT_EQ(MannequinConstants::BirdsScale().at("ZoruDevu"), 3.0f);
    Engine::Object::DestroyImmediate(object);
}

// Pirate declares a single bird, so the example bird has one possible value. Empty is a released
// set without birds; the page must refuse it with an error that names the set.
TEST(RewardMannequinTests, TheMultiplierPageNeedsABirdDeclaredInTheSetsManifest) {
    Engine::EngineLoop loop;
    Costumes f;
    f.loader->sets["Pirate"] = MakeSet("Pirate", {"ZoruDevu"});
    f.loader->sets["Empty"] = MakeSet("Empty", {});
    f.Library({Released("Pirate"), Released("Empty")});
    Engine::GameObject* object = Engine::GameObject::Create("page");
    auto* page = object->AddComponent<EvolutionCostumeMultiplierPage>();
    page->SpawnBirds("Pirate", f.controller.get());
    EXPECT_EQ(page->ExampleBirdId(), "ZoruDevu");
    try {
        page->SpawnBirds("Empty", f.controller.get());
        ADD_FAILURE() << "no bird";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(),
                  "Hatset Empty is set as Hat Bonus Event hat set, but has no bird declared in manifest");
    }
    Engine::Object::DestroyImmediate(object);
}

TEST(RewardMannequinTests, TheShippedVendorOrderHoldsTheVendorsSevenBirds) {
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    CostumeEventVendorBirdPresentationOrderProvider provider(
        std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>());
    const CostumeEventVendorBirdPresentationOrder order = provider.Get();
    // The resource root is shared by the whole process. It is set again before the first ASSERT,
    // because a failing ASSERT leaves the test at once and would skip a reset placed further down.
    Engine::Resources::SetRoot("");
    // A longer shipped list passes as well; seven is the least that will do. The one-bird list
    // below is valid JSON and is still refused, so the length is checked and not just the format.
    ASSERT_GE(order.Get().size(), 7u);
    EXPECT_EQ(order.Get()[0].BirdId, "DarEzid");

    auto few = std::make_shared<Run::Testing::TextAssets>();
    few->texts["CostumeEventVendorBirdPresentationOrder"] = R"({"m_birds": [{"BirdId": "DarEzid"}]})";
    CostumeEventVendorBirdPresentationOrderProvider tooShort(few);
    EXPECT_THROW(tooShort.Get(), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
