// The tower climb's popups walked online, each reached as a player reaches it and closed again:
// on the climb's screen the information button's popup, the cash-out question before a stash is
// collected (declined, then confirmed), the celebration and the reward popup that follow and the
// hand-out of the stash; the boss floor's encounter before its run; and the leftover stash of a
// climb whose play is over, handed out when the player leaves a climb's screen. After each the
// popup stack, the game state and the log are checked, and no text the walk meets is missing from
// the localisation table.
//
// The announcement of a running climb is not reached: it is a start-up action, and the start-up
// queue admits no entry of its table but the core bird unlock's.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "client/tests/TowerClimbWalk.h"
#include "client/tests/WalkDriver.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/startup/PowerGrindEventClaimRewards.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "events/tower_climb/views/PowerGrindSmallViews.h"
#include "events/tower_climb/views/popups/CashOutConfirmationPopup.h"
#include "events/tower_climb/views/popups/PowerGrindBossEncounterPopup.h"
#include "events/tower_climb/views/popups/PowerGrindEventCelebrationPopup.h"
#include "events/tower_climb/views/reward/PowerGrindRewardView.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetView.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "rewards/screens/RewardContainer.h"
#include "ui/core/Button.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace Brask::Tezra;
namespace ClimbPopupsWalkViews = Brask::Tezra::PowerGrind;

int32_t ClimbPopupsWalkGems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

// The shown component of that type, or null.
template <class View>
View* ClimbPopupsWalkShown() {
    auto* view = Engine::Object::FindObjectOfType<View>();
    return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
}

class TowerClimbPopupsWalkTests : public ClientTests::TowerClimbWalkTest {
protected:
    TowerClimbPopupsWalkTests() : TowerClimbWalkTest("tezra-tower-climb-popups-walk") {
        ForgetLoadedTexts();
        // A returning player past the climb's minimum saga level who has seen its introduction,
        // from the start of the session on.
        duringStartUp = [] {
            auto player = ServiceLocator<Player::PlayerController>::Service();
            auto progress = player ? player->GetProgress() : nullptr;
            auto director = ServiceLocator<GameStates::Director>::Service();
            if (!progress || !director) return;
            if (progress->LastLevelUnlocked() < 5) progress->SetLastLevelUnlocked(5);
            director->SetValue(
                ClimbPopupsWalkViews::UI::FTUE::PowerGrindFtueLauncher::POWER_GRIND_LOOPING_TOWERS_FTUE_KEY, true);
        };
    }

    // Every text looked up while the walk ran has one in the table (the client shows a missing
    // one's key as written).
    void TearDown() override { EXPECT_EQ(MissingTexts(), std::vector<std::string>{}); }

