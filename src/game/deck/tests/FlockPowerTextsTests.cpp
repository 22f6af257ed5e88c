/*
 * Checks how flock power reaches the player: the text for a change, the boost panel's sums, the
 * multiplier taken from a server response, the icon for a card and the placing of the recommended
 * label. The first three read their pet, slingshot or fever from the global service locator, so a
 * fixture registers fakes before each test and clears them after it. The icon and label tests use
 * no such services and are plain tests that build their own helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Panel.h"
#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "game/deck/power/BirdIconSpriteProvider.h"
#include "game/deck/power/FlockPowerTexts.h"
#include "game/deck/power/RecommendedBirdLabel.h"
#include "game/deck/views/CardVisualBackgroundController.h"
#include "game/tests/HudFakes.h"
#include "player/slingshot/SlingshotController.h"
#include "ui/ports/costumes/CostumeScoreBoost.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Cards {
namespace {

// The numbers all differ, so an expected text shows which of them was used: 5 is the multiplier, 7
// the gain, 12 the flock size.
struct FlockPowerTextsTestsPet final : Hatchlings::IHatchlingController {
    bool HasHatchling() override { return true; }
    int32_t HatchlingScoreMultiplier() override { return 5; }
    int32_t GetScoreMultiplierDelta() override { return 7; }
    int32_t GetFlockSize() override { return 12; }
    bool IsGettingFeverMultiplier() override { return fever; }
    bool fever = false;
};

struct FlockPowerTextsTestsSlingshot final : Player::ISlingshotController {
    int32_t SlingshotLevel() override { return 3; }
};

struct FlockPowerTextsTestsFever final : Hatchlings::IHatchlingFeverEvents {
    int32_t HatchlingFeverMultiplier() override { return 2; }
};

// The services are global to the program. The destructor clears all four, including the slingshot
// and the fever that only single tests set, so none of them leaks into the next test. The pet is a
// member and therefore exists before the constructor's body registers it.
class FlockPowerTextsTest : public ::testing::Test {
protected:
    FlockPowerTextsTest() {
        ::ServiceLocator<Hatchlings::IHatchlingController>::SetService(pet);
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(
            std::make_shared<Run::Testing::KeyLocalization>());
    }
    ~FlockPowerTextsTest() override {
        ::ServiceLocator<Hatchlings::IHatchlingController>::SetService(nullptr);
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<Player::ISlingshotController>::SetService(nullptr);
        ::ServiceLocator<Hatchlings::IHatchlingFeverEvents>::SetService(nullptr);
    }

    std::shared_ptr<FlockPowerTextsTestsPet> pet = std::make_shared<FlockPowerTextsTestsPet>();
};

TEST_F(FlockPowerTextsTest, ARiseFetchedFromThePetShowsItsGainAndEveryOtherChangeItsSize) {
    struct Case {
        int32_t change;
        bool fetch;
        const char* text;
    };
    const FlockpowerTextProvider texts;
    // Traced by case: -3 shows its size, 3, as a decrease; 0 counts as a decrease even when
    // fetching is asked for; 2 with fetching shows the pet's own gain, 7; 2 without it shows the 2
    // that was passed in.
    for (const Case& c : {Case{-3, false, "NewHatchling-Decrease|3"}, Case{0, true, "NewHatchling-Decrease|0"},
                          Case{2, true, "NewHatchling-Increase|7"}, Case{2, false, "NewHatchling-Increase|2"}}) {
        EXPECT_EQ(texts.Get(c.change, c.fetch), c.text) << c.change << " " << c.fetch;
    }
}

TEST_F(FlockPowerTextsTest, TheBoostPanelShowsPetSlingshotFlockAndTheirTotal) {
    Engine::EngineLoop loop;
    ::ServiceLocator<Player::ISlingshotController>::SetService(std::make_shared<FlockPowerTextsTestsSlingshot>());
    auto* panel = Engine::GameObject::Create("Boost")->AddComponent<GUIFlockpowerBoostInfo>();
    auto label = [] { return Engine::GameObject::Create("Label")->AddComponent<Engine::Widgets::Label>(); };
    panel->m_hatchlingBoostLabel = label();
    panel->m_slingshotBoostLabel = label();
    panel->m_cardsAmountLabel = label();
    panel->m_totalBonusLabel = label();
    panel->m_hatchlingBoostSprite = Engine::GameObject::Create("Icon")->AddComponent<Engine::Widgets::Sprite>();
    // Set before UpdateInfo, as the icon is chosen during that call.
    pet->fever = true;

    panel->UpdateInfo();

    EXPECT_EQ(panel->m_hatchlingBoostLabel->Text(), "5");
    EXPECT_EQ(panel->m_slingshotBoostLabel->Text(), "3");
    EXPECT_EQ(panel->m_cardsAmountLabel->Text(), "12");
    // The pet's and the slingshot's boosts are added and then multiplied by the flock size: (5 +
    // 3) * 12 = 96.
    EXPECT_EQ(panel->m_totalBonusLabel->Text(), "96");
    EXPECT_EQ(panel->m_hatchlingBoostSprite->SpriteName(), "BirdPower_Icon_Boosted");
}

TEST_F(FlockPowerTextsTest, AResponsesMultiplierIsRaisedByTheFeverWithoutReportingIt) {
    ::ServiceLocator<Hatchlings::IHatchlingFeverEvents>::SetService(std::make_shared<FlockPowerTextsTestsFever>());
    GameServer::Common::Http::Hatchlings::HatchlingStatusResponse response;
    response.ScoreMultiplier = 4;
    HatchlingScoreMultiplierFromResponse fromResponse(response);
    // The response's 4 times the fever's 2 gives 8, yet the provider does not report a fever of
    // its own.
    EXPECT_EQ(fromResponse.HatchlingScoreMultiplier(), 8);
    EXPECT_EQ(fromResponse.GetBonusScoreMultiplier(), 8);
    EXPECT_FALSE(fromResponse.IsGettingFeverMultiplier());
    // Without a response there is no multiplier to raise, so the result is 0 despite the running
    // fever.
    EXPECT_EQ(HatchlingScoreMultiplierFromResponse(std::nullopt).HatchlingScoreMultiplier(), 0);
    NullHatchlingScoreMultiplierProvider none;
    EXPECT_EQ(none.HatchlingScoreMultiplier() + none.GetBonusScoreMultiplier(), 0);
    EXPECT_FALSE(none.IsGettingFeverMultiplier());
}

// Each bird's best owned hat set: "Gold" for DarEzid, "Plain" for PinkBird, none for the others.
struct BestHats final : Costumes::IDeckCostumeController {
    std::string GetBestOwnedHatSet(const std::string& birdId, bool) override {
        asked.push_back(birdId);
        return birdId == "DarEzid" ? "Gold" : birdId == "PinkBird" ? "Plain" : "";
    }
    float GetScoreMultiplierForCostumePart(const Costumes::CostumePartId&, bool) override { return 0.0f; }
    float GetActiveEventsMultiplier(const std::string&) override { return 0.0f; }
    bool IsScoreBoosted(const Costumes::CostumePartId&) override { return false; }
    Gameplay::Birds::CustomizationInfo LoadPlayerCustomizationAssets(const std::string&) override { return None(); }
    Gameplay::Birds::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId&) override {
        return None();
    }
    static Gameplay::Birds::CustomizationInfo None() { return Gameplay::Birds::CustomizationInfo({}, "", "", 0.0f); }
    std::vector<std::string> asked;
};

// A running event boosts the gold hats.
struct GoldHatEvent final : Costumes::ICostumeScoreBoostQuery {
    bool IsScoreBoosted(const Costumes::CostumePartId& part) override { return part.SetId == "Gold"; }
};

TEST(BirdIconSpriteProviderTest, ASpellShowsTheSpellIconAndABirdTheIconOfItsBestOwnedHat) {
    auto hats = std::make_shared<BestHats>();
    BirdIconSpriteProvider icons(std::make_shared<UI::BirdPowerIconSpriteHelper>(
                                     std::make_shared<GoldHatEvent>(), [] { return nullptr; }, nullptr),
                                 hats);
    struct Case {
        const char* cardId;
        const char* sprite;
    };
    // LyssaBird is a bird outside the core and guest lists: still a bird, not a spell.
    for (const Case& c : {Case{"DarEzid", "BirdPower_Icon_Boosted"}, Case{"PinkBird", "BirdPower_Icon_Default"},
                          Case{"ZoruDevu", "BirdPower_Icon_Default"}, Case{"LyssaBird", "BirdPower_Icon_Default"},
                          Case{"Blizzard", "BirdPower_Icon_Base"}, Case{"BrandedDuck", "BirdPower_Icon_Base"}}) {
        // The gold hat is boosted by the event; the plain hat is not, and a bird with no hat gets
        // the same default icon. The two spells get the base icon.
        EXPECT_EQ(icons.GetIconSprite(c.cardId), c.sprite) << c.cardId;
    }
    // Four questions for six cards, in the order of the cases: Blizzard and BrandedDuck were
    // settled without asking for a hat.
    EXPECT_EQ(hats->asked, (std::vector<std::string>{"DarEzid", "PinkBird", "ZoruDevu", "LyssaBird"}))
        << "a spell has no hats";
}

TEST(RecommendedBirdLabelTest, TheLabelIsBuiltActiveUnderTheParentAtTheFramesLowerEdgeRaisedByTheOffset) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("recommended-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "Labels");
    // The template is switched off, moved and turned, so the checks below can only hold if
    // building the label activates it and resets both. The unnamed stream is closed at the end of
    // this statement, so the file is complete before it is loaded.
    std::ofstream(root / "Labels" / "Recommended.json")
        << R"({"name": "Recommended", "active": false, "position": [5, 5, 5], "rotation": [0, 0, 30]})";
    Engine::Resources::SetRoot(root.string());
    Engine::EngineLoop loop;
    Run::CardVisualBackgroundController background;
    background.m_panel = Engine::GameObject::Create("BackgroundPanel")->AddComponent<Engine::Widgets::Panel>();
    auto locked = std::make_shared<Run::CardVisualConfiguration>();
    // The height is what counts here: half of 200 puts the lower edge at -100.
    locked->FrameSize = {150.0f, 200.0f};
    background.m_lockedCardVisualConfiguration = locked;
    background.SetLockedCardVisual();

    struct Case {
        float yOffset;
        float y;
    };
    // The label's height is the lower edge plus the offset: -100 + 0 = -100, -100 + 30 = -70, -100
    // - 20 = -120. Each case gets its own card and parent, so the parent must end up with exactly
    // one child.
    for (const Case& c : {Case{0.0f, -100.0f}, Case{30.0f, -70.0f}, Case{-20.0f, -120.0f}}) {
        auto* recommendation = Engine::GameObject::Create("Card")->AddComponent<RecommendedBirdLabel>();
        recommendation->m_recommendedLabelTemplate = "Labels/Recommended";
        recommendation->m_yOffset = c.yOffset;
        Engine::Transform* parent = Engine::GameObject::Create("Button")->Transform();
        recommendation->ShowLabel(background, parent);
        ASSERT_EQ(parent->ChildCount(), 1) << c.yOffset;
        Engine::Transform* label = parent->GetChild(0);
        EXPECT_TRUE(label->GameObject()->ActiveSelf()) << c.yOffset;
        EXPECT_EQ(label->LocalPosition(), Engine::Vector3(0.0f, c.y, 0.0f)) << c.yOffset;
        EXPECT_EQ(label->LocalRotation(), Engine::Quaternion::Identity()) << c.yOffset;
    }
    // The root is shared by the whole program, so it is taken off the temporary folder before that
    // folder is deleted.
    Engine::Resources::SetRoot("");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Brask::Tezra::Cards
