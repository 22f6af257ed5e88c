// The tower climb's popups over the shipped assets: each popup's type is mapped to its template in
// the UI configuration, and each popup built from it holds every part its view binds, and its
// buttons give the answers their presenters wait for. The rule-broken bird's card overlay and
// highlight load from their shipped templates.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "client/tests/PopupTemplateFixture.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingVisualModifier.h"
#include "events/tower_climb/startup/PowerGrindEventAnnouncement.h"
#include "events/tower_climb/startup/PowerGrindEventClaimRewards.h"
#include "events/tower_climb/views/popups/CashOutConfirmationPopup.h"
#include "events/tower_climb/views/popups/PowerGrindBossEncounterPopup.h"
#include "events/tower_climb/views/popups/PowerGrindEventCelebrationPopup.h"
#include "events/tower_climb/views/reward/PowerGrindRewardView.h"
#include "flock/deck/DeckCardPresentation.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Guid.h"
#include "runtime/TypeRegistry.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra {
namespace {

namespace ClimbPopups = ::Brask::Tezra::PowerGrind;

// Builds real popup views through a stack adapter laid over the core's own full-screen popup
// stack, then drives them by pressing their buttons directly and stepping frames. Showing and
// closing are tasks that progress while frames are stepped, so each test sets its callbacks first,
// shows the popup, presses, steps frames again and then checks its counters. The last test needs
// no popup: it runs the rule-breaking modifier against two small fakes, one supplying the running
// event and one recording what is put on a card.
class TowerClimbPopupTemplateTests : public ClientTests::PopupTemplateTest {
protected:
    TowerClimbPopupTemplateTests() {
        // The aliasing constructor makes a pointer to the stack that shares ownership of the core,
        // so the stack is never deleted on its own and the core lives as long as this pointer is
        // held. The core must already be set here, which is why it has to come from the base
        // fixture.
        stack = std::make_unique<UI::PopupStackAdapter>(
            std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    }

    template <class View>
    static bool Mapped(const std::string& path) {
        // The table is matched by the type's full name as text, so moving a view to another
        // namespace changes the name looked up here.
        const std::string name = Runtime::TypeOf<View>().FullName();
        for (const auto& [type, mappedPath] : UI::UI::TemplateMap())
            if (type.name == name && mappedPath == path) return true;
        // A type missing from the table and a type mapped to a different path give the same
        // answer.
        return false;
    }
    // The popup shown and its opening played.
    template <class Result>
    void Shown(Runtime::Task<Result> show) {
        // The task is let go rather than waited for, since it needs the frames stepped below to
        // get on.
        Runtime::Forget(std::move(show));
        Frames(30);
    }
    // Shows the popup, presses its close button and lets its closing play; how many times its
    // close callback ran.
    template <class View>
    int ClosesOnItsButton(View* view) {
        // The counter is shared with the callback instead of captured by reference, because the
        // view keeps the callback and may outlive this call.
        auto closes = std::make_shared<int>(0);
        view->SetOnClose([closes] { ++*closes; });
        Shown(view->ShowAsync());
        view->close->PerformClick();
        // The count is read after all these frames, so a callback run twice during the closing
        // gives 2 and fails the callers, which expect 1.
        Frames(60);
        return *closes;
    }

    // Destroyed before the base fixture's members, so the adapter goes before the fixture lets go
    // of its core. The tests hold plain pointers to the views and delete none of them.
    std::unique_ptr<UI::PopupStackAdapter> stack;
};

TEST_F(TowerClimbPopupTemplateTests, EachPopupsTypeIsMappedToItsTemplate) {
    // Read before anything asked for a popup: the scene components made each type known by name.
    EXPECT_TRUE(
        Mapped<ClimbPopups::Startup::PowerGrindEventAnnouncementView>("UI/Events/PowerGrindEventAnnouncementView"));
    EXPECT_TRUE(
        Mapped<ClimbPopups::Startup::PowerGrindEventClaimRewardsView>("UI/Events/PowerGrindEventClaimRewardsView"));
    EXPECT_TRUE(Mapped<ClimbPopups::UI::CashOutConfirmationView>("UI/Events/CashOutConfirmationView"));
    EXPECT_TRUE(Mapped<ClimbPopups::UI::PowerGrindBossEncounterView>("UI/Events/PowerGrindBossEncounterView"));
    EXPECT_TRUE(Mapped<ClimbPopups::UI::PowerGrindEventCelebrationView>("UI/Events/PowerGrindEventCelebrationView"));
    // This view lives under Events::PowerGrind, not under the namespace the alias stands for, so
    // it is spelled out.
    EXPECT_TRUE(Mapped<Events::PowerGrind::UI::Reward::PowerGrindRewardView>("UI/Events/PowerGrindRewardView"));
}

TEST_F(TowerClimbPopupTemplateTests, TheAnnouncementsButtonsCloseItOrGoToTheClimb) {
    // Each pass builds a new view and presses one button, so the counts of one answer can't leak
    // into the other.
    for (const bool goTo : {false, true}) {
        auto* view = stack->CreateAndInit<ClimbPopups::Startup::PowerGrindEventAnnouncementView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->close && view->goTo);
        EXPECT_NE(view->TimeLabelView(), nullptr);
        // Both callbacks refer to these locals, which end with the pass, so the popup has to be
        // done with them before the next one starts.
        int closes = 0;
        int goTos = 0;
        view->SetOnClose([&] { ++closes; });
        view->SetOnGoTo([&] { ++goTos; });
        Shown(view->ShowAsync());
        (goTo ? view->goTo : view->close)->PerformClick();
        Frames(60);
        // With goTo true the expected counts are 0 closes and 1 go-to: going to the climb must not
        // run the close callback as well.
        EXPECT_EQ(closes, goTo ? 0 : 1) << goTo;
        EXPECT_EQ(goTos, goTo ? 1 : 0) << goTo;
        // Either button has to take the popup off the stack, not just report the press.
        EXPECT_FALSE(stack->IsOnStack<ClimbPopups::Startup::PowerGrindEventAnnouncementView>()) << goTo;
    }
}

TEST_F(TowerClimbPopupTemplateTests, TheLeftoverRewardsPopupListsItsRewardsInAGridAndClosesOnItsButton) {
    auto* view = stack->CreateAndInit<ClimbPopups::Startup::PowerGrindEventClaimRewardsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->close && view->content);
    // Read before the popup is shown and set nowhere in this test, so it is the value the view has
    // once created.
    EXPECT_EQ(view->rewardRenderQueue, 4000);
    EXPECT_EQ(ClosesOnItsButton(view), 1);
}

TEST_F(TowerClimbPopupTemplateTests, TheCashOutConfirmationAnswersYesOnOkAndNoOnClose) {
    for (const bool confirm : {true, false}) {
        auto* view = stack->CreateAndInit<ClimbPopups::UI::CashOutConfirmationView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->ok && view->close && view->totalRewardsParent && view->stashParent);
        EXPECT_NE(view->totalRewardsParent->GameObject()->GetComponent<Engine::Widgets::Grid>(), nullptr);
        EXPECT_NE(view->stashParent->GameObject()->GetComponent<Engine::Widgets::Grid>(), nullptr);
        EXPECT_EQ(view->renderQueue, 3310);
        // The answer is asked for before the popup is shown and pressed, so that the press finds
        // someone waiting for it.
        Runtime::Task<bool> answer = view->WaitForResult();
        Runtime::Forget(view->ShowAsync());
        Frames(30);
        (confirm ? view->ok : view->close)->PerformClick();
        Frames(5);
        // Completion is asserted before the result is read, so a button that gives no answer ends
        // the test here.
        ASSERT_TRUE(answer.IsCompleted()) << confirm;
        EXPECT_EQ(answer.Result(), confirm);
        // The test asks for the closing itself, once the answer has been read, and plays it out so
        // that the next pass doesn't start over this popup.
        Runtime::Forget(view->CloseAsync());
        Frames(60);
    }
}

TEST_F(TowerClimbPopupTemplateTests, TheBossEncounterShowsItsMultiplierAndGoesBackOnATapAnywhere) {
    auto* view = stack->CreateAndInit<ClimbPopups::UI::PowerGrindBossEncounterView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->multiplierAnimationEventSignal && view->multiplierLabel && view->rewardsParent &&
                view->multipliedRewardBackgroundTemplate);
    EXPECT_FALSE(view->multipliedRewardBackgroundTemplate->ActiveSelf()) << "a template, not shown itself";
    EXPECT_FLOAT_EQ(view->AutoCloseDelay(), 2.5f);
    // The label shows a whole number: 1.5 becomes "x2", where cutting off the fraction would give
    // "x1". This value doesn't tell rounding up from rounding to the nearest, as both give 2.
    view->SetMultiplier(1.5f);
    EXPECT_EQ(view->multiplierLabel->Text(), "x2");
    // The popup's back action is a press anywhere on it.
    auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>();
    ASSERT_NE(popup, nullptr);
    int backs = 0;
    // The delegate counts and does no closing of its own; the view is still needed for the
    // animation check below.
    popup->SetBackClickAsyncDelegate([&]() -> Runtime::Task<void> {
        ++backs;
        co_return;
    });
    UI::GUI::Button* tap = nullptr;
    // The button is found by its object's name. The loop doesn't stop at a match, so the last
    // button called "Tap" would be the one pressed.
    for (auto* button : view->GameObject()->GetComponentsInChildren<UI::GUI::Button>(true))
        if (button->GameObject()->Name() == "Tap") tap = button;
    ASSERT_NE(tap, nullptr);
    Runtime::Forget(view->ShowAsync());
    Frames(30);
    tap->PerformClick();
    Frames(2);
    EXPECT_EQ(backs, 1);
    // The multiplier's animation signals the rewards' update once it has played.
    int signals = 0;
    // Assigning replaces any handler set before, so from here on a signal just raises this count.
    view->multiplierAnimationEventSignal->OnSignal = [&] { ++signals; };
    // The state is played from its start by the test, so the signal doesn't depend on how far the
    // popup's own showing got. The animator has to sit on the same object as the signal component.
    view->multiplierAnimationEventSignal->GameObject()->GetComponent<Engine::Animator>()->Play("MultiplierIn", 0, 0.0f);
    Frames(60);
    EXPECT_EQ(signals, 1);
}

TEST_F(TowerClimbPopupTemplateTests, TheCelebrationShowsItsTextsAndClosesOnItsButton) {
    // Created straight from the core's stack instead of through the adapter, so the test finds the
    // popup component and passes it to Init itself.
    auto* view =
        core->GetFullScreenPopupStack()->CreateAndInitButDontShow<ClimbPopups::UI::PowerGrindEventCelebrationView>();
    ASSERT_NE(view, nullptr);
    auto* popup = view->GameObject()->GetComponent<UI::IPopupView>();
    ASSERT_NE(popup, nullptr);
    view->Init(*popup);
    ASSERT_TRUE(view->close && view->visualBirdFlock && view->header && view->subHeader && view->footer);
    // Asserted as an exact size, so an entry lost from or added to the template's list fails
    // before the entries are checked for null.
    ASSERT_EQ(view->celebrationParticleSystems.size(), 2u);
    for (const auto& particles : view->celebrationParticleSystems) EXPECT_TRUE(particles);
    // The chapter's and the early cash-out's texts show the subheader the template hides.
    EXPECT_FALSE(view->subHeader->GameObject()->ActiveSelf());
    view->SetSingleAdventureCompleteText("header", "subheader", "footer");
    EXPECT_TRUE(view->subHeader->GameObject()->ActiveSelf());
    EXPECT_EQ(view->footer->Text(), "footer");
    // The helper is a template that asks for just SetOnClose, ShowAsync and close, so it also
    // serves this view, which was created another way.
    EXPECT_EQ(ClosesOnItsButton(view), 1);
}

TEST_F(TowerClimbPopupTemplateTests, TheRewardPopupHoldsItsGridAndGlowAndClosesOnItsButton) {
    auto* view = stack->CreateAndInit<Events::PowerGrind::UI::Reward::PowerGrindRewardView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->grid && view->close && view->rewardGlowingBackgroundTemplate);
    // The glow is a pattern for the rewards' backgrounds and has to stay inactive itself.
    EXPECT_FALSE(view->rewardGlowingBackgroundTemplate->ActiveSelf());
    EXPECT_EQ(ClosesOnItsButton(view), 1);
}

// The reward containers the popups and the screen ask for: each with its amount label.
TEST_F(TowerClimbPopupTemplateTests, TheContainersThePopupsAskForShipWithTheirAmountLabel) {
    for (const char* path : {"RewardArt/RewardContainerMediumWithArtSidewaysAndSideNumber",
                             "RewardArt/RewardContainerMediumWithArtAndSideNumberThick",
                             "RewardArt/RewardContainerMediumWithArtAndShrinkingSideNumberFurtherAwayThick",
                             // The screen's floor rows and its total rewards.
                             "RewardArt/RewardContainerSmallWithArtSidewaysAndSideNumberCentered",
                             "RewardArt/RewardContainerSmallWithArtSidewaysAndSideNumberGreenColorCentered",
                             "RewardArt/RewardContainerSmallWithArtSidewaysAndSideNumberGreenColor"}) {
        // The checks read the loaded prototype itself; no copy is made and no popup is needed.
        Engine::GameObject* prototype = Engine::Templates::Prototype(path);
        ASSERT_NE(prototype, nullptr) << path;
        auto* container = prototype->GetComponent<Rewards::Screens::RewardContainer>();
        ASSERT_NE(container, nullptr) << path;
        // The label may sit anywhere below the container, so moving it within the prefab doesn't
        // break this.
        EXPECT_NE(prototype->GetComponentInChildren<Engine::Widgets::Label>(true), nullptr) << path;
    }
}

// Stands in for the running events: it reports whatever the test puts in its list and says that no
// bird was selected.
class ClimbPopupsRunningEvents final : public Events::IRunningRuleBreakingEvents {
public:
    std::vector<std::shared_ptr<const GameServer::Common::Models::Events::RuleBreakingEventConfiguration>>
    RunningRuleBreakingEvents() override {
        // The list is copied out but the configurations in it are shared, so callers see the
        // test's own objects.
        return running;
    }
    std::optional<std::string> FindPowerGrindSelectedBird(const std::string&) override { return std::nullopt; }
    std::vector<std::shared_ptr<const GameServer::Common::Models::Events::RuleBreakingEventConfiguration>> running;
};

// A card that has an identity and a render queue and remembers the overlays given to it. Its other
// operations do nothing and return finished tasks, so code awaiting them goes straight on.
class ClimbPopupsCardPresenter final : public Flock::ICardPresenter {
public:
    explicit ClimbPopupsCardPresenter(std::string id) : card{std::move(id), {}} {}
    void SetCardPressHandler(Flock::ICardPressHandler*) override {}
    void Show(int32_t) override {}
    void SetRenderQueue(int32_t) override {}
    Runtime::Task<void> SetCardSelectedState() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> SetCardHighlightedState() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ResetState(int32_t) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> Swap(BuildYourDeck::Card, int32_t) override { return Runtime::CompletedTask(); }
    BuildYourDeck::Card GetCard() const override { return card; }
    Runtime::Task<void> SetDisabledState() override { return Runtime::CompletedTask(); }
    int32_t GetCardIndex() const override { return 0; }
    // Each call is appended rather than replacing the last, which lets the test count how many
    // objects were put on the card.
    void SetOverlay(Engine::GameObject* overlay) override { overlays.push_back(overlay); }
    // The base for the overlay's queue: the test expects 510 on the overlay, ten above this.
    int32_t RenderQueue() const override { return 500; }
    Runtime::Task<void> OnCardButtonPressed() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> OnInfoButtonPressed() override { return Runtime::CompletedTask(); }

    BuildYourDeck::Card card;
    std::vector<Engine::GameObject*> overlays;
};

TEST_F(TowerClimbPopupTemplateTests, ARuleBrokenBirdsCardTakesTheShippedOverlayAndHighlight) {
    const Runtime::Guid climb = Runtime::Guid::Parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    auto configuration = std::make_shared<GameServer::Common::Models::Events::RuleBreakingEventConfiguration>();
    // The same id goes to the provider below; here it is stored as text, which ties this
    // configuration to that climb.
    configuration->RuleBreakingData["EventId"] = Runtime::Json::JsonValue(nlohmann::ordered_json(climb.ToString()));
    // The bird's id is the key, and its entry is left empty: being listed is enough for the card
    // to be marked.
    configuration->RuleBreakingData["ShootableFactory"] =
        Runtime::Json::JsonValue(nlohmann::ordered_json{{"DarEzid", nlohmann::ordered_json::object()}});
    // Declared before the modifier because the provider is given its bare address; locals are
    // destroyed in reverse order, so it outlives both.
    ClimbPopupsRunningEvents running;
    running.running = {configuration};
    ClimbPopups::PowerGrindRuleBreakingVisualModifier modifier(
        std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>(),
        std::make_shared<ClimbPopups::PowerGrindRuleBreakingProvider>(climb, &running));
    // Set before Show, so that the modifier knows which of the cards is the bird's.
    modifier.UpdateBirdId("DarEzid");
    auto other = std::make_shared<ClimbPopupsCardPresenter>("Korrin");
    auto bird = std::make_shared<ClimbPopupsCardPresenter>("DarEzid");
    // Has to exist before Show, so that errors logged while the two templates load are counted.
    TestSupport::ExpectLoggedErrors logged("Rule Breaking Card");
    // The bird's card comes second, so a modifier that simply took the first card would be caught.
    modifier.Show({other, bird});
    EXPECT_EQ(logged.Count(), 0u);
    ASSERT_NE(modifier.Overlay(), nullptr);
    ASSERT_NE(modifier.Highlight(), nullptr);
    // One object is the overlay and the other the highlight; the other bird's card must receive
    // neither.
    ASSERT_EQ(bird->overlays.size(), 2u);
    EXPECT_TRUE(other->overlays.empty());
    auto setters = modifier.Overlay()->GameObject()->GetComponentsInChildren<UI::SetRenderQueue>(true);
    ASSERT_FALSE(setters.empty());
    // The card's queue of 500 plus 10 draws the overlay above the card. The first setter found
    // under the overlay is the one checked.
    EXPECT_EQ(setters.front()->renderQueue, 510);
    // The highlight's own animation takes the trigger the card's press gives it.
    Frames(5);
    // Pressed after a few frames, so the animator is already running when the trigger arrives; two
    // more frames are enough for it to be in the "Reset" state.
    modifier.OnPress(*bird);
    Frames(2);
    EXPECT_TRUE(modifier.Highlight()->GetCurrentAnimatorStateInfo(0).IsName("Reset"));
}

}  // namespace
}  // namespace Brask::Tezra
