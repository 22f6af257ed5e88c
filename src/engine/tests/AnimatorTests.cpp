// The animator over controller files: states, parameters, transitions, clip
// events, state behaviours and overrides, driven frame by frame.
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonValue.h"
#include "testing/ExpectLoggedErrors.h"

#include <nlohmann/json.hpp>

namespace {

using namespace EngineTests;
namespace fs = std::filesystem;

// Idle loops; the trigger "Go" leads to Jump (1 s, event at 0.5 s), which
// returns to Idle at its end. "Fast" (an int above 2) or "Hurt" (a bool) lead
// from any state to Fall.
constexpr const char* kBirdController = R"({
  "parameters": [
    {"name": "Go", "type": "Trigger"},
    {"name": "Hurt", "type": "Bool"},
    {"name": "Speed", "type": "Int", "default": 1},
    {"name": "Weight", "type": "Float", "default": 0.5}
  ],
  "clips": [
    {"name": "Idle", "length": 0.4, "loop": true,
     "events": [{"time": 0.0, "function": "OnStep", "parameter": "Int", "int": 7}]},
    {"name": "Jump", "length": 1.0,
     "events": [{"time": 0.5, "function": "OnAnimationEvent", "parameter": "String", "string": "Landed"}]},
    {"name": "Fall", "length": 2.0}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "Idle", "behaviours": [{"type": "TestReporter", "fields": {"label": "idle"}}]},
      {"name": "Jump", "clip": "Jump", "behaviours": [{"type": "TestReporter", "fields": {"label": "jump"}}]},
      {"name": "Fall", "clip": "Fall"}
    ],
    "transitions": [
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Go", "mode": "If"}]},
      {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1.0},
      {"from": "Any", "to": "Fall", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 2}]},
      {"from": "Any", "to": "Fall", "conditions": [{"parameter": "Hurt", "mode": "If"}]}
    ]
  }]
})";

// The test controllers name this type in their "behaviours" entries, and the fixture registers it
// under that same string. Each state entry gets its own label, so the shared call record shows
// which state was entered or left and in what order. TakeCalls() in the tests then reads that
// record.
class TestReporter : public Engine::StateMachineBehaviour {
public:
    // at() throws when the key is missing, so a controller entry of this type has to carry a
    // "label" field.
    void Configure(const Runtime::Json::JsonValue& fields) override {
        m_label = fields.Get().at("label").get<std::string>();
    }
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int32_t) override {
        Record(m_label + ":enter");
    }
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int32_t) override {
        Record(m_label + ":exit");
    }

private:
    std::string m_label;
};

// Stands on the same object as the animator and receives its clip events. The events name their
// function by string, so the names registered in the constructor must match the "function" values
// in kBirdController. A method that is renamed without its string would no longer be found under
// the name the clip uses.
class EventReceiver : public Engine::Behaviour {
public:
    EventReceiver() {
        RegisterInvokable("OnAnimationEvent", &EventReceiver::OnAnimationEvent);
        RegisterInvokable("OnStep", &EventReceiver::OnStep);
    }
    // The frame number goes into the record so that a test can pin the exact frame of an event,
    // not just that it came: "event:Landed@7" is the string parameter Landed raised in frame 7.
    void OnAnimationEvent(std::string name) {
        Record("event:" + name + "@" + std::to_string(Engine::Time::FrameCount()));
    }
    void OnStep(int32_t value) { Record("step:" + std::to_string(value)); }
};

// Gives each test its own resource folder holding the bird controller, and points Resources at it.
// The behaviour type is registered before any controller is loaded, because kBirdController refers
// to it by name. Tests add further controllers with Write() before they load or parse what refers
// to them.
class AnimatorTest : public EngineTest {
protected:
    static constexpr double kTenth = 0.1;

