// The costume chest's reveal sequence: how a roll is rated, the slingshot pull, the pre-reveal
// birds and skips, the featured surprise and its fast-forward pause, and the whole overlay's run,
// also when a screen fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "costumes/costume_chest/card_reveal/GachaVisualRewardSequenceScreen.h"
#include "costumes/costume_chest/card_reveal/VisualRewardSequenceCardRevealFlow.h"
#include "costumes/costume_chest/reveal/PreRevealVisualRewardSequenceScreen.h"
#include "costumes/costume_chest/reveal/RewardEvaluator.h"
#include "costumes/costume_chest/reveal/SlingshotVisualRewardSequenceScreen.h"
#include "costumes/costume_chest/reveal/SurpriseVisualRewardSequenceScreen.h"
#include "costumes/costume_chest/reveal/VisualRewardSequence.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceOverlayView.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Root.h"
#include "flock/costumes/CostumeTiers.h"
#include "game/objects/time/TimeManager.h"
#include "runtime/Exception.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UI.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::CostumeChest::VisualRewardSequenceTests {
namespace {

namespace Models = ::Brask::Tezra::GameServer::Common::Models;
using ::Brask::Tezra::Game::TimeManager;
using ::Brask::Tezra::Game::TimeScaleState;
using Models::Costumes::CostumeEvolutionTier;
using Models::Costumes::CostumeTierId;

// --- fakes ---

class ReleasedSets final : public Costumes::IReadOnlyReleasedCostumeController {
public:
    // Set id to tier. A set id missing here is what the tests mean by an unreleased set.
    std::map<std::string, CostumeTierId> tiers;