    static bool TakesInput(Engine::GameObject* object) {
        auto core = ServiceLocator<UI::UICore>::Service();
        auto* popup = object != nullptr ? object->GetComponent<UI::GUIFullscreenPopup>() : nullptr;
        return popup != nullptr && popup->IsOpen() && core && core->IsGUIInteractionOn() &&
               core->Coordinator()->IsInteractionAllowed(popup->GetInteractionLayer().get());
    }
    // The popup of that view on top of the stack, open and taking the player's presses.
    template <class View>
    static View* OnTop() {
        auto* top = ClientTests::WalkDriver::TopPopup();
        if (top == nullptr || !TakesInput(top->GameObject())) return nullptr;
        return top->GameObject()->GetComponent<View>();
    }
    // Presses `button`, then steps frames until the popup of that view is on top of the stack and
    // takes the player's presses; that popup, or null.
    template <class View>
    View* PressUntilOnTop(Engine::GameObject* button) {
        if (!Press(button) || !FramesUntil([] { return OnTop<View>() != nullptr; })) return nullptr;
        return OnTop<View>();
    }
    // Presses `button` on the climb's screen, then steps frames until another popup is on top of
    // the screen and takes the player's presses.
    bool PressUntilAPopupIsOverTheScreen(Engine::GameObject* button) {
        return Press(button) && FramesUntil([] {
                   auto* top = ClientTests::WalkDriver::TopPopup();
                   return top != nullptr && Screen() != nullptr && top->GameObject() != Screen()->GameObject() &&
                          TakesInput(top->GameObject());
               });
    }
    static bool ScreenTakesInput() {
        auto* view = Screen();
        return view != nullptr &&
               ClientTests::WalkDriver::TopPopup() == view->GameObject()->GetComponent<UI::GUIFullscreenPopup>() &&
               TakesInput(view->GameObject());
    }
    // The stash widget's entries shown on the screen, and whether its empty-stash text shows.
    static size_t StashEntries() {
        auto* stash =
            Screen() ? Screen()->GetWidget<Events::PowerGrind::UI::Stash::PowerGrindStashWidgetView>() : nullptr;
        if (stash == nullptr || !stash->stashParent) return 0;
        size_t shown = 0;
        for (int32_t i = 0; i < stash->stashParent->ChildCount(); ++i) {
            Engine::GameObject* entry = stash->stashParent->GetChild(i)->GameObject();
            if (entry->ActiveSelf() && entry->GetComponent<Rewards::Screens::RewardContainer>() != nullptr) ++shown;
        }
        return shown;
    }
    static bool StashDescriptionShown() {
        auto* stash =
            Screen() ? Screen()->GetWidget<Events::PowerGrind::UI::Stash::PowerGrindStashWidgetView>() : nullptr;
        return stash != nullptr && stash->stashDescription && stash->stashDescription->ActiveSelf();
    }

    // The climb's saved data (the one scheduled), or null.
    std::shared_ptr<Events::PowerGrindEventData> ClimbData() {
        auto events = container->Resolve<Events::EventController>();
        const auto running = events->GetRunningEventsWithPopup();
        if (running.empty()) return nullptr;
        return events->GetEventDataComponent<Events::PowerGrindEventData>(*running.front());
    }
    int32_t StashedGems() {
        auto data = ClimbData();
        if (!data || !data->StashedRewards) return 0;
        int32_t gems = 0;
        for (const auto& entry : *data->StashedRewards) gems += entry.Quantity;
        return gems;
    }

    // Opens the screen from the start screen's button and lets its opening play.
    bool OpenTheClimb() {
        if (!FramesUntil([] { return EventButton() != nullptr; })) return false;
        if (!Press(EventButton()) || !FramesUntil(ScreenTakesInput, 6000)) return false;
        FramesUntil([] { return false; }, 300);
        return ScreenTakesInput();
    }

    // Schedules the climb `event`, starts the client on the start screen and opens the climb.
    void StartAndOpenTheClimb(const std::string& event) {
        server.ScheduleEvent(event);
        ASSERT_TRUE(StartOnStartScreen());
        walk.Step("start screen");
        ASSERT_TRUE(OpenTheClimb()) << ::testing::PrintToString(Errors());
        walk.Step("tower climb");
    }

    // Plays the selected floor from the screen's Play button and wins it; the screen follows.
    void WinTheFloor() {
        ASSERT_TRUE(Press(Screen()->play->GameObject()));
        WinTheRunBackOnTheScreen("floor");
    }
    // Waits for the run of the `floor` ("floor", "boss floor") to start, wins it, and waits until
    // the climb's screen that follows takes the player's presses and its opening has played.
    void WinTheRunBackOnTheScreen(const std::string& floor) {
        ASSERT_TRUE(FramesUntil(InEventRun, 6000))
            << "the " << floor << "'s run starts " << ::testing::PrintToString(Errors());
        walk.Step("tower climb, " + floor + " run");
        ASSERT_NO_FATAL_FAILURE(WinTheFloorRun());
        walk.Step("tower climb, floor won");
        ASSERT_TRUE(FramesUntil(ScreenTakesInput, 6000))
            << "the climb's screen follows the won " << floor << " run " << ::testing::PrintToString(Errors());
        FramesUntil([] { return false; }, 300);
        walk.Step("tower climb, after the " + floor);
    }