    AnimatorTest() {
        Engine::StateMachineBehaviour::Register<TestReporter>("TestReporter");
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string and not a literal. The folder's real name is therefore only known after the call.
        std::string pattern = (fs::temp_directory_path() / "tezra-animator-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_root = pattern;
        Engine::Resources::SetRoot(m_root.string());
        Write("Animators/Bird", kBirdController);
    }
    ~AnimatorTest() override {
        Engine::Resources::SetRoot({});
        // The error_code overload reports a failed removal through its argument, so the destructor
        // doesn't throw over a leftover folder.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // Takes a resource path without its extension: "Animators/Bird" is written to
    // Animators/Bird.json under m_root. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before a following load reads it.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = m_root / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Loading enters the default state at once, so "idle:enter" is already recorded when this
    // returns. Tests that compare later calls have to take that entry first.
    Engine::Animator* MakeBird() {
        auto* bird = Make("bird");
        bird->AddComponent<EventReceiver>();
        auto* animator = bird->AddComponent<Engine::Animator>();
        EXPECT_TRUE(animator->LoadController("Animators/Bird"));
        return animator;
    }

    fs::path m_root;
};

// Follows one round trip, Idle to Jump and back, with 0.1 s frames. The frame numbers matter: the
// transition fires in frame 2 and Jump starts at 0 there, so it is the five frames 3 to 7 that
// bring it to 0.5 s.
TEST_F(AnimatorTest, ATriggerMovesToTheNextStateAndRaisesTheClipEventAtItsTime) {
    Engine::Animator* animator = MakeBird();
    EXPECT_TRUE(animator->IsInitialized());
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"idle:enter"});
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));

    loop.Step(kTenth);  // Idle's event at 0 comes with its first advance
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"step:7"});

    animator->SetTrigger("Go");
    loop.Step(kTenth);  // frame 2: the transition fires
    // The old state is left before the new one is entered, and both happen within the frame that
    // fires the transition. Idle raises no second "step:7" here, as it hasn't come round to its
    // start again.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"idle:exit", "jump:enter"}));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
    EXPECT_FALSE(animator->GetBool(Engine::Animator::StringToHash("Go")));  // logged: a trigger is no bool
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).at(0).clip->name, "Jump");

    loop.RunFrames(5, kTenth);  // frames 3..7: Jump reaches 0.5 s in frame 7
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"event:Landed@7"});
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);

    // Frames 8 to 12 take Jump from 0.5 s to 1.0 s, which is its exit time of 1.0 lengths. Idle is
    // entered but not yet advanced, so its event at 0 is missing from the expected calls.
    loop.RunFrames(5, kTenth);  // the exit time brings it back to Idle
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"jump:exit", "idle:enter"}));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    // Belongs to the GetBool() call on "Go" above: asking for a trigger as a bool answers false
    // and logs a warning instead of throwing.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "is a trigger, not a bool"));
}

// Runs each way of setting a parameter on a bird of its own, so that no case sees a value left by
// the one before. The integer is set once by name and once by hash, and both must reach the same
// parameter.
TEST_F(AnimatorTest, ConditionsOnParametersByNameAndHash) {
    struct Case {
        const char* name;
        void (*set)(Engine::Animator&);
        bool falls;
    };
    // The threshold in the controller is 2 and the mode is Greater, so 2 itself must not fire and
    // 3 must. Weight appears in no condition, so even a large value leaves the bird in Idle.
    const Case cases[] = {
        {"speed 2 is not above 2", [](Engine::Animator& a) { a.SetInteger("Speed", 2); }, false},
        {"speed 3 is", [](Engine::Animator& a) { a.SetInteger(Engine::Animator::StringToHash("Speed"), 3); }, true},
        {"hurt", [](Engine::Animator& a) { a.SetBool("Hurt", true); }, true},
        {"a float does nothing here", [](Engine::Animator& a) { a.SetFloat("Weight", 9.0f); }, false},
    };
    for (const Case& c : cases) {
        Engine::Animator* animator = MakeBird();
        c.set(*animator);
        loop.Step(kTenth);
        EXPECT_EQ(animator->GetCurrentStateName(0) == "Fall", c.falls) << c.name;
        // The condition still holds in these frames. If the transition from any state fired again,
        // Fall would keep starting over and never get to the time expected below.
        loop.RunFrames(3, kTenth);  // no transition to the state it is in
        // Fall is entered in the first step and then advances 3 x 0.1 s of its 2.0 s, giving 0.15.
        // A bird that stays in Idle advances in all four frames, 0.4 s of 0.4 s, giving 1.0: the
        // normalised time of a looping clip isn't wrapped back to 0.
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.falls ? 0.15f : 1.0f, 1e-4f) << c.name;
        Engine::Object::DestroyImmediate(animator->GameObject());
    }
    // A new bird starts from the defaults in the controller again, whatever the cases set on
    // theirs.
    Engine::Animator* animator = MakeBird();
    EXPECT_EQ(animator->GetInteger("Speed"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Weight"), 0.5f);
    // Setting an unknown parameter warns and adds nothing, which is why the count below is still
    // the four from the controller.
    animator->SetFloat("Nope", 1.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "does not exist"));
    EXPECT_EQ(animator->ParameterCount(), 4);
}