    std::vector<std::shared_ptr<Models::Costumes::Costume>> GetAllReleasedCostumes() override { return {}; }
    std::vector<std::string> GetCostumeIds() override { return {}; }
    // Answers no tier for an id missing from the map, which is how the "unreleased" case reaches
    // the evaluator.
    std::optional<CostumeTierId> GetReleasedTier(const std::string& setId) override {
        auto found = tiers.find(setId);
        if (found == tiers.end()) return std::nullopt;
        return found->second;
    }
};

class NoTierTable final : public Costumes::ICostumeTierProvider {
public:
    // Gives the same default tier for any id, so differences between ratings come from the tier
    // ids in ReleasedSets and not from this table.
    Flock::CostumeTier GetTier(CostumeTierId) override { return {}; }
};

// Every post and action, in order: "post X", "StopAll X", "Ignore X".
class RecordingSounds final : public Audio::IAudioEventPoster {
public:
    // Tests that compare the whole vector check order and absence of extra sounds too, so they
    // clear it first when earlier steps have posted.
    std::vector<std::string> calls;
    void PostEvent(const std::string& eventName) override { calls.push_back("post " + eventName); }
    void PostEventAction(const std::string& eventName, Audio::AudioEventAction action) override {
        // An action other than the two known ones is recorded with the prefix "action ", so it
        // cannot pass for an expected "StopAll" or "Ignore" entry.
        calls.push_back(std::string(action == Audio::AudioEventAction::StopAll  ? "StopAll "
                                    : action == Audio::AudioEventAction::Ignore ? "Ignore "
                                                                                : "action ") +
                        eventName);
    }
    // Matches a whole entry, prefix included: "post X" is not found when just "StopAll X" was
    // recorded.
    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

Gateway::Clients::CostumeChestEventRollResult Roll(const std::string& set, CostumeEvolutionTier tier,
                                                   const std::string& bird = "red") {
    // Fills in the costume id alone; the other fields of the result keep their defaults.
    Gateway::Clients::CostumeChestEventRollResult roll;
    roll.CostumeId =
        Models::Costumes::CostumeId(Models::Costumes::CostumeSetId(set), Models::Costumes::BirdIdV2(bird), tier);
    return roll;
}

// Sets "exotic", "magical", "rare" and "common" of those tiers; "exotic" and "other" featured
// ("other" only for a bird the rolls do not use: the bird list is not read).
std::shared_ptr<RewardEvaluator> MakeEvaluator() {
    auto released = std::make_shared<ReleasedSets>();
    released->tiers = {{"exotic", CostumeTierId::Exotic},
                       {"magical", CostumeTierId::Magical},
                       {"rare", CostumeTierId::Rare},
                       {"common", CostumeTierId::Common},
                       {"other", CostumeTierId::Common}};
    auto configuration = std::make_shared<Models::Events::CostumeChestEventConfiguration>();
    configuration->FeaturedCostumes = std::make_shared<std::vector<Models::Events::FeaturedCostumeSet>>();
    // "exotic" leaves its bird list unset while "other" names one bird, so the two entries cover
    // both forms a featured set takes in the configuration.
    Models::Events::FeaturedCostumeSet exotic;
    exotic.Set = Models::Costumes::CostumeSetId("exotic");
    Models::Events::FeaturedCostumeSet other;
    other.Set = Models::Costumes::CostumeSetId("other");
    other.Birds = std::make_shared<std::vector<Models::Costumes::BirdIdV2>>(
        std::vector<Models::Costumes::BirdIdV2>{Models::Costumes::BirdIdV2("blue")});
    configuration->FeaturedCostumes->push_back(exotic);
    configuration->FeaturedCostumes->push_back(other);
    auto tiers = std::make_shared<Costumes::CostumeTierController>(std::make_shared<NoTierTable>(), released);
    return RewardEvaluatorFactory(configuration, tiers).Create();
}

// Turns the outcome of a task into text, so a test can compare exception type and message at once:
// a failed run gives "InvalidOperationException: the card reveal broke", a good one "no failure".
// Exceptions that do not derive from Runtime::Exception are not caught here and end up in the
// returned task.
Runtime::Task<std::string> FailureOf(Runtime::Task<void> task) {
    std::string failure = "no failure";
    try {
        co_await task;
    } catch (const Runtime::Exception& error) {
        failure = std::string(error.TypeName()) + ": " + error.Message();
    }
    co_return failure;
}

// --- rating ---

TEST(VisualRewardSequenceRewardEvaluatorTest, RatesHatsByTheirSetTierAndEvolution) {
    const auto evaluator = MakeEvaluator();
    struct Case {
        const char* set;
        CostumeEvolutionTier tier;
        RewardTier expected;
    };
    // The evolution matters for the exotic set alone, where Basic, Upgraded and Final give
    // ExoticTier1 to ExoticTier3. Magical rates the same at Basic and at Final, and both a rare
    // set and one without a released tier fall to Default, even at Final.
    for (const Case& c : {Case{"exotic", CostumeEvolutionTier::Basic, RewardTier::ExoticTier1},
                          Case{"exotic", CostumeEvolutionTier::Upgraded, RewardTier::ExoticTier2},
                          Case{"exotic", CostumeEvolutionTier::Final, RewardTier::ExoticTier3},
                          Case{"magical", CostumeEvolutionTier::Basic, RewardTier::Magical},
                          Case{"magical", CostumeEvolutionTier::Final, RewardTier::Magical},
                          Case{"rare", CostumeEvolutionTier::Final, RewardTier::Default},
                          Case{"unreleased", CostumeEvolutionTier::Final, RewardTier::Default}}) {
        EXPECT_EQ(evaluator->GetRewardTier(Roll(c.set, c.tier).CostumeId), c.expected)
            << c.set << " " << static_cast<int>(c.tier);
    }
    // The best roll stands in the middle, so an answer taken from the first or the last roll would
    // fail. The Final evolution of the common and magical hats must not outweigh the exotic one.
    EXPECT_EQ(evaluator->GetBestRewardTier({Roll("common", CostumeEvolutionTier::Final),
                                            Roll("exotic", CostumeEvolutionTier::Upgraded),
                                            Roll("magical", CostumeEvolutionTier::Final)}),
              RewardTier::ExoticTier2);
    // An empty list has no best tier and throws; it does not fall back to Default.
    EXPECT_THROW(evaluator->GetBestRewardTier({}), Runtime::ArgumentException);
}

TEST(VisualRewardSequenceRewardEvaluatorTest, AFeaturedSetCountsForEveryBird) {
    const auto evaluator = MakeEvaluator();
    // The roll is for "red" while the set "other" lists just "blue", yet it counts as featured.
    EXPECT_TRUE(evaluator->IsCostumeFeatured(Roll("other", CostumeEvolutionTier::Basic, "red").CostumeId));
    EXPECT_FALSE(evaluator->IsCostumeFeatured(Roll("magical", CostumeEvolutionTier::Final).CostumeId));
    // One featured hat among the rolls is enough, here the second one.
    EXPECT_TRUE(evaluator->IsAnyCostumeFeatured(
        {Roll("common", CostumeEvolutionTier::Basic), Roll("exotic", CostumeEvolutionTier::Basic)}));
    EXPECT_FALSE(evaluator->IsAnyCostumeFeatured({Roll("common", CostumeEvolutionTier::Basic)}));
}

// --- content: the controllers carry the trigger, state and clip names the screens use ---

// One layer; each state has a clip of its name unless given, "from>to@Trigger" transitions.
struct ControllerState {
    // Not explicit, so a state can be written as {"Hidden"} in a braced list and gets a clip of
    // one second under its own name.
    ControllerState(std::string stateName, float clipLength = 1.0f, std::string clipName = {})
        : name(std::move(stateName)), length(clipLength), clip(std::move(clipName)) {}
    std::string name;
    float length = 1.0f;
    std::string clip;
};
struct ControllerTransition {
    std::string from;
    std::string to;
    std::string trigger;
};

// Builds the controller as JSON text and parses it, so the tests go through the same description
// format that Parse reads. Names are pasted in without escaping and must hold no quotes or
// backslashes.
std::shared_ptr<const Engine::RuntimeAnimatorController> MakeController(
    const std::string& name, const std::vector<std::string>& triggers, const std::vector<ControllerState>& states,
    const std::vector<ControllerTransition>& transitions) {
    std::string json = R"({"parameters": [)";
    for (size_t i = 0; i < triggers.size(); ++i) {
        json += (i ? ", " : "") + std::string(R"({"name": ")") + triggers[i] + R"(", "type": "Trigger"})";
    }
    json += R"(], "clips": [)";
    for (size_t i = 0; i < states.size(); ++i) {
        // The same fallback is used again in the state loop below. The two must agree, or a state
        // would refer to a clip that the "clips" list does not contain.
        const std::string clip = states[i].clip.empty() ? states[i].name : states[i].clip;
        json += (i ? ", " : "") + std::string(R"({"name": ")") + clip + R"(", "length": )" +
                std::to_string(states[i].length) + R"(, "loop": false})";
    }
    json += R"(], "layers": [{"name": "Base Layer", "states": [)";
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string clip = states[i].clip.empty() ? states[i].name : states[i].clip;
        json += (i ? ", " : "") + std::string(R"({"name": ")") + states[i].name + R"(", "clip": ")" + clip + R"("})";
    }
    json += R"(], "transitions": [)";
    // Each transition has exactly one condition, its trigger. A source of "Any" is passed on as an
    // ordinary name here and gets its meaning from the parser.
    for (size_t i = 0; i < transitions.size(); ++i) {
        json += (i ? ", " : "") + std::string(R"({"from": ")") + transitions[i].from + R"(", "to": ")" +
                transitions[i].to + R"(", "conditions": [{"parameter": ")" + transitions[i].trigger +
                R"(", "mode": "If"}]})";
    }
    json += "]}]}";
    return Engine::RuntimeAnimatorController::Parse(json, name);
}

// The four screen states are entered from "Any", so this controller would accept the screens in
// any order. The order that the sequence tests see therefore comes from the code under test.
// "Hidden" has no trigger and is where the overlay stands until a screen sets one.
std::shared_ptr<const Engine::RuntimeAnimatorController> OverlayController() {
    return MakeController("Overlay", {"ToPullHatScreen", "ToPreRevealScreen", "ToSurpriseScreen", "ToCardRevealScreen"},
                          {{"Hidden"}, {"PullHat"}, {"PreReveal"}, {"Surprise"}, {"CardReveal"}},
                          {{"Any", "PullHat", "ToPullHatScreen"},
                           {"Any", "PreReveal", "ToPreRevealScreen"},
                           {"Any", "Surprise", "ToSurpriseScreen"},
                           {"Any", "CardReveal", "ToCardRevealScreen"}});
}

// The charge state has two ways out: "ToIdle" for a pull that falls short and "ToRelease" for a
// full one. Its state name equals its clip name, unlike the other states here, and the pull tests
// compare against that long name.
std::shared_ptr<const Engine::RuntimeAnimatorController> SlingshotController() {
    return MakeController("Slingshot", {"ToIdle", "ToCharge", "ToRelease"},
                          {{"Transition", 0.5f, "SeasonalGacha_PreReveal_Transition"},
                           {"Idle", 1.0f, "SeasonalGacha_Slingshot_Idle"},
                           {"SeasonalGacha_Slingshot_Charge", 1.0f, ""},
                           {"Release", 0.5f, "SeasonalGacha_Slingshot_Release"}},
                          {{"Transition", "Idle", "ToIdle"},
                           {"Idle", "SeasonalGacha_Slingshot_Charge", "ToCharge"},
                           {"SeasonalGacha_Slingshot_Charge", "Idle", "ToIdle"},
                           {"SeasonalGacha_Slingshot_Charge", "Release", "ToRelease"}});
}

// Bird1 to Bird5 lead from "TransitionIn" to Birds1 to Birds5, and no transition leads back. A
// test that starts the screen a second time has to rewind the animator itself.
std::shared_ptr<const Engine::RuntimeAnimatorController> PreRevealController() {
    std::vector<std::string> triggers;
    std::vector<ControllerState> states{{"TransitionIn", 0.5f, "SeasonalGacha_PreReveal_TransitionIn"}};
    std::vector<ControllerTransition> transitions;
    for (int tier = 1; tier <= 5; ++tier) {
        const std::string number = std::to_string(tier);
        triggers.push_back("Bird" + number);
        states.push_back({"Birds" + number, 1.0f, "SeasonalGacha_Birds_" + number});
        transitions.push_back({"TransitionIn", "Birds" + number, "Bird" + number});
    }
    return MakeController("PreReveal", triggers, states, transitions);
}

// A single state without triggers: the explosion runs as soon as the animator does, which is why
// the whole-sequence test disables this animator to hold the screen.
std::shared_ptr<const Engine::RuntimeAnimatorController> SurpriseController() {
    return MakeController("Surprise", {}, {{"Explosion", 1.0f, "SeasonalGacha_SurpriseScreen_Explosion"}}, {});
}

// The card reveal stands in for its own screen: it exits on its first frame, or fails to start.
class VisualRewardSequenceTestsCardScreen final : public VisualRewardSequenceScreen {
public:
    // Makes StartAnimation throw instead of starting.
    bool failOnStart = false;
    // Before failing, fast-forwards straight through the time manager, as a card deal's tap does.
    bool fastForwardBeforeFailing = false;
    int starts = 0;

