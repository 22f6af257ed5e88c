// The HUD's action buttons: when reload and shuffle are offered and enabled, the spell-swap
// rule, and a reload's decision.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Widget.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/screens/ReloadRoomEvents.h"
#include "game/screens/hud/HUDActionButtons.h"
#include "game/screens/hud/HUDActionComponents.h"
#include "game/deck/ports/shell/BadgePresenters.h"
#include "game/screens/hud/HUDAnimator.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "game/tests/FakeRoom.h"
#include "runtime/Exception.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Cardgame::Testing::MakeCard;
using Cardgame::Testing::MakeCards;

// The shuffle test sets this flag to show that a finished objective alone disables shuffling. The
// field is read on each call, so a change counts from the next update.
struct ObjectiveRoom final : Run::Testing::FakeRoom {
    bool IsPrimaryObjectiveComplete() const override { return primaryObjectiveComplete; }
    bool primaryObjectiveComplete = false;
};

// Starts with three cards, the one count at which shuffling is enabled, so a test begins from the
// enabled state and changes a single condition at a time.
struct HUDActionButtonsTestsFakeHand final : IActionHand {
    int32_t NumberOfCardsInHand() const override { return cards; }
    bool SpecificCardActivatedForTutorial() const override { return tutorialCard; }
    std::shared_ptr<Cards::Card> GetSelectedCard() const override { return selected; }
    bool TryToReplaceCurrentCardWithRandomSpell() override { return false; }
    int32_t cards = 3;
    bool tutorialCard = false;
    std::shared_ptr<Cards::Card> selected;
};

// The test plays the user by raising `decision` with true or false. The closed handler is stored
// but not invoked by these tests, so a reload is driven by the decision alone.
struct FakeDecisionSource final : IReloadRoomDecisionSource {
    Runtime::EventSource<bool>& UserDecision() override { return decision; }
    void AddClosedHandler(std::function<void()> handler) override { closed = std::move(handler); }
    Runtime::Event<bool> decision;
    std::function<void()> closed;
};

// Writes its end into the same log as the popups and the bus events, which lets a test check when
// the effect ends relative to them.
struct FakeEffect final : IReloadRoomEffect {
    explicit FakeEffect(std::vector<std::string>* log) : log(log) {}
    void EndEffect() override { log->push_back("effect ended"); }
    // Not owned. It points at the log inside the popups fake, which has to outlive the effect.
    std::vector<std::string>* log;
};

// Gathers popups, effects and, through the fixture's handlers, reload events in one list, so that
// a single comparison checks both what happened and in what order.
struct HUDActionButtonsTestsFakePopups final : IActionPopups {
    IReloadRoomDecisionSource* ShowReloadRoomPopup() override {
        log.push_back("reload popup");
        // Hands out the address of a member, so the fake keeps ownership and a second press gets
        // the same decision source as the first.
        return &reload;
    }
    // Logs the count and drops the callback, so a press ends at the popup and no shuffle is
    // carried out.
    void ShowShuffleDeckPopup(ICardPanelHolder*, int32_t count, std::function<void()>) override {
        log.push_back("shuffle popup " + std::to_string(count));
    }
    std::unique_ptr<IReloadRoomEffect> CreateReloadRoomEffect() override {
        log.push_back("effect");
        return std::make_unique<FakeEffect>(&log);
    }
    FakeDecisionSource reload;
    std::vector<std::string> log;
};

// Wires the action services to fakes around one run, room and dealer. Tests adjust the run, hand
// or tweak data first and then call an update, because the controllers read these values when they
// are asked.
class HUDActionButtonsTests : public ::testing::Test {
protected:
    HUDActionButtonsTests() {
        services.Events = events;
        services.TweakData = tweak;
        services.CurrentRun = &run;
        services.Popups = popups;
        services.Coordinator = std::make_shared<UI::UICoordinator>();
        services.OwnedCoreBirdCards = [] { return 4; };
        run.currentRoom = &room;
        run.Dealer = dealer.get();
        dealer->Initialize(MakeCards({"DarEzid", "ZoruDevu"}), {}, 3, &run);
        animator.Init();
        // Both reload events go into the popups' log, which places them in sequence with the popup
        // and effect entries. A separate list would lose that order.
        events->RegisterHandler<GameStates::ReloadRoomRequestedEventArgs>(
            std::function<void(const GameStates::ReloadRoomRequestedEventArgs&)>(
                [this](const auto&) { popups->log.push_back("requested"); }));
        events->RegisterHandler<GameStates::ReloadRoomFinishedEventArgs>(
            std::function<void(const GameStates::ReloadRoomFinishedEventArgs&)>(
                [this](const auto&) { popups->log.push_back("finished"); }));
    }
    // The button's object starts inactive, so a test that later finds it active knows that the
    // code under test switched it on.
    UI::GUI::Button* NewButton() {
        auto* object = Engine::GameObject::Create("button");
        object->SetActive(false);
        return object->AddComponent<UI::GUI::Button>();
    }

