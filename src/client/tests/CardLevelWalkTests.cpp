// The level a bird's card shows, walked in the whole application through the engine's input: on
// the start screen a player's first bird reaches level 2 (its feathers given through the player's
// data); the start screen's flock row, the flock popup its card opens and the bird's card opened
// from the popup each show the bird's card with its level number.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/tests/OfflineWalk.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/views/CardVisual.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "runtime/di/LifetimeScope.h"

namespace {

using namespace Brask::Tezra;

constexpr const char* kCardLevelWalkBird = "DarEzid";

class CardLevelWalkTests : public ClientTests::OfflineWalkTest {
protected:
    CardLevelWalkTests() : OfflineWalkTest("tezra-card-level-walk") {}

    // The level numbers shown on the card views of the bird under `root`, one per view ("" for a
    // view that shows none).
    static std::vector<std::string> ShownLevels(Engine::GameObject* root) {
        std::vector<std::string> levels;
        if (root == nullptr) return levels;
        for (Run::CardVisual* view : root->GetComponentsInChildren<Run::CardVisual>()) {
            if (view->CardIdentifier() != kCardLevelWalkBird) continue;
            std::string shown;
            for (auto* label : view->GetComponentsInChildren<Engine::Widgets::Label>())
                if (label->GameObject()->Name() == "LevelNumber") shown = label->Text();
            levels.push_back(shown);
        }
        return levels;
    }

    // The shown object of the flock popup's selected cards that holds the bird's card view.
    static Engine::GameObject* SelectedCardOfTheBird(Engine::GameObject* popup) {
        Engine::GameObject* selected = ClientTests::WalkDriver::FindShown("SelectedCards", popup);
        if (selected == nullptr) return nullptr;
        for (Run::CardVisual* view : selected->GetComponentsInChildren<Run::CardVisual>()) {
            if (view->CardIdentifier() != kCardLevelWalkBird) continue;
            // The card view's own object: the copy of the card template under the grid.
            Engine::Transform* card = view->Transform();
            while (card->Parent() != nullptr && card->Parent()->Parent() != nullptr &&
                   card->Parent()->GameObject()->Name() != "Grid")
                card = card->Parent();
            return card->GameObject();
        }
        return nullptr;
    }
};

TEST_F(CardLevelWalkTests, TheBirdsCardShowsItsLevelOnTheStartScreenInTheFlockAndOnItsOwnCard) {
    auto container = StartUp();
    ASSERT_TRUE(container);
    walk.Step("start screen");
    Engine::GameObject* row = walk.FindShown("Flock");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(walk.Until([&] { return !ShownLevels(row).empty(); }, 120));
    EXPECT_EQ(ShownLevels(row), std::vector<std::string>{"1"}) << "a new player's first bird";

    walk.Step("start screen, the bird at level 2");
    auto data = container->Resolve<Player::PlayerDataController>();
    auto card = data->GetCard(kCardLevelWalkBird);
    ASSERT_TRUE(card) << "a new player owns the first bird";
    auto cards = container->Resolve<Player::IGameDataProvider>()->CardsConfiguration();
    ASSERT_TRUE(cards);
    const int32_t levelTwoTokens = cards->GetBirdLevelDesc(2).Tokens;
    ASSERT_EQ(levelTwoTokens, 100);
    data->IncrementTokensOnCard(kCardLevelWalkBird, levelTwoTokens - card->Tokens(),
                                Player::PlayerDataController::RewardSource::LevelPickup,
                                Player::PlayerDataController::RewardType::Feathers, std::nullopt, std::nullopt);
    ASSERT_EQ(card->Level(), 2);
    // A flock-power bonus would add to the number; this player has none.
    const std::vector<std::string> levelTwo{"2"};
    walk.Frames(10);
    EXPECT_EQ(ShownLevels(row), levelTwo) << "the start screen's flock row";
    for (Run::CardVisual* view : row->GetComponentsInChildren<Run::CardVisual>()) {
        if (view->CardIdentifier() != kCardLevelWalkBird) continue;
        EXPECT_EQ(view->CurrentContext().BonusScoreMultiplier, 0);
    }
    const auto home = walk.Take();

    walk.Step("flock");
    auto* flock = walk.PressToOpen("CardButton", "DeckPopupView", row);
    ASSERT_NE(flock, nullptr);
    EXPECT_EQ(ShownLevels(walk.TreeOf(flock)), levelTwo) << "the flock popup";
    // Every card view of the row and the popup holds the one locked and the one empty look read.
    std::vector<Run::CardVisual*> views = row->GetComponentsInChildren<Run::CardVisual>(true);
    for (Run::CardVisual* view : walk.TreeOf(flock)->GetComponentsInChildren<Run::CardVisual>(true))
        views.push_back(view);
    ASSERT_GT(views.size(), 1u);
    const auto& first = views.front()->m_cardBackgroundController;
    ASSERT_NE(first.m_lockedCardVisualConfiguration, nullptr);
    ASSERT_NE(first.m_emptyCardVisualConfiguration, nullptr);
    for (Run::CardVisual* view : views) {
        EXPECT_EQ(view->m_cardBackgroundController.m_lockedCardVisualConfiguration,
                  first.m_lockedCardVisualConfiguration);
        EXPECT_EQ(view->m_cardBackgroundController.m_emptyCardVisualConfiguration,
                  first.m_emptyCardVisualConfiguration);
    }
    const auto inFlock = walk.Take();

    walk.Step("flock, the bird's card");
    Engine::GameObject* selected = SelectedCardOfTheBird(walk.TreeOf(flock));
    ASSERT_NE(selected, nullptr) << "the bird is in the selected flock";
    auto* birdCard = walk.PressToOpen("InfoButton", "BirdInfoPopupView", selected);
    ASSERT_NE(birdCard, nullptr);
    EXPECT_EQ(ShownLevels(walk.TreeOf(birdCard)), levelTwo) << "the bird's card";
    walk.Press("Back", walk.TreeOf(birdCard));
    walk.BackTo(inFlock);

    walk.Step("flock, back");
    walk.Press("Back", walk.TreeOf(flock));
    walk.BackTo(home);
    EXPECT_EQ(ShownLevels(walk.FindShown("Flock")), levelTwo) << "the flock row made anew";
}

}  // namespace