    Runtime::Task<bool> StartAnimation(Engine::Animator* parent, std::shared_ptr<RewardEvaluator> evaluator,
                                       CostumeChestRolls rolls) override {
        // Counted before the failure, so a start that throws still shows as one start.
        ++starts;
        // Goes past the overlay's own fast-forward object, so the overlay is not told of this
        // speed-up through it.
        if (fastForwardBeforeFailing) TimeManager::RequestActivateTimeScaleChange(20.0f, TimeScaleState::FastForward);
        // This function is not a coroutine, so the exception leaves the call itself and is not
        // stored in a returned task. A caller has to cope with both kinds of failure.
        if (failOnStart) throw Runtime::InvalidOperationException("the card reveal broke");
        return VisualRewardSequenceScreen::StartAnimation(parent, std::move(evaluator), std::move(rolls));
    }

protected:
    int32_t AnimationTrigger() const override { return Engine::Animator::StringToHash("ToCardRevealScreen"); }
    // With the exit condition met from the outset, the base class's run ends without waiting for
    // an animation.
    bool IsExitConditionMet() override { return true; }
};

// The popup side of the overlay: its layer binds the skip buttons; showing and closing switch the
// object.
class VisualRewardSequenceTestsPopupSide final : public Engine::Behaviour, public UI::IPopupView {
public:
    int shows = 0;
    int backs = 0;