    // Members are built in this order and destroyed in reverse. The loop comes first so that it
    // exists before any engine object and goes last, and the bus precedes the dealer and the
    // animator because both are constructed from it.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<HUDActionButtonsTestsFakePopups> popups = std::make_shared<HUDActionButtonsTestsFakePopups>();
    Testing::ProgressRun run;
    ObjectiveRoom room;
    std::unique_ptr<Cardgame::ShuffleCardDealer> dealer = std::make_unique<Cardgame::ShuffleCardDealer>(
        events.get(), [] { return Runtime::OrderedDictionary<std::string, int32_t>{}; });
    HUDAnimator animator{events};
    HUDActionButtonsTestsFakeHand hand;
    ActionButtonServices services;
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("InGame");
};

// The fixture's run counts as a saga run until MakeEventRun turns it into an event run. The same
// run object is then switched again, so each expectation depends on the type set last.
TEST_F(HUDActionButtonsTests, ASagaRunOffersNeitherActionAndABattleEventRunBoth) {
    EXPECT_FALSE(ShouldOfferReload(*tweak, run));
    EXPECT_FALSE(ShouldOfferShuffle(*tweak, run, 10));
    Run::Testing::MakeEventRun(run, GameStates::EventRunType::Battle);
    EXPECT_TRUE(ShouldOfferReload(*tweak, run));
    // With the default tweak data no birds are required, so owning 0 is enough. Raising the
    // requirement to 5 makes 4 owned birds too few.
    EXPECT_TRUE(ShouldOfferShuffle(*tweak, run, 0));
    tweak->BirdsRequiredForShuffle = 5;
    EXPECT_FALSE(ShouldOfferShuffle(*tweak, run, 4));
    Run::Testing::MakeEventRun(run, GameStates::EventRunType::Streak);
    EXPECT_FALSE(ShouldOfferReload(*tweak, run));
}

// Covers the reload rule step by step: no use in the room disables, one bird or one spell enables,
// and having bought more birds overrides both.
TEST_F(HUDActionButtonsTests, ReloadWaitsForABirdOrSpellInTheRoomAndStopsForGoodOnceMoreBirdsWereBought) {
    ReloadRoomHUDActionController reload(services);
    UI::GUI::Button* button = NewButton();
    // Init has to come first. An update without it throws instead of being ignored.
    EXPECT_THROW(reload.UpdateInteractability(), Runtime::InvalidOperationException);
    reload.Init(layer, &hand, &animator, button, nullptr);
    reload.UpdateInteractability();
    EXPECT_FALSE(button->IsEnabled());
    run.progress.BirdsUsedInRoom.push_back("DarEzid");
    reload.UpdateInteractability();
    EXPECT_TRUE(button->IsEnabled());
    // The bird is taken out before the spell is counted, so the button's enabled state now rests
    // on the single spell.
    run.progress.BirdsUsedInRoom.clear();
    run.progress.NumberOfSpellsUsedInRoom = 1;
    reload.UpdateInteractability();
    EXPECT_TRUE(button->IsEnabled());
    // The spell is still counted here, so the button goes off because of the purchase and not
    // because the room's use was reset.
    run.progress.HasBoughtMoreBirds = true;
    reload.UpdateInteractability();
    EXPECT_FALSE(button->IsEnabled());
    reload.TearDown();
}

