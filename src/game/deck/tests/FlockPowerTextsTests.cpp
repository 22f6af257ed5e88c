#include <gtest/gtest.h>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/deck/power/FlockPowerTexts.h"
#include "game/tests/HudFakes.h"
#include "player/slingshot/SlingshotController.h"

namespace Brask::Tezra::Cards {
namespace {

struct Pet final : Hatchlings::IHatchlingController {
    int32_t HatchlingScoreMultiplier() override { return 5; }
    int32_t GetScoreMultiplierDelta() override { return 7; }
    int32_t GetFlockSize() override { return 12; }
    bool IsGettingFeverMultiplier() override { return fever; }
    bool fever = false;
};

struct Slingshot final : Player::ISlingshotController {
    int32_t SlingshotLevel() override { return 3; }
};

struct Fever final : Hatchlings::IHatchlingFeverEvents {
    int32_t HatchlingFeverMultiplier() override { return 2; }
};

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

    std::shared_ptr<Pet> pet = std::make_shared<Pet>();
};

TEST_F(FlockPowerTextsTest, ARiseFetchedFromThePetShowsItsGainAndEveryOtherChangeItsSize) {
    struct Case {
        int32_t change;
        bool fetch;
        const char* text;
    };
    const FlockpowerTextProvider texts;
    for (const Case& c : {Case{-3, false, "NewHatchling-Decrease|3"}, Case{0, true, "NewHatchling-Decrease|0"},
                          Case{2, true, "NewHatchling-Increase|7"}, Case{2, false, "NewHatchling-Increase|2"}}) {
        EXPECT_EQ(texts.Get(c.change, c.fetch), c.text) << c.change << " " << c.fetch;
    }
}

TEST_F(FlockPowerTextsTest, TheBoostPanelShowsPetSlingshotFlockAndTheirTotal) {
    Engine::EngineLoop loop;
    ::ServiceLocator<Player::ISlingshotController>::SetService(std::make_shared<Slingshot>());
    auto* panel = Engine::GameObject::Create("Boost")->AddComponent<GUIFlockpowerBoostInfo>();
    auto label = [] { return Engine::GameObject::Create("Label")->AddComponent<Engine::Widgets::Label>(); };
    panel->m_hatchlingBoostLabel = label();
    panel->m_slingshotBoostLabel = label();
    panel->m_cardsAmountLabel = label();
    panel->m_totalBonusLabel = label();
    panel->m_hatchlingBoostSprite = Engine::GameObject::Create("Icon")->AddComponent<Engine::Widgets::Sprite>();
    pet->fever = true;

    panel->UpdateInfo();

    EXPECT_EQ(panel->m_hatchlingBoostLabel->Text(), "5");
    EXPECT_EQ(panel->m_slingshotBoostLabel->Text(), "3");
    EXPECT_EQ(panel->m_cardsAmountLabel->Text(), "12");
    EXPECT_EQ(panel->m_totalBonusLabel->Text(), "96");
    EXPECT_EQ(panel->m_hatchlingBoostSprite->SpriteName(), "BirdPower_Icon_Boosted");
}

TEST_F(FlockPowerTextsTest, AResponsesMultiplierIsRaisedByTheFeverWithoutReportingIt) {
    ::ServiceLocator<Hatchlings::IHatchlingFeverEvents>::SetService(std::make_shared<Fever>());
    GameServer::Common::Http::Hatchlings::HatchlingStatusResponse response;
    response.ScoreMultiplier = 4;
    HatchlingScoreMultiplierFromResponse fromResponse(response);
    EXPECT_EQ(fromResponse.HatchlingScoreMultiplier(), 8);
    EXPECT_EQ(fromResponse.GetBonusScoreMultiplier(), 8);
    EXPECT_FALSE(fromResponse.IsGettingFeverMultiplier());
    EXPECT_EQ(HatchlingScoreMultiplierFromResponse(std::nullopt).HatchlingScoreMultiplier(), 0);
    NullHatchlingScoreMultiplierProvider none;
    EXPECT_EQ(none.HatchlingScoreMultiplier() + none.GetBonusScoreMultiplier(), 0);
    EXPECT_FALSE(none.IsGettingFeverMultiplier());
}

}  // namespace
}  // namespace Brask::Tezra::Cards