    Runtime::Task<bool> ShowAsync() override {
        // Activates the object and answers a finished task, so the overlay is already visible when
        // the call returns. The sequence test relies on this when it checks the overlay without
        // stepping a frame.
        ++shows;
        GameObject()->SetActive(true);
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        // Goes through Back so that `backs` counts both ways of closing. The tests expect exactly
        // one, which also catches an overlay that is closed twice.
        Back();
        return Runtime::CompletedTask();
    }
    void Back() override {
        ++backs;
        GameObject()->SetActive(false);
    }
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 3000; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return m_coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return m_layer; }

private:
    // Created once with the component, so repeated calls of the getters hand out the same
    // coordinator and the same layer.
    std::shared_ptr<UI::UICoordinator> m_coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> m_layer = std::make_shared<UI::UIInteractionLayer>("Reveal");
};

class VisualRewardSequenceTestsFactory final : public VisualRewardSequenceOverlayFactory {
public:
    // The base class gets a null pointer, since Create is overridden below and makes its presenter
    // from the given view alone.
    explicit VisualRewardSequenceTestsFactory(VisualRewardSequenceOverlayView* view)
        : VisualRewardSequenceOverlayFactory(nullptr), m_view(view) {}
    // Each call makes a new presenter around the same existing view. The view is held by plain
    // pointer and must outlive the factory.
    std::shared_ptr<IVisualRewardSequenceOverlayPresenter> Create() override {
        return std::make_shared<VisualRewardSequenceOverlayPresenter>(
            Engine::Ref<VisualRewardSequenceOverlayView>(m_view));
    }

private:
    VisualRewardSequenceOverlayView* m_view;
};

// The overlay under a UI root of active height 1000 on a screen 2000 pixels high, its four screens
// each with an animator of the names above.
class VisualRewardSequenceTest : public ClientCommonsTests::FrameTest {
protected:
    VisualRewardSequenceTest() {
        // The time scale state is shared beyond this fixture, so it is reset here and again in the
        // destructor; otherwise a fast-forward left by one test would change the frame counts of
        // the next.
        TimeManager::ResetForTests();
        Audio::AudioManagerPort::Bind(sounds);
        // Read before SetResolution replaces them, so that the destructor can put the real values
        // back.
        m_previousWidth = Engine::Screen::Width();
        m_previousHeight = Engine::Screen::Height();
        // Together with the root's maximum height of 1000 this makes one UI unit two screen
        // pixels, so a threshold mistakenly left in UI units shows up in the pull tests.
        Engine::Screen::SetResolution(1000, 2000);
        root = Engine::Widgets::Root::CreateRoot("Reveal Root");
        root->SetScaling(Engine::Widgets::Scaling::Flexible);
        root->SetMaximumHeight(1000);

        Engine::GameObject* overlayObject = Engine::GameObject::Create("Overlay");
        overlayObject->Transform()->SetParent(root->Transform(), false);
        overlayAnimator = overlayObject->AddComponent<Engine::Animator>();
        overlayAnimator->SetController(OverlayController());
        view = overlayObject->AddComponent<VisualRewardSequenceOverlayView>();
        view->m_animator = overlayAnimator;
        popupSide = overlayObject->AddComponent<VisualRewardSequenceTestsPopupSide>();
        // The view gets its popup side before the screens are assigned below, so Initialize runs
        // here while the screen fields are still unset.
        view->Initialize(static_cast<UI::IPopupView&>(*popupSide));

        slingshot = AddScreen<SlingshotVisualRewardSequenceScreen>(overlayObject, "Slingshot", SlingshotController());
        Engine::GameObject* pig = Engine::GameObject::Create("Pig");
        pig->Transform()->SetParent(slingshot->Transform(), false);
        pigAnimator = pig->AddComponent<Engine::Animator>();
        // The pig has its own animator with one way out of "PigIdle". Its current state tells a
        // test whether the bird was released.
        pigAnimator->SetController(
            MakeController("Pig", {"ToFear"}, {{"PigIdle"}, {"PigFear"}}, {{"PigIdle", "PigFear", "ToFear"}}));
        slingshot->m_pigAnimator = pigAnimator;
        // The starting picture of the slingshot: arrow and instructions on, release label off. A
        // full pull swaps them, and a short one must bring this picture back.
        slingshot->m_instructionArrow = Child(slingshot->GameObject(), "Arrow", true);
        slingshot->m_instructionLabel = Child(slingshot->GameObject(), "Instructions", true);
        slingshot->m_releaseLabel = Child(slingshot->GameObject(), "Release", false);

        preReveal = AddScreen<PreRevealVisualRewardSequenceScreen>(overlayObject, "PreReveal", PreRevealController());
        surprise = AddScreen<SurpriseVisualRewardSequenceScreen>(overlayObject, "Surprise", SurpriseController());
        Engine::GameObject* cardObject = Engine::GameObject::Create("CardReveal");
        cardObject->Transform()->SetParent(overlayObject->Transform(), false);
        card = cardObject->AddComponent<VisualRewardSequenceTestsCardScreen>();
        card->m_fastForwardOverlay = Child(cardObject, "FastForward", false);

        view->m_slingshotScreen = slingshot;
        view->m_preRevealScreen = preReveal;
        view->m_surpriseScreen = surprise;
        view->m_gachaScreen = Engine::Ref<VisualRewardSequenceScreen>(card);
        // Hidden last, once everything is wired. Tests that drive one screen directly must
        // activate the overlay first; tests of the whole sequence leave that to ShowAsync.
        overlayObject->SetActive(false);
    }

    ~VisualRewardSequenceTest() override {
        // Takes the recording poster off the port, which would otherwise stay bound to it after
        // the test.
        Audio::AudioManagerPort::Bind(nullptr);
        TimeManager::ResetForTests();
        Engine::Screen::SetResolution(m_previousWidth, m_previousHeight);
    }

    // Makes a child object with its own animator and a screen of type T, and wires the two
    // together. T must have the fields m_animator and m_fastForwardOverlay; the fast-forward
    // overlay starts hidden, so seeing it active means that the screen switched it on.
    template <class T>
    T* AddScreen(Engine::GameObject* parent, const std::string& name,
                 std::shared_ptr<const Engine::RuntimeAnimatorController> controller) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(parent->Transform(), false);
        auto* animator = object->AddComponent<Engine::Animator>();
        animator->SetController(std::move(controller));
        T* screen = object->AddComponent<T>();
        screen->m_animator = animator;
        screen->m_fastForwardOverlay = Child(object, "FastForward", false);
        return screen;
    }