// Follows one cancelled and one confirmed reload on the same controller, which also shows that a
// cancel leaves it usable.
TEST_F(HUDActionButtonsTests, ACancelledReloadSendsNothingAndFinishesTheOperation) {
    ReloadRoomHUDActionController reload(services);
    reload.Init(layer, &hand, &animator, NewButton(), nullptr);
    auto operation = reload.OnPressed();
    // The operation stays open while the popup waits for an answer. Either answer finishes it.
    EXPECT_FALSE(operation->HasFinished());
    popups->reload.decision.Raise(false);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(popups->log, std::vector<std::string>{"reload popup"});

    // The second press reuses the same decision source. A handler left over from the first press
    // would answer as well, and the exact log below has no room for a second effect or request.
    auto confirmed = reload.OnPressed();
    popups->reload.decision.Raise(true);
    EXPECT_TRUE(confirmed->HasFinished());
    // The operation is finished by now but the reload is not: it stays in progress until the room
    // events arrive.
    EXPECT_TRUE(reload.IsReloadInProgress());
    events->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomFundamentalsLoaded, &room, nullptr));
    events->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    // A second activation must add nothing, so the finish is reported once per reload.
    events->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    // The effect is created before the reload is requested and ends before the finish is sent. The
    // first "reload popup" belongs to the cancelled press, which left no other entry.
    EXPECT_EQ(popups->log, (std::vector<std::string>{"reload popup", "reload popup", "effect", "requested",
                                                     "effect ended", "finished"}));
    reload.TearDown();
}

// Each disabling condition is tried while the others are in their enabling state, so a failure
// points at one rule.
TEST_F(HUDActionButtonsTests, ShuffleNeedsExactlyThreeCardsAndAHiddenFastForwardButton) {
    ShuffleDeckHUDActionController shuffle(services);
    UI::GUI::Button* button = NewButton();
    shuffle.Init(layer, &hand, &animator, button, nullptr, nullptr);
    shuffle.UpdateInteractability();
    EXPECT_TRUE(button->IsEnabled());
    // 2 and 4 lie on either side of the required 3, which rules out both an "at least" and an "at
    // most" comparison.
    for (int32_t cards : {2, 4}) {
        hand.cards = cards;
        shuffle.UpdateInteractability();
        EXPECT_FALSE(button->IsEnabled()) << cards;
    }
    // Back to three cards, so that the visible fast-forward button is the one thing left that can
    // disable shuffling.
    hand.cards = 3;
    animator.SetFastForwardButtonVisible(true, false);
    shuffle.UpdateInteractability();
    EXPECT_FALSE(button->IsEnabled());
    animator.SetFastForwardButtonVisible(false, false);
    room.primaryObjectiveComplete = true;
    shuffle.UpdateInteractability();
    EXPECT_FALSE(button->IsEnabled());

    // OnPressed does not look at the button's state: it was disabled just above, and the popup
    // still opens. The popup receives the number of shuffles made so far, here 2.
    run.progress.TimesShuffledDeck = 2;
    shuffle.OnPressed();
    EXPECT_EQ(popups->log, std::vector<std::string>{"shuffle popup 2"});
}

// Tries the display rule directly, without a button. Its inputs are the selected card, the
// dealer's discard pile and an optional test for branded spells.
TEST_F(HUDActionButtonsTests, TheSwapButtonNeedsASpellInTheDiscardPileOtherThanALoneBlizzardForZoruDevu) {
    auto zoru = MakeCard("ZoruDevu");
    // Each call replaces the fixture's dealer, which destroys the previous one. The returned
    // pointer is therefore good only until the next call, so each expectation builds its own pile.
    auto discardWith = [this](const std::vector<std::string>& cards) {
        dealer = std::make_unique<Cardgame::ShuffleCardDealer>(
            events.get(), [] { return Runtime::OrderedDictionary<std::string, int32_t>{}; });
        dealer->Initialize({}, MakeCards(cards), 3, &run);
        return dealer.get();
    };
    // An empty function stands for "no brand test". Calling an empty std::function throws, so the
    // rule has to check for one before using it.
    const std::function<bool(const std::string&)> noBrands;
    // DarEzid is a bird and does not count, which leaves Blizzard as the lone spell, and that is
    // refused for ZoruDevu. Adding Chili as a second spell lifts the refusal below.
    EXPECT_FALSE(CanBeShown(zoru, discardWith({"Blizzard", "DarEzid"}), noBrands));
    EXPECT_TRUE(CanBeShown(MakeCard("DarEzid"), discardWith({"Blizzard"}), noBrands));
    EXPECT_TRUE(CanBeShown(zoru, discardWith({"Blizzard", "Chili"}), noBrands));
    EXPECT_FALSE(CanBeShown(zoru, discardWith({"DarEzid"}), noBrands));
    // No selected card gives a plain false, even though the pile holds a usable spell.
    EXPECT_FALSE(CanBeShown(nullptr, discardWith({"Chili"}), noBrands));
    // Chili in the pile would be enough for another card. The refusal comes from the selected card
    // being branded.
    EXPECT_FALSE(
        CanBeShown(MakeCard("Chili"), discardWith({"Chili"}), [](const std::string& id) { return id == "Chili"; }));
}

