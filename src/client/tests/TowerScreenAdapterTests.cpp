// The tower screen's popups and views as the client binds them: each popup comes from its shipped
// template on the UI core's popup stack and answers the screen however it closes; the cards and
// the loot table come from their templates and mark the running tower costume event's hats.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "client/TowerScreenAdapters.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/screens/GUIRewardList.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/cards/ICardDealer.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "tower_of_fortune/widgets/LootInfoTableComponents.h"
#include "player/controller/PlayerController.h"
#include "player/account/Wallets.h"
#include "player/document/Wallet.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "ui/core/Button.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra {
namespace {

using RezidEdUrereru::PigDetector::UI::PigDetectorExitPresenter;
using RezidEdUrereru::PigDetector::UI::PigDetectorExitView;

// The running tower costume event's hat set is "Pirate".
class EventHats final : public RezidEdUrereru::ITowerCostumeEventHats {
public:
    std::optional<std::string> RunningTowerCostumeEventHatSetId() override { return "Pirate"; }
    // No event object exists here; the event shows only through its set id and IsEventHat.
    std::shared_ptr<const GameServer::Common::Models::Events::Event> GetRunningTOFCostumeEvent() override {
        return nullptr;
    }
    bool IsPartOwned(const Costumes::CostumePartId&) override { return false; }
    bool CanGetDuplicateRewardForEventCostume(const Costumes::CostumePartId&) override { return false; }
    // Matches the id above, so of the two sets these tests use, a "Pirate" hat is marked as an
    // event hat and a "Viking" hat is not.
    bool IsEventHat(const std::string& setId) override { return setId == "Pirate"; }
    GameServer::Common::Models::Costumes::CostumeTierId GetTierIdByCostumeName(const std::string&) override {
        return GameServer::Common::Models::Costumes::CostumeTierId::Magical;
    }
};

// Builds a costume reward for one "Red" part of the given set. Hats made here differ in their set
// alone, so a difference between two of them in a test comes from the event check.
Rewards::RewardPtr Hat(const std::string& set) {
    auto hat = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
    hat->SetRewardType(GameServer::Common::Models::Rewards::RewardType::Costume);
    hat->SetAmount(1);
    hat->SetCostumePartId({set, "Red"});
    return hat;
}

// An in-memory wallet that stands for the player's transactions. The test and the popup work on
// the same Wallet object, so a test sets the balance before a press and reads the result of the
// withdrawal afterwards.
class Gems final : public Player::IPlayerTransactions {
public:
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType,
                                                const std::string&) override {
        // The check comes before the subtraction, so a refused withdrawal leaves the balance as it
        // was. The comparison is strict: with 30 gems and a cost of 30 the withdrawal succeeds and
        // leaves 0.
        if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
        wallet->Gems -= amount;
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
};

// Deals empty hands: a run on its first floor.
class EmptyDealer final : public RezidEdUrereru::Cards::ICardDealer {
public:
    Runtime::Task<RezidEdUrereru::Cards::CardHand> BuildAsync(
        int32_t, int32_t, std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry>,
        std::shared_ptr<Commons::System::IRandom>) override {
        // The task is already complete when it is returned, so a caller that awaits the hand does
        // not have to wait for a frame.
        return Runtime::FromResult(RezidEdUrereru::Cards::CardHand());
    }
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr reward) override { return reward; }
};

// Looks up a path below the root and tells whether the object there is active together with all
// its parents. A null root or an unknown path also reads as false, so a false answer alone does
// not prove that the object exists; the tests pair it with a true answer for a sibling.
bool Active(Engine::Transform* root, const std::string& path) {
    Engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
    return found != nullptr && found->GameObject()->ActiveInHierarchy();
}