// Play() switches state inside the call, without waiting for a frame, so its exit and enter calls
// are checked before the loop runs at all.
TEST_F(AnimatorTest, PlayFromANormalisedTimeAndUnscaledUpdates) {
    Engine::Animator* animator = MakeBird();
    TakeCalls();
    animator->Play("Jump", 0, 0.25f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"idle:exit", "jump:enter"}));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->Play("Jump");  // already playing: nothing changes
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    // With the time scale at 0 only unscaled time moves the animator. Jump goes from 0.25 s
    // through 0.35 and 0.45 to 0.55 s, so the event at 0.5 s falls in the third frame.
    Engine::Time::SetTimeScale(0.0f);
    loop.RunFrames(3, kTenth);
    // The time scale is shared by everything that runs after this, so it is put back right after
    // the frames that need it.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"event:Landed@3"});

    animator->Play("Missing");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "state could not be found"));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
    // Only Idle and Jump carry a TestReporter, Fall has none. The controller has a single layer,
    // so index 1 is already out of range.
    EXPECT_EQ(animator->GetBehaviours<TestReporter>().size(), 2u);
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(1), Runtime::ArgumentOutOfRangeException);
}

// Time that passes while the animator is disabled is not made up later. After enabling, one frame
// gives 0.1 s of Idle's 0.4 s, or 0.25; had the three disabled frames counted, it would be 1.0.
TEST_F(AnimatorTest, DisabledAnimatorsStandStill) {
    Engine::Animator* animator = MakeBird();
    animator->SetEnabled(false);
    loop.RunFrames(3, kTenth);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->SetEnabled(true);
    loop.Step(kTenth);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
}

// An override controller names a base and swaps clips by their original name, while the states
// stay those of the base. So the state is still played as "Jump", but the clip it shows is BigJump
// with a length of 2 s.
TEST_F(AnimatorTest, AnOverrideLoadedByNameReplacesClips) {
    Write(
        "Animators/BigBird",
        R"({"base": "Animators/Bird", "overrides": [{"original": "Jump", "clip": {"name": "BigJump", "length": 2.0}}]})");
    auto* bird = Make("big");
    auto* animator = bird->AddComponent<Engine::Animator>();
    ASSERT_TRUE(animator->LoadController("Animators/BigBird"));
    ASSERT_NE(animator->Controller()->BaseController(), nullptr);
    EXPECT_EQ(animator->Controller()->BaseController()->Name(), "Animators/Bird");
    animator->Play("Jump", 0, 0.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).at(0).clip->name, "BigJump");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    // The same path answers the same controller.
    EXPECT_EQ(Engine::RuntimeAnimatorController::Load("Animators/BigBird"), animator->Controller());
}

// A missing object is recorded as "none", so a lost reference shows up as a failed comparison and
// not as a null dereference.
class EffectReceiver : public Engine::Behaviour {
public:
    EffectReceiver() { RegisterInvokable("PlayEffect", &EffectReceiver::PlayEffect); }
    void PlayEffect(Engine::Object* effect) { Record("effect:" + (effect != nullptr ? effect->Name() : "none")); }
};

// Two controllers with the same text both refer to Effects/Dust, to show that they share one
// template object instead of building one each. The template has to stay inactive in the
// hierarchy, since it only serves as the event's parameter.
TEST_F(AnimatorTest, AnEventsObjectIsItsTemplateBuiltOnceAndKeptSwitchedOff) {
    Write("Effects/Dust", R"({"name": "Dust"})");
    const std::string controller = R"({"clips": [{"name": "Puff", "length": 1.0, "loop": true,
        "events": [{"time": 0.25, "function": "PlayEffect", "parameter": "Object", "object": "Effects/Dust"}]}],
        "layers": [{"name": "Base Layer", "states": [{"name": "Puff", "clip": "Puff"}]}]})";
    Write("Animators/Puff", controller);
    Write("Animators/PuffAgain", controller);
    auto* puffer = Make("puffer");
    puffer->AddComponent<EffectReceiver>();
    auto* animator = puffer->AddComponent<Engine::Animator>();
    ASSERT_TRUE(animator->LoadController("Animators/Puff"));
    // The frames end at 0.1, 0.2 and 0.3 s, so the event at 0.25 s is raised once, in the third.
    loop.RunFrames(3, kTenth);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"effect:Dust"});

    const auto first = Engine::RuntimeAnimatorController::Load("Animators/Puff");
    const auto second = Engine::RuntimeAnimatorController::Load("Animators/PuffAgain");
    Engine::Object* dust = first->Clips().at(0).events.at(0).objectParameter.Get();
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(second->Clips().at(0).events.at(0).objectParameter.Get(), dust);
    EXPECT_FALSE(static_cast<Engine::GameObject*>(dust)->ActiveInHierarchy());

    // A reference that leads to no template is refused while the controller is parsed, before any
    // animator could raise the event.
    for (const char* object : {R"("object": "Effects/Nowhere")", R"("object": "")"}) {
        const std::string text = std::string(R"({"clips": [{"name": "C", "events": [{"function": "F",
            "parameter": "Object", )") +
                                 object + "}]}]}";
        EXPECT_THROW(Engine::RuntimeAnimatorController::Parse(text, "bad"), Runtime::FormatException) << object;
    }
}