    static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name, bool active) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        child->SetActive(active);
        return child;
    }

    // Lets the slingshot's transition end, then drags the pointer `down` pixels (negative: up) and
    // lets go; answers the frame after the release.
    int32_t Pull(float down) {
        // Six frames of 0.1 s make 0.6 s, just past the half-second transition clip. A drag that
        // began earlier would meet the slingshot before it is idle.
        Frames(6);
        // Screen y grows upward, so a positive `down` lowers it: 400 takes the pointer from 1500
        // to 1100. Drag answers the frame of the release, and the loop steps until that frame has
        // been played as well.
        const int32_t released =
            input.Drag(Engine::ScriptedInput::NextFrame(), {500.0f, 1500.0f}, {500.0f, 1500.0f - down}, 4);
        while (Engine::ScriptedInput::NextFrame() <= released) Frame();
        return released;
    }

    // Steps frames until `done` holds, at most `limit`; answers the frames stepped, or -1.
    template <class F>
    int FramesUntil(F done, int limit = 40) {
        // Steps before it tests, so a condition that already holds still costs one frame and gives
        // 1. The answer is therefore positive on success, and callers check for more than 0.
        for (int frames = 1; frames <= limit; ++frames) {
            Frame();
            if (done()) return frames;
        }
        return -1;
    }

    // An unset reference counts as inactive, so a false answer alone does not prove that the
    // object exists.
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }

    // Initialised before the constructor's body runs, which binds it to the audio port.
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    Engine::ScriptedInput input;
    Engine::Widgets::Root* root = nullptr;
    Engine::Animator* overlayAnimator = nullptr;
    Engine::Animator* pigAnimator = nullptr;
    VisualRewardSequenceOverlayView* view = nullptr;
    VisualRewardSequenceTestsPopupSide* popupSide = nullptr;
    SlingshotVisualRewardSequenceScreen* slingshot = nullptr;
    PreRevealVisualRewardSequenceScreen* preReveal = nullptr;
    SurpriseVisualRewardSequenceScreen* surprise = nullptr;
    VisualRewardSequenceTestsCardScreen* card = nullptr;
    std::shared_ptr<RewardEvaluator> evaluator = MakeEvaluator();

private:
    int32_t m_previousWidth = 1;
    int32_t m_previousHeight = 1;
};

// --- slingshot ---

TEST_F(VisualRewardSequenceTest, ThePullThresholdIsInScreenPixels) {
    EXPECT_EQ(root->ActiveHeight(), 1000);
    // 200 UI units on a root of height 1000 and a screen of 2000 pixels: 200 * 2000 / 1000 = 400
    // pixels.
    EXPECT_FLOAT_EQ(SlingshotVisualRewardSequenceScreen::PullThresholdInPixels(200.0f, root, 2000), 400.0f);
    // Without a root there is no scale to apply, and the threshold passes through unchanged.
    EXPECT_FLOAT_EQ(SlingshotVisualRewardSequenceScreen::PullThresholdInPixels(200.0f, nullptr, 2000), 200.0f);
}

TEST_F(VisualRewardSequenceTest, AShortOrUpwardPullReturnsToIdleWithTheInstructions) {
    view->GameObject()->SetActive(true);
    // The slingshot depends on neither the rating nor the rolls, so a null evaluator and an empty
    // list will do.
    Runtime::Task<bool> shown = slingshot->StartAnimation(overlayAnimator, nullptr, {});
    // 399 is one pixel short of the threshold of 400. The upward pull is longer than the
    // threshold, so it fails by direction and not by length. Both passes use the same running
    // screen, which shows that a failed pull leaves it ready for the next.
    for (float down : {399.0f, -600.0f}) {
        SCOPED_TRACE(down);
        sounds->calls.clear();
        Pull(down);
        // One frame more than the release itself, so that the return to "Idle" has taken effect
        // before the state is read.
        Frame();
        EXPECT_EQ(slingshot->m_animator->GetCurrentStateName(0), "Idle");
        // The charge holds the animator at speed 0, so the return to idle has to restore the speed
        // or the idle clip would stand still.
        EXPECT_EQ(slingshot->m_animator->Speed(), 1.0f);
        EXPECT_TRUE(Active(slingshot->m_instructionArrow));
        EXPECT_TRUE(Active(slingshot->m_instructionLabel));
        EXPECT_FALSE(Active(slingshot->m_releaseLabel));
        EXPECT_EQ(sounds->calls, (std::vector<std::string>{"post Slingshot/StretchSimple", "post Slingshot/Ungrab"}));
        // The screen must go on waiting for a full pull.
        EXPECT_FALSE(shown.IsCompleted());
    }
    EXPECT_EQ(pigAnimator->GetCurrentStateName(0), "PigIdle");
}