// The button component asks the spells configuration whether the selected spell is branded.
TEST_F(HUDActionButtonsTests, TheSwapButtonStaysDisabledForABrandedSpell) {
    dealer = std::make_unique<Cardgame::ShuffleCardDealer>(
        events.get(), [] { return Runtime::OrderedDictionary<std::string, int32_t>{}; });
    // Overrides the run's answer so that the swap feature is in use. The dealer, the run and the
    // services are all pointed at this run before Init receives the services.
    struct SpellSwapRun final : Testing::ProgressRun {
        bool IsUsingSpellSwap() const override { return true; }
    } swapRun;
    dealer->Initialize({}, MakeCards({"Blizzard", "Chili"}), 3, &swapRun);
    swapRun.Dealer = dealer.get();
    services.CurrentRun = &swapRun;
    services.IsBrandedSpell = [](const std::string& id) { return id == "Chili"; };
    auto* swap = Engine::GameObject::Create("swap")->AddComponent<GUISpellSwapButtonController>();
    UI::GUI::Button* button = NewButton();
    swap->m_spellSwapButton = button;
    swap->Init(layer, &hand, services);
    ASSERT_TRUE(button->GameObject()->ActiveSelf());
    // The pile holds two spells throughout, so the rule about a lone Blizzard cannot interfere,
    // and the brand test alone decides: Chili is off, the other two are on.
    for (auto [selected, enabled] :
         {std::pair{"DarEzid", true}, std::pair{"Chili", false}, std::pair{"Blizzard", true}}) {
        hand.selected = MakeCard(selected);
        swap->UpdateVisibility();
        EXPECT_EQ(button->IsEnabled(), enabled) << selected;
    }
}

// Logs the calls that show or hide a badge. The asynchronous variant leaves no entry, so the
// expected logs cover the synchronous calls.
struct FakeBadge final : UI::INotificationBadgePresenter {
    void UpdateVisibility(bool) override { log.push_back("shown if free"); }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override { log.push_back("hidden"); }
    bool GetVisibility() override { return false; }
    std::vector<std::string> log;
};

// Keeps the type and view of each request in order, plus a handle to each badge, so a test can
// tell which button asked for which badge and what was done to it later.
struct FakeBadges final : StartScreen::INotificationBadgePresenterFactory {
    std::shared_ptr<UI::INotificationBadgePresenter> CreatePresenter(UI::NotificationBadgeType type,
                                                                     UI::INotificationBadgeView* view,
                                                                     std::any) override {
        auto badge = std::make_shared<FakeBadge>();
        made.emplace_back(type, view);
        (type == UI::NotificationBadgeType::FreeReloadRoom ? reload : shuffle) = badge;
        return badge;
    }
    std::vector<std::pair<UI::NotificationBadgeType, UI::INotificationBadgeView*>> made;
    std::shared_ptr<FakeBadge> reload;
    std::shared_ptr<FakeBadge> shuffle;
};

// Each offered button gets its free-use badge on its own view: shown (when free) while the button is
// enabled, hidden while it is disabled.
TEST_F(HUDActionButtonsTests, EachOfferedButtonsBadgeFollowsTheButton) {
    auto badges = std::make_shared<FakeBadges>();
    services.Badges = badges;
    Run::Testing::MakeEventRun(run, GameStates::EventRunType::Battle);
    auto* panel = Engine::GameObject::Create("actions")->AddComponent<GUIActionsPanel>();
    // Buttons and badge views have to be in place before Init, which hands each view to the badge
    // factory.
    panel->m_shuffleButton = NewButton();
    panel->m_reloadButton = NewButton();
    panel->m_shuffleNotificationBadge = Engine::GameObject::Create("b1")->AddComponent<UI::NotificationBadgeView>();
    panel->m_reloadNotificationBadge = Engine::GameObject::Create("b2")->AddComponent<UI::NotificationBadgeView>();
    panel->Init(layer, &hand, &animator, false, false, services);
    ASSERT_EQ(badges->made.size(), 2u);
    EXPECT_EQ(badges->made[0].first, UI::NotificationBadgeType::FreeShuffleDeck);
    EXPECT_EQ(badges->made[0].second, panel->m_shuffleNotificationBadge.Get());
    EXPECT_EQ(badges->made[1].first, UI::NotificationBadgeType::FreeReloadRoom);
    EXPECT_EQ(badges->made[1].second, panel->m_reloadNotificationBadge.Get());
    EXPECT_TRUE(badges->shuffle->log.empty()) << "the shuffle button stays enabled";
    EXPECT_EQ(badges->reload->log, std::vector<std::string>{"hidden"}) << "no bird used in the room yet";
    // One update moves the two buttons in opposite directions: a used bird enables reload, and a
    // hand of 2 disables shuffle. Each badge gains exactly one entry.
    run.progress.BirdsUsedInRoom.push_back("DarEzid");
    hand.cards = 2;
    panel->UpdateVisibility();
    EXPECT_EQ(badges->reload->log, (std::vector<std::string>{"hidden", "shown if free"}));
    EXPECT_EQ(badges->shuffle->log, std::vector<std::string>{"hidden"});
}