// Sets up a UI core with its coordinator and the tower's popups, bound without a running game.
// Tests that need the card and loot views, a player or a game bind again on the same services
// object. The coordinator is also published through the global service locator, which is why the
// destructor has to take it back.
class TowerScreenAdapterTests : public ClientCommonsTests::FrameTest {
protected:
    TowerScreenAdapterTests() {
        // Comes before anything is created from a template, since the templates' widgets are found
        // as components by their types.
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        // The core is put into the services before the bind call, so the popups are bound with the
        // stack they are to be shown on.
        services.UICore = core;
        // The empty second argument means that there is no running tower game to ask for; the
        // bad-card question depends on it.
        Wirework::BindTowerScreenPopups(services, {});
    }
    ~TowerScreenAdapterTests() override {
        // The dictionary and the located coordinator are global and outlive the fixture; left in
        // place, they would leak into the next test's texts and lookups.
        Engine::Widgets::Localization::SetDictionary({});
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    // Reads a label below the view. When the object or its label is missing it returns a text with
    // the path, so a failed comparison prints where the lookup went wrong and no null is
    // dereferenced.
    static std::string LabelText(PigDetectorExitView& view, const std::string& path) {
        Engine::Transform* found = view.Transform()->Find(path);
        Engine::Widgets::Label* label =
            found != nullptr ? found->GameObject()->GetComponent<Engine::Widgets::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<no label at " + path + ">";
    }

    // Member initializers run before the constructor's body, so the core and its coordinator
    // already exist when the body publishes and initializes them.
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    RezidEdUrereru::UI::EntryViewServices services;
};

TEST_F(TowerScreenAdapterTests, ThePigDetectorExitQuestionOpensFromItsTemplateAndTellsTheCharges) {
    // Only the question's text is loaded, with {0} as the place of the charge count: the
    // presenter's 3 gives "Leave and lose 3 detectors?".
    Engine::Widgets::Localization::LoadCsv("KEY,English\nPig-Detector-Custom-Exit,Leave and lose {0} detectors?\n");
    Engine::Widgets::Localization::SetLanguage("English");
    ASSERT_TRUE(services.ShowPigDetectorExitView);
    auto presenter = std::make_shared<PigDetectorExitPresenter>(3);
    PigDetectorExitView* view = services.ShowPigDetectorExitView(presenter);
    ASSERT_NE(view, nullptr);

    ASSERT_NE(view->TextLayout(), nullptr);
    std::optional<UI::GUITextLayout::GUIText> top = (*view->TextLayout())[PigDetectorExitView::TOP_MESSAGE_ID];
    ASSERT_TRUE(top && top->Text != nullptr);
    EXPECT_EQ(top->Text->Text(), "Leave and lose 3 detectors?");
    // The title's key is not in the dictionary loaded above, so the label shows the key itself,
    // followed by the charges on a second line.
    EXPECT_EQ(LabelText(*view, "PigDetector/Quantity"), "Pig-Detector-Title\nx3");

    // Exit answers "leave" with the popup closed.
    Engine::Ref<PigDetectorExitView> shown(view);
    // The answer is requested while the popup is still open, so the click has to complete a task
    // that is already being waited on.
    Runtime::Task<bool> answer = presenter->GetResultAsync();
    view->OnExitClicked();
    // Gives the popup time to close. After that the raw view pointer must not be used; the Ref
    // taken before the click reads null once the view is gone.
    Frames(30);
    ASSERT_TRUE(answer.IsCompleted());
    // False means leave and true means play on, the opposite of what the name of the exit question
    // may suggest.
    EXPECT_FALSE(answer.Result());
    EXPECT_EQ(shown.Get(), nullptr);
}

TEST_F(TowerScreenAdapterTests, ThePigDetectorExitQuestionClosedByTheBackKeyAnswersPlayOn) {
    auto presenter = std::make_shared<PigDetectorExitPresenter>(1);
    PigDetectorExitView* view = services.ShowPigDetectorExitView(presenter);
    ASSERT_NE(view, nullptr);
    Runtime::Task<bool> answer = presenter->GetResultAsync();
    // The popup is closed without a press on Exit. The waiting task must still complete, or the
    // screen would wait forever, and it completes with true, so the run goes on.
    view->Back();
    Frames(30);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
}

TEST_F(TowerScreenAdapterTests, ACardMovesToItsFrontWithTheCardsTierAndTakesThePressWhileItLives) {
    // The bare card has no reward art, locale or button.
    TestSupport::ExpectLoggedErrors expected1("No reward art or locale");
    TestSupport::ExpectLoggedErrors expected2("has no button to press");
    Wirework::BindTowerScreenViews(services, {std::make_shared<EventHats>(), nullptr, events});
    ASSERT_TRUE(services.CreateCardView);
    Engine::Transform* slot = Engine::GameObject::Create("Slot")->Transform();
    Engine::Transform* target = Engine::GameObject::Create("Target")->Transform();
    std::shared_ptr<RezidEdUrereru::UI::ITowerCardView> view = services.CreateCardView(slot, 0, 3100);
    ASSERT_NE(view, nullptr);
    // The view does not hand out its object, so the test reaches the card as the slot's only
    // child.
    ASSERT_EQ(slot->ChildCount(), 1);
    Engine::Transform* card = slot->GetChild(0);

    int32_t presses = 0;
    auto layer = std::make_shared<UI::UIInteractionLayer>("ToF");
    core->Coordinator()->PushLayer(layer);
    // The handler is a coroutine that refers to the local counter, so the counter has to outlive
    // the binding; both stay within this test.
    view->BindPress(layer, core->Coordinator(), [&presses]() -> Runtime::Task<void> {
        ++presses;
        co_return;
    });
    auto* button = card->Find("Button")->GameObject()->GetComponent<UI::GUI::Button>();
    ASSERT_NE(button, nullptr);
    button->PerformClick();
    // No frame passes between the click and this check: the handler's body runs within the click
    // itself.
    EXPECT_EQ(presses, 1);

    // A tier-5 reward card asked with no rarity of its own reveals as epic.
    auto content = std::make_shared<RezidEdUrereru::Cards::RewardCard>(Hat("Viking"), false, std::nullopt);
    content->SetTier(5);
    // The final argument tells whether the card is in focus. It is true here and false for the
    // second card below, which otherwise gets the same target, duration, flip and content.
    auto move = std::make_shared<Engine::Routine>(
        view->Move(target, 1.0f, RezidEdUrereru::UI::CardFlip::ShowFront, content, true));
    Runtime::Task<bool> moved = RoutineHelper::RunRoutineAsTask(move);
    Frames(4);
    // After 4 frames the move is still under way and after 14 it is done, which shows that it is
    // spread over frames and does not jump to its end.
    EXPECT_FALSE(moved.IsCompleted());
    Frames(10);
    ASSERT_TRUE(moved.IsCompleted());
    EXPECT_TRUE(Active(card, "Front"));
    EXPECT_FALSE(Active(card, "Back"));
    EXPECT_TRUE(Active(card, "Effects/Epic"));
    EXPECT_FALSE(Active(card, "Effects/Rare"));

    // The same card turned out of focus (a card lowered beside the pick) plays no reveal.
    Engine::Transform* otherSlot = Engine::GameObject::Create("OtherSlot")->Transform();
    std::shared_ptr<RezidEdUrereru::UI::ITowerCardView> other = services.CreateCardView(otherSlot, 1, 3104);
    ASSERT_NE(other, nullptr);
    Runtime::Task<bool> lowered = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(
        other->Move(target, 1.0f, RezidEdUrereru::UI::CardFlip::ShowFront, content, false)));
    // The same 14 frames in all as the focused card had, so the missing reveal cannot come from a
    // move that was cut short.
    Frames(14);
    ASSERT_TRUE(lowered.IsCompleted());
    Engine::Transform* otherCard = otherSlot->GetChild(0);
    EXPECT_TRUE(Active(otherCard, "Front"));
    EXPECT_FALSE(Active(otherCard, "Effects/Epic"));
    EXPECT_FALSE(Active(otherCard, "Effects/Rare"));

