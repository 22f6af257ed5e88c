// The out-of-birds and reload-room helpers and the run's spend confirmation strategies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/run/hud/OutOfBirdsHelpers.h"
#include "game/run/hud/SpendConfirmationStrategies.h"
#include "game/tests/HudTestRun.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"

namespace Brask::Tezra::Run {
namespace {

using GameStates::EventRunType;

// A run counts as active only when it is an event run, its type is one of the four endless ones
// and the tuning is on. The "gameplay" row keeps the first and last conditions and still expects
// false, so the type check must be a list of accepted types and not just a test for an event.
TEST(EndlessRunLastBirdReplay, OnlyEndlessEventRunsWithTheTuningOnReplayTheLastBird) {
    struct Case {
        const char* name;
        bool event;
        EventRunType type;
        bool tuning;
        bool active;
    };
    // The saga row's type is never applied, because only rows with the event flag reach
    // MakeEventRun; it shows that the tuning alone does not activate the controller.
    const Case cases[] = {
        {"saga", false, EventRunType::Streak, true, false},
        {"score event", true, EventRunType::ScoreEvent, true, true},
        {"score event, tuning off", true, EventRunType::ScoreEvent, false, false},
        {"battle", true, EventRunType::Battle, true, true},
        {"bracket tournament", true, EventRunType::BracketTournament, true, true},
        {"new arena", true, EventRunType::NewArena, true, true},
        {"gameplay", true, EventRunType::Gameplay, true, false},
    };
    for (const Case& c : cases) {
        Testing::HudTestRun run;
        if (c.event) Testing::MakeEventRun(run, c.type);
        // The controller keeps a callback and a pointer to the run. The run is declared first in
        // the loop body, so it is destroyed after the controller that points to it.
        EndlessRunLastBirdReplayController controller([tuning = c.tuning] { return tuning; }, &run);
        EXPECT_EQ(controller.IsActive(), c.active) << c.name;
        EXPECT_EQ(controller.IsCardCountAllowed(0), c.active) << c.name;
        // One card passes in every row, active or not. Only a count of zero depends on the
        // controller, and likewise only a visible fast forward makes it matter for a reload.
        EXPECT_TRUE(controller.IsCardCountAllowed(1)) << c.name;
        EXPECT_EQ(controller.IsReloadAllowedWhileFastForwardVisible(true), c.active) << c.name;
        EXPECT_TRUE(controller.IsReloadAllowedWhileFastForwardVisible(false)) << c.name;
    }
    // With the tuning on, the missing run is the only reason left for the controller to be
    // inactive.
    EXPECT_FALSE(EndlessRunLastBirdReplayController([] { return true; }, nullptr).IsActive());
}

TEST(PopupBackground, AGoldenPigChallengeRunUsesTheGoldenPigContent) {
    Testing::HudTestRun saga;
    Testing::HudTestRun goldenPig;
    // The third argument is what marks the golden pig challenge. The other gameplay run has the
    // same event type without it and must keep the default content, so the type alone may not
    // select the path.
    Testing::MakeEventRun(goldenPig, EventRunType::Gameplay, true);
    Testing::HudTestRun otherGameplay;
    Testing::MakeEventRun(otherGameplay, EventRunType::Gameplay);
    EXPECT_EQ(PopupBackgroundFactory(&saga, nullptr).PathProvider().Get(), "Run/DefaultContent");
    EXPECT_EQ(PopupBackgroundFactory(&otherGameplay, nullptr).PathProvider().Get(), "Run/DefaultContent");
    EXPECT_EQ(PopupBackgroundFactory(&goldenPig, nullptr).PathProvider().Get(), "Run/GoldenPigContent");
    // Without a run there is nothing to build a background for, and Create answers with null
    // instead of failing.
    EXPECT_EQ(PopupBackgroundFactory(nullptr, nullptr).Create(), nullptr);
}

TEST(OutOfBirdsCenterGraphic, SwapsBetweenThreeCardsAndTheGoldenPigBird) {
    // Declared ahead of the first game object, so the engine exists for as long as the test works
    // with the scene.
    Engine::EngineLoop loop;
    auto* swapper = Engine::GameObject::Create("centre")->AddComponent<OutOfBirdsCenterGraphicSwapper>();
    swapper->m_threeCardsGraphic = Engine::GameObject::Create("three");
    swapper->m_singleCardWithBird = Engine::GameObject::Create("single");
    swapper->m_cardBirdView = Engine::GameObject::Create("bird")->AddComponent<RunScreens::OutOfBirdsCardBirdView>();
    // One call has two effects: it hands the sprite name to the bird view and swaps the graphics.
    // Both graphics are checked after each call, since a swap that only switched one on would
    // leave the two showing together.
    swapper->SetGoldenPigChallenge("bird_red");
    EXPECT_EQ(swapper->m_cardBirdView->SpriteName(), "bird_red");
    EXPECT_TRUE(swapper->m_singleCardWithBird->ActiveSelf());
    EXPECT_FALSE(swapper->m_threeCardsGraphic->ActiveSelf());
    swapper->SetDefault();
    EXPECT_FALSE(swapper->m_singleCardWithBird->ActiveSelf());
    EXPECT_TRUE(swapper->m_threeCardsGraphic->ActiveSelf());
}

// The provider asks its callback on each read. The first read finds a null configuration and falls
// back to 1; the later read must give 3, which fails if that 1 was remembered.
TEST(BundleAmount, ReadsTheConfigurationEachTimeAndDefaultsToOne) {
    auto configuration = std::make_shared<RunScreens::OutOfBirdsConfiguration>();
    std::shared_ptr<const RunScreens::OutOfBirdsConfiguration> current;
    BundleAmountProvider provider([&current] { return current; });
    EXPECT_EQ(provider.BundleAmount(), 1);
    current = configuration;
    // The amount is changed after the pointer was handed over, so the 3 is seen through the shared
    // configuration and not through a copy of it.
    configuration->BundleAmount = 3;
    EXPECT_EQ(provider.BundleAmount(), 3);
}

TEST(SpendConfirmationStrategies, ShuffleAndReloadNameTheirIconsAndTexts) {
    Code::GUI::Popup::InGameAction::ShuffleDeck::ConfirmationStrategies::ShuffleDeckStrategy shuffle;
    EXPECT_EQ(shuffle.AssetKey(), "ShuffleDeck");
    EXPECT_EQ(shuffle.ButtonTextKey(), "Shuffle-Deck-Popup-Shuffle-Button-Text");
    EXPECT_EQ(shuffle.DescriptionTextKey(), "Shuffle-Deck-Popup-Message");
    // The class speaks of reloading while its icon and text keys speak of restarting. The keys are
    // plain strings, so renaming one to match the class makes these checks fail.
    Code::GUI::Popup::InGameAction::ReloadRoom::ConfirmationStrategies::ReloadRoomStrategy reload;
    EXPECT_EQ(reload.AssetKey(), "RestartRoom");
    EXPECT_EQ(reload.ButtonTextKey(), "Restart-Room-Button");
    EXPECT_EQ(reload.DescriptionTextKey(), "Arena-Match-Restart-Confirmation-Message");
}

// Five spell names choose their own icon and title whatever the bundle id: the duck row with id 2
// still gives "DuckBundle". Other names use the id as a size, 0 for small, 1 for medium and 2 for
// big. Ids outside that range, such as 3 or -1, give an empty asset key but keep the ticket title.
TEST(SpendConfirmationStrategies, ConsumablesAreNamedByTheirExactNameElseAsArenaTickets) {
    struct Case {
        std::string name;
        int32_t bundleId;
        std::string assetKey;
        std::string descriptionKey;
    };
    const Case cases[] = {
        {"ftue_spell_freezer", 0, "BlizzardBundle", "Multiple-Spell-Blizzard-Name"},
        {"ftue_spell_chilipepper", 0, "ChiliBundle", "Multiple-Spell-Chili-Name"},
        {"ftue_spell_duck", 2, "DuckBundle", "Multiple-Spell-MagicDuck-Name"},
        {"ftue_spell_eagle_tin", 0, "EagleBundle", "Multiple-Spell-Aquilor-Name"},
        {"ftue_spell_inflater", 0, "InflaterBundle", "Multiple-Spell-PigInflater-Name"},
        {"FTUE_SPELL_DUCK", 1, "ArenaTicketsMedium", "Arena-Tickets-Title"},
        {"arena_tickets", 0, "ArenaTicketsSmall", "Arena-Tickets-Title"},
        {"arena_tickets", 2, "ArenaTicketsBig", "Arena-Tickets-Title"},
        {"arena_tickets", 3, "", "Arena-Tickets-Title"},
        {"arena_tickets", -1, "", "Arena-Tickets-Title"},
    };
    for (const Case& c : cases) {
        Configuration::ConsumableShopItemData item;
        item.Name = c.name;
        item.BoundleID = c.bundleId;
        Code::GUI::Popup::SpellSelect::ConfirmationStrategies::ConsumableShopItemStrategy strategy(item);
        EXPECT_EQ(strategy.AssetKey(), c.assetKey) << c.name << " " << c.bundleId;
        EXPECT_EQ(strategy.DescriptionTextKey(), c.descriptionKey) << c.name;
        EXPECT_EQ(strategy.ButtonTextKey(), "Button-Buy");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run