TEST_F(VisualRewardSequenceTest, APullToTheThresholdFollowsTheFingerAndReleasesTheBird) {
    view->GameObject()->SetActive(true);
    Runtime::Task<bool> shown = slingshot->StartAnimation(overlayAnimator, nullptr, {});
    Frames(6);
    const int32_t start = Engine::ScriptedInput::NextFrame();
    // Scripted frame by frame: press at 1500, move to 1300 (200 of 400 pixels), move to 1100 (the
    // full 400), and let go there.
    input.PointerDown(start, {500.0f, 1500.0f});
    input.PointerMove(start + 1, {500.0f, 1300.0f});
    input.PointerMove(start + 2, {500.0f, 1100.0f});
    input.PointerUp(start + 3, {500.0f, 1100.0f});
    // Plays the press and the first move, and stops there to look at the half-way state.
    Frames(2);
    // Half-way down: the charge clip at half its length, the animator stopped, the instructions on.
    EXPECT_EQ(slingshot->m_animator->GetCurrentStateName(0), "SeasonalGacha_Slingshot_Charge");
    // 200 pixels pulled of 400 needed give a normalized time of 0.5.
    EXPECT_FLOAT_EQ(slingshot->m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(slingshot->m_animator->Speed(), 0.0f);
    EXPECT_TRUE(Active(slingshot->m_instructionArrow));
    // The second move reaches the threshold exactly. The labels swap now, while the finger is
    // still down.
    Frame();
    EXPECT_FALSE(Active(slingshot->m_instructionArrow));
    EXPECT_TRUE(Active(slingshot->m_releaseLabel));
    // The release frame: letting go at the threshold starts the release clip and frightens the pig
    // in the same frame.
    Frame();
    EXPECT_EQ(slingshot->m_animator->GetCurrentStateName(0), "Release");
    EXPECT_EQ(pigAnimator->GetCurrentStateName(0), "PigFear");
    EXPECT_TRUE(sounds->Has("post Animations/Wumpett/Fear"));
    // StartAnimation was given the overlay's animator, and the slingshot set its trigger there to
    // bring itself in.
    EXPECT_EQ(overlayAnimator->GetCurrentStateName(0), "PullHat");
    // The release clip is half a second: it ends the screen at 80 %, some four frames later.
    const int frames = FramesUntil([&] { return shown.IsCompleted(); });
    // 80 % of half a second is 0.4 s, or four frames at 0.1 s; the upper bound leaves two frames
    // for the state change and the exit check.
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
}

// --- pre-reveal ---

TEST_F(VisualRewardSequenceTest, ThePreRevealFliesTheBirdsOfTheBestTier) {
    view->GameObject()->SetActive(true);
    struct Case {
        CostumeChestRolls rolls;
        const char* state;
    };
    // In the first case the lesser hat comes first, so the flight has to follow the best roll:
    // exotic at Final is ExoticTier3 and flies "Birds5". The magical hat alone flies "Birds2".
    for (const Case& c :
         {Case{{Roll("common", CostumeEvolutionTier::Basic), Roll("exotic", CostumeEvolutionTier::Final)}, "Birds5"},
          Case{{Roll("magical", CostumeEvolutionTier::Basic)}, "Birds2"}}) {
        SCOPED_TRACE(c.state);
        // The first case leaves the animator in "Birds5", from which no transition returns, so
        // each case starts by rewinding it.
        preReveal->m_animator->Play("TransitionIn", 0, 0.0f);
        sounds->calls.clear();
        Runtime::Task<bool> shown = preReveal->StartAnimation(overlayAnimator, evaluator, c.rolls);
        // Checked before a frame is stepped: the screen has to post these sounds within
        // StartAnimation, and in this order.
        EXPECT_EQ(sounds->calls,
                  (std::vector<std::string>{"StopAll RoomEvent/BlimpLoopChapter", "post Event/Gacha/SFX/BirdFlight"}));
        // 0.6 s, enough to get through the half-second "TransitionIn" and into the flight.
        Frames(6);
        EXPECT_EQ(preReveal->m_animator->GetCurrentStateName(0), c.state);
        // A one-second flight, left at 80 %.
        const int frames = FramesUntil([&] { return shown.IsCompleted(); });
        // 0.8 s of flight at 0.1 s a frame is about eight frames, with two more allowed.
        EXPECT_GE(frames, 8);
        EXPECT_LE(frames, 10);
        // The flight sound has to be stopped when the screen ends. Has is used here since its
        // place among the other sounds does not matter.
        EXPECT_TRUE(sounds->Has("StopAll Event/Gacha/SFX/BirdFlight"));
    }
}

TEST_F(VisualRewardSequenceTest, SkipAllFastForwardsAndSkipStepEndsTheScreen) {
    view->GameObject()->SetActive(true);
    // The fixture's screen has no skip buttons, so this test adds its own and assigns them after
    // they are made.
    auto skipAll = Child(preReveal->GameObject(), "SkipAll", true)->AddComponent<UI::GUI::Button>();
    auto skipStep = Child(preReveal->GameObject(), "SkipStep", true)->AddComponent<UI::GUI::Button>();
    preReveal->m_skipAllButton = skipAll;
    preReveal->m_skipStepButton = skipStep;
    Runtime::Task<bool> shown =
        preReveal->StartAnimation(overlayAnimator, evaluator, {Roll("common", CostumeEvolutionTier::Basic)});
    Frame();
    // Drops the sounds of the start, so the comparison below covers the skip alone.
    sounds->calls.clear();
    (void)preReveal->OnSkipAllButtonClicked();
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::FastForward);
    // The state and the engine's time scale are checked separately, since the frames run at the
    // latter.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 20.0f);
    EXPECT_TRUE(Active(preReveal->m_fastForwardOverlay));
    // Both buttons disappear, also the one that was not clicked.
    EXPECT_FALSE(skipAll->GameObject()->ActiveSelf());
    EXPECT_FALSE(skipStep->GameObject()->ActiveSelf());
    EXPECT_EQ(sounds->calls, (std::vector<std::string>{"StopAll Event/Gacha/SFX/BirdFlight", "post Birds/StopAllVO",
                                                       "post Interface/FastForwardStart"}));
    // Skipping all speeds the screen up but does not end it. The tap below does, and its effect is
    // visible without another frame.
    EXPECT_FALSE(shown.IsCompleted());
    (void)preReveal->OnSkipSequenceScreenTap();
    EXPECT_TRUE(shown.IsCompleted());
}

// --- surprise ---

TEST_F(VisualRewardSequenceTest, ARollWithoutFeaturedHatsSkipsTheSurprise) {
    view->GameObject()->SetActive(true);
    Runtime::Task<bool> shown =
        surprise->StartAnimation(overlayAnimator, evaluator, {Roll("magical", CostumeEvolutionTier::Final)});
    // No frame has been stepped yet: without a featured hat the screen finishes within
    // StartAnimation.
    EXPECT_TRUE(shown.IsCompleted());
    // Gives the overlay's animator a chance to act on a trigger. If the skipped screen had set
    // one, the state would no longer be "Hidden".
    Frame();
    EXPECT_EQ(overlayAnimator->GetCurrentStateName(0), "Hidden");
    // The sounds left over from the screen before are silenced even though this screen does not
    // appear.
    EXPECT_EQ(sounds->calls, (std::vector<std::string>{"StopAll Event/Gacha/SFX/BirdFlight",
                                                       "StopAll Interface/FastForwardStart", "post Birds/StopAllVO"}));
}