    // The object is destroyed beneath a view that is still held. Each call that follows must
    // notice this and do nothing harmful, because the screen can keep a view longer than its card.
    Engine::Object::DestroyImmediate(card->GameObject());
    view->SetShown(true);
    view->RemoveArt();
    // Binding a press to the gone card finds no button; this is the logged error the test
    // announces at its start.
    view->BindPress(layer, core->Coordinator(), [] { return Runtime::CompletedTask(); });
    Runtime::Task<bool> gone = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(
        view->Move(target, 1.0f, RezidEdUrereru::UI::CardFlip::None, nullptr, false)));
    Frame();
    EXPECT_TRUE(gone.IsCompleted()) << "a gone card ends its move at once";
    // The layer was pushed by this test, so the test also takes it off the coordinator.
    core->Coordinator()->PopLayerOnly(layer.get());
}

TEST_F(TowerScreenAdapterTests, TheLootTableFocusesTheFloorsRowMarksEventHatsAndShowsTheAutoplaySwitch) {
    Wirework::BindTowerScreenViews(services, {std::make_shared<EventHats>(), nullptr, events});
    ASSERT_TRUE(services.CreateLootTable);
    std::vector<RezidEdUrereru::FloorRewardInfo> rows(3);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The rows stand for floors 5, 10 and 15.
        rows[i].Floor = 5 * static_cast<int32_t>(i + 1);
        // Each row holds one hat of the event's set and one of another set, in this order, so the
        // first card must carry the mark and the second must not.
        rows[i].RewardTierPairs = {{Hat("Pirate"), 4, nullptr}, {Hat("Viking"), 4, nullptr}};
    }
    Engine::Transform* parent = Engine::GameObject::Create("LootParent")->Transform();
    std::shared_ptr<RezidEdUrereru::UI::ILootTableView> table = services.CreateLootTable(parent, nullptr, rows);
    ASSERT_NE(table, nullptr);
    auto* widget = parent->GetComponentInChildren<RezidEdUrereru::UI::LootInfoTable::GUILootInfoTable>();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->Rows().size(), 3u);
    const auto& cards = widget->Rows()[0]->Cards();
    ASSERT_EQ(cards.size(), 2u);
    // Checks the sprite's own active flag and not that of its parents, so the answer does not
    // depend on whether the table around it is shown.
    auto shown = [](const Engine::Ref<Engine::Widgets::Sprite>& sprite) {
        return sprite.Get() != nullptr && sprite->GameObject()->ActiveSelf();
    };
    EXPECT_TRUE(shown(cards[0]->m_eventHatSprite));
    EXPECT_FALSE(shown(cards[1]->m_eventHatSprite));

    // Floor 6 lies past the row of floor 5, so the table centers the next row that is still ahead,
    // floor 10.
    table->UpdateFloorStates(6);
    table->RepositionGrid();
    ASSERT_NE(widget->CenteredRow(), nullptr);
    EXPECT_EQ(widget->CenteredRow()->FloorNumber, 10);
    // The start's scroll goes to the last row, a frame later.
    Runtime::Task<bool> scrolled =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(table->MoveScrollToInitialItem()));
    // Starting the routine changes nothing yet: the row of floor 10 stays centered until a later
    // frame moves the scroll to floor 15.
    EXPECT_EQ(widget->CenteredRow()->FloorNumber, 10);
    Frames(3);
    ASSERT_TRUE(scrolled.IsCompleted());
    ASSERT_NE(widget->CenteredRow(), nullptr);
    EXPECT_EQ(widget->CenteredRow()->FloorNumber, 15);

    ASSERT_NE(table->AutoPlayButton(), nullptr);
    table->SetAutoPlayButtonState(true);
    // Both children are checked after each change, since a switch that showed On and Off together
    // would pass a check of one alone.
    EXPECT_TRUE(Active(widget->Transform(), "AutoPlay/On"));
    EXPECT_FALSE(Active(widget->Transform(), "AutoPlay/Off"));
    table->SetAutoPlayButtonState(false);
    EXPECT_FALSE(Active(widget->Transform(), "AutoPlay/On"));
    EXPECT_TRUE(Active(widget->Transform(), "AutoPlay/Off"));
}

