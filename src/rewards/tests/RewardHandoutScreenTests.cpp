/*
 * Steps a reward handout screen by hand, frame by frame, and checks what it showed, played and
 * logged. The fixture builds the screen from a JSON template over fake services; Show turns the
 * handout routine into a task, and Frames or ContinueUntilDone step the engine loop that moves it
 * on. The visualizations are made by the template system from type names, so they report through
 * one static journal, which the fixture clears before a test. The screen starts hidden, and a test
 * must open it before a reward can be shown. The last test leaves the fixture aside and runs the
 * spell spawner against a recording card service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/game/TimeScaleState.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "rewards/ports/deck/SpellCardVisuals.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/GUISpellSpawner.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/handout/CurrencyRewardVisualizationPresenter.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/shell/OutInput.h"

namespace {

using namespace RewardTesting;
namespace Screens = Rewards::Screens;
namespace Handout = Rewards::UI;
using Brask::Tezra::StartScreen::OnOutInputEvent;
using Brask::Tezra::StartScreen::OutInput;
using Brask::Tezra::StartScreen::OutInputType;

// Static because the template system makes the visualizations, which leaves a test no place to
// pass in a list. It keeps its entries from one test to the next until someone clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Shows a reward until continue; writes "init:<name>#<object>" and "end:<name>".
class RecordingVisualization : public Handout::GUIRewardVisualization {
public:
    void SetFastForward(bool value) override { m_fastForward = value; }
    void Initialize(Brask::Tezra::UI::UIInteractionLayer*, RewardPtr reward, int32_t renderQueue) override {
        // One visualization serves many rewards. Without this reset the continue press that ended
        // the last reward would end the next one at once.
        m_fastForward = false;
        m_reward = std::move(reward);
        // The type is read from the member because the parameter was moved from one line earlier.
        // The entry also carries the render queue, as in "init:Feathers#Feathers(Clone)@3000".
        Journal().push_back("init:" + Runtime::EnumToString(m_reward->RewardType()) + "#" + GameObject()->Name() + "@" +
                            std::to_string(renderQueue));
    }
    // Waits a frame at a time and tests the flag before the first wait, so a flag already set ends
    // the routine without yielding. The end entry is written only when the wait is over, which
    // lets a test tell a finished reward from one that was merely started.
    Engine::Routine Visualize() override {
        while (!m_fastForward) co_yield nullptr;
        Journal().push_back("end:" + Runtime::EnumToString(m_reward->RewardType()));
    }

protected:
    RewardPtr m_reward;
    bool m_fastForward = false;
};

class RecordingCurrencyVisualization final : public RecordingVisualization,
                                             public Screens::ICurrencyRewardVisualization {
public:
    using RecordingVisualization::Initialize;
    // An overload declared here hides the base one of the same name, so the using declaration
    // above is what keeps the plain reward overload callable on this class. The entry, such as
    // "currency:5", shows that the presenter path was taken.
    void Initialize(Brask::Tezra::UI::UIInteractionLayer*,
                    std::shared_ptr<Handout::CurrencyRewardVisualizationPresenter> presenter, int32_t) override {
        m_fastForward = false;
        // The inherited Visualize reads the reward's type for its end entry, so this path must
        // fill the member too.
        m_reward = presenter->CurrencyReward();
        Journal().push_back("currency:" + std::to_string(presenter->Amount()));
    }
};

// Keeps the event names in posting order, repeats included, so that a test can count the smokes.
class RecordingSounds final : public Brask::Tezra::Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& name) override { posted.push_back(name); }
    std::vector<std::string> posted;
};

// The speed-up requests are swallowed, so fastForward changes only when a test sets it.
class Scale final : public Brask::Tezra::Game::IHandoutTimeScaleState {
public:
    bool IsFastForward() const override { return fastForward; }
    void RequestCardDealSpeedUp(float) override {}
    void EndCardDealSpeedUp() override {}
    bool fastForward = false;
};

// The screen with a row per template: "Test/Feathers" (made at start) serves Feathers and the
// costume kinds, "Test/Currency" (made on first use) the gems and bird keys, "Test/Pearls" black
// pearls although it is not the currency visualization... and a row without a template.
class RewardHandoutScreenTest : public ::testing::Test {
protected:
    // Prepares everything the screen may look up (component types, templates, services, an empty
    // input stack) before the screen itself is instantiated.
    RewardHandoutScreenTest() {
        Journal().clear();
        Engine::RegisterUiComponents();
        // The registry is reached through static calls and can already hold the types from an
        // earlier test. One lookup answers for all three because they are registered together
        // here.
        if (Engine::ComponentRegistry::Find("RecordingVisualization") == nullptr) {
            Engine::ComponentRegistry::Register<RecordingVisualization>("RecordingVisualization");
            Engine::ComponentRegistry::Register<RecordingCurrencyVisualization>("RecordingCurrencyVisualization");
            Engine::ComponentRegistry::Register<Screens::GUIRewardVisualizationScreen>("GUIRewardVisualizationScreen");
        }
        // The second argument is the key that ContentTemplate refers to below; the "name" inside
        // the JSON is what the journal shows, with "(Clone)" added.
        Engine::Templates::PrototypeText(R"({"name": "Feathers", "components": [{"type": "RecordingVisualization"}]})",
                                         "Test/Feathers");
        Engine::Templates::PrototypeText(
            R"({"name": "Currency", "components": [{"type": "RecordingCurrencyVisualization"}]})", "Test/Currency");
        Engine::Templates::PrototypeText(R"({"name": "Plain", "components": [{"type": "RecordingVisualization"}]})",
                                         "Test/Plain");
        Brask::Tezra::Audio::AudioManagerPort::Bind(sounds);
        ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(events);
        ServiceLocator<Brask::Tezra::Game::IHandoutTimeScaleState>::SetService(scale);
        OutInput::ResetForTests();

        // The rows cover the cases the tests need: made at start, made on first use, and no
        // template at all. "Undefined" is listed because a costume replacement reports that type.
        // The panel's queue of 3000 is the "@3000" in the journal, and the 0.3 s scale tween is
        // what the gamepad test has to wait for.
        Engine::GameObject* root = Engine::Templates::InstantiateText(R"({
            "name": "Screen",
            "components": [
                {"type": "GUIRewardVisualizationScreen", "fields": {
                    "m_visualizationParent": "Visualizations",
                    "m_rewardVisualization": [
                        {"Types": ["Feathers", "Undefined"], "ContentTemplate": "Test/Feathers"},
                        {"Types": ["HardCurrency", "BirdKey"], "ContentTemplate": "Test/Currency",
                         "InstantiateAtStartup": false},
                        {"Types": ["Avatar"]},
                        {"Types": ["BlackPearl", "FreeBirdToken"], "ContentTemplate": "Test/Plain",
                         "InstantiateAtStartup": false}
                    ],
                    "m_grxMultiplierHighlight": "Multiplier",
                    "m_highlightPlayTween": "Highlight",
                    "m_panel": "."}},
                {"type": "Widgets.Panel", "fields": {"m_startingRenderQueue": 3000}}
            ],
            "children": [
                {"name": "Visualizations"},
                {"name": "Multiplier", "active": false},
                {"name": "Highlight", "components": [
                    {"type": "PlayTween", "fields": {"tweenTarget": "Highlight", "tweenGroup": 1}},
                    {"type": "ScaleTween", "fields": {"duration": 0.3, "tweenGroup": 1, "ignoreTimeScale": true},
                     "enabled": false}]}
            ]})",
                                                                      "Screen");
        screen = root->GetComponent<Screens::GUIRewardVisualizationScreen>();
        screen->SetUICoordinator(coordinator);
        screen->Init(std::make_shared<Brask::Tezra::UI::GUIFullscreenPopup::InitContextBase>(), *stack);
        // Tests begin with a closed screen; the first one relies on this to see a handout refused.
        screen->Hide();
    }
    // The locators, the audio port and the input stack are static, so fakes left in them would
    // reach into the next test.
    ~RewardHandoutScreenTest() override {
        ServiceLocator<Brask::Tezra::Game::IHandoutTimeScaleState>::SetService(nullptr);
        ServiceLocator<::Brask::Tezra::GameStates::IEventManager>::SetService(nullptr);
        Brask::Tezra::Audio::AudioManagerPort::Bind(nullptr);
        OutInput::ResetForTests();
    }

    // The task moves on as the loop is stepped. The callback data travels as a plain pointer, so
    // the caller should keep it alive until the task has completed.
    Runtime::Task<bool> Show(RewardPtr reward, const Rewards::RewardCallbackData* callbacks = nullptr) {
        return RoutineHelper::RunRoutineAsTask(
            std::make_shared<Engine::Routine>(screen->VisualizeReward(std::move(reward), callbacks)));
    }
    void Frames(int count, double seconds = 0.05) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }
    // Presses continue every frame until the shown reward has ended.
    void ContinueUntilDone(const Runtime::Task<bool>& shown, int frames = 40) {
        // One press would not do: Initialize clears the flag, so a press during the smoke is lost.
        // The frame limit (40 frames of 0.05 s are 2 s) turns a reward that never ends into a
        // failure instead of a hang.
        for (int i = 0; i < frames && !shown.IsCompleted(); ++i) {
            screen->ContinuePressed();
            loop.Step(0.05);
        }
        // A failed assertion here returns from this helper only; the calling test carries on after
        // it.
        ASSERT_TRUE(shown.IsCompleted());
    }
    RewardPtr Reward(Kind type, int32_t amount = 1) { return std::make_shared<TestReward>(type, amount, RewardData{}); }

    Engine::EngineLoop loop;
    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<Scale> scale = std::make_shared<Scale>();
    // Must stay declared before the stack, whose initializer reads it; members are built in the
    // order of declaration.
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Brask::Tezra::UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; },
                                                                 coordinator);
    Screens::GUIRewardVisualizationScreen* screen = nullptr;
};

TEST_F(RewardHandoutScreenTest, RowsAreMadeAtStartOrOnFirstUseAndReusedAndAnUnservedTypeIsLoggedAndSkipped) {
    // Three rows have a template, but two of them set InstantiateAtStartup to false.
    ASSERT_EQ(screen->Visualizations().size(), 1u) << "only the row made at start";
    // The routine is stepped directly, not through Show, so the exception comes out of this very
    // call.
    EXPECT_THROW(screen->HandoutScreen().VisualizeReward(Reward(Kind::Feathers), nullptr).MoveNext(),
                 Runtime::InvalidOperationException)
        << "closed";
    screen->HandoutScreen().Show();

    auto first = Show(Reward(Kind::Feathers));
    EXPECT_TRUE(Journal().empty()) << "the smoke plays first";
    ContinueUntilDone(first);
    {
        // The block keeps the expected error to the Avatar step, so the rewards before and after
        // it are not covered by it. The Avatar row exists but names no template; the task has to
        // complete within four frames without a continue press.
        TestSupport::ExpectLoggedErrors expected("Missing RewardVisualization for type Avatar.");
        LogCapture log;
        auto missing = Show(Reward(Kind::Avatar));
        Frames(4);
        EXPECT_TRUE(missing.IsCompleted());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Missing RewardVisualization for type Avatar."));
    }
    auto second = Show(Reward(Kind::Feathers, 2));
    ContinueUntilDone(second);
    // Gems and bird keys share a row. The gems cause its visualization to be made and the key
    // finds it ready, which is why the count below is 2 and not 3.
    auto gems = Show(Reward(Kind::HardCurrency, 5));
    ContinueUntilDone(gems);
    auto key = Show(Reward(Kind::BirdKey, 1));
    ContinueUntilDone(key);

    // Both Feathers rewards name the same object, and Avatar leaves no trace between them. The
    // currency entries hold the amounts passed to Show, 5 and 1.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"init:Feathers#Feathers(Clone)@3000", "end:Feathers",
                                                   "init:Feathers#Feathers(Clone)@3000", "end:Feathers", "currency:5",
                                                   "end:HardCurrency", "currency:1", "end:BirdKey"}));
    EXPECT_EQ(screen->Visualizations().size(), 2u) << "the currency row was made once";
    // Five handouts give five smokes: the skipped Avatar has its smoke too, although nothing
    // follows it.
    EXPECT_EQ(sounds->posted, std::vector<std::string>(5, "Interface/Smoke"));
    EXPECT_EQ(screen->CurrentVisualization(), nullptr);
    // Visualizations are switched off after use, not removed, so they can serve the next reward of
    // their row.
    for (auto* made : screen->Visualizations()) EXPECT_FALSE(made->gameObject()->ActiveSelf());
}

// The tokens' row points to "Test/Plain", whose component lacks the currency interface. The
// handout must then end by itself, as no continue is pressed for it.
TEST_F(RewardHandoutScreenTest, ACurrencyKindOnAnotherVisualizationIsLoggedAndNeverInitialised) {
    screen->Show();
    TestSupport::ExpectLoggedErrors expected("is not the currency visualization");
    auto tokens = Show(Reward(Kind::FreeBirdToken, 3));
    Frames(5);
    EXPECT_TRUE(tokens.IsCompleted());
    EXPECT_TRUE(Journal().empty());
    // Black pearls are no currency kind: the same visualization shows them.
    auto pearls = Show(Reward(Kind::BlackPearl, 3));
    ContinueUntilDone(pearls);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"init:BlackPearl#Plain(Clone)@3000", "end:BlackPearl"}));
}

TEST_F(RewardHandoutScreenTest, AReplacedCostumeShowsItselfThenItsReplacementEachWithSmokeButNothingUnderFastForward) {
    screen->Show();
    // The context reports the type Undefined, so the first visualization is given the context
    // itself and the second the seven feathers. Both are served by the Feathers row, hence the
    // same object name twice.
    auto replaced =
        std::make_shared<Rewards::Mapping::CostumeReplacementContext>(Reward(Kind::Costume), Reward(Kind::Feathers, 7));
    auto shown = Show(replaced);
    // Two smokes and two visualizations run in one task, so it gets twice the usual frame limit, 4
    // s in place of 2 s.
    ContinueUntilDone(shown, 80);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"init:Undefined#Feathers(Clone)@3000", "end:Undefined",
                                                   "init:Feathers#Feathers(Clone)@3000", "end:Feathers"}));
    EXPECT_EQ(sounds->posted.size(), 2u);

    Journal().clear();
    sounds->posted.clear();
    // The records were cleared just before, so the empty checks below speak for this second run
    // alone. Under fast forward a single frame is enough to complete it.
    scale->fastForward = true;
    auto skipped = Show(replaced);
    Frames(1);
    EXPECT_TRUE(skipped.IsCompleted());
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(sounds->posted.empty());
}

TEST_F(RewardHandoutScreenTest, TheMultiplierHighlightShowsOnlyForAMultiplierAboveOne) {
    screen->Show();
    scale->fastForward = true;  // the highlight is decided before the time scale is read
    Engine::GameObject* highlight = screen->m_grxMultiplierHighlight.Get();
    struct Case {
        const char* name;
        std::optional<int32_t> multiplier;  // none: no callback data
        bool shown;
    };
    // Both hidden cases come right after a shown one. The highlight is inactive in the template,
    // so only this order proves that the screen switches it off again.
    for (const Case& c : {Case{"two", 2, true}, Case{"one", 1, false}, Case{"two again", 2, true},
                          Case{"no callback data", std::nullopt, false}}) {
        Rewards::RewardCallbackData callbacks;
        // The optional is dereferenced unchecked. That holds because the case without a multiplier
        // passes a null pointer in place of these callbacks, so the lambda is not reached.
        callbacks.GetRewardMultiplier = [&c](RewardPtr) { return *c.multiplier; };
        auto shown = Show(Reward(Kind::Feathers), c.multiplier ? &callbacks : nullptr);
        Frames(1);
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_EQ(highlight->ActiveSelf(), c.shown) << c.name;
    }
}

TEST_F(RewardHandoutScreenTest, TheGamepadWaitsForTheHighlightAndItsDelayAndOnlyWhileTheScreenIsOnTop) {
    screen->Show();
    // Goes through the event manager, as gamepad input does, and not through ContinuePressed,
    // which would bypass the checks under test.
    auto press = [this] { events->Send(OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressA)); };
    struct Case {
        Kind type;
        float delay;
    };
    // The delay depends on the kind of reward: 2 s for Feathers, 0.5 s for a bird key.
    for (const Case& c : {Case{Kind::Feathers, 2.0f}, Case{Kind::BirdKey, 0.5f}}) {
        Journal().clear();
        auto shown = Show(Reward(c.type));
        Frames(3);  // the smoke; the highlight tween starts with the visualization
        ASSERT_FALSE(Journal().empty());
        // Presses before the 0.3 s tween plus the delay are ignored.
        int frames = 0;
        // Presses on every frame to show that early input is dropped and not stored for later. At
        // 0.05 s a frame the delays come to 40 and 10 frames; the tolerance of 6 frames below is
        // the 0.3 s tween. The limit of 100 frames stops a screen that never becomes clickable.
        for (; frames < 100 && !screen->CanCardClick(); ++frames) {
            press();
            loop.Step(0.05);
            ASSERT_FALSE(shown.IsCompleted()) << "frame " << frames;
        }
        // The delay after the tween (at most 0.3 s, as far as it had to run back) decides.
        EXPECT_NEAR(frames, c.delay / 0.05f, 6) << Runtime::EnumToString(c.type);

        Engine::GameObject* other = Engine::GameObject::Create("other panel");
        // Puts a foreign object above the screen's own entry. The screen is clickable by now, so
        // the ignored press can only be due to the stack.
        OutInput::PopUpStack.emplace_back(other);
        press();
        Frames(1);
        EXPECT_FALSE(shown.IsCompleted()) << "another panel is on top";
        OutInput::PopUpStack.pop_back();
        // The same press works once the screen is on top again, which shows that the ignored one
        // did no lasting harm.
        press();
        Frames(2);
        EXPECT_TRUE(shown.IsCompleted()) << Runtime::EnumToString(c.type);
        // Between two rewards the open screen still owns the keys.
        ASSERT_EQ(OutInput::PopUpStack.size(), 1u) << Runtime::EnumToString(c.type);
        // The size check above must pass before back() may be called. It also shows, on both
        // passes, that showing a reward does not leave a second entry behind.
        EXPECT_EQ(OutInput::PopUpStack.back().Get(), screen->GameObject());
    }
    screen->Hide();
    EXPECT_TRUE(OutInput::PopUpStack.empty()) << "the screen left the gamepad stack as it closed";
}

// A queue of zero or more would be taken as given; -1 leads back to the panel's 3000 from the
// template, not to the 4100 prepared before it. Depth follows the queue.
TEST_F(RewardHandoutScreenTest, ARenderQueuePreparedBelowZeroIsTheDefault) {
    screen->PrepareRenderQueue(4100);
    EXPECT_EQ(screen->m_panel->StartingRenderQueue(), 4100);
    EXPECT_EQ(screen->m_panel->Depth(), 4100);
    screen->PrepareRenderQueue(-1);
    EXPECT_EQ(screen->RenderQueue(), 3000);
    EXPECT_EQ(screen->m_panel->StartingRenderQueue(), 3000);
}

// Makes the spell's card and records each visual as "<slot>@<render queue>".
class RecordingSpellCards final : public Brask::Tezra::Deck::ISpellCardVisuals {
public:
    // The spell's name goes into the template so that CreateCardVisual can check that it is handed
    // this spell's card.
    std::shared_ptr<Brask::Tezra::Cards::Card> CreateSpellCard(const std::string& spell) override {
        auto cardTemplate = std::make_shared<Brask::Tezra::Cards::CardTemplate>();
        cardTemplate->Identifier = spell;
        return std::make_shared<Brask::Tezra::Cards::Card>(
            cardTemplate, 50, 0, std::make_shared<const Brask::Tezra::Flock::CardsConfiguration>());
    }
    // An arbitrary marker; CreateCardVisual expects the same number back as its bonus.
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Brask::Tezra::Cards::Card>&) override { return 7; }
    bool CreateCardVisual(Engine::Transform* parent, const std::shared_ptr<Brask::Tezra::Cards::Card>& card,
                          int32_t bonus, int32_t renderQueue) override {
        // The parent's name tells layout and slot apart: "L1_0@100" is slot 0 of layout 1 at queue
        // 100. The expectations below fail the test that is running, although they sit in a fake.
        made.push_back(parent->GameObject()->Name() + "@" + std::to_string(renderQueue));
        EXPECT_EQ(bonus, 7);
        EXPECT_EQ(card->CardTemplateIdentifier(), "AquilorCaller");
        return true;
    }
    std::vector<std::string> made;
};

TEST(GUISpellSpawnerTest, TheLayoutOfTheRewardsAmountWinsElseTheFirstAndEachCardSitsTenQueuesHigher) {
    Engine::EngineLoop loop;
    auto cards = std::make_shared<RecordingSpellCards>();
    LocatorSlot<Brask::Tezra::Deck::ISpellCardVisuals> slot(cards);
    // Makes one named parent object per slot, so the size of a layout is the number of cards it
    // can hold.
    auto layout = [](const std::string& name, int slots) {
        Screens::SpellLayout made;
        for (int i = 0; i < slots; ++i)
            made.m_cardParents.emplace_back(Engine::GameObject::Create(name + std::to_string(i))->Transform());
        return made;
    };
    const Rewards::RewardDisplayContext context(std::nullopt, false, false, "", RewardSource::Bundle);
    auto spell = [](Kind type, int32_t amount) {
        RewardData data;
        data.insert_or_assign("Identifier", Rewards::Box(std::string("AquilorCaller")));
        return std::make_shared<IdentifiedReward>(type, amount, data);
    };
    struct Case {
        std::vector<int> layouts;
        Kind type;
        int32_t amount;
        std::vector<std::string> made;
    };
    // An amount of 3 picks the layout with three slots, at queues 100, 110 and 120. With layouts
    // of 1 and 5 none fits, so the first is used and a single card appears for three spells. With
    // two layouts of 3 the later one wins.
    for (const Case& c : {Case{{1, 3, 5}, Kind::Spell, 3, {"L1_0@100", "L1_1@110", "L1_2@120"}},
                          Case{{1, 5}, Kind::InfiniteSpell, 3, {"L0_0@100"}},
                          Case{{3, 3}, Kind::Spell, 3, {"L1_0@100", "L1_1@110", "L1_2@120"}}}) {
        auto* spawner = Engine::GameObject::Create("spawner")->AddComponent<Screens::GUISpellSpawner>();
        for (size_t i = 0; i < c.layouts.size(); ++i)
            spawner->m_layouts.push_back(layout("L" + std::to_string(i) + "_", c.layouts[i]));
        cards->made.clear();
        spawner->Init(spell(c.type, c.amount), 100, context);
        EXPECT_EQ(cards->made, c.made);
    }
    auto* spawner = Engine::GameObject::Create("spawner")->AddComponent<Screens::GUISpellSpawner>();
    // A layout is present, so the refusal below is due to the reward's type and not to an empty
    // list.
    spawner->m_layouts.push_back(layout("L", 1));
    try {
        spawner->Init(std::make_shared<TestReward>(Kind::HardCurrency, 1, RewardData{}), 100, context);
        ADD_FAILURE() << "gems are no spell";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "GUISpellSpawner: invalid reward type: HardCurrency");
    }
}

}  // namespace
