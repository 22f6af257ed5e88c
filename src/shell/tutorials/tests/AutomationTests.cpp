/*
 * Drives automation plans from their JSON text: a plan is loaded, run through the service or
 * directly through a context, and judged by the call trace, the context's values, the captured log
 * and the scene. Recording actions append to one process-wide trace, so the expected vectors fix
 * the order of calls as well as their number. The fixture points the resource root at its own
 * temporary directory, where tests write the plan and template files before loading a plan that
 * names them. Tests that look at values after the last action build their own context, because the
 * service drops its context once the plan has finished.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/Guid.h"
#include "shell/tutorials/AdvisorAction.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/AutomationPlan.h"
#include "shell/tutorials/AutomationService.h"
#include "shell/tutorials/GenericActions.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::StartScreen {
namespace {

// Shared by all recording actions and returned by reference, so a test can clear it between phases
// and see only what the next phase adds.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Records its calls as "name:Call"; stays in progress for `Frames` updates; its first Enter throws
// when ThrowOnce is set.
class RecordAction final : public AutomationAction {
public:
    std::string Name;
    // Counted down by Update and not restored by Enter, so an action that is entered twice goes on
    // from what is left.
    int32_t Frames = 0;
    bool ThrowOnce = false;
    float Scale = 0.0f;

    // The call is recorded before the throw, so a failed Enter still shows in the trace. The flag
    // is cleared before the throw too, which lets the second attempt succeed.
    void Enter(AutomationContext&) override {
        Trace().push_back(Name + ":Enter");
        if (ThrowOnce) {
            ThrowOnce = false;
            throw Runtime::InvalidOperationException("enter failed");
        }
    }
    Status Update(float, AutomationContext&) override {
        Trace().push_back(Name + ":Update");
        // The old value is compared and then lowered. With Frames at 1, the first update sees 1
        // and stays in progress, and the second sees 0 and finishes; with 0 the first update
        // already finishes.
        return Frames-- > 0 ? Status::InProgress : Status::Finished;
    }
    void Exit(AutomationContext&) override { Trace().push_back(Name + ":Exit"); }
    const PropertyTable& Properties() const override {
        using A = RecordAction;
        // Built once and shared by all instances, which works because the entries hold member
        // pointers rather than addresses inside one object. The quoted names are the JSON keys the
        // plans below use.
        static const PropertyTable table{Props::Text("Name", &A::Name), Props::Int("Frames", &A::Frames),
                                         Props::Bool("ThrowOnce", &A::ThrowOnce), Props::Float("Scale", &A::Scale)};
        return table;
    }

protected:
    void Dispose(bool) override { Trace().push_back(Name + ":Dispose"); }
};

// Gives each test a fresh action registry, an empty trace and a resource directory of its own.
// Registry, trace and resource root are process-wide, so both constructor and destructor have to
// reset them.
class AutomationTest : public EngineTests::EngineTest {
protected:
    // The new Guid in the directory name keeps test processes running side by side out of each
    // other's files. Init comes before the mapping because it puts the registry back to the
    // framework's names and would drop "Record" again. The trace is emptied last, since the
    // previous fixture's cleanup may have added Dispose entries.
    AutomationTest()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-automation-" + Runtime::Guid::NewGuid().ToString())) {
        std::filesystem::create_directories(m_root);
        Engine::Resources::SetRoot(m_root.string());
        AutomationAction::Init();
        AutomationAction::AddTypeMapping<RecordAction>("Record");
        Trace().clear();
    }
    ~AutomationTest() override {
        // Cleanup comes first, while the trace and the registry are still as the test left them;
        // the following Init then removes mappings such as "Record" and "Peek", so they do not
        // reach later tests.
        service.CleanupActions();
        AutomationAction::Init();
        Engine::Resources::SetRoot("");
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the whole test process.
        std::filesystem::remove_all(m_root, ignored);
    }

    // Takes the path as plans write it, without the extension: "Tutorials/Inner" becomes
    // Tutorials/Inner.json under the root, with its folder created first. The temporary stream
    // closes at the end of its statement, so the text is on disk when the method returns.
    void Write(const std::string& path, const std::string& text) {
        const auto file = m_root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Record("a", 5) gives {"Type": "Record", "Name": "a", "Frames": 5}. The name is pasted in
    // without escaping, so it must hold no quotes or backslashes.
    static std::string Record(const std::string& name, int frames = 0) {
        return R"({"Type": "Record", "Name": ")" + name + R"(", "Frames": )" + std::to_string(frames) + "}";
    }
    // Joins action texts that are already valid JSON, with a comma before each but the first.
    // Actions x and y give {"Actions": [x, y]}, and an empty list gives an empty array.
    static std::string Plan(const std::vector<std::string>& actions) {
        std::string text = R"({"Actions": [)";
        for (size_t i = 0; i < actions.size(); ++i) text += (i ? ", " : "") + actions[i];
        return text + "]}";
    }

    // A text that fails to load is not executed and comes back as null. Executing does not clean
    // up an earlier plan; its actions wait for CleanupActions.
    std::shared_ptr<AutomationPlan> Run(const std::string& text) {
        auto plan = AutomationPlan::Load(text);
        if (plan) service.Execute(plan);
        return plan;
    }

    AutomationService service;

private:
    std::filesystem::path m_root;
};

TEST_F(AutomationTest, InstantActionsAllRunInTheFirstFrameAndTheContextIsDropped) {
    Run(Plan({Record("a"), R"({"Type": "Log", "Message": "hello"})", Record("b")}));
    // The context exists from Execute on, so the null after the update means the plan ran out and
    // not that it never started.
    ASSERT_NE(service.CurrentContext(), nullptr);
    service.Update(0.02f);
    EXPECT_EQ(service.CurrentContext(), nullptr);
    // No Dispose appears: the end of a plan only exits its actions, and disposal is left to
    // CleanupActions.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:Enter", "a:Update", "a:Exit", "b:Enter", "b:Update", "b:Exit"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "hello"));
}

TEST_F(AutomationTest, AWaitEndsInTheFrameItsTimeRunsOutAndTheNextActionStartsThen) {
    // A wait of `time` seconds, updated in steps of `frame` seconds, must end in update number
    // `frames`.
    struct Case {
        float time;
        float frame;
        int frames;
    };
    // 2.0 seconds at 0.5 a frame end in update 4. Half a second at 1/60 must end in update 30, so
    // rounding in the summed frame times may not cost a 31st. A wait of zero still takes the one
    // update that runs it.
    for (const Case& c : {Case{2.0f, 0.5f, 4}, Case{0.5f, 1.0f / 60.0f, 30}, Case{0.0f, 0.02f, 1}}) {
        Trace().clear();
        Run(Plan({R"({"Type": "Wait", "Time": )" + std::to_string(c.time) + "}", Record("after")}));
        int frames = 0;
        // The limit turns a wait that never ends into a wrong count instead of a hanging test.
        while (service.CurrentContext() && frames < 1000) {
            service.Update(c.frame);
            ++frames;
            // Checked only before the expected last update, because in that one the action after
            // the wait is already entered.
            if (frames < c.frames) {
                EXPECT_TRUE(Trace().empty()) << "time " << c.time << " frame " << frames;
            }
        }
        EXPECT_EQ(frames, c.frames) << "time " << c.time;
        // The loop has stopped at the exact frame count, so finding the entry here proves that the
        // next action ran in the same frame in which the wait ended.
        EXPECT_EQ(Trace().front(), "after:Enter");
    }
}

TEST_F(AutomationTest, AnActionInProgressEndsTheFrameAndAFailedEnterIsLoggedAndTriedAgain) {
    Run(Plan({R"({"Type": "Record", "Name": "a", "Frames": 1, "ThrowOnce": true})", Record("b")}));
    {
        TestSupport::ExpectLoggedErrors expected;
        service.Update(0.02f);
        // The class's name, not the name it is registered under.
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Unable to execute action RecordAction"));
        EXPECT_GE(expected.Count(), 1u);
    }
    // The failed Enter does not keep Update from running in the same frame. That update takes
    // Frames from 1 to 0 and stays in progress, which ends the frame before b is reached.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:Enter", "a:Update"}));
    service.Update(0.02f);
    // The second frame enters a again because its first Enter did not succeed. Frames is now 0, so
    // a finishes at once and b runs in the same frame.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:Enter", "a:Update", "a:Enter", "a:Update", "a:Exit", "b:Enter",
                                                 "b:Update", "b:Exit"}));
}

TEST_F(AutomationTest, InvokeInsertsItsFilesActionsRightAfterItself) {
    // The file has to exist before the plan is loaded, since an Invoke step's file is read during
    // the load and not when the step runs.
    Write("Tutorials/Inner", Plan({Record("b"), Record("c")}));
    Run(Plan({Record("a"), R"({"Type": "Invoke", "ActionFile": "Tutorials/Inner"})", Record("d")}));
    service.Update(0.02f);
    std::vector<std::string> entered;
    for (const auto& call : Trace()) {
        // Taking one character is enough because the names here are single letters: "b:Enter"
        // gives "b".
        if (call.ends_with(":Enter")) entered.push_back(call.substr(0, 1));
    }
    EXPECT_EQ(entered, (std::vector<std::string>{"a", "b", "c", "d"}));
    service.CleanupActions();
    // Exactly one is asked for, so both a forgotten and a repeated disposal of an action that came
    // from the invoked file would show.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "b:Dispose"), 1) << "inserted actions are cleaned up";
}

// Reads a context value while it runs.
class PeekAction final : public AutomationAction {
public:
    // Records a value only if it is there as text. "bird absent" is in no expected trace: it would
    // appear if Invoke's actions ran before its values were in the context.
    void Enter(AutomationContext& context) override {
        const auto* bird = ValueAs<std::string>(context.Get("bird"));
        Trace().push_back(bird ? "bird=" + *bird : "bird absent");
    }
};

TEST_F(AutomationTest, InvokeConditionDecidesWhetherItsValuesAndActionsArrive) {
    // Type names are resolved while a plan loads, so the mapping has to be in place before the
    // first Load that reaches Peek.
    AutomationAction::AddTypeMapping<PeekAction>("Peek");
    Write("Inner", Plan({R"({"Type": "Peek"})"}));
    for (bool condition : {false, true}) {
        Trace().clear();
        // "ActionFile" and "Condition" are settings of the step itself; the remaining keys, "bird"
        // and "count", are the values it hands to the context.
        auto plan = AutomationPlan::Load(Plan({R"({"Type": "Invoke", "ActionFile": "Inner", "Condition": "go",)"
                                               R"( "bird": "DarEzid", "count": 3})"}));
        ASSERT_NE(plan, nullptr);
        AutomationContext context(*plan);
        // Condition holds the name of a context value, so the flag must be set before the update
        // that runs the step.
        context.Set("go", condition);
        // False means that no action is left, so one frame was enough for the whole plan.
        EXPECT_FALSE(context.Update(0.02f));
        EXPECT_EQ(context.Contains("bird"), condition);
        // With the condition false the trace stays empty, so the file's actions are held back
        // along with the values.
        EXPECT_EQ(Trace(), condition ? std::vector<std::string>{"bird=DarEzid"} : std::vector<std::string>{});
        if (condition) {
            // Text arrives in the context as a std::string, as Peek shows, while a number is kept
            // as a JSON value.
            EXPECT_NE(ValueAs<AutomationJson>(context.Get("count")), nullptr);
        }
    }
}

TEST_F(AutomationTest, EvaluateReadsDollarNamesFromTheContextAndTakesOtherNamesAsText) {
    AutomationPlan empty;
    AutomationContext context(empty);
    context.Set("score", std::string("65700"));
    // "$score" gives the stored "65700", and "score" without the dollar gives the word itself,
    // even though a value of that name exists.
    const AutomationValue dollar = context.Evaluate("$score");
    const AutomationValue bare = context.Evaluate("score");
    EXPECT_EQ(*ValueAs<std::string>(&dollar), "65700");
    EXPECT_EQ(*ValueAs<std::string>(&bare), "score");
    // An unknown dollar name evaluates to the empty alternative; it neither throws nor falls back
    // to its own text.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(context.Evaluate("$missing")));
    AutomationValue value;
    // TryEvaluate is the strict form: it succeeds only for a dollar name that has a value. Plain
    // text, which Evaluate would take as it is, counts as a failure here.
    EXPECT_TRUE(context.TryEvaluate("$score", value));
    EXPECT_FALSE(context.TryEvaluate("score", value));
    EXPECT_FALSE(context.TryEvaluate("$missing", value));
    EXPECT_EQ(context.Get(""), nullptr);
}

TEST_F(AutomationTest, PlansThatCannotBeReadGiveNoPlan) {
    // `error` is a piece of the message that the log must contain, and `name` only labels a
    // failing case.
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // These faults are found while loading, also inside a Group or an invoked file, and one of
    // them costs the whole plan even when the rest of it could be read.
    const std::vector<Case> cases{
        {"no Actions", R"({"Steps": []})", "Unable to deserialize automation plan. No actions found."},
        {"malformed", R"({"Actions": [)", "Unable to load automation plan"},
        {"unknown name", Plan({R"({"Type": "Jump"})"}), "Cannot create action with name Jump"},
        {"unknown enumeration name", Plan({R"({"Type": "LoadScene", "LoadingType": "Sideways"})"}), "Sideways"},
        {"text for a float", Plan({R"({"Type": "Wait", "Time": "2"})"}), "Time"},
        {"vector without z", Plan({R"({"Type": "SetLocalPosition", "LocalPosition": {"x": 1, "y": 2}})"}), "\"z\""},
        {"unknown name in a group", Plan({R"({"Type": "Group", "Actions": [{"Type": "Jump"}]})"}), "Jump"},
        {"missing invoked file", Plan({R"({"Type": "Invoke", "ActionFile": "Nowhere"})"}), "no plan file Nowhere"},
        {"invoked file outside", Plan({R"({"Type": "Invoke", "ActionFile": "../Outside"})"}), "inside the resources"},
        {"absolute invoked file", Plan({R"({"Type": "Invoke", "ActionFile": "/etc/passwd"})"}), "inside the resources"},
    };
    for (const Case& c : cases) {
        TestSupport::ExpectLoggedErrors expected;
        EXPECT_EQ(AutomationPlan::Load(c.text), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.error)) << c.name;
    }
    // Entries that are not objects fail the load, unlike an object without a Type, which is only
    // left out.
    EXPECT_EQ(AutomationPlan::Load(R"({"Actions": [1, 2]})"), nullptr) << "a list of no objects";
}

TEST_F(AutomationTest, PlanFilesThatInvokeThemselvesOrNestTooDeepFailTheirLoad) {
    Write("Self", Plan({R"({"Type": "Invoke", "ActionFile": "Self"})"}));
    // Ping and Pong form a loop of two files. Loading Ping reaches Pong and then Ping again, so
    // Ping is the name reported.
    Write("Ping", Plan({R"({"Type": "Invoke", "ActionFile": "Pong"})"}));
    Write("Pong", Plan({R"({"Type": "Invoke", "ActionFile": "Ping"})"}));
    // Chain0 to Chain19 each invoke the next one, and Chain19 ends the chain with a plain action,
    // so the only thing that can stop this load is the depth limit.
    for (int i = 0; i < 20; ++i) {
        Write("Chain" + std::to_string(i),
              i == 19 ? Plan({Record("end")})
                      : Plan({R"({"Type": "Invoke", "ActionFile": "Chain)" + std::to_string(i + 1) + "\"}"}));
    }
    TestSupport::ExpectLoggedErrors expected;
    EXPECT_EQ(AutomationPlan::Load(Plan({R"({"Type": "Invoke", "ActionFile": "Self"})"})), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Self invokes itself"));
    EXPECT_EQ(AutomationPlan::Load(Plan({R"({"Type": "Invoke", "ActionFile": "Ping"})"})), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Ping invokes itself"));
    EXPECT_EQ(AutomationPlan::Load(Plan({R"({"Type": "Invoke", "ActionFile": "Chain0"})"})), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "more than 16 deep"));
    // Starting at Chain4 leaves files 4 to 19, which is 16 and exactly the limit; Chain0 would
    // need 20.
    EXPECT_NE(AutomationPlan::Load(Plan({R"({"Type": "Invoke", "ActionFile": "Chain4"})"})), nullptr)
        << "16 files deep still load";
}

TEST_F(AutomationTest, AnObjectWithoutTypeIsSkippedWithOneError) {
    TestSupport::ExpectLoggedErrors expected("Unable to create action.");
    auto plan = AutomationPlan::Load(Plan({Record("a"), R"({"Name": "x"})", Record("b")}));
    ASSERT_NE(plan, nullptr);
    // The entries before and after the one without a Type are kept, so the load yields a and b.
    EXPECT_EQ(plan->Actions().size(), 2u);
    EXPECT_EQ(expected.Count(), 1u);
}

TEST_F(AutomationTest, SettingsTakeIntegersForFloatsAndIgnoreUnknownKeys) {
    auto plan = AutomationPlan::Load(Plan({R"({"Type": "Record", "Name": "a", "Scale": 2, "Colour": "red"})"}));
    ASSERT_NE(plan, nullptr);
    // The integer 2 is converted for the float setting, and "Colour" is passed over because the
    // action's property table has no such entry.
    EXPECT_FLOAT_EQ(static_cast<RecordAction&>(*plan->Actions()[0]).Scale, 2.0f);
}

TEST_F(AutomationTest, ANullTextSettingIsLeftUnset) {
    // Null counts as not given. Without an Input the search covers the scene, without a Condition
    // the Invoke always applies, and without an ActionFile it brings only its values.
    auto plan = AutomationPlan::Load(
        Plan({R"({"Type": "FindGameObjectByName", "Input": null, "ObjectName": "Target", "Output": "found"})",
              R"({"Type": "Invoke", "ActionFile": null, "Condition": null, "bird": "DarEzid"})"}));
    ASSERT_NE(plan, nullptr);
    auto* target = Make("Target");
    AutomationContext context(*plan);
    EXPECT_FALSE(context.Update(0.02f));
    EXPECT_EQ(SceneObjectOf(context.Get("found")), target) << "no Input: the scene-wide lookup";
    EXPECT_EQ(*ValueAs<std::string>(context.Get("bird")), "DarEzid") << "no file and no condition";
}

TEST_F(AutomationTest, ASavedPlanReadsBackWithGroupsInvokesVectorsAndEnumerations) {
    // The plan is loaded twice below, and each load reads this file again.
    Write("Inner", Plan({Record("x")}));
    const std::string text =
        Plan({R"({"Type": "Group", "Actions": [{"Type": "Wait", "Time": 1.5}, {"Type": "Log", "Message": "m"}]})",
              R"({"Type": "Invoke", "ActionFile": "Inner", "Condition": "c", "bird": "DarEzid"})",
              R"({"Type": "SetLocalPosition", "GameObject": "o", "LocalPosition": {"x": 1, "y": 2, "z": 3}})",
              R"({"Type": "LoadScene", "SceneName": "S", "LoadingType": "Additive"})"});
    auto plan = AutomationPlan::Load(text);
    ASSERT_NE(plan, nullptr);
    const AutomationJson saved = plan->ToJson();
    auto again = AutomationPlan::Load(saved.dump());
    ASSERT_NE(again, nullptr);
    // Saving, loading and saving again must give the same JSON. Something lost in the first save
    // would be missing on both sides, so the lines below compare the saved text with the source as
    // well.
    EXPECT_EQ(again->ToJson(), saved);
    EXPECT_EQ(saved["Actions"][0]["Actions"][1]["Message"], "m");
    EXPECT_EQ(saved["Actions"][1]["bird"], "DarEzid");
    EXPECT_FALSE(saved["Actions"][1].contains("Actions")) << "invoked actions are read from the file again";
    EXPECT_EQ(saved["Actions"][2]["LocalPosition"]["z"], 3.0);
    EXPECT_EQ(saved["Actions"][3]["LoadingType"], "Additive");
    auto& group = static_cast<GroupAction&>(*plan->Actions()[0]);
    EXPECT_EQ(group.Actions().size(), 2u);
}

TEST_F(AutomationTest, ASecondPlanReplacesTheFirstWithoutExitAndCleanupDisposesBoth) {
    // After one update a has 4 of its 5 frames left and a2 has not been entered, so the second
    // plan takes over in the middle of an action.
    Run(Plan({Record("a", 5), Record("a2")}));
    service.Update(0.02f);
    Run(Plan({Record("b", 5)}));
    service.Update(0.02f);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "a:Exit"), 0);
    // Cleared so that the comparison below holds only what the cleanup itself does.
    Trace().clear();
    service.CleanupActions();
    // Only b, the action in progress, gets an Exit; a was entered but lost its turn when the plan
    // was replaced. Disposal then follows the order in which the plans were executed, and within a
    // plan the order of its actions.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"b:Exit", "a:Dispose", "a2:Dispose", "b:Dispose"}))
        << "the entered action exits once, then every action is disposed, the unreached one too";
    EXPECT_EQ(service.ActionsToCleanup(), 0u);
    // A second cleanup finds nothing to do: the trace keeps its 4 entries and no action is
    // disposed twice.
    service.CleanupActions();
    EXPECT_EQ(Trace().size(), 4u);
}

TEST_F(AutomationTest, TheRegistryHoldsTheFrameworkNamesInOrderAndRefusesDuplicates) {
    // Drops the "Record" mapping that the fixture added, so only the framework's own names are
    // compared.
    AutomationAction::Init();
    EXPECT_EQ(AutomationAction::RegisteredNames(),
              (std::vector<std::string>{"FindGameObjectByName", "InstantiateObject", "LoadScene", "SetContextValue",
                                        "SetLocalPosition", "Wait", "ResourceLoad", "Log", "GetComponent", "Group",
                                        "Invoke", "SetGameObjectActive", "Advisor"}));
    AutomationAction::AddTypeMapping<RecordAction>("Record");
    // Names and types map one to one. The first attempt is refused because the type already has a
    // name, the second because the name already has a type.
    EXPECT_THROW(AutomationAction::AddTypeMapping<RecordAction>("Other"), Runtime::InvalidOperationException);
    EXPECT_THROW(AutomationAction::AddTypeMapping<PeekAction>("Record"), Runtime::InvalidOperationException);
    EXPECT_EQ(AutomationAction::GetNameFromType(typeid(WaitAction)), "Wait");
    EXPECT_EQ(AutomationAction::GetNameFromType(typeid(AdvisorAction)), "Advisor");
    // This action type exists but has no mapping, so its name comes back empty, and creating it by
    // name logs an error and gives null.
    EXPECT_EQ(AutomationAction::GetNameFromType(typeid(SetComponentPropertyAction)), "");
    TestSupport::ExpectLoggedErrors expected("Cannot create action with name SetComponentProperty");
    EXPECT_EQ(AutomationAction::Create("SetComponentProperty"), nullptr);
}

TEST_F(AutomationTest, SceneObjectsAreFoundAndContextValuesCopied) {
    // Two objects share the name Target, so the lookup has to settle on one of them; the test
    // expects the one at index 1.
    std::vector<Engine::Ref<Engine::GameObject>> objects{Make("Other"), Make("Target"), Make("Target")};
    // Steps pass results on through the context: "found" and "scene" are written by the first two
    // steps and read by the last two, so the order matters. PropertyValue is the name of a context
    // value as well, not the value to store.
    auto plan = AutomationPlan::Load(
        Plan({R"({"Type": "FindGameObjectByName", "Input": "objects", "ObjectName": "Target", "Output": "found"})",
              R"({"Type": "FindGameObjectByName", "ObjectName": "Other", "Output": "scene"})",
              R"({"Type": "SetContextValue", "PropertyName": "a", "PropertyValue": "b"})",
              R"({"Type": "SetContextValue", "PropertyName": "c", "PropertyValue": "five"})",
              R"({"Type": "SetLocalPosition", "GameObject": "found", "LocalPosition": {"x": 1, "y": 2, "z": 3}})",
              R"({"Type": "SetGameObjectActive", "GameObject": "scene", "Active": false})"}));
    ASSERT_NE(plan, nullptr);
    AutomationContext context(*plan);
    context.Set("objects", objects);
    context.Set("five", std::string("5"));
    EXPECT_FALSE(context.Update(0.02f));
    EXPECT_EQ(SceneObjectOf(context.Get("found")), objects[1].Get()) << "the first of two matches";
    EXPECT_EQ(SceneObjectOf(context.Get("scene")), objects[0].Get());
    ASSERT_TRUE(context.Contains("a"));
    // No value named "b" exists, yet "a" is still created, so Contains and a usable value are two
    // different questions.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*context.Get("a"))) << "present but empty";
    EXPECT_EQ(*ValueAs<std::string>(context.Get("c")), "5");
    // The object moves only if the earlier lookup stored it under "found".
    EXPECT_EQ(objects[1]->Transform()->LocalPosition().z, 3.0f);
    EXPECT_FALSE(objects[0]->ActiveSelf());
}

TEST_F(AutomationTest, ALoadedTemplateStaysOutOfTheSceneAndOnlyItsCloneIsLive) {
    Write("Templates/Marker", R"({"name": "Marker"})");
    // The second step clones what the first one stored under "template". The third asks for a file
    // that was never written.
    auto plan = AutomationPlan::Load(
        Plan({R"({"Type": "ResourceLoad", "ResourcePath": "Templates/Marker", "Output": "template"})",
              R"({"Type": "InstantiateObject", "GameObject": "template", "Output": "clone"})",
              R"({"Type": "ResourceLoad", "ResourcePath": "Templates/Missing", "Output": "none"})"}));
    ASSERT_NE(plan, nullptr);
    AutomationContext context(*plan);
    EXPECT_FALSE(context.Update(0.02f));
    Engine::GameObject* loaded = SceneObjectOf(context.Get("template"));
    Engine::GameObject* clone = SceneObjectOf(context.Get("clone"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(loaded, clone);
    EXPECT_FALSE(loaded->ActiveInHierarchy()) << "the template itself is no live scene object";
    EXPECT_TRUE(clone->ActiveInHierarchy());
    // A failed load still writes its Output, so the key exists but holds no object.
    ASSERT_TRUE(context.Contains("none"));
    EXPECT_EQ(SceneObjectOf(context.Get("none")), nullptr);
}

TEST_F(AutomationTest, FailingGenericStepsAreLoggedAndThePlanGoesOn) {
    auto plan = AutomationPlan::Load(
        Plan({R"({"Type": "FindGameObjectByName", "Input": "notASequence", "ObjectName": "x", "Output": "o"})",
              R"({"Type": "Invoke", "Condition": "notAFlag", "bird": "DarEzid"})",
              R"({"Type": "SetLocalPosition", "GameObject": "missing", "LocalPosition": {"x": 1, "y": 2, "z": 3}})",
              R"({"Type": "GetComponent", "GameObject": "missing", "ComponentType": "Button", "Output": "c"})",
              Record("last")}));
    ASSERT_NE(plan, nullptr);
    AutomationContext context(*plan);
    // Both values exist but have the wrong type: a flag where a list of objects is needed, and
    // text where a flag is needed.
    context.Set("notASequence", true);
    context.Set("notAFlag", std::string("yes"));
    TestSupport::ExpectLoggedErrors expected;
    EXPECT_FALSE(context.Update(0.02f));
    // Four steps get input they cannot use but three errors are counted, so one of the four passes
    // quietly.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Unable to execute action InvokeAction"));
    // The condition is evaluated before any value is handed over, so its failure leaves the
    // context without "bird".
    EXPECT_FALSE(context.Contains("bird"));
    // A GetComponent without an object writes no Output at all, unlike a failed ResourceLoad,
    // which leaves an empty entry.
    EXPECT_FALSE(context.Contains("c"));
    // A failed Enter holds up the plan only while the action's Update stays in progress. These
    // steps finish at once, so the last action is reached in the same frame.
    EXPECT_EQ(Trace().back(), "last:Exit");
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
