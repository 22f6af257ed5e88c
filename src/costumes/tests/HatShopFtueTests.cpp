/*
 * Exercises the hat shop tutorial from the executor that runs its steps to the small classes that
 * decide whether and for which hat it appears. The executor tests use steps that wait until the
 * test completes them and a sequence that logs each time it is asked for the next step, so the
 * order of events can be compared exactly. The other tests set flags, configuration and owned hats
 * in fakes and check the answers, and also which keys were written or which parts were asked
 * about. No test needs real time; continuations run inside the call that completes a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "costumes/ftue/FtueStepExecutor.h"
#include "costumes/hat_shop/ftue/FtueAvailabilityProvider.h"
#include "costumes/hat_shop/ftue/FtueCorrectCardProvider.h"
#include "costumes/hat_shop/ftue/HatSetOwnershipProvider.h"
#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsController.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsRepository.h"
#include "costumes/tests/CostumeSectionFake.h"
#include "costumes/tests/HatShopFtueFakes.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "player/sections/costumes/config/HatShopConfiguration.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::HatShop::Ftue {
namespace {

using ::Brask::Tezra::Costumes::CostumePartId;
using ::Brask::Tezra::Costumes::Ftue::FtueStepExecutor;
using ::Brask::Tezra::Costumes::Ftue::FtueSteps;
using ::Brask::Tezra::Costumes::Ftue::IFtueStep;
using ::Brask::Tezra::Costumes::Ftue::StepsOf;

// A step that logs when it starts and ends when the test completes it, faulting when asked to.
class HatShopFtueScriptedStep final : public IFtueStep {
public:
    HatShopFtueScriptedStep(std::vector<std::string>& log, std::string name, bool fails = false)
        : m_log(log), m_name(std::move(name)), m_fails(fails) {}
    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit) override {
        // Logged before the first wait, so the entry marks the moment the step starts. The suffix
        // appears only if the executor passes a reference to no toolkit.
        m_log.push_back("run " + m_name + (toolkit.Get() ? "" : " without overlay"));
        Runtime::Task<void> ended = done.Task();
        co_await ended;
        // The failure comes after the wait, so the test chooses when the run faults by completing
        // the step.
        if (m_fails) throw Runtime::InvalidOperationException("step " + m_name + " failed");
    }
    Runtime::TaskCompletionSource<void> done;

private:
    // Held by reference, so the log has to be declared before the steps and outlive them.
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_fails;
};

// Chooses what follows the last step: a normal end, an exception from the sequence itself, or one
// more step that is a null pointer.
enum class HatShopFtueSequenceEnd { Exhausted, Throws, NullStep };

// Logs each ask; after the steps it ends as told. `destroyed` turns true when the sequence's body goes.
FtueSteps HatShopFtueLoggedSteps(std::vector<std::string>* log, std::vector<std::shared_ptr<IFtueStep>> steps,
                                 HatShopFtueSequenceEnd end, std::shared_ptr<bool> destroyed) {
    // The destructor marks the end of the sequence's body, whether it runs out, throws, or is
    // dropped while suspended at a yield. The flag is shared so that the test can read it after
    // the body has gone.
    struct Gone {
        std::shared_ptr<bool> flag;
        ~Gone() { *flag = true; }
    } gone{destroyed};
    for (size_t i = 0; i < steps.size(); ++i) {
        // The body runs only when the executor asks for a step, so this entry shows when it asked,
        // not when the sequence was created.
        log->push_back("ask " + std::to_string(i));
        co_yield steps[i];
    }
    // The request after the last step is logged as well: with one step it appears as "ask 1",
    // before the chosen ending takes effect.
    log->push_back("ask " + std::to_string(steps.size()));
    if (end == HatShopFtueSequenceEnd::Throws) throw Runtime::InvalidOperationException("the sequence failed");
    if (end == HatShopFtueSequenceEnd::NullStep) co_yield std::shared_ptr<IFtueStep>();
}

// Whether the sequence was gone when the run's end reached its awaiter.
Runtime::Task<bool> HatShopFtueGoneWhenHeard(Runtime::Task<void> run, std::shared_ptr<bool> destroyed) {
    // A fault is swallowed on purpose. Only the flag's value at the moment the awaiter resumes
    // matters, and it must be read after failed runs too.
    try {
        co_await run;
    } catch (...) {
    }
    co_return *destroyed;
}

class HatShopFtueExecutorTest : public ::testing::Test, public Testing::OverlayFixture {
protected:
    // The factory captures the fixture, so an executor must not outlive the test that made it.
    // Each call adds to toolkitsMade.
    FtueStepExecutor::ToolkitFactory Overlays() {
        return [this] { return MakeToolkit(); };
    }
};

// Locking belongs to the executor's lifetime, not to a run: construction locks, and Dispose or the
// destructor unlocks.
TEST_F(HatShopFtueExecutorTest, AnEmptySequenceCompletesAtOnceAndTheLockStaysUntilDispose) {
    {
        FtueStepExecutor executor(Overlays());
        EXPECT_TRUE(Locked()) << "locked from construction";
        // An empty sequence has nothing to wait for, so the run is already complete without a
        // single frame being stepped.
        Runtime::Task<void> run = executor.Execute(StepsOf({}));
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        // A few frames pass so that an unlock or a removal of the overlay delayed by the run's end
        // would show up.
        RunFor(0.3);
        EXPECT_TRUE(Locked()) << "an ended run does not unlock";
        EXPECT_FALSE(OverlayLeft());

        executor.Dispose();
        EXPECT_FALSE(Locked());
        // One frame is stepped before looking, so the overlay is not required to vanish within
        // Dispose itself.
        RunFor(0.1);
        EXPECT_TRUE(OverlayLeft());
        EXPECT_THROW(executor.Execute(StepsOf({})), Runtime::InvalidOperationException);
        // A second Dispose has to be harmless, and so does the destructor that follows at the
        // closing brace.
        executor.Dispose();
    }
    {
        FtueStepExecutor undisposed(Overlays());
        EXPECT_TRUE(Locked());
    }
    EXPECT_FALSE(Locked()) << "the destructor disposes";
    // Two executors made one overlay each; the refused Execute made none.
    EXPECT_EQ(toolkitsMade, 2);
}

TEST_F(HatShopFtueExecutorTest, EachStepIsAskedForOnlyAfterThePreviousOneEnded) {
    std::vector<std::string> log;
    auto first = std::make_shared<HatShopFtueScriptedStep>(log, "first");
    auto second = std::make_shared<HatShopFtueScriptedStep>(log, "second");
    auto destroyed = std::make_shared<bool>(false);
    FtueStepExecutor executor(Overlays());
    Runtime::Task<void> run =
        executor.Execute(HatShopFtueLoggedSteps(&log, {first, second}, HatShopFtueSequenceEnd::Exhausted, destroyed));
    // Starts waiting before any step has ended, so it is resumed by the run's end itself and sees
    // the flag as it is at that instant.
    Runtime::Task<bool> heard = HatShopFtueGoneWhenHeard(run, destroyed);
    EXPECT_EQ(log, (std::vector<std::string>{"ask 0", "run first"}));

    // Completing the first step carries on inside this call: the step ends, the executor asks
    // again and the second step starts, all before the next line.
    first->done.SetResult();
    EXPECT_EQ(log, (std::vector<std::string>{"ask 0", "run first", "ask 1", "run second"}));
    EXPECT_FALSE(run.IsCompleted());

    second->done.SetResult();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(heard.Result()) << "the sequence ends before the caller hears of the run's end";
    EXPECT_TRUE(Locked());
}

// The three faults come from different places, but the outcome has to be the same: the sequence is
// gone, the run is faulted, and the lock stays until the executor is destroyed.
TEST_F(HatShopFtueExecutorTest, AFaultStopsTheSequenceWhichGoesBeforeTheCallerHearsAndTheOwnerUnlocks) {
    struct Case {
        const char* name;
        bool firstFails;
        HatShopFtueSequenceEnd end;
        std::vector<std::string> log;
        const char* fault;
    };
    // A failing step stops the log at "run first", because nothing more is requested. In the other
    // two rows the step succeeds, so "ask 1" is logged before the sequence throws or yields null.
    const std::vector<Case> cases = {
        {"a failing step", true, HatShopFtueSequenceEnd::Exhausted, {"ask 0", "run first"}, "step first failed"},
        {"a failing sequence",
         false,
         HatShopFtueSequenceEnd::Throws,
         {"ask 0", "run first", "ask 1"},
         "the sequence failed"},
        {"a null step", false, HatShopFtueSequenceEnd::NullStep, {"ask 0", "run first", "ask 1"}, "cannot be null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto first = std::make_shared<HatShopFtueScriptedStep>(log, "first", c.firstFails);
        auto destroyed = std::make_shared<bool>(false);
        // Held by pointer so that the test can destroy it in the middle of the row and look at the
        // lock afterwards.
        auto executor = std::make_unique<FtueStepExecutor>(Overlays());
        Runtime::Task<void> run = executor->Execute(HatShopFtueLoggedSteps(&log, {first}, c.end, destroyed));
        Runtime::Task<bool> heard = HatShopFtueGoneWhenHeard(run, destroyed);

        first->done.SetResult();
        ASSERT_TRUE(run.IsFaulted());
        // Matches part of the message, since the null step row gives only a fragment of the text.
        EXPECT_NE(Testing::FaultMessage(run).find(c.fault), std::string::npos) << Testing::FaultMessage(run);
        EXPECT_EQ(log, c.log) << "nothing is asked for after the fault";
        EXPECT_TRUE(heard.Result());
        EXPECT_TRUE(Locked()) << "the executor does not unlock on its own";
        executor.reset();
        EXPECT_FALSE(Locked());
    }
}

// A step that marks when it is destroyed and, after its wait, reads its own member.
class HatShopFtueMarkedStep final : public IFtueStep {
public:
    // The source is taken by value, yet the test completes its own copy and this step wakes up, so
    // copies share one underlying task.
    HatShopFtueMarkedStep(Runtime::TaskCompletionSource<void> done, std::shared_ptr<bool> gone)
        : m_done(std::move(done)), m_gone(std::move(gone)) {}
    ~HatShopFtueMarkedStep() override { *m_gone = true; }
    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit>) override {
        Runtime::Task<void> ended = m_done.Task();
        co_await ended;
        // Reads a member after the wait, which is only valid while the step object exists. The
        // flag it points to is also held by the test.
        if (*m_gone) throw Runtime::InvalidOperationException("the step ran on after it was destroyed");
    }

private:
    Runtime::TaskCompletionSource<void> m_done;
    std::shared_ptr<bool> m_gone;
};

TEST_F(HatShopFtueExecutorTest, AStepHandedOverAsATemporaryLivesUntilItHasEnded) {
    Runtime::TaskCompletionSource<void> done;
    auto gone = std::make_shared<bool>(false);
    FtueStepExecutor executor(Overlays());
    // The temporary pointer is gone at the end of this statement, so from here on only the run can
    // keep the step alive.
    Runtime::Task<void> run = executor.Execute(std::make_shared<HatShopFtueMarkedStep>(done, gone));
    ASSERT_FALSE(*gone) << "the run holds the step while it waits";

    done.SetResult();
    EXPECT_TRUE(run.IsCompletedSuccessfully()) << Testing::FaultMessage(run);
    // Checked while the executor still exists, so it is the end of the run that releases the step,
    // not the executor's destruction.
    EXPECT_TRUE(*gone) << "and lets it go once it has ended";
    EXPECT_TRUE(Locked());
}

// Ownership of a single part is the one question answered from data; the set questions give fixed
// answers.
class HatShopFtueInventory final : public ::Brask::Tezra::Costumes::IReadOnlyCostumeInventoryController {
public:
    bool IsPartOwned(const CostumePartId& partId) override {
        // Recorded before the search, so parts that turn out not to be owned are logged too.
        asked.push_back(partId);
        for (const CostumePartId& part : owned)
            if (part == partId) return true;
        return false;
    }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
    std::vector<CostumePartId> owned;
    std::vector<CostumePartId> asked;
};

TEST(HatShopFtueFlagsTest, TheTutorialIsAvailableWhileEnabledAndTheEquipTutorialUnseen) {
    struct Case {
        bool ftueEnabled;
        bool writeSeenNew;
        bool seenNew;
        bool seenOld;
        bool available;
    };
    // The tutorial is available when the configuration enables it and the equip flag is not true;
    // the older flag changes nothing in any row.
    const std::vector<Case> cases = {
        {true, false, false, false, true},  // never written reads false
        {true, false, false, true, true},   // the old tutorial does not count
        {true, true, false, false, true},    {true, true, true, false, false},
        {false, false, false, false, false}, {false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ftueEnabled << c.writeSeenNew << c.seenNew << c.seenOld);
        auto flags = std::make_shared<Testing::Flags>();
        // Skipping the write keeps the key absent, so "never written" is tested apart from
        // "written as false".
        if (c.writeSeenNew) flags->values["hasSeenHatEquipTutorial"] = c.seenNew;
        flags->values["hasSeenSetBrowserTutorial"] = c.seenOld;
        auto configuration =
            std::make_shared<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
                ::Brask::Tezra::Costumes::HatShopConfiguration>>();
        configuration->value.FtueEnabled = c.ftueEnabled;
        auto repository = std::make_shared<HatShopFtueRepository>(flags);
        FtueAvailabilityProvider availability(configuration, repository);
        EXPECT_EQ(availability.IsAvailable(), c.available);
        EXPECT_EQ(repository->HasSeenOld(), c.seenOld);
        EXPECT_EQ(repository->HasSeenNew(), c.seenNew);
    }

    auto flags = std::make_shared<Testing::Flags>();
    auto configuration =
        std::make_shared<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
            ::Brask::Tezra::Costumes::HatShopConfiguration>>();
    auto repository = std::make_shared<HatShopFtueRepository>(flags);
    FtueAvailabilityProvider availability(configuration, repository);
    repository->SetSeenTrue();
    EXPECT_TRUE(flags->values.at("hasSeenHatEquipTutorial"));
    // Marking the tutorial as seen must write only the equip key and leave the older one absent.
    EXPECT_EQ(flags->values.count("hasSeenSetBrowserTutorial"), 0u);
    EXPECT_FALSE(availability.IsAvailable());
    EXPECT_THROW(HatShopFtueRepository(nullptr), Runtime::ArgumentNullException);
    EXPECT_THROW(FtueAvailabilityProvider(nullptr, repository), Runtime::ArgumentNullException);
}

// The configuration changes between calls on one provider, so the focused hat has to be read
// afresh on each call. Only Pirate for DarEzid is owned: Party fails on the set, and Rezid fails
// on the bird.
TEST(HatShopFtueOwnershipTest, TheAnswerFollowsTheConfiguredFocusedHat) {
    auto configuration =
        std::make_shared<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
            ::Brask::Tezra::Flock::CostumeConfiguration>>();
    configuration->value.HatShopFtueFocusedHatSetId = "Party";
    configuration->value.HatShopFtueFocusedHatBirdId = "DarEzid";
    auto inventory = std::make_shared<HatShopFtueInventory>();
    inventory->owned = {CostumePartId("Pirate", "DarEzid")};
    HatSetOwnershipProvider ownership(configuration, inventory);

    EXPECT_FALSE(ownership.IsOwned());
    configuration->value.HatShopFtueFocusedHatSetId = "Pirate";
    EXPECT_TRUE(ownership.IsOwned());
    configuration->value.HatShopFtueFocusedHatBirdId = "Rezid";
    EXPECT_FALSE(ownership.IsOwned());
    // The list proves that each call asked the inventory once, with the set and bird configured at
    // that moment.
    EXPECT_EQ(inventory->asked,
              (std::vector<CostumePartId>{{"Party", "DarEzid"}, {"Pirate", "DarEzid"}, {"Pirate", "Rezid"}}));
}

// A more-hats controller over a flag store, a configuration section and a costume section.
struct HatShopFtueMoreHats {
    // The controller member is already built when this body runs. It still sees the data because
    // it shares the costume section the data is put into.
    HatShopFtueMoreHats() { costumes->data = std::make_shared<::Brask::Tezra::Costumes::PersistentCostumeData>(); }
    // Entries are appended, so the order of calls is the order of ownership, which decides the hat
    // to equip. An amount of 0 makes an entry without a copy.
    void Own(const char* set, const char* bird, int32_t amount = 1) {
        costumes->data->OwnedParts.emplace_back(
            set, bird, amount, ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic);
    }

    std::shared_ptr<Testing::Flags> flags = std::make_shared<Testing::Flags>();
    std::shared_ptr<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
        ::Brask::Tezra::Costumes::HatShopConfiguration>>
        configuration = std::make_shared<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
            ::Brask::Tezra::Costumes::HatShopConfiguration>>();
    std::shared_ptr<::Brask::Tezra::Costumes::Testing::CostumeSection> costumes =
        std::make_shared<::Brask::Tezra::Costumes::Testing::CostumeSection>();
    // Declared last because its initialiser uses the members above. Both repositories write to the
    // same flag store, under different keys.
    FtueMoreHatsController controller{std::make_shared<FtueMoreHatsRepository>(flags),
                                      std::make_shared<HatShopFtueRepository>(flags), configuration, costumes};
};

TEST(HatShopFtueMoreHatsTest, OnlyAPlayerNewToBothTutorialsIsSwitchedOn) {
    struct Case {
        bool seenOld;
        bool seenNew;
        bool enabled;
    };
    for (const Case& c :
         std::vector<Case>{{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.seenOld << c.seenNew);
        HatShopFtueMoreHats moreHats;
        moreHats.flags->values["hasSeenSetBrowserTutorial"] = c.seenOld;
        moreHats.flags->values["hasSeenHatEquipTutorial"] = c.seenNew;
        moreHats.controller.EnableWhenApplicable();
        // Counts the key instead of reading it, since a value of false would also pass for a key
        // that was wrongly written.
        EXPECT_EQ(moreHats.flags->values.count("IsMoreHatsEnabled"), c.enabled ? 1u : 0u) << "else nothing is written";
    }
    HatShopFtueMoreHats moreHats;
    moreHats.controller.EnableWhenApplicable();
    EXPECT_TRUE(moreHats.flags->values.at("IsMoreHatsEnabled"));
    moreHats.controller.Disable();
    // Disabling stores false and does not erase the key; at() would throw if it were missing.
    EXPECT_FALSE(moreHats.flags->values.at("IsMoreHatsEnabled"));
}

// The rows fail one condition at a time. An entry with amount 0 is not a hat, so Party with 1 and
// Pirate with 0 count as one.
TEST(HatShopFtueMoreHatsTest, ItIsPendingWhileEnabledSwitchedOnAndTwoHatsOfTheBirdAreOwned) {
    struct Case {
        const char* name;
        bool ftueEnabled;
        bool switchedOn;
        std::vector<std::pair<const char*, int32_t>> darEzidHats;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"two hats", true, true, {{"Party", 1}, {"Pirate", 1}}, true},
        {"one hat", true, true, {{"Party", 1}}, false},
        {"one hat and one below a copy", true, true, {{"Party", 1}, {"Pirate", 0}}, false},
        {"switched off", true, false, {{"Party", 1}, {"Pirate", 1}}, false},
        {"disabled in configuration", false, true, {{"Party", 1}, {"Pirate", 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HatShopFtueMoreHats moreHats;
        moreHats.configuration->value.FtueEnabled = c.ftueEnabled;
        if (c.switchedOn) moreHats.flags->values["IsMoreHatsEnabled"] = true;
        // Two hats of another bird are owned in every row. The "one hat" row thus holds three hats
        // in total and must still answer false, which shows that the count is made per bird.
        moreHats.Own("Viking", "Rezid");
        moreHats.Own("Ninja", "Rezid");
        for (const auto& [set, amount] : c.darEzidHats) moreHats.Own(set, "DarEzid", amount);
        EXPECT_EQ(moreHats.controller.IsEnabled(), c.enabled);
    }
}

TEST(HatShopFtueMoreHatsTest, TheHatToEquipIsTheLastOwnedOneOfTheBirdThatIsNotWorn) {
    struct Case {
        const char* name;
        std::vector<CostumePartId> worn;
        const char* expected;
    };
    // Party is owned before Pirate, so Pirate is chosen unless it is worn, and then the choice
    // falls back to Party. Worn hats are compared by set and bird together, so Rezid wearing
    // Pirate does not rule out DarEzid's Pirate.
    const std::vector<Case> cases = {
        {"none worn: the later one", {}, "Pirate"},
        {"the later one worn", {{"Pirate", "DarEzid"}}, "Party"},
        {"the earlier one worn", {{"Party", "DarEzid"}}, "Pirate"},
        {"another bird's hat of that set does not count", {{"Pirate", "Rezid"}}, "Pirate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HatShopFtueMoreHats moreHats;
        moreHats.Own("Party", "DarEzid");
        moreHats.Own("Pirate", "DarEzid");
        // This is the last hat owned overall, so a choice that ignored the bird would return
        // Viking.
        moreHats.Own("Viking", "Rezid");
        moreHats.costumes->data->EquippedParts = c.worn;
        EXPECT_EQ(moreHats.controller.GetHatToEquip(), CostumePartId(c.expected, "DarEzid"));
    }
    HatShopFtueMoreHats allWorn;
    allWorn.Own("Party", "DarEzid");
    allWorn.costumes->data->EquippedParts = {{"Party", "DarEzid"}};
    // With no unworn hat left the call throws instead of returning an empty part, so callers must
    // know beforehand that one exists.
    EXPECT_THROW(allWorn.controller.GetHatToEquip(), Runtime::InvalidOperationException);
}

TEST(HatShopFtueCardChecksTest, AMissingPopupOrCardIsLoggedNotRaised) {
    Engine::EngineLoop loop;
    // The null first argument is accepted, and the two checks below work without it.
    FtueCorrectCardProvider checks(nullptr, "DarEzid");
    auto* present = Engine::GameObject::Create("Card");
    EXPECT_TRUE(checks.ValidatePopup(present));
    EXPECT_TRUE(checks.ValidateCard(present, "DarEzid"));
    {
        // The inner scope ends this expectation before the next one begins, so each count covers
        // its own message only.
        TestSupport::ExpectLoggedErrors popup("popup is null");
        EXPECT_FALSE(checks.ValidatePopup(nullptr));
        EXPECT_EQ(popup.Count(), 1u);
    }
    TestSupport::ExpectLoggedErrors card("cannot find card for bird: Rezid");
    // The message names the bird passed to this call, not the DarEzid given to the constructor.
    EXPECT_FALSE(checks.ValidateCard(nullptr, "Rezid"));
    EXPECT_EQ(card.Count(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::Ftue