TEST_F(TowerScreenAdapterTests, TheTutorialOverlayPointsWithItsPointerAndGoesWithItsLastHolder) {
    Wirework::BindTowerScreenViews(services, {});
    ASSERT_TRUE(services.CreateTutorialToolkit);
    std::shared_ptr<UI::Tutorial::ITutorialToolkit> toolkit = services.CreateTutorialToolkit();
    ASSERT_NE(toolkit, nullptr);
    // The pointer exists as soon as the toolkit is created, but is hidden, so the search has to
    // include inactive objects.
    auto* pointer = Engine::Object::FindObjectOfType<StartScreen::TutorialPointer>(true);
    ASSERT_NE(pointer, nullptr);
    EXPECT_FALSE(pointer->Visible());
    Engine::Transform* exit = Engine::GameObject::Create("Exit")->Transform();
    toolkit->ShowPointer(exit, 0.0f);
    EXPECT_TRUE(pointer->Visible());
    toolkit->HidePointer();
    EXPECT_FALSE(pointer->Visible());

    // No tap ever comes in this test, so the task can end only through the overlay's disposal.
    Runtime::Task<bool> tap = toolkit->WaitForScreenTapAsync(0.0f);
    // Two shared pointers now hold the overlay. Dropping the first must leave it in the scene;
    // dropping the second removes it within two frames and ends the pending wait.
    std::shared_ptr<UI::Tutorial::ITutorialToolkit> second = toolkit;
    toolkit.reset();
    Frame();
    EXPECT_NE(Engine::Object::FindObjectOfType<UI::Tutorial::TutorialToolkit>(true), nullptr)
        << "another holder keeps it";
    second.reset();
    Frames(2);
    EXPECT_EQ(Engine::Object::FindObjectOfType<UI::Tutorial::TutorialToolkit>(true), nullptr);
    EXPECT_TRUE(tap.IsCompleted()) << "a wait on a disposed overlay ends";
}

