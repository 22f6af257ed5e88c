// The shipped content that the run's popups load by path: every out-of-birds continue button, the
// reload-room popup's backgrounds, the reward containers with a header number and the reward art
// of each kind the reward hand-out shows, each read and built as its code reads and builds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/assets/AssetLoader.h"
#include "commons/assets/Asset.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/run/hud/OutOfBirdsHelpers.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "client/SceneComponents.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;
using Brask::Frameworks::Assets::AssetLoader;
using Brask::Frameworks::Assets::TextAsset;
using Rewards::RewardModels::RewardType;

class RunContentTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    RunContentTemplateTests() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Bootstrap::RegisterSceneComponents();
    }
    ~RunContentTemplateTests() override { Engine::Resources::SetRoot(""); }

    std::shared_ptr<AssetLoader> loader = std::make_shared<AssetLoader>();
};

class FixedPath final : public RunScreens::IAssetPathProvider {
public:
    explicit FixedPath(std::string path) : m_path(std::move(path)) {}
    std::string Get() override { return m_path; }

private:
    std::string m_path;
};

// Each continue button the out-of-birds popup and its confirmation ask for, in either popup
// version, is an out-of-birds continue button with its press button bound.
TEST_F(RunContentTemplateTests, EveryContinueButtonPathHoldsAContinueButtonWithItsPressButton) {
    auto plain = std::make_shared<RunScreens::OutOfBirdsConfiguration>();
    auto second = std::make_shared<RunScreens::OutOfBirdsConfiguration>();
    second->PopupVersion = "ABTest_V2";
    std::vector<std::string> paths = {
        RunScreens::DefaultContinueButtonPathProvider(plain).Get(),
        RunScreens::DefaultContinueButtonPathProvider(second).Get(),
        RunScreens::ArenaContinueButtonPathProvider().Get(),
        RunScreens::GoldenPigChallengeContinueButtonPathProvider().Get(),
        RunScreens::SelectBirdsContinueButtonPathProvider().Get(),
        // The arena's and the golden pig's second version, which the global configuration selects.
        "Run/EndOfRun/OOB_AB_Test/ArenaRestartButton",
        "Run/EndOfRun/OOB_AB_Test/GoldenPigChallengeContinueButton",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::shared_ptr<TextAsset> text =
            RunScreens::ContinueButtonFactory(std::make_shared<FixedPath>(path), loader).Create();
        ASSERT_TRUE(text);
        Engine::GameObject* object = Engine::Templates::InstantiateText(text->Text(), "ContinueButton", nullptr);
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<RunScreens::OutOfBirdsContinueButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->ClickButton(), nullptr);
        Engine::Object::DestroyImmediate(object);
    }
}

// The reload-room popup's background of either run context is there to place under the popup.
TEST_F(RunContentTemplateTests, TheReloadRoomPopupsBackgroundsLoadAndBuild) {
    for (const std::string& path :
         std::vector<std::string>{Run::DefaultPopupBackgroundPathProvider().Get(),
                                  Run::GoldenPigChallengePopupBackgroundPathProvider().Get()}) {
        SCOPED_TRACE(path);
        std::shared_ptr<TextAsset> text = loader->Load<TextAsset>(path);
        ASSERT_TRUE(text);
        Engine::GameObject* object = Engine::Templates::InstantiateText(text->Text(), path, nullptr);
        ASSERT_NE(object, nullptr);
        Engine::Object::DestroyImmediate(object);
    }
    EXPECT_TRUE(Run::PopupBackgroundFactory(nullptr, loader).Create()) << "a run of no context takes the default";
}

class PlainReward final : public Rewards::BaseReward {
public:
    PlainReward(Rewards::RewardModels::RewardType type, std::string artId)
        : BaseReward(type, 3, "", "", std::move(artId)) {}
};

