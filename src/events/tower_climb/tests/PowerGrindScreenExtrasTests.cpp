/*
 * Covers what surrounds the climb's screen: which birds are rule-broken, the overlay on the card
 * of such a bird, and the introduction and tips. A provider turns the running events into bird
 * ids, and the visual modifier depends on it before it loads assets or attaches anything to a
 * card. The introduction and the tips run through executors taken from a factory, so the tests can
 * count how many were made and given back and then read the seen flags. The fakes answer with
 * finished tasks, which lets a test check the result straight after the call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "costumes/tests/HatShopFtueFakes.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingVisualModifier.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "game/deck/tests/TextAssets.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonValue.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

namespace ExtrasModels = GameServer::Common::Models::Events;
using ExtrasConfiguration = std::shared_ptr<const ExtrasModels::RuleBreakingEventConfiguration>;

const Runtime::Guid kExtrasClimbId = Runtime::Guid::Parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");

// Writes the two entries that matter to the provider: the climb's id as text, and an object whose
// keys are the bird ids. The values are empty objects because the key alone names the bird.
ExtrasConfiguration ExtrasRuleBreaking(const std::string& eventId, std::vector<std::string> birds) {
    auto configuration = std::make_shared<ExtrasModels::RuleBreakingEventConfiguration>();
    configuration->RuleBreakingData["EventId"] = Runtime::Json::JsonValue(nlohmann::ordered_json(eventId));
    // An ordered object keeps its keys as they were inserted. The test expects "red" before
    // "DarEzid", and sorted keys would come out the other way round.
    nlohmann::ordered_json factory = nlohmann::ordered_json::object();
    for (const auto& bird : birds) factory[bird] = nlohmann::ordered_json::object();
    configuration->RuleBreakingData["ShootableFactory"] = Runtime::Json::JsonValue(factory);
    return configuration;
}

// Hands out the list the test has set, null entries included, and finds no selected bird for any
// id.
class ExtrasRunningEvents final : public Events::IRunningRuleBreakingEvents {
public:
    std::vector<ExtrasConfiguration> RunningRuleBreakingEvents() override { return running; }
    std::optional<std::string> FindPowerGrindSelectedBird(const std::string&) override { return std::nullopt; }
    std::vector<ExtrasConfiguration> running;
};

TEST(PowerGrindRuleBreakingProviderTest, TheFirstEventNamingTheClimbsIdGivesTheBirds) {
    const std::string id = kExtrasClimbId.ToString();
    struct Case {
        std::vector<ExtrasConfiguration> running;
        std::vector<std::string> birds;
    };
    // A null entry is passed over, and an event for another id gives nothing. The id without
    // hyphens does not match either, because the texts are compared. When two events name the
    // climb, the first one wins and the lists are not joined: red and DarEzid come back, blue does
    // not.
    const std::vector<Case> cases = {
        {{}, {}},
        {{nullptr, ExtrasRuleBreaking(Runtime::Guid::NewGuid().ToString(), {"red"})}, {}},
        {{ExtrasRuleBreaking(kExtrasClimbId.ToString("N"), {"red"})}, {}},
        {{ExtrasRuleBreaking(id, {"red", "DarEzid"}), ExtrasRuleBreaking(id, {"blue"})}, {"red", "DarEzid"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ExtrasRunningEvents events;
        events.running = cases[i].running;
        // The provider is given a plain pointer, so the events are declared before it and outlive
        // it.
        PowerGrindRuleBreakingProvider provider(kExtrasClimbId, &events);
        EXPECT_EQ(provider.RuleBreakingBirdIds(), cases[i].birds) << i;
    }
    ExtrasRunningEvents events;
    events.running = {ExtrasRuleBreaking(id, {"red"})};
    PowerGrindRuleBreakingProvider provider(kExtrasClimbId, &events);
    EXPECT_TRUE(provider.RuleBreakingIsActive("red"));
    // Bird ids are compared with their case, so callers must pass them exactly as the event data
    // writes them.
    EXPECT_FALSE(provider.RuleBreakingIsActive("Red"));
    // Without a source of running events no bird counts as rule-broken, and the question may still
    // be asked.
    EXPECT_FALSE(PowerGrindRuleBreakingProvider(kExtrasClimbId, nullptr).RuleBreakingIsActive("red"));
}

// Remembers what is attached to it and lets a test change its card and queue directly. Its other
// calls do nothing, so an overlay found on a card was put there by the modifier.
class ExtrasCardPresenter final : public Flock::ICardPresenter {
public:
    ExtrasCardPresenter(std::string id, int32_t queue) : card{std::move(id), {}}, queue(queue) {}
    void SetCardPressHandler(Flock::ICardPressHandler*) override {}
    void Show(int32_t) override {}
    void SetRenderQueue(int32_t renderQueue) override { queue = renderQueue; }
    Runtime::Task<void> SetCardSelectedState() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> SetCardHighlightedState() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ResetState(int32_t) override { return Runtime::CompletedTask(); }
    // Both cards stay where they are, so a test that exchanges two of them has to change the ids
    // itself.
    Runtime::Task<void> Swap(::Brask::Tezra::BuildYourDeck::Card, int32_t) override { return Runtime::CompletedTask(); }
    ::Brask::Tezra::BuildYourDeck::Card GetCard() const override { return card; }
    Runtime::Task<void> SetDisabledState() override { return Runtime::CompletedTask(); }
    int32_t GetCardIndex() const override { return 0; }
    void SetOverlay(Engine::GameObject* overlay) override { overlays.push_back(overlay); }
    int32_t RenderQueue() const override { return queue; }
    Runtime::Task<void> OnCardButtonPressed() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> OnInfoButtonPressed() override { return Runtime::CompletedTask(); }

    ::Brask::Tezra::BuildYourDeck::Card card;
    int32_t queue;
    std::vector<Engine::GameObject*> overlays;
};

// The highlight's "Reset" trigger moves it to the state of that name.
constexpr const char* kExtrasHighlightController = R"({
  "parameters": [{"name": "Reset", "type": "Trigger"}],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle"}, {"name": "Reset"}],
    "transitions": [{"from": "Idle", "to": "Reset", "conditions": [{"parameter": "Reset", "mode": "If"}]}]
  }]
})";

class PowerGrindRuleBreakingVisualModifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The JSON assets below name their components by these texts, so the types are registered
        // before a test has the assets built.
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        Engine::ComponentRegistry::Register<::Brask::Tezra::UI::SetRenderQueue>("SetRenderQueue");
        assets->texts[PowerGrindRuleBreakingVisualModifier::RULE_BREAKING_CARD_FX_PATH] =
            R"({"name": "FX", "children": [{"name": "Glow", "components": [{"type": "SetRenderQueue"}]}]})";
        assets->texts[PowerGrindRuleBreakingVisualModifier::RULE_BREAKING_CARD_HIGHLIGHT_PATH] =
            R"({"name": "Highlight", "components": [{"type": "Animator"}]})";
        events.running = {ExtrasRuleBreaking(kExtrasClimbId.ToString(), {"red"})};
        modifier = std::make_unique<PowerGrindRuleBreakingVisualModifier>(
            assets, std::make_shared<PowerGrindRuleBreakingProvider>(kExtrasClimbId, &events));
        // Show goes by the bird set here, so the id has to be given before a test calls it.
        modifier->UpdateBirdId("red");
    }
    // This needs a Show that succeeded, because the overlay is null otherwise. The -1 stands for
    // an overlay without a queue setter and cannot be taken for one of the expected queues.
    int32_t OverlayQueue() const {
        auto setters =
            modifier->Overlay()->GameObject()->GetComponentsInChildren<::Brask::Tezra::UI::SetRenderQueue>(true);
        return setters.empty() ? -1 : setters.front()->renderQueue;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<Run::Testing::TextAssets> assets = std::make_shared<Run::Testing::TextAssets>();
    // Declared before the modifier and so destroyed after it, because the provider inside the
    // modifier was given its address.
    ExtrasRunningEvents events;
    std::unique_ptr<PowerGrindRuleBreakingVisualModifier> modifier;
    // The two queues differ so that the overlay's own queue tells whose card it follows: 10 above
    // blue is 110, 10 above red is 210.
    std::shared_ptr<ExtrasCardPresenter> blue = std::make_shared<ExtrasCardPresenter>("blue", 100);
    std::shared_ptr<ExtrasCardPresenter> red = std::make_shared<ExtrasCardPresenter>("red", 200);
};

TEST_F(PowerGrindRuleBreakingVisualModifierTest, TheOverlaySitsOnTheBirdsCardAndFollowsItThroughExchanges) {
    modifier->Show({blue, red});
    ASSERT_NE(modifier->Overlay(), nullptr);
    // The effect is attached first and the highlight second.
    ASSERT_EQ(red->overlays.size(), 2u);
    EXPECT_EQ(red->overlays[0], modifier->Overlay()->GameObject());
    EXPECT_EQ(red->overlays[1], modifier->Highlight()->GameObject());
    EXPECT_TRUE(blue->overlays.empty());
    EXPECT_EQ(OverlayQueue(), 210);

    Engine::Animator* highlight = modifier->Highlight();
    // The highlight asset names an Animator but no controller, so the test supplies one. The step
    // after it lets the animator enter Idle before a press is tried.
    highlight->SetController(Engine::RuntimeAnimatorController::Parse(kExtrasHighlightController, "highlight"));
    loop.Step(0.1f);
    // The card's queue changes without the modifier being told. The overlay keeps 200 + 10 until
    // red itself is pressed and then takes 300 + 10.
    red->queue = 300;
    modifier->OnPress(*blue);
    loop.Step(0.1f);
    EXPECT_EQ(OverlayQueue(), 210) << "another card changes nothing";
    EXPECT_TRUE(highlight->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "another card changes nothing";
    modifier->OnPress(*red);
    // The press sets the trigger, and the engine step carries out the transition, so the state is
    // read after the step.
    loop.Step(0.1f);
    EXPECT_EQ(OverlayQueue(), 310);
    EXPECT_TRUE(highlight->GetCurrentAnimatorStateInfo(0).IsName("Reset")) << "pressing the bird's card resets it";

    // An exchange of two other cards leaves the overlay alone.
    auto green = std::make_shared<ExtrasCardPresenter>("green", 50);
    // Neither of these cards is red's, so the hide must not switch the overlay off and the swap
    // must not attach it anew.
    modifier->Hide(*blue, *green);
    EXPECT_TRUE(modifier->Overlay()->GameObject()->ActiveSelf());
    modifier->Swap(*blue, *green);
    EXPECT_TRUE(blue->overlays.empty());

    // The bird's card moves to the blue presenter.
    modifier->Hide(*red, *blue);
    EXPECT_FALSE(modifier->Overlay()->GameObject()->ActiveSelf());
    EXPECT_FALSE(modifier->Highlight()->GameObject()->ActiveSelf());
    // The fakes do not exchange their cards, so the ids are changed by hand between Hide and Swap.
    // Swap then finds red on the presenter with queue 100, which gives the 110 below, and shows
    // the overlay and the highlight again.
    blue->card.Id = "red";
    red->card.Id = "blue";
    modifier->Swap(*red, *blue);
    ASSERT_EQ(blue->overlays.size(), 2u);
    EXPECT_EQ(OverlayQueue(), 110);
    EXPECT_TRUE(modifier->Overlay()->GameObject()->ActiveSelf());
    EXPECT_TRUE(modifier->Highlight()->GameObject()->ActiveSelf());
}

TEST_F(PowerGrindRuleBreakingVisualModifierTest, AMissingAssetOrABirdThatIsNotRuleBrokenShowsNothing) {
    // The running event names only red, so Show has to stop for blue before it asks for an asset.
    modifier->UpdateBirdId("blue");
    modifier->Show({blue, red});
    EXPECT_EQ(modifier->Overlay(), nullptr);
    EXPECT_TRUE(assets->asked.empty()) << "nothing is loaded for a bird that is not rule-broken";

    modifier->UpdateBirdId("red");
    // The effect can still be loaded and just the highlight is gone. Both are asked for, and one
    // failure is enough to keep the other from being attached.
    assets->texts.erase(PowerGrindRuleBreakingVisualModifier::RULE_BREAKING_CARD_HIGHLIGHT_PATH);
    {
        TestSupport::ExpectLoggedErrors expected("Failed to load Rule Breaking Card VFX or Highlight Animator");
        modifier->Show({blue, red});
        EXPECT_EQ(assets->asked.size(), 2u);
    }
    EXPECT_EQ(modifier->Overlay(), nullptr);
    EXPECT_TRUE(red->overlays.empty());
    // No overlay exists at this point, so a press on the bird's card and an exchange that involves
    // it have to get by without one.
    modifier->OnPress(*red);
    modifier->Swap(*blue, *red);
    EXPECT_TRUE(red->overlays.empty());
}

// Runs each step at once without an overlay, and counts what it made and gave back.
struct ExtrasExecutorLog {
    // When this equals the disposed count, each overlay that was made has been given back, whether
    // its step ended, threw or was cancelled.
    int made = 0;
    int disposed = 0;
    int executed = 0;
};

// The counts are kept in a log that belongs to the test, because the executor itself is handed
// over as a unique_ptr and the test keeps no hold on it.
class ExtrasExecutor final : public Costumes::Ftue::IFtueStepExecutor {
public:
    explicit ExtrasExecutor(ExtrasExecutorLog& log) : m_log(log) { ++m_log.made; }
    Runtime::Task<void> Execute(std::shared_ptr<Costumes::Ftue::IFtueStep> step) override {
        ++m_log.executed;
        // The step gets an empty reference to the toolkit, as if the overlay had already gone. A
        // step that needs the toolkit, such as the real introduction, ends cancelled here.
        return step->Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit>());
    }
    Runtime::Task<void> Execute(Costumes::Ftue::FtueSteps) override { return Runtime::CompletedTask(); }
    void Dispose() override { ++m_log.disposed; }

private:
    ExtrasExecutorLog& m_log;
};

class ExtrasStep final : public Costumes::Ftue::IFtueStep {
public:
    explicit ExtrasStep(bool throws) : m_throws(throws) {}
    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit>) override {
        if (m_throws) throw Runtime::InvalidOperationException("the intro broke");
        // With co_return the body is a coroutine, so the exception above is held by the returned
        // task instead of leaving the call to Execute.
        co_return;
    }

private:
    bool m_throws;
};

class PowerGrindFtueTest : public ::testing::Test {
protected:
    // Each call of the factory makes a new executor, so the made count tells how often an overlay
    // was asked for. The lambda holds the fixture's pointer and must not be called after the test.
    UI::FTUE::PowerGrindFtueExecutorFactory Executors() {
        return [this] { return std::make_unique<ExtrasExecutor>(log); };
    }
    ExtrasExecutorLog log;
    std::shared_ptr<HatShop::Ftue::Testing::Flags> flags = std::make_shared<HatShop::Ftue::Testing::Flags>();
    std::shared_ptr<HatShop::Ftue::Testing::RecordingLocalization> localization =
        std::make_shared<HatShop::Ftue::Testing::RecordingLocalization>();
};

TEST_F(PowerGrindFtueTest, TheIntroductionIsSeenOnlyAfterItRanAndGivesBackItsOverlayOnEveryPath) {
    const std::string key = UI::FTUE::PowerGrindFtueLauncher::POWER_GRIND_LOOPING_TOWERS_FTUE_KEY;
    // The seen flag is looked up by this exact text, so a changed spelling would show the
    // introduction again to someone who has seen it.
    EXPECT_EQ(key, "hasSeenPowerGrindLoopingTowersTutorial");

    UI::FTUE::PowerGrindFtueLauncher failing(std::make_shared<ExtrasStep>(true), flags, Executors());
    // Launch returns normally and its task carries the fault. The executor has to be disposed on
    // this path too, while the seen flag stays unset so that the introduction can run again.
    Runtime::Task<void> broken = failing.Launch();
    EXPECT_EQ(HatShop::Ftue::Testing::FaultMessage(broken), "the intro broke");
    EXPECT_EQ(log.disposed, 1) << "interaction unlocked although the step threw";
    EXPECT_FALSE(flags->GetValue(key));

    // The overlay is gone before the four parts ran: the introduction stays unseen.
    UI::FTUE::PowerGrindFtueLauncher cut(
        std::make_shared<UI::FTUE::PowerGrindIntroStep>(UI::FTUE::PowerGrindFtueViewContainer{}, localization), flags,
        Executors());
    // Cancelling counts as neither seen nor failed: the executor is given back as the second one
    // and the flag is left alone.
    EXPECT_TRUE(cut.Launch().IsCanceled());
    EXPECT_EQ(log.disposed, 2);
    EXPECT_FALSE(flags->GetValue(key)) << "an interrupted introduction runs again next time";

    UI::FTUE::PowerGrindFtueLauncher launcher(std::make_shared<ExtrasStep>(false), flags, Executors());
    EXPECT_TRUE(launcher.Launch().IsCompletedSuccessfully());
    // Three launches so far, with one executor each: the failing one, the one cut short and this
    // one.
    EXPECT_EQ(log.made, 3);
    EXPECT_EQ(log.disposed, 3);
    EXPECT_TRUE(flags->GetValue(key));

    // The launcher looks at the flag before it calls the factory, which is why a repeated launch
    // completes with the count still at 3.
    EXPECT_TRUE(launcher.Launch().IsCompletedSuccessfully());
    EXPECT_EQ(log.made, 3) << "a player who saw the introduction gets no overlay";
}

TEST_F(PowerGrindFtueTest, ABirdsTipShowsOnceAndABirdWithoutOneGetsNothing) {
    UI::FTUE::PowerGrindBirdPowerFtue tips(flags, localization, Executors());
    // The bird's id is put behind a fixed beginning, so the tips of two birds are remembered apart
    // from each other.
    EXPECT_EQ(UI::FTUE::PowerGrindBirdPowerFtue::GetBirdSeenKey("DarEzid"), "PowerGrind-BirdPowerFTUE-Seen-DarEzid");

    EXPECT_TRUE(tips.Show("DarEzid").IsCompletedSuccessfully());
    EXPECT_TRUE(tips.Show("DarEzid").IsCompletedSuccessfully());
    // The second Show asked for no text. The tip's name also differs from the bird's id, DarEzid
    // giving Korrin, so a new bird needs an entry of its own: the key cannot be formed from the
    // id.
    EXPECT_EQ(localization->keys, std::vector<std::string>{"PowerGrind-Advisory-Powered-Up-Ability-Korrin"});
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(log.disposed, 1);
    EXPECT_TRUE(flags->GetValue("PowerGrind-BirdPowerFTUE-Seen-DarEzid"));

    EXPECT_TRUE(tips.Show("GuestBird").IsCompletedSuccessfully());
    // Ids are matched with their case, so this spelling counts as a bird without a tip and gets no
    // executor.
    EXPECT_TRUE(tips.Show("darezid").IsCompletedSuccessfully());
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(flags->values.count("PowerGrind-BirdPowerFTUE-Seen-GuestBird"), 0u) << "no flag for a bird without a tip";
    EXPECT_EQ(UI::FTUE::PowerGrindBirdPowerFtue::GetTipKey("OrangeBird"),
              "PowerGrind-Advisory-Powered-Up-Ability-Pellow");
}

// Records the calls of the introduction on the overlay; every wait ends at once.
class ExtrasToolkit final : public ::Brask::Tezra::UI::Tutorial::ITutorialToolkit {
public:
    using Side = ::Brask::Tezra::UI::Tutorial::Side;
    void UnlockInteraction() override { calls.push_back("unlock"); }
    void LockInteraction() override { calls.push_back("lock"); }
    // Calls without a push_back, such as this one, leave no trace, so the expected lists in the
    // test say nothing about them.
    void ShowPointer(Engine::Transform*, float) override {}
    void HidePointer() override {}
    void ShowMessage(const std::string& text, Side, float) override { calls.push_back("show " + text); }
    void HideMessage() override { calls.push_back("hide"); }
    // A step that used this form of the wait would fail with the exception; the async form below
    // is the one that leaves a record.
    Engine::Routine WaitForScreenTap(float) override { throw Runtime::NotSupportedException("routine"); }
    Runtime::Task<bool> WaitForInputAsync(std::vector<::Brask::Tezra::UI::GUI::Button*>) override { return Done(); }
    Runtime::Task<bool> WaitForScreenTapAsync(float) override {
        calls.push_back("tap");
        return Done();
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel*, float, float, float, float) override {
        return Done();
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Widget*, float, float, float,
                                                         float) override {
        return Done();
    }
    Runtime::Task<bool> StopHighlightAndDimmingAsync() override {
        calls.push_back("stop");
        return Done();
    }
    Runtime::Task<bool> FocusOnTransformAsync(Engine::Transform* t, float end) override {
        // to_string writes 0.8 as "0.800000" and the first three characters are kept, so a focus
        // on the stash is recorded as "focus Stash 0.8". A null transform is written as "none".
        calls.push_back(std::string("focus ") + (t ? t->GameObject()->Name() : "none") + " " +
                        std::to_string(end).substr(0, 3));
        return Done();
    }
    void ResetFocusedTransform() override {}
    Runtime::Task<bool> FadeInDarkenatorAsync(float) override { return Done(); }
    Runtime::Task<bool> FadeOutDarkenatorAsync() override {
        calls.push_back("fade out");
        return Done();
    }
    Runtime::Task<bool> ShowMessageAndWait(const std::string& text, Side side) override {
        calls.push_back((side == Side::Left ? "left " : "right ") + text);
        return Done();
    }
    void ShowPointer(Engine::Transform*, float, Engine::Vector3) override {}
    Runtime::Task<bool> HighlightAndDimLightsAroundWorldSpaceAsync(Engine::Widgets::Panel*) override { return Done(); }

    // The task is already finished, so code that awaits it goes on within the same call and
    // nothing has to step the engine.
    static Runtime::Task<bool> Done() { return Runtime::FromResult(true); }
    std::vector<std::string> calls;
};

TEST_F(PowerGrindFtueTest, TheIntroductionsFourPartsRunInOrderAndTheStashShowsOnlyMeanwhile) {
    Engine::EngineLoop loop;
    auto* arrows = Engine::GameObject::Create("Arrows");
    auto* deck = Engine::GameObject::Create("Deck");
    auto* stash = Engine::GameObject::Create("Stash");
    // The stash starts hidden, so finding it active during its part shows that the step itself
    // switched it on.
    stash->SetActive(false);
    UI::FTUE::PowerGrindFtueViewContainer container;
    container.ChangeBirdButtonsParent = arrows->Transform();
    container.BuildYourDeckButtonTransform = deck->Transform();
    container.FTUEStash = stash;
    UI::FTUE::PowerGrindIntroStep step(container, localization);
    ExtrasToolkit toolkit;

    bool stashShownWhileFocused = false;
    // Play asks this function whether the overlay still exists, and the answer here is yes. The
    // question is also the moment to look at the stash: when the last recorded call is the focus
    // on it, its state is noted, because by the end of Play it is hidden again.
    Runtime::Task<void> run = step.Play(toolkit, [&] {
        if (!toolkit.calls.empty() && toolkit.calls.back().rfind("focus Stash", 0) == 0)
            stashShownWhileFocused = stash->ActiveSelf();
        return true;
    });
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // The list falls into four parts: a message with a tap, the bird arrows, the deck, and the
    // stash. The first three messages stand on the right and the last on the left, after the
    // deck's message was hidden. The "text:" in front of each key comes from the fake
    // localization.
    const std::vector<std::string> expected = {
        "right text:PowerGrind-Advisory-Bird-FTUE1",
        "tap",
        "right text:PowerGrind-FTUE-AdvisoryBird-Select-Bird",
        "focus Arrows 0.8",
        "tap",
        "fade out",
        "right text:PowerGrind-Advisory-Change-Flock",
        "focus Deck 0.8",
        "tap",
        "hide",
        "fade out",
        "left text:PowerGrind-Advisory-Bird-FTUE3",
        "focus Stash 0.8",
        "tap",
        "stop",
        "hide",
    };
    EXPECT_EQ(toolkit.calls, expected);
    EXPECT_TRUE(stashShownWhileFocused);
    EXPECT_FALSE(stash->ActiveSelf());

    // The overlay goes during the first wait: nothing more is asked of it, and the introduction
    // ends cancelled rather than as if it had run.
    ExtrasToolkit gone;
    Runtime::Task<void> cut = step.Play(gone, [] { return false; });
    EXPECT_TRUE(cut.IsCanceled());
    // The first message is recorded before the overlay is checked, so one call remains and the tap
    // that would follow is not asked for.
    EXPECT_EQ(gone.calls.size(), 1u);

    // It goes while the stash is focused: the stash is hidden again.
    ExtrasToolkit goneAtStash;
    // The answer turns to no as soon as the focus on the stash is recorded. Calling back() needs
    // at least one recorded call, and the case above shows that the first message comes before the
    // first question.
    Runtime::Task<void> cutAtStash =
        step.Play(goneAtStash, [&] { return goneAtStash.calls.back() != "focus Stash 0.8"; });
    EXPECT_TRUE(cutAtStash.IsCanceled());
    // No tap, stop or hide follows on an overlay that is gone, yet the stash is still switched
    // off, because that does not depend on the toolkit.
    EXPECT_EQ(goneAtStash.calls.back(), "focus Stash 0.8");
    EXPECT_FALSE(stash->ActiveSelf()) << "the stash shows only during its part";
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