TEST_F(TowerScreenAdapterTests, TheLeaveQuestionAnswersTheScreenThroughItsButtons) {
    using RezidEdUrereru::UI::GUILeaveRezidEdUrereru;
    enum class Press { Leave, Stay, PlayOn };
    // One row of the table: how the popup is opened, which button is pressed, and what must
    // follow. The fields left and continued count callback calls, and gemBar lists the amounts
    // announced to the gem bar.
    struct Case {
        const char* name;
        bool playOn;
        int32_t gems;
        Press press;
        int32_t left, continued, gemsAfter;
        std::vector<int32_t> gemBar;
        bool closed;
    };
    // In the last row 30 gems meet a cost of 30: the withdrawal leaves 0, the bar is told 0 once
    // and only the continue callback runs. Leave and stay announce nothing to the bar.
    const Case cases[] = {
        {"leave", false, 0, Press::Leave, 1, 0, 0, {}, true},
        {"stay", false, 0, Press::Stay, 0, 0, 0, {}, true},
        {"play on with exactly the cost", true, 30, Press::PlayOn, 0, 1, 0, {0}, true},
    };
    auto player = std::make_shared<Gems>();
    services.Player = player;
    services.Events = events;
    // The constructor bound the popups before the player and the events were set, so the slot is
    // emptied and bound again with both in place.
    services.ShowLeavePopup = nullptr;
    Wirework::BindTowerScreenPopups(services, {});
    std::vector<int32_t> gemBar;
    // The key is kept because the handler refers to a local vector while the event manager belongs
    // to the fixture and outlives this test's body; it is removed at the end.
    GameStates::EventHandlerKey shownGems = events->RegisterHandler<Core::Player::Wallets::UpdateGemsVisually>(
        [&gemBar](const Core::Player::Wallets::UpdateGemsVisually& update) { gemBar.push_back(update.To); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->wallet->Gems = c.gems;
        gemBar.clear();
        int32_t left = 0, continued = 0;
        // The callbacks refer to counters that live for one pass of the loop, so the popup has to
        // be closed before the pass ends.
        services.ShowLeavePopup(
            c.playOn, 30, [&left] { ++left; }, [&continued] { ++continued; });
        auto* popup = Engine::Object::FindObjectOfType<GUILeaveRezidEdUrereru>();
        ASSERT_NE(popup, nullptr);
        // Taken before the press, because the popup is expected to be destroyed by it and the raw
        // pointer could not be asked afterwards.
        Engine::Ref<GUILeaveRezidEdUrereru> shown(popup);
        Engine::Ref<UI::GUI::AnimatedButton> button = c.press == Press::Leave  ? popup->m_leaveButton
                                                      : c.press == Press::Stay ? popup->m_stayButton
                                                                               : popup->m_continueButton;
        ASSERT_NE(button.Get(), nullptr);
        EXPECT_TRUE(button->GameObject()->ActiveSelf());
        button->PerformClick();
        Frames(30);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(continued, c.continued);
        EXPECT_EQ(player->wallet->Gems, c.gemsAfter);
        EXPECT_EQ(gemBar, c.gemBar) << "the gem bar hears of the continue on the screen's bus";
        EXPECT_EQ(shown.Get() == nullptr, c.closed);
    }
    events->RemoveHandler<Core::Player::Wallets::UpdateGemsVisually>(shownGems);
}

TEST_F(TowerScreenAdapterTests, TheBadCardQuestionWithoutARunningGameIsLoggedAndNotShown) {
    // The question without a game is logged.
    TestSupport::ExpectLoggedErrors expected("has no running tower game");
    ASSERT_TRUE(services.ShowBadCardPopup);
    // The fixture's binding has no game, so the call returns null and logs an error instead of
    // opening a popup with nothing to ask about.
    EXPECT_EQ(services.ShowBadCardPopup(RezidEdUrereru::UI::BadCardPopup::InitContext{}), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no running tower game"));
    EXPECT_EQ(Engine::Object::FindObjectOfType<RezidEdUrereru::UI::BadCardPopup::GUICasinoBadCardPopup>(true), nullptr);
    // A missing popup gives a null prompt and not a wrapper around nothing, so callers can test
    // the prompt itself.
    EXPECT_EQ(Wirework::MakeBadCardPrompt(nullptr), nullptr);
}

TEST_F(TowerScreenAdapterTests, TheBadCardPromptReplacesOnlyItsOwnExitAndClosesThePopupOnce) {
    // The popup opens without the run's services here.
    TestSupport::ExpectLoggedErrors expected("The popup needs the run, the player controller and the event manager");
    using RezidEdUrereru::UI::BadCardPopup::GUICasinoBadCardPopup;
    // Without a run the popup offers nothing to buy, which the prompt does not need.
    auto* popup = core->GetFullScreenPopupStack()->Show<GUICasinoBadCardPopup>(
        std::make_shared<GUICasinoBadCardPopup::InitContext>());
    ASSERT_NE(popup, nullptr);
    std::shared_ptr<RezidEdUrereru::UI::IBadCardPrompt> prompt = Wirework::MakeBadCardPrompt(popup);
    ASSERT_NE(prompt, nullptr);
    std::vector<std::string> exits;
    // SetExited owns one handler and AddExited adds beside it: "first" is replaced by "second",
    // while "added" stays although it was registered between the two.
    prompt->SetExited([&exits] { exits.push_back("first"); });
    prompt->AddExited([&exits] { exits.push_back("added"); });
    prompt->SetExited([&exits] { exits.push_back("second"); });
    EXPECT_NE(prompt->Layer(), nullptr);

    prompt->Close();
    Frames(30);
    // The order in which the handlers run is not part of the rule, so the names are sorted before
    // they are compared.
    std::sort(exits.begin(), exits.end());
    EXPECT_EQ(exits, (std::vector<std::string>{"added", "second"}));
    EXPECT_EQ(Engine::Object::FindObjectOfType<GUICasinoBadCardPopup>(true), nullptr);

    // Gone: nothing more is set, shown or closed.
    EXPECT_EQ(prompt->Layer(), nullptr);
    prompt->SetExited([&exits] { exits.push_back("late"); });
    // A second close of a popup that is gone must run no handler again, so the count stays at the
    // two exits recorded before.
    prompt->Close();
    Frames(2);
    EXPECT_EQ(exits.size(), 2u);
}

TEST_F(TowerScreenAdapterTests, TheBadCardQuestionOfARunningGameIsShownAsThePrompt) {
    // The popup opens without the run's services here.
    TestSupport::ExpectLoggedErrors expected("The popup needs the run, the player controller and the event manager");
    using RezidEdUrereru::UI::BadCardPopup::GUICasinoBadCardPopup;
    RezidEdUrereru::RezidEdUrereruGameModel::Services run;
    // The model gets just a default configuration and a dealer of empty hands; the question needs
    // a game to exist, not one that has been played.
    run.Config = std::make_shared<RezidEdUrereru::RezidEdUrereruConfiguration>();
    run.RewardGenerator = std::make_shared<EmptyDealer>();
    // The services are moved into the model, so run must not be used after this line.
    auto game = std::make_shared<RezidEdUrereru::RezidEdUrereruGameModel>(std::move(run));
    services.ShowBadCardPopup = nullptr;
    // The lambda keeps its own shared pointer to the game, so the game lives as long as the
    // binding does.
    Wirework::BindTowerScreenPopups(services, [game] { return game; });

    RezidEdUrereru::UI::BadCardPopup::InitContext question;
    question.floorNumber = 7;
    std::shared_ptr<RezidEdUrereru::UI::IBadCardPrompt> prompt = services.ShowBadCardPopup(question);
    ASSERT_NE(prompt, nullptr);
    auto* popup = Engine::Object::FindObjectOfType<GUICasinoBadCardPopup>();
    ASSERT_NE(popup, nullptr);
    // The same layer shows that the prompt is a handle on the popup found in the scene and not on
    // another one.
    EXPECT_EQ(prompt->Layer(), popup->GetInteractionLayer());
    int32_t exited = 0;
    prompt->SetExited([&exited] { ++exited; });
    prompt->Close();
    Frames(30);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(Engine::Object::FindObjectOfType<GUICasinoBadCardPopup>(true), nullptr);
}

// A reward of a kind told apart by its identifier, with an amount a merge can change.
TEST_F(TowerScreenAdapterTests, TheScreensLayoutCarriesTheLootListWithItsGrid) {
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    auto* list = screen->GetComponentInChildren<Rewards::Screens::GUIRewardList>(true);
    ASSERT_NE(list, nullptr);
    // The reference is filled from the shipped layout; a template that lost its grid would fail
    // here and not first on the open screen.
    EXPECT_NE(list->m_grid.Get(), nullptr);
    // This screen is on no popup stack that would close it, so the test destroys it itself.
    Engine::Object::DestroyImmediate(screen);
}

}  // namespace
}  // namespace Brask::Tezra