    ClientTests::WalkDriver walk{input, [this] { ServerFrame(); }};
};

TEST_F(TowerClimbPopupsWalkTests, AStashIsCollectedOnlyOnceConfirmedThenCelebratedAndHandedOut) {
    ASSERT_NO_FATAL_FAILURE(StartAndOpenTheClimb("tower-climb-rewards.json"));
    WinTheFloor();
    EXPECT_EQ(StashedGems(), 5) << "the first floor's gems are stashed";
    EXPECT_TRUE(FramesUntil([] { return StashEntries() == 1 && !StashDescriptionShown(); }))
        << "the stash shows its entry";
    // The screen that follows a won floor is left by closing the application.
    CloseApplication();
    walk.Step("application closed");
    ASSERT_TRUE(StartOnStartScreen());
    walk.Step("start screen, after the restart");
    ASSERT_TRUE(OpenTheClimb()) << ::testing::PrintToString(Errors());
    walk.Step("tower climb, with a stash");
    ASSERT_EQ(StashedGems(), 5);
    ASSERT_EQ(StashEntries(), 1u);
    EXPECT_FALSE(StashDescriptionShown());
    {
        // The one entry shows its amount, and no divider after it, the last one.
        auto* stash = Screen()->GetWidget<Events::PowerGrind::UI::Stash::PowerGrindStashWidgetView>();
        Rewards::Screens::RewardContainer* entry = nullptr;
        for (int32_t i = 0; i < stash->stashParent->ChildCount() && entry == nullptr; ++i)
            if (stash->stashParent->GetChild(i)->GameObject()->ActiveSelf())
                entry =
                    stash->stashParent->GetChild(i)->GameObject()->GetComponent<Rewards::Screens::RewardContainer>();
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->divider);
        EXPECT_FALSE(entry->divider->ActiveSelf());
        EXPECT_TRUE(FramesUntil([entry] {
            auto* label = entry->GameObject()->GetComponentInChildren<Engine::Widgets::Label>(true);
            return label != nullptr && label->Text() == "5";
        })) << "the entry shows the stashed amount";
    }
    const int32_t gems = ClimbPopupsWalkGems();

    // The information button's popup, closed by the back key.
    const ClientTests::WalkDriver::Snapshot onScreen = ClientTests::WalkDriver::Take();
    ASSERT_TRUE(PressUntilAPopupIsOverTheScreen(Screen()->info->GameObject()))
        << "the information popup opens " << ::testing::PrintToString(Errors());
    walk.Step("tower climb, information");
    EXPECT_EQ(ClientTests::WalkDriver::TopPopup()->GameObject()->Name(), "GUIEventMoreInfoPopup")
        << "the events' information popup";
    walk.PressKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(walk.BackTo(onScreen));
    walk.Step("tower climb, information closed");

    // Collecting asks first: declined, nothing changes.
    Engine::GameObject* collect = Screen()->collectButtonView->button->GameObject();
    auto* question = PressUntilOnTop<ClimbPopupsWalkViews::UI::CashOutConfirmationView>(collect);
    ASSERT_NE(question, nullptr) << "the cash-out question opens " << ::testing::PrintToString(Errors());
    walk.Step("tower climb, cash-out question");
    // The question itself, above the rewards it names.
    for (const auto& [label, key] :
         {std::pair<const char*, const char*>{"Content/Header", "PowerGrind-CashOut-Confirmation-Header"},
          {"Content/Body", "PowerGrind-CashOut-Confirmation-Body"}}) {
        Engine::Transform* shown = question->GameObject()->Transform()->Find(label);
        ASSERT_TRUE(shown && shown->GameObject()->GetComponent<Engine::Widgets::Label>()) << label;
        auto* text = shown->GameObject()->GetComponent<Engine::Widgets::Label>();
        const std::string expected = TableText(key);
        EXPECT_TRUE(FramesUntil([&] { return text->Text() == expected; }, 60))
            << label << " shows '" << text->Text() << "'";
    }
    // The rest of the chapter, summed: the second floor's 3 gems and the third's 8.
    const auto missing =
        question->totalRewardsParent->GameObject()->GetComponentsInChildren<Rewards::Screens::RewardContainer>(true);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.front()->GameObject()->GetComponentInChildren<Engine::Widgets::Label>(true)->Text(), "11");
    ASSERT_TRUE(Press(question->close->GameObject()));
    EXPECT_TRUE(walk.BackTo(onScreen));
    walk.Step("tower climb, cash-out declined");
    EXPECT_EQ(StashedGems(), 5);
    EXPECT_EQ(ClimbPopupsWalkGems(), gems);

    // Confirmed: the celebration, then the reward popup, then the hand-out.
    auto* again = PressUntilOnTop<ClimbPopupsWalkViews::UI::CashOutConfirmationView>(collect);
    ASSERT_NE(again, nullptr);
    walk.Step("tower climb, cash-out question again");
    auto* celebration =
        PressUntilOnTop<ClimbPopupsWalkViews::UI::PowerGrindEventCelebrationView>(again->ok->GameObject());
    ASSERT_NE(celebration, nullptr) << "the celebration opens " << ::testing::PrintToString(Errors());
    walk.Step("tower climb, celebration");
    using CelebrationTexts = ClimbPopupsWalkViews::UI::PowerGrindEventCelebrationPresenter;
    EXPECT_EQ(celebration->header->Text(), TableText(CelebrationTexts::CACHED_OUT_EARLY_HEADER_KEY))
        << "cashed out before the chapter's end";
    EXPECT_EQ(celebration->subHeader->Text(), TableText(CelebrationTexts::CACHED_OUT_EARLY_SUBHEADER_KEY));
    EXPECT_EQ(celebration->footer->Text(), TableText(CelebrationTexts::CACHED_OUT_EARLY_FOOTER_KEY));
    EXPECT_TRUE(celebration->subHeader->GameObject()->ActiveSelf());
    auto* rewards =
        PressUntilOnTop<Events::PowerGrind::UI::Reward::PowerGrindRewardView>(celebration->close->GameObject());
    ASSERT_NE(rewards, nullptr) << "the reward popup opens " << ::testing::PrintToString(Errors()) << " (on top: "
                                << (ClientTests::WalkDriver::TopPopup()
                                        ? ClientTests::WalkDriver::TopPopup()->GameObject()->Name()
                                        : "nothing")
                                << ")";
    walk.Step("tower climb, reward popup");
    EXPECT_EQ(rewards->grid->GameObject()->GetComponentsInChildren<Rewards::Screens::RewardContainer>(true).size(), 1u);
    EXPECT_EQ(ClimbPopupsWalkGems(), gems) << "nothing is handed out before the popup closes";
    ASSERT_TRUE(Press(rewards->close->GameObject()));
    ASSERT_TRUE(TakeRewardHandout()) << "the stash is handed out " << ::testing::PrintToString(Errors());
    walk.Step("tower climb, stash handed out");
    EXPECT_EQ(ClimbPopupsWalkGems(), gems + 5);
    EXPECT_EQ(StashedGems(), 0);
    ASSERT_TRUE(FramesUntil(ScreenTakesInput, 6000)) << ::testing::PrintToString(Errors());
    EXPECT_TRUE(FramesUntil([] { return StashEntries() == 0 && StashDescriptionShown(); }))
        << "the emptied stash shows its text";
    EXPECT_TRUE(walk.BackTo(onScreen, 600)) << "the screen alone on the stack again";
    FramesUntil([] { return false; }, 300);
    ASSERT_TRUE(Press(Screen()->back->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return Screen() == nullptr && EventButton() != nullptr; }));
    walk.Step("start screen, back from the tower climb");
    EXPECT_EQ(ClimbPopupsWalkGems(), gems + 5) << "handed out once";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