class SpellReward final : public Rewards::BaseReward, public Rewards::IRewardWithIdentifier {
public:
    explicit SpellReward(std::string spell)
        : BaseReward(Rewards::RewardModels::RewardType::Spell, 1, "", "", "Spell"), m_spell(std::move(spell)) {}
    std::string Identifier() const override { return m_spell; }

private:
    std::string m_spell;
};

// Every kind of reward the hand-out shows has its art in each size, and the containers with the
// amount over the art (the rank-up popup's) hold it: the art goes under the container's art proxy.
TEST_F(RunContentTemplateTests, EveryHandedOutRewardKindHasItsArtInEachSizeInTheHeaderNumberContainers) {
    // Without a localization the containers have no label handlers.
    TestSupport::ExpectLoggedErrors expected("No handlers found to refresh labels");
    Rewards::Screens::RewardArt art(loader, {});
    const std::vector<std::pair<RewardType, std::string>> kinds = {
        {RewardType::HardCurrency, "HardCurrency"},
        {RewardType::ArenaTicket, "ArenaTicket"},
        {RewardType::BirdKey, "BirdKey"},
        {RewardType::Food, "Food"},
        {RewardType::FreeBirdToken, "FreeBirdToken"},
        {RewardType::TOFExpressTicket, "TOFExpressTicket"},
        {RewardType::TOFEntryTicket, "TOFEntryTicket"},
        {RewardType::EventCurrency, "EventCurrency"},
        {RewardType::ExtraBirdKey, "ExtraBirdKey"},
        {RewardType::SagaEnergy, "SagaEnergy"},
        {RewardType::BlackPearl, "BlackPearl"},
        {RewardType::Feathers, "Feathers"},
        {RewardType::EaglePoint, "EaglePoint"},
        {RewardType::Costume, "Costume"},
        {RewardType::CostumeEvolution, "Costume"},
        {RewardType::Jackpot, "Jackpot"},
        {RewardType::FeatherFrenzyEvent, "FeatherFrenzyEvent"},
        {RewardType::Sparkles, "Sparkles"},
        {RewardType::RuleBreakingBird, "RuleBreakingBird"},
        {RewardType::FreeGacha, "FreeGacha"},
        {RewardType::PremiumGacha, "PremiumGacha"},
        {RewardType::LegendaryGacha, "LegendaryGacha"},
        {RewardType::CustomGacha, "CustomGacha"},
        {RewardType::BlackBox, "BlackBox"},
        {RewardType::TOFFloor, "TOFFloor"},
        {RewardType::JackpotEggShards, "JackpotEggShards"},
    };
    std::vector<Rewards::RewardPtr> rewards;
    for (const auto& [type, artId] : kinds) rewards.push_back(std::make_shared<PlainReward>(type, artId));
    for (const char* spell : {"Blizzard", "Chili", "MagicDuck", "AquilorCaller", "PigInflater"})
        rewards.push_back(std::make_shared<SpellReward>(spell));
    const Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                                Rewards::RewardModels::RewardSource::StarRankUpgrade);
    for (const Rewards::RewardPtr& reward : rewards) {
        for (Rewards::Size size : {Rewards::Size::Small, Rewards::Size::Medium, Rewards::Size::Large}) {
            SCOPED_TRACE(Rewards::Screens::RewardArt::GetRewardAssetPath(*reward, size));
            Engine::GameObject* made = nullptr;
            ASSERT_NO_THROW(made = art.CreateContainerWithAmountLabel(
                                reward, size, Rewards::RewardContainerType::WithArtAndHeaderNumber, false, 0, "",
                                display, "", std::nullopt, ""));
            ASSERT_NE(made, nullptr);
            auto* container = made->GetComponent<Rewards::Screens::RewardContainer>();
            ASSERT_NE(container, nullptr);
            ASSERT_NE(container->m_artProxy.Get(), nullptr);
            EXPECT_EQ(container->m_artProxy->ChildCount(), 1);
            Engine::Object::DestroyImmediate(container->GameObject());
        }
    }
}

}  // namespace