// Checks the anchor offsets after alignment, for a centred panel with and without a cut-out and
// for a panel that is left where it was.
TEST_F(HUDActionButtonsTests, AligningPutsThePanelsRightEdgeInTheMiddleAndMovesItClearOfCutOuts) {
    // Resolution and safe area are global to the process, so they are saved here and put back at
    // the end for the tests that follow.
    const int32_t width = Engine::Screen::Width();
    const int32_t height = Engine::Screen::Height();
    const Engine::Rect safeArea = Engine::Screen::SafeArea();
    auto* target = Engine::GameObject::Create("hud")->AddComponent<Engine::Widgets::Widget>();
    target->SetDimensions(1000, 400);
    auto makePanel = [&] {
        auto* object = Engine::GameObject::Create("actions");
        auto* widget = object->AddComponent<Engine::Widgets::Widget>();
        // The odd width shows the rounding: half of 301 is 150.5, and the right offset becomes
        // 150. With the right anchor at the middle of the HUD, the panel extends about equally to
        // both sides.
        widget->SetDimensions(301, 120);
        // The right, bottom and top sides follow the HUD.
        widget->RightAnchor() = {Engine::Ref<Engine::Transform>(target->Transform()), 1.0f, 0};
        widget->BottomAnchor() = {Engine::Ref<Engine::Transform>(target->Transform()), 0.0f, 10};
        widget->TopAnchor() = {Engine::Ref<Engine::Transform>(target->Transform()), 1.0f, -20};
        auto* panel = object->AddComponent<GUIActionsPanel>();
        panel->m_iphoneXOffset = 40;
        return std::pair{panel, widget};
    };
    struct Case {
        bool inTheCenter;
        float safeHeight;
        float rightRelative;
        int32_t right, bottom, top;
    };
    // A safe height of 1920 fills the screen and moves nothing. At 1850 the offset of 40 is added
    // to both vertical anchors: 10 becomes 50 and -20 becomes 20. Outside the centre mode even the
    // cut-out changes nothing.
    for (const Case& c : {Case{true, 1920.0f, 0.5f, 150, 10, -20}, Case{true, 1850.0f, 0.5f, 150, 50, 20},
                          Case{false, 1850.0f, 1.0f, 0, 10, -20}}) {
        Engine::Screen::SetResolution(1080, 1920);
        Engine::Screen::SetSafeArea(Engine::Rect(0.0f, 0.0f, 1080.0f, c.safeHeight));
        tweak->ReloadAndShufflePanelInTheCenter = c.inTheCenter;
        // A new panel for each case, because aligning adds to the current anchor offsets and a
        // reused panel would start from shifted values.
        auto [panel, widget] = makePanel();
        panel->Init(layer, &hand, &animator, false, false, services);
        panel->AlignActionPanel();
        EXPECT_FLOAT_EQ(widget->RightAnchor().relative, c.rightRelative) << c.safeHeight;
        EXPECT_EQ(widget->RightAnchor().absolute, c.right) << c.safeHeight;
        EXPECT_EQ(widget->BottomAnchor().absolute, c.bottom) << c.safeHeight;
        EXPECT_EQ(widget->TopAnchor().absolute, c.top) << c.safeHeight;
    }
    Engine::Screen::SetResolution(width, height);
    Engine::Screen::SetSafeArea(safeArea);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