TEST_F(TowerClimbPopupsWalkTests, ABossFloorShowsItsEncounterBeforeItsRunAndATapGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartAndOpenTheClimb("tower-climb-boss.json"));
    const ClientTests::WalkDriver::Snapshot onScreen = ClientTests::WalkDriver::Take();
    auto* boss = PressUntilOnTop<ClimbPopupsWalkViews::UI::PowerGrindBossEncounterView>(Screen()->play->GameObject());
    ASSERT_NE(boss, nullptr) << "the boss encounter opens " << ::testing::PrintToString(Errors());
    walk.Step("tower climb, boss encounter");
    EXPECT_EQ(boss->multiplierLabel->Text(), "x2");
    ASSERT_EQ(boss->ModifiedRewards(), std::vector<int32_t>{3}) << "gems are not multiplied";
    EXPECT_FALSE(InEventRun());
    // The multiplier's animation reaches the rewards: each gets its highlight behind it.
    EXPECT_TRUE(FramesUntil(
        [boss] {
            return boss->rewardsParent->GameObject()->GetComponentsInChildren<Engine::Widgets::Sprite>(true).size() >
                   boss->rewardsParent->GameObject()
                       ->GetComponentsInChildren<Rewards::Screens::RewardContainer>(true)
                       .size();
        },
        60))
        << "the highlight shows behind the reward";
    // A tap goes on before the popup would close by itself (2.5 s, 150 frames).
    ASSERT_TRUE(Press(boss->GameObject()->Transform()->Find("Tap")->GameObject()));
    EXPECT_TRUE(FramesUntil(
        [] { return ClimbPopupsWalkShown<ClimbPopupsWalkViews::UI::PowerGrindBossEncounterView>() == nullptr; }, 40))
        << "the tap closes it";
    // The climb's screen follows over the ended run (the run's state lasts until the screen is
    // left), alone on the stack as before the run, with the boss floor's gems stashed as its
    // popup showed them.
    ASSERT_NO_FATAL_FAILURE(WinTheRunBackOnTheScreen("boss floor"));
    const ClientTests::WalkDriver::Snapshot afterRun = ClientTests::WalkDriver::Take();
    EXPECT_EQ(afterRun.Popups, onScreen.Popups);
    EXPECT_EQ(afterRun.Layers, onScreen.Layers);
    EXPECT_EQ(afterRun.State, Code::System::GameState::EventRun);
    EXPECT_TRUE(ScreenTakesInput());
    EXPECT_EQ(StashedGems(), 3);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