// Each text has one fault in an otherwise plain controller. Faults of content give a
// FormatException from Parse(), whereas Load() of a path that doesn't exist logs an error and
// returns null.
TEST_F(AnimatorTest, MalformedControllersAreRefused) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    const std::string states = R"("states": [{"name": "A"}, {"name": "B"}])";
    // In order: a state with an unknown clip, a default state that isn't in the layer, a parameter
    // name used twice, a base that doesn't exist, and a base that refers to itself.
    const char* const formats[] = {
        R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Nope"}]}]})",
        R"({"layers": [{"name": "L", "defaultState": "Z", "states": [{"name": "A"}]}]})",
        R"({"parameters": [{"name": "P", "type": "Bool"}, {"name": "P", "type": "Int"}]})",
        R"({"base": "Animators/Nowhere"})",
        R"({"base": "Animators/Loop"})",
    };
    // Has to be written before the loop below, whose last text uses it as base. Its own base is
    // itself, so following the chain would never end without a check.
    Write("Animators/Loop", R"({"base": "Animators/Loop"})");
    for (const char* text : formats) {
        EXPECT_THROW(Engine::RuntimeAnimatorController::Parse(text, "bad"), Runtime::FormatException) << text;
    }
    // These have valid states but a bad transition: one with neither a condition nor an exit time,
    // one that uses the bool mode "If" on a float, and one that starts from a state C that isn't
    // declared.
    const std::string graphs[] = {
        "{\"layers\": [{\"name\": \"L\", " + states + ", \"transitions\": [{\"from\": \"A\", \"to\": \"B\"}]}]}",
        "{\"parameters\": [{\"name\": \"P\", \"type\": \"Float\"}], \"layers\": [{\"name\": \"L\", " + states +
            ", \"transitions\": [{\"from\": \"A\", \"to\": \"B\", \"conditions\": [{\"parameter\": \"P\", \"mode\": "
            "\"If\"}]}]}]}",
        "{\"layers\": [{\"name\": \"L\", " + states +
            ", \"transitions\": [{\"from\": \"C\", \"to\": \"B\", "
            "\"hasExitTime\": true}]}]}",
    };
    for (const std::string& text : graphs) {
        EXPECT_THROW(Engine::RuntimeAnimatorController::Parse(text, "bad"), Runtime::FormatException) << text;
    }
    // This is valid JSON with a number where the layers belong, and it is reported as a
    // JsonException.
    EXPECT_THROW(Engine::RuntimeAnimatorController::Parse("{\"layers\": 3}", "bad"), Runtime::Json::JsonException);
    EXPECT_EQ(Engine::RuntimeAnimatorController::Load("Animators/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "'Animators/Missing' not found"));
}

// The hash is compared as unsigned because the CRC check value has its top bit set; as a signed
// 32-bit number it would be negative.
TEST_F(AnimatorTest, StringToHashIsTheCrcOfTheName) {
    EXPECT_EQ(Engine::Animator::StringToHash(""), 0);
    // CRC-32 of "123456789" is 0xCBF43926.
    EXPECT_EQ(static_cast<uint32_t>(Engine::Animator::StringToHash("123456789")), 0xCBF43926u);
}

}  // namespace

// Weights default to 1 for the first layer and 0 for the second. The test sets exactly the
// opposite and then runs a frame, so an update that put the defaults back would be noticed. With
// two layers, 2 and -1 are the nearest indexes outside the range.
TEST_F(AnimatorTest, LayerWeightsStartWithTheFirstLayerOnAndKeepWhatIsSet) {
    Write("Animators/TwoLayers", R"({
      "layers": [{"name": "Base", "states": [{"name": "A"}]}, {"name": "Ability", "states": [{"name": "B"}]}]
    })");
    auto* animator = Make("bird")->AddComponent<Engine::Animator>();
    ASSERT_TRUE(animator->LoadController("Animators/TwoLayers"));
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(0, 0.0f);
    animator->SetLayerWeight(1, 1.0f);
    loop.Step(kFrame);
    EXPECT_EQ(animator->GetLayerWeight(0), 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_THROW(animator->SetLayerWeight(2, 1.0f), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW((void)animator->GetLayerWeight(-1), Runtime::ArgumentOutOfRangeException);
}