TEST_F(VisualRewardSequenceTest, AFeaturedSurprisePlaysAtNormalSpeedThenFastForwardResumes) {
    view->GameObject()->SetActive(true);
    // The surprise is driven on its own here, so the test hands it the overlay's fast-forward, the
    // object it has to pause and resume.
    surprise->SetFastForward(view->FastForward());
    // Puts the screen in the situation after a skip: fast-forward running and its overlay on.
    view->FastForward()->Activate();
    surprise->SetFastForwardOverlayActive(true);
    Runtime::Task<bool> shown =
        surprise->StartAnimation(overlayAnimator, evaluator, {Roll("exotic", CostumeEvolutionTier::Basic)});
    // The pause takes effect within StartAnimation, before the first frame could run at 20 times
    // the speed.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Active(surprise->m_fastForwardOverlay));
    // One second of explosion at 0.1 s a frame, left at 80 %: some eight frames at normal speed
    // (one frame at 20 times).
    Frame();
    EXPECT_EQ(overlayAnimator->GetCurrentStateName(0), "Surprise");
    // The added 1 counts the frame stepped just above, so the total covers the screen from its
    // start.
    const int frames = 1 + FramesUntil([&] { return shown.IsCompleted(); });
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 10);
    // All three signs of fast-forward come back when the screen ends: the state, the time scale
    // and the overlay image.
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::FastForward);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 20.0f);
    EXPECT_TRUE(Active(surprise->m_fastForwardOverlay));
}

// --- the whole sequence ---

TEST_F(VisualRewardSequenceTest, TheSequenceRunsEveryScreenInOrderAndClosesTheOverlay) {
    VisualRewardSequence sequence(std::make_shared<VisualRewardSequenceTestsFactory>(view));
    // The exotic hat is featured, so the surprise is not skipped and all four screens take part.
    // At Final it also rates highest and leads to "Birds5".
    Runtime::Task<void> revealed = sequence.GiveRewardAsync(
        {Roll("exotic", CostumeEvolutionTier::Final), Roll("common", CostumeEvolutionTier::Basic)}, evaluator);
    EXPECT_EQ(popupSide->shows, 1);
    EXPECT_TRUE(view->GameObject()->ActiveSelf());
    // The overlay is shown at once, but its animator needs a frame before a trigger changes its
    // state.
    EXPECT_EQ(overlayAnimator->GetCurrentStateName(0), "Hidden");
    // The explosion waits until the overlay has brought the surprise in.
    surprise->m_animator->SetEnabled(false);
    // Exactly the threshold, the shortest pull that releases the bird.
    Pull(400.0f);
    // Each wait starts where the one before it ended, so these lines also check the order. A state
    // that does not come within 40 frames gives -1 and fails.
    EXPECT_GT(FramesUntil([&] { return overlayAnimator->GetCurrentStateName(0) == "PreReveal"; }), 0);
    EXPECT_GT(FramesUntil([&] { return preReveal->m_animator->GetCurrentStateName(0) == "Birds5"; }), 0);
    EXPECT_GT(FramesUntil([&] { return overlayAnimator->GetCurrentStateName(0) == "Surprise"; }), 0);
    // With its animator disabled the surprise cannot finish. The card reveal must not start during
    // these frames, which shows that the screens do not overlap.
    Frames(3);
    EXPECT_EQ(card->starts, 0);
    surprise->m_animator->SetEnabled(true);
    EXPECT_GT(FramesUntil([&] { return revealed.IsCompleted(); }), 0);
    EXPECT_EQ(card->starts, 1);
    // IsCompleted would be true for a failed run as well, so success is checked separately.
    EXPECT_TRUE(revealed.IsCompletedSuccessfully());
    EXPECT_EQ(popupSide->backs, 1);
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
}

TEST_F(VisualRewardSequenceTest, AFailingScreenClosesTheOverlayAndEndsItsFastForward) {
    // With a magical hat the surprise is skipped, so the run goes from the pre-reveal to the card
    // screen, which throws.
    card->failOnStart = true;
    VisualRewardSequence sequence(std::make_shared<VisualRewardSequenceTestsFactory>(view));
    Runtime::Task<void> revealed = sequence.GiveRewardAsync({Roll("magical", CostumeEvolutionTier::Final)}, evaluator);
    Pull(400.0f);
    // An assertion that stops the test: a skip before the pre-reveal is up would make the checks
    // that follow meaningless.
    ASSERT_GT(FramesUntil([&] { return overlayAnimator->GetCurrentStateName(0) == "PreReveal"; }), 0);
    (void)preReveal->OnSkipAllButtonClicked();
    ASSERT_FLOAT_EQ(Engine::Time::TimeScale(), 20.0f);
    ASSERT_GT(FramesUntil([&] { return revealed.IsCompleted(); }), 0);
    EXPECT_EQ(card->starts, 1);
    EXPECT_EQ(popupSide->backs, 1);
    // The task has already ended, so awaiting it needs no further frame and FailureOf completes at
    // once; the next line checks this before Result is read.
    Runtime::Task<std::string> failure = FailureOf(revealed);
    ASSERT_TRUE(failure.IsCompleted());
    // Cleaning up must not swallow or replace the exception: the caller still gets the card
    // screen's own type and message.
    EXPECT_EQ(failure.Result(), "InvalidOperationException: the card reveal broke");
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::None);
    // The fast-forward image belongs to the pre-reveal, which had ended before the failure, so the
    // clean-up has to reach screens other than the one that failed.
    EXPECT_FALSE(Active(preReveal->m_fastForwardOverlay));
}

TEST_F(VisualRewardSequenceTest, AFailingScreenAlsoEndsAFastForwardItAskedOfTheTimeManager) {
    card->failOnStart = true;
    // No skip button is pressed in this test. The speed-up comes from the card screen alone, just
    // before it throws.
    card->fastForwardBeforeFailing = true;
    VisualRewardSequence sequence(std::make_shared<VisualRewardSequenceTestsFactory>(view));
    Runtime::Task<void> revealed = sequence.GiveRewardAsync({Roll("magical", CostumeEvolutionTier::Final)}, evaluator);
    Pull(400.0f);
    ASSERT_GT(FramesUntil([&] { return revealed.IsCompleted(); }), 0);
    EXPECT_EQ(card->starts, 1);
    Runtime::Task<std::string> failure = FailureOf(revealed);
    ASSERT_TRUE(failure.IsCompleted());
    EXPECT_EQ(failure.Result(), "InvalidOperationException: the card reveal broke");
    EXPECT_EQ(popupSide->backs, 1);
    // The overlay did not start this fast-forward through its own object, yet the time scale must
    // be back at 1 when the run ends.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), TimeScaleState::None);
}

TEST_F(VisualRewardSequenceTest, NoRollsRevealNothing) {
    // The empty roll is logged.
    TestSupport::ExpectLoggedErrors expected("The roll gave no results");
    VisualRewardSequence sequence(std::make_shared<VisualRewardSequenceTestsFactory>(view));
    Runtime::Task<void> revealed = sequence.GiveRewardAsync({}, evaluator);
    // Finishes without a frame and without showing the overlay, which stays inactive as the
    // fixture left it.
    EXPECT_TRUE(revealed.IsCompleted());
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "nothing to reveal"));
}

// --- the shipped overlay ---

class VisualRewardSequenceShippedTest : public VisualRewardSequenceTest {
protected:
    // The base constructor has already run, so the fixture's own overlay exists too, inactive
    // under the same root. Component types are registered before the overlay is created from the
    // assets, since its layout names them.
    VisualRewardSequenceShippedTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        RegisterVisualRewardSequenceComponents();
        RegisterCardRevealComponents();
        UI::UI::Initialize();
    }
    ~VisualRewardSequenceShippedTest() override {
        // Runs before the base destructor. The UI is initialised again after the root has changed,
        // in the same order as in the constructor.
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }
};

TEST_F(VisualRewardSequenceShippedTest, TheShippedOverlayRunsAllFourScreensToItsEnd) {
    // The overlay opens outside a popup and without a card factory here.
    TestSupport::ExpectLoggedErrors expected1("is in no popup with an interaction layer");
    TestSupport::ExpectLoggedErrors expected2("No card factory is registered");
    // Loads the overlay from the shipped assets, under the fixture's root so that the same pixel
    // scale and scripted input apply.
    auto* shipped = UI::UI::Create<VisualRewardSequenceOverlayView>(root->Transform());
    ASSERT_NE(shipped, nullptr);
    // These references come from the asset and not from code, so a broken link shows here and not
    // as a crash further down.
    ASSERT_TRUE(shipped->m_slingshotScreen && shipped->m_preRevealScreen && shipped->m_surpriseScreen);
    // The view holds its card screen by the base type; the cast checks that the asset carries the
    // real screen and gives access to its flow.
    auto* cardScreen = dynamic_cast<GachaVisualRewardSequenceScreen*>(shipped->m_gachaScreen.Get());
    ASSERT_NE(cardScreen, nullptr);
    VisualRewardSequenceCardRevealFlow* flow = cardScreen->m_cardRevealFlow.Get();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(flow->gachaAnimator && flow->cardRevealAnimator && flow->madnessCardParent && flow->cardDisablePfx);
    // Checks that each of the four effect lists has its three entries; a list cut short in the
    // asset would otherwise go unnoticed.
    for (const auto* effects :
         {&flow->rareTierPfx, &flow->magicalTierPfx, &flow->exoticTierPfx, &flow->featuredTierPfx})
        EXPECT_EQ(effects->size(), 3u);
    // The asset brings no popup side of its own here, so the test adds one and initialises the
    // view with it, as the fixture does for its own overlay.
    auto* side = shipped->GameObject()->AddComponent<VisualRewardSequenceTestsPopupSide>();
    shipped->Initialize(static_cast<UI::IPopupView&>(*side));
    // The factory is given the shipped view, so the fixture's overlay takes no part in this run.
    VisualRewardSequence sequence(std::make_shared<VisualRewardSequenceTestsFactory>(shipped));
    Runtime::Task<void> revealed = sequence.GiveRewardAsync(
        {Roll("exotic", CostumeEvolutionTier::Final), Roll("magical", CostumeEvolutionTier::Basic)}, evaluator);
    Pull(400.0f);
    // The shipped pig's state is called "Fear", whereas the fixture's controller calls it
    // "PigFear".
    EXPECT_EQ(shipped->m_slingshotScreen->m_pigAnimator->GetCurrentStateName(0), "Fear");
    // Up to 80 frames, twice the usual limit, as the pre-reveal and the surprise both have to pass
    // before the deal starts.
    ASSERT_GT(FramesUntil([&] { return flow->IsSequenceRunning(); }, 80), 0);
    EXPECT_EQ(shipped->m_animator->GetCurrentStateName(0), "CardReveal");
    // The reveal card's animator runs only while the card is shown.
    ASSERT_GT(FramesUntil(
                  [&] {
                      return flow->revealCardParent->ActiveSelf() &&
                             flow->cardRevealAnimator->GetCurrentStateName(0) == "Spinning";
                  },
                  40),
              0);
    // While the card spins, the chest's own animator must have reached "Open".
    EXPECT_EQ(flow->gachaAnimator->GetCurrentStateName(0), "Open");
    ASSERT_GT(FramesUntil([&] { return revealed.IsCompleted(); }, 80), 0);
    EXPECT_TRUE(revealed.IsCompletedSuccessfully());
    // The shipped run ends through the same popup side as the others, and closes it exactly once.
    EXPECT_EQ(side->backs, 1);
    // The deal ran through both hats and left the screen by its transition out.
    EXPECT_EQ(cardScreen->m_animator->GetCurrentStateName(0), "TransitionOut");
    EXPECT_FALSE(flow->gachaAnimator->GameObject()->ActiveSelf());
    // Once for the whole deal, although two hats are dealt.
    EXPECT_EQ(std::count(sounds->calls.begin(), sounds->calls.end(), "post Interface/Chest/In"), 1);
    // These last checks look for message fragments in the log. A trigger or state name that the
    // code uses and a shipped controller lacks gives a warning and no failure, so the run could
    // otherwise pass with an animation missing.
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "no card reveal screen"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "Parameter '"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "state could not be found"));
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest::VisualRewardSequenceTests