TEST_F(TowerClimbPopupsWalkTests, TheStashOfAClimbWhosePlayIsOverIsHandedOutWhenThePlayerLeavesAClimb) {
    ASSERT_NO_FATAL_FAILURE(StartAndOpenTheClimb("tower-climb-rewards.json"));
    WinTheFloor();
    ASSERT_EQ(StashedGems(), 5);
    CloseApplication();
    walk.Step("application closed");

    // The climb's play is over (its grace period has begun) and another climb runs.
    server.ClearScheduledEvents();
    server.ScheduleEvent("tower-climb-rewards-grace.json");
    server.ScheduleEvent("tower-climb.json");
    ASSERT_TRUE(StartOnStartScreen());
    walk.Step("start screen, the first climb's play over");
    const int32_t gems = ClimbPopupsWalkGems();
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; }));
    const ClientTests::WalkDriver::Snapshot onStartScreen = ClientTests::WalkDriver::Take();
    ASSERT_TRUE(OpenTheClimb()) << ::testing::PrintToString(Errors());
    walk.Step("tower climb, the running one");
    FramesUntil([] { return false; }, 300);
    auto* leftovers =
        PressUntilOnTop<ClimbPopupsWalkViews::Startup::PowerGrindEventClaimRewardsView>(Screen()->back->GameObject());
    ASSERT_NE(leftovers, nullptr) << "leaving shows the ended climb's leftovers " << ::testing::PrintToString(Errors());
    walk.Step("start screen, leftover rewards");
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(leftovers->content->GameObject()->GetComponentsInChildren<Rewards::Screens::RewardContainer>(true).size(),
              1u);
    EXPECT_EQ(ClimbPopupsWalkGems(), gems) << "nothing is handed out before the popup closes";
    ASSERT_TRUE(Press(leftovers->close->GameObject()));
    ASSERT_TRUE(TakeRewardHandout()) << "the leftovers are handed out " << ::testing::PrintToString(Errors());
    walk.Step("start screen, leftovers handed out");
    EXPECT_EQ(ClimbPopupsWalkGems(), gems + 5);
    EXPECT_TRUE(walk.BackTo(onStartScreen, 600));
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; }));

    // Handed out once: leaving the climb again shows nothing more.
    ASSERT_TRUE(OpenTheClimb()) << ::testing::PrintToString(Errors());
    walk.Step("tower climb, again");
    ASSERT_TRUE(Press(Screen()->back->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return Screen() == nullptr && EventButton() != nullptr; }));
    FramesUntil([] { return false; }, 300);
    walk.Step("start screen, back from the tower climb");
    EXPECT_EQ(ClimbPopupsWalkShown<ClimbPopupsWalkViews::Startup::PowerGrindEventClaimRewardsView>(), nullptr);
    EXPECT_EQ(ClimbPopupsWalkGems(), gems + 5);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

