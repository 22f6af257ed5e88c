/*
 * Binds the clan climb widget's presenter to a scene tree built from inline JSON, feeds it from a
 * provider double and reads the outcome back from labels, the bar and active flags. The fixture
 * registers the component types and installs a UI coordinator before it instantiates the tree,
 * then takes the view from the root. A test sets provider fields first and initializes a presenter
 * afterwards. Presenters within one test share that single view, so a later one writes over what
 * an earlier one showed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/ClanClimbLeaderboard.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "events/core/clan_climb/tests/ClanClimbScreensTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace {

using namespace ClanClimbScreensTests;
using Brask::Tezra::Events::ClanClimb::ClanClimbWidgetPresenter;
using Brask::Tezra::Events::ClanClimb::ClanClimbWidgetView;

class ClanClimbProgressWidgetTest : public EngineTests::EngineTest {
protected:
    ClanClimbProgressWidgetTest() {
        // The template below refers to components by registered name, so these registrations have
        // to run before InstantiateText.
        Engine::RegisterUiComponents();
        Brask::Tezra::UI::RegisterUISceneComponents();
        Brask::Tezra::Events::ClanClimb::RegisterClanClimbWidgetSceneComponents();
        Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard::
            RegisterClanClimbLeaderboardSceneComponents();
        FakeAvatar::Register();
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(
            std::make_shared<Brask::Tezra::UI::UICoordinator>());
        // The paths in the fields start at the widget's root, even for nested components: the
        // entry view on "Board/Entry" names its label "Board/Entry/Place". Join starts active
        // while Board, Button and Grace start inactive, so a flag that differs later was changed
        // by the binding and not by the template.
        root = Engine::Templates::InstantiateText(R"({"name": "Widget",
            "components": [{"type": "Events.ClanClimbWidgetView", "fields": {
                "joinClanContent": "Join", "leaderboardContent": "Board", "button": "Button",
                "progressionView": "Progression", "entry": "Board/Entry",
                "timeLabel": "Time", "gracePeriodLabel": "Grace"}}],
            "children": [
                {"name": "Join"},
                {"name": "Board", "active": false, "children": [
                    {"name": "Entry", "components": [{"type": "Events.ClanClimbLeaderboardEntryView", "fields": {
                        "positionLabel": "Board/Entry/Place"}}],
                     "children": [{"name": "Place", "components": [{"type": "Widgets.Label"}]},
                                  {"name": "Avatar", "components": [{"type": "Tests.ClanClimbAvatar"}]}]}]},
                {"name": "Button", "active": false, "components": [{"type": "Button"}]},
                {"name": "Progression", "components": [{"type": "Events.WidgetProgressionView", "fields": {
                    "progressionLabel": "Progression/Label", "completeLabel": "Progression/Complete",
                    "progressionBar": "Progression/Bar"}}],
                 "children": [{"name": "Label", "components": [{"type": "Widgets.Label"}]},
                              {"name": "Complete", "components": [{"type": "Widgets.Label"}]},
                              {"name": "Bar", "components": [{"type": "Widgets.ProgressBar"}]}]},
                {"name": "Time", "components": [{"type": "TimeLabelView"}]},
                {"name": "Grace", "active": false, "components": [{"type": "Widgets.Label"}]}]})",
                                                  "Widget");
        view = root->GetComponent<ClanClimbWidgetView>();
        // Unsorted thresholds: taken in list order, a total of 7 would meet 20 first, whereas the
        // tests expect it to aim at 10.
        provider->milestones = Milestones({20, 5, 10});
        provider->player.PlayerId = "me";
        // The end comes from a temporary FakeServerTime while Presenter() hands the label factory
        // another one, so the five hours hold on the label's clock as long as both start from the
        // same now.
        provider->end =
            Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime().now + Runtime::TimeSpan::FromHours(5);
    }

    // The coordinator is held by a static locator, not by the fixture, so without this reset it
    // would still be registered when the next test starts.
    ~ClanClimbProgressWidgetTest() override { ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr); }

    // The path is relative to the root and must name an existing object, because the result of the
    // lookup is dereferenced at once. Inactive objects are found too, which the checks on hidden
    // labels rely on.
    Engine::GameObject* Find(const std::string& path) const { return root->Transform()->Find(path)->GameObject(); }
    std::string Label(const std::string& path) const {
        return Find(path)->GetComponent<Engine::Widgets::Label>()->Text();
    }
    float Bar() const { return Find("Progression/Bar")->GetComponent<Engine::Widgets::ProgressBar>()->Value(); }

    // Makes a new presenter on the shared view and provider. The null argument is the popup
    // factory, so these presenters suit tests that don't press the button.
    std::shared_ptr<ClanClimbWidgetPresenter> Presenter() {
        auto timeLabels = std::make_shared<Brask::Tezra::UI::Components::TimeLabelPresenterFactory>(
            std::make_shared<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(),
            std::make_shared<Brask::Tezra::UI::Tests::TableLocalization>());
        return std::make_shared<ClanClimbWidgetPresenter>(timeLabels, provider, nullptr, view);
    }

    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    Engine::GameObject* root = nullptr;
    ClanClimbWidgetView* view = nullptr;
};

// Sorted, the milestones are 5, 10 and 20. A total equal to a threshold has already reached it: 10
// aims at 20 and fills half the bar, where a comparison with "at least" would give 10/10 and a
// full bar.
TEST_F(ClanClimbProgressWidgetTest, TheBarAimsAtTheFirstSortedMilestoneStrictlyAboveTheTotal) {
    struct Case {
        int32_t total;
        int32_t threshold;
        const char* label;
        // The expected fill is total divided by threshold, so 7 of 10 gives 0.7.
        float bar;
    };
    for (const Case& c : std::vector<Case>{{7, 10, "7/10", 0.7f}, {10, 20, "10/20", 0.5f}, {0, 5, "0/5", 0.0f}}) {
        provider->total = c.total;
        auto presenter = Presenter();
        presenter->Initialize();
        EXPECT_EQ(presenter->GetCurrentThreshold(), c.threshold) << c.total;
        EXPECT_EQ(Label("Progression/Label"), c.label);
        EXPECT_FLOAT_EQ(Bar(), c.bar);
        EXPECT_TRUE(Find("Progression/Label")->ActiveSelf());
        EXPECT_FALSE(Find("Progression/Complete")->ActiveSelf());
    }

    // 25 lies above the last threshold, 20, so nothing is left to aim at: the sentinel is
    // returned, the completion label takes the place of the count and the bar is full.
    provider->total = 25;
    auto complete = Presenter();
    complete->Initialize();
    EXPECT_EQ(complete->GetCurrentThreshold(), ClanClimbWidgetPresenter::NO_THRESHOLD);
    EXPECT_FALSE(Find("Progression/Label")->ActiveSelf());
    EXPECT_TRUE(Find("Progression/Complete")->ActiveSelf());
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

TEST_F(ClanClimbProgressWidgetTest, BindingShowsThePlayersPlaceAvatarAndButtonAndCountsDownOutsideTheGracePeriod) {
    provider->total = 7;
    // Places count from zero with -1 for a player who is not on the board. The label shows the
    // place plus one, so -1 reads "0" here and 2 reads "3" further down.
    provider->place = -1;
    auto presenter = Presenter();
    presenter->Initialize(std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Widget"));
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_FALSE(Find("Join")->ActiveSelf());
    EXPECT_TRUE(Find("Board")->ActiveSelf());
    EXPECT_TRUE(Find("Button")->ActiveSelf());
    EXPECT_EQ(Label("Board/Entry/Place"), "0");
    EXPECT_EQ(Find("Board/Entry/Avatar")->GetComponent<FakeAvatar>()->shown, "me");
    EXPECT_TRUE(Find("Time")->ActiveSelf());
    EXPECT_FALSE(Find("Grace")->ActiveSelf());
    // Fatal on failure, since the lines below dereference the countdown.
    ASSERT_NE(presenter->Countdown(), nullptr);
    EXPECT_TRUE(presenter->Countdown()->IsRunning());
    // The next presenter binds to the same view, so the first countdown is stopped before it could
    // go on writing there.
    presenter->Countdown()->StopUpdate();

    // In the grace period the widget swaps the time label for the grace label and the presenter
    // creates no countdown at all.
    provider->inGrace = true;
    provider->place = 2;
    auto inGrace = Presenter();
    inGrace->Initialize(std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Widget"));
    EXPECT_EQ(Label("Board/Entry/Place"), "3");
    EXPECT_FALSE(Find("Time")->ActiveSelf());
    EXPECT_TRUE(Find("Grace")->ActiveSelf());
    EXPECT_EQ(inGrace->Countdown(), nullptr);
}

// Starts at the provider's total of 7 and adds the 3 arriving floors one by one, which ends
// exactly on the threshold of 10.
TEST_F(ClanClimbProgressWidgetTest, TheArrivalCountsFromTheProvidersTotalTowardsTheCurrentThresholdInTheSetTime) {
    provider->total = 7;
    auto presenter = Presenter();
    presenter->Initialize();
    view->StartCoroutine(presenter->Animate(3));
    // Read before the first step, so the list opens with the label as it stands when the animation
    // starts.
    std::vector<std::string> shown{Label("Progression/Label")};
    double elapsed = 0.0;
    // Forty frames of 0.05 s cap the run at 2 s, so an animation that gets stuck fails the
    // comparison below instead of looping forever.
    for (int frame = 0; frame < 40 && shown.back() != "10/10"; ++frame) {
        loop.Step(0.05);
        elapsed += 0.05;
        // A floor stays on screen for several frames; only a changed text is added, which leaves
        // one entry per floor.
        if (shown.back() != Label("Progression/Label")) shown.push_back(Label("Progression/Label"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"7/10", "8/10", "9/10", "10/10"}));
    // Three steps of 0.8 / 3 s before the last floor shows, each resumed on a whole frame.
    EXPECT_GE(elapsed, 0.75);
    // One wait is about 0.267 s. Resumed on 0.05 s frames it takes six of them, 0.3 s, so three
    // waits come to roughly 0.9 s, inside both bounds.
    EXPECT_LE(elapsed, 0.95);
    // The animation keeps the threshold it began with: at 10 floors the bar is full and doesn't
    // move on to 10/20.
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

// The factory's first argument, the popup stack, is null, so creating the popup fails when the
// button is pressed.
TEST_F(ClanClimbProgressWidgetTest, AClickThatCannotMakeThePopupIsLoggedAndEnds) {
    auto popups = std::make_shared<Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::ClanClimbEventPopupFactory>(
        nullptr, provider, nullptr, nullptr, nullptr, nullptr);
    // The time label factory may be null because this presenter is never initialized and so starts
    // no countdown.
    ClanClimbWidgetPresenter presenter(nullptr, provider, popups, view);
    // Has to exist before the click, which runs to its end within the call below.
    TestSupport::ExpectLoggedErrors expected("needs a popup stack");
    auto click = presenter.GetButtonPressedDelegate()();
    // The failure stays inside the click handler: the task succeeds and the log is the one place
    // where the error shows.
    EXPECT_TRUE(click.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "needs a popup stack"));
}

}  // namespace