TEST_F(TowerClimbPopupsWalkTests, ARuleBrokenBirdsCardInTheDeckPopupCarriesItsOverlayAndHighlight) {
    server.ScheduleEvent("tower-climb.json");
    server.ScheduleEvent("tower-climb-rule-breaking.json");
    ASSERT_TRUE(StartOnStartScreen());
    walk.Step("start screen");
    // The player has seen the tip on the bird's power (it needs the tutorial overlay).
    ServiceLocator<GameStates::Director>::Service()->SetValue(
        std::string(ClimbPopupsWalkViews::UI::FTUE::PowerGrindBirdPowerFtue::BIRD_SEEN_KEY_PREFIX) + "DarEzid", true);
    ASSERT_TRUE(OpenTheClimb()) << ::testing::PrintToString(Errors());
    walk.Step("tower climb, its bird's rules broken");
    const ClientTests::WalkDriver::Snapshot onScreen = ClientTests::WalkDriver::Take();
    ASSERT_TRUE(PressUntilAPopupIsOverTheScreen(Screen()->buildYourDeckButton->GameObject()))
        << "the deck popup opens " << ::testing::PrintToString(Errors());
    walk.Step("tower climb, deck");
    auto* deck = ClientTests::WalkDriver::TopPopup();
    const auto shown = [deck](const std::string& name) {
        return ClientTests::WalkDriver::FindShown(name, ClientTests::WalkDriver::TreeOf(deck)) != nullptr;
    };
    // Both sit on the bird's card in the popup.
    EXPECT_TRUE(FramesUntil([&] { return shown("PowerGrindRuleBrokenHighlight") && shown("RuleBreakingCard_FX"); }))
        << "the rule-broken bird's card carries the overlay and the highlight";
    walk.PressKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(walk.BackTo(onScreen));
    walk.Step("tower climb, deck closed");
    ASSERT_TRUE(Press(Screen()->back->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return Screen() == nullptr && EventButton() != nullptr; }));
    walk.Step("start screen, back from the tower climb");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace
