/*
 * Plays the tutorial's steps against an overlay and a reward system that write what is asked of
 * them into one shared journal, then compares that journal line by line. The fixture builds the
 * screen's widgets, prices two hat sets through a real costume controller and moves time forward
 * in frames of a quarter second. Waits for taps, presses and dimming end at once, so the times in
 * the journal come from the steps' own delays, or from a handout that a test holds open. Further
 * tests cover failures, a vanished overlay, and the factories, executor and launcher that choose
 * and run the steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/ftue/FtueStepExecutor.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/ftue/HatSetOwnershipProvider.h"
#include "costumes/hat_shop/ftue/HatShopFtueLauncher.h"
#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"
#include "costumes/hat_shop/ftue/StageFactories.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "costumes/hat_shop/ftue/steps/EquipHatSteps.h"
#include "costumes/hat_shop/ftue/steps/FinishSteps.h"
#include "costumes/hat_shop/ftue/steps/FocusOnHatSteps.h"
#include "costumes/hat_shop/ftue/steps/GiveHatSteps.h"
#include "costumes/hat_shop/ftue/steps/IntroSteps.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Panel.h"
#include "game/orchestration/directors/Director.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::HatShop::Ftue {
namespace {

namespace HatShopFtueStepsModels = ::Brask::Tezra::GameServer::Common::Models;
using ::Brask::Tezra::Costumes::Ftue::FtueStepExecutor;
using ::Brask::Tezra::Costumes::Ftue::FtueSteps;
using ::Brask::Tezra::Costumes::Ftue::IFtueStep;
using HatShopFtueStepsModels::Costumes::CostumeTierId;
using UI::Tutorial::Side;
using UI::Tutorial::TutorialToolkit;
using HatShopFtueStepsLog = std::vector<std::string>;

std::string HatShopFtueStepsNumber(float value) {
    // Infinity is spelled out by hand so the expected lines don't depend on how the library prints
    // it. Whole numbers come out without decimals: 6.0f gives "6" and -12.0f gives "-12".
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    std::ostringstream text;
    text << value;
    return text.str();
}

// The journal names widgets by their game object. A null component is written as "null", so a
// wrong call shows up as a readable difference instead of a crash.
std::string HatShopFtueStepsNameOf(const Engine::Component* component) {
    return component == nullptr ? "null" : component->GameObject()->Name();
}

// Milliseconds of unscaled time since the fixture began, in front of every line but those at 0.
class HatShopFtueStepsJournal {
public:
    // Takes the engine's current time as zero, so building a new journal restarts the clock as
    // well as emptying the lines.
    HatShopFtueStepsJournal() : m_start(Engine::Time::UnscaledTimeAsDouble()) {}
    void Write(const std::string& line) {
        // Rounded rather than cut off, because a difference of two doubles may fall just short of
        // a whole millisecond. A line written 4.0 s after the start gets the prefix "@4000 "; one
        // written at the start gets none, which keeps the expectations for steps without delays
        // plain.
        const long ms = std::lround((Engine::Time::UnscaledTimeAsDouble() - m_start) * 1000.0);
        lines.push_back(ms == 0 ? line : "@" + std::to_string(ms) + " " + line);
    }
    HatShopFtueStepsLog lines;

private:
    double m_start;
};

// The overlay, recording what the steps ask of it; every wait ends at once.
class HatShopFtueStepsToolkit final : public TutorialToolkit {
public:
    using TutorialToolkit::HighlightAndDimLightsAroundAsync;
    using TutorialToolkit::ShowMessage;
    using TutorialToolkit::ShowPointer;

    // Locking has no effect here beyond its journal line, so what a test knows about interaction
    // being open or closed is the order of "Lock" and "Unlock".
    void LockInteraction() override { Write("Lock"); }
    void UnlockInteraction() override { Write("Unlock"); }
    void ShowPointer(Engine::Transform* target, float rotation) override {
        Write("Pointer " + HatShopFtueStepsNameOf(target) + " " + HatShopFtueStepsNumber(rotation));
    }
    void HidePointer() override { Write("HidePointer"); }
    void ShowMessage(const std::string& text, Side side, float period) override {
        // For example "Say text:Hat-Shop-FTUE5 right inf": the text after localisation, the side,
        // and the period, with "inf" for a line that stays until it is hidden or replaced.
        Write("Say " + text + (side == Side::Left ? " left " : " right ") + HatShopFtueStepsNumber(period));
    }
    void HideMessage() override { Write("HideMessage"); }
    // The task is already complete when it is returned, so a waiting coroutine runs straight on in
    // the same frame. The timeout is recorded because a tap without a time limit has to arrive as
    // 0.
    Runtime::Task<bool> WaitForScreenTapAsync(float timeout) override {
        Write("Tap " + HatShopFtueStepsNumber(timeout));
        return Runtime::FromResult(true);
    }
    // Lists each button that was left open, so an extra or a missing one changes the line.
    Runtime::Task<bool> WaitForInputAsync(std::vector<UI::GUI::Button*> buttons) override {
        std::string line = "Press";
        for (UI::GUI::Button* button : buttons) line += " " + HatShopFtueStepsNameOf(button);
        Write(line);
        return Runtime::FromResult(true);
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel* panel, float left, float top,
                                                         float right, float bottom) override {
        // The paddings are written in the order left, top, right, bottom; the intro's come out as
        // "6 10 6 12".
        Write("Dim " + HatShopFtueStepsNameOf(panel) + " " + HatShopFtueStepsNumber(left) + " " +
              HatShopFtueStepsNumber(top) + " " + HatShopFtueStepsNumber(right) + " " + HatShopFtueStepsNumber(bottom));
        return Runtime::FromResult(true);
    }
    Runtime::Task<bool> StopHighlightAndDimmingAsync() override {
        Write("Undim");
        return Runtime::FromResult(true);
    }

    // Not owned. It points at the fixture's journal; while it is null, nothing is recorded.
    HatShopFtueStepsJournal* journal = nullptr;

private:
    void Write(const std::string& line) {
        if (journal != nullptr) journal->Write(line);
    }
};

// Texts are "text:" and their key.
class HatShopFtueStepsLocalization final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary) override {}
    // The prefix shows that a line went through the localisation: a step that passed its bare key
    // to the overlay would lack "text:" in the journal.
    std::string Get(const std::string& key) override { return "text:" + key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return key; }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// Not the shared configuration fake: this section reads the costume configuration the game data
// double owns, so a change the test makes there is what the next read answers.
class HatShopFtueStepsConfiguration final
    : public Commons::Configuration::IConfigurationDataProvider<::Brask::Tezra::Flock::CostumeConfiguration> {
public:
    explicit HatShopFtueStepsConfiguration(std::shared_ptr<::Brask::Tezra::Flock::CostumeConfiguration> configuration)
        : m_configuration(std::move(configuration)) {}
    ::Brask::Tezra::Flock::CostumeConfiguration GetConfiguration() override { return *m_configuration; }

private:
    // The same object as the fixture's game data, not a copy, which is what lets a test change the
    // focused set after a step has been built.
    std::shared_ptr<::Brask::Tezra::Flock::CostumeConfiguration> m_configuration;
};

// Builds plain black pearls from their description (none for the other forms).
std::shared_ptr<Rewards::Testing::FakeRewardFactory> HatShopFtueStepsRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    // The reward type in the description is not looked at here: the result is black pearls
    // whatever it says. The test that holds the handout open therefore checks the description's
    // type separately.
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data) return nullptr;
        return std::make_shared<Rewards::BaseReward>(HatShopFtueStepsModels::Rewards::RewardType::BlackPearl,
                                                     Rewards::Unbox<int32_t>(call.data.at("Amount")), "", "", "");
    };
    return factory;
}

// Writes each handout into the journal; ends it at once, holds it until released, or fails it.
class HatShopFtueStepsRewardSystem final : public Rewards::IRewardSystem {
public:
    // The line is written before the outcome is chosen, so a failing or held handout leaves its
    // trace as well. Failing is checked first, then holding; with neither set the handout is over
    // when the call returns.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards,
                                         HatShopFtueStepsModels::Rewards::RewardSource source,
                                         Rewards::RewardCallbackData callbacks, int32_t renderQueue,
                                         Rewards::RewardSourceInfoPtr sourceInfo, bool registered) override {
        std::string line = "Handout";
        for (const auto& reward : rewards)
            line += " " + Runtime::EnumToString(reward->RewardType()) + " " + std::to_string(reward->Amount());
        line += " from " + Runtime::EnumToString(source) + " at " + std::to_string(renderQueue);
        // The optional endings appear only when the argument is there. An expected line that stops
        // at "registered" thus also proves that neither source info nor callbacks were passed.
        if (registered) line += " registered";
        if (sourceInfo) line += " with source info";
        if (callbacks.OnHandoutFlowCompleted || callbacks.OnConsume) line += " with callbacks";
        if (journal != nullptr) journal->Write(line);
        // The failure comes back inside the task instead of being thrown from the call, so it
        // reaches the step at its co_await.
        if (fails)
            return Runtime::FromException<void>(
                std::make_exception_ptr(Runtime::InvalidOperationException("The handout screen is gone.")));
        if (held) return held->Task();
        return Runtime::CompletedTask();
    }
    // From here on the members do nothing and record nothing. A step that gave its reward through
    // one of them would be noticed by the "Handout" line missing from the journal.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, HatShopFtueStepsModels::Rewards::RewardSource) override {}
    Engine::Routine EndHandoutFlow(HatShopFtueStepsModels::Rewards::RewardSource) override { return {}; }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return {}; }
    Engine::Routine GiveRewards(Rewards::RewardList, HatShopFtueStepsModels::Rewards::RewardSource,
                                Rewards::RewardCallbackData, int32_t, Rewards::RewardSourceInfoPtr, bool) override {
        return {};
    }
    Engine::Routine ClaimUnclaimedRewards() override { return {}; }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { return {}; }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return {}; }
    Engine::Routine CreateFreeGatchaReward() override { return {}; }
    Rewards::RewardList GetQueuedRewards(HatShopFtueStepsModels::Rewards::RewardType) override { return {}; }

    // Not owned; the fixture points it at the journal that the overlay writes to.
    HatShopFtueStepsJournal* journal = nullptr;
    bool fails = false;
    // Empty unless a test wants the handout to stay open. The test then emplaces a source and
    // completes it with SetResult when the handout should end.
    std::optional<Runtime::TaskCompletionSource<void>> held;
};

class HatShopFtueStepsFlags final : public IHatShopFtueRepository {
public:
    // Counts its calls so that a test can tell when the flag is read, not just what was answered.
    bool HasSeenOld() override {
        ++oldReads;
        return seenOld;
    }
    // Fixed answers: the tests that use these flags vary only the older tutorial's flag.
    bool HasSeenNew() override { return false; }
    void SetSeenTrue() override {}
    bool seenOld = false;
    int oldReads = 0;
};

class HatShopFtueStepsOwnership final : public IFtueHatSetOwnershipProvider {
public:
    // Counted for the same reason as the old flag: the test is about the moment of the read.
    bool IsOwned() override {
        ++reads;
        return owned;
    }
    bool owned = false;
    int reads = 0;
};

// A step factory that names the step it makes when asked.
class HatShopFtueStepsStepFactory final : public IGiveBlackPearlsStepFactory, public IBuyHatStepFactory {
public:
    // Keeps a reference to the journal, which therefore has to outlive the factory.
    HatShopFtueStepsStepFactory(HatShopFtueStepsJournal& journal, std::string name)
        : m_journal(journal), m_name(std::move(name)) {}
    // One override serves both factory interfaces, as they ask for the same signature; the name
    // given at construction tells the two uses apart in the journal.
    std::shared_ptr<IFtueStep> Create() override {
        m_journal.Write("make " + m_name);
        // Which step is returned doesn't matter to the test. This one ends at once and asks
        // nothing of the overlay.
        return std::make_shared<FocusOnHatStep>();
    }

private:
    HatShopFtueStepsJournal& m_journal;
    std::string m_name;
};

// Completes with "done", or with the kind and message of what ended the task.
Runtime::Task<std::string> HatShopFtueStepsOutcome(Runtime::Task<void> task) {
    // Awaiting rethrows what ended the task, so a failure becomes a string that a table row can
    // hold, such as "InvalidOperationException: The handout screen is gone.". An exception that
    // isn't a Runtime::Exception is not caught and fails the returned task instead.
    try {
        co_await task;
    } catch (const Runtime::Exception& error) {
        co_return std::string(error.TypeName()) + ": " + error.Message();
    }
    co_return "done";
}

// The hat shop screen's widgets, a recording overlay, the focused hat's price from a real costume
// controller (set "Party" is Rare at 20000, "Crown" Magical at 30000) and faked reward services.
struct HatShopFtueStepsTest : ::testing::Test {
    HatShopFtueStepsTest() {
        // Prices belong to tiers, not to sets. The controller gets from "Party" to 20000 through
        // its tier, Rare, so both the tier's price and the released set's tier must be filled in.
        costumes.gameData->costumes->Tiers["Rare"].Price = 20000;
        costumes.gameData->costumes->Tiers["Magical"].Price = 30000;
        costumes.gameData->costumes->HatShopFtueFocusedHatSetId = "Party";
        costumes.loader->sets["Party"] = Costumes::Testing::MakeSet("Party", {"DarEzid"});
        costumes.loader->sets["Crown"] = Costumes::Testing::MakeSet("Crown", {"DarEzid"});
        costumes.Library({Costumes::Testing::Released("Party", CostumeTierId::Rare),
                          Costumes::Testing::Released("Crown", CostumeTierId::Magical)});
        // Overlay and reward system write to the same journal, which is what makes the order
        // between a handout and the locking around it visible.
        toolkit->journal = &journal;
        rewardSystem->journal = &journal;
    }
    ~HatShopFtueStepsTest() override {
        // A test may already have destroyed the overlay, in which case the reference gives null
        // and nothing is left to do. Otherwise recording is switched off first, so the teardown
        // can't write to the journal.
        if (HatShopFtueStepsToolkit* overlay = toolkit.Get()) {
            overlay->journal = nullptr;
            Engine::Object::DestroyImmediate(overlay->GameObject());
        }
    }

    template <class C>
    static C* Widget(const char* name) {
        // Each widget gets a game object of its own, and the name given here is the one that
        // appears in the journal's lines.
        return Engine::GameObject::Create(name)->AddComponent<C>();
    }
    // The step gets the fixture's own factory, reward system and configuration data, so a test can
    // still change their behaviour after the step has been built.
    BlackPearlGiftServices Gift() {
        return {costumes.controller, std::make_shared<HatShopFtueStepsConfiguration>(costumes.gameData->costumes),
                rewardFactory, rewardSystem};
    }
    // Frames of 0.25 s until the task ends; the milliseconds it took, or -1 after a minute.
    int RunToEnd(const Runtime::Task<void>& task) {
        // The task is checked before the first frame, so one that is already complete gives 0. One
        // that waits 4000 ms needs 16 frames and gives 16 * 250 = 4000. The result counts from
        // this call, not from the start of the task.
        for (int frames = 0; frames <= 240; ++frames) {
            if (task.IsCompleted()) return frames * 250;
            loop.Step(0.25);
        }
        return -1;
    }

    // Members are built in the order they are declared, and the loop comes first so that it exists
    // before the journal reads the engine's time and before the widgets are created. It is also
    // the last of them to be destroyed.
    Engine::EngineLoop loop;
    HatShopFtueStepsJournal journal;
    Engine::Ref<HatShopFtueStepsToolkit> toolkit =
        Engine::GameObject::Create("TutorialToolkit")->AddComponent<HatShopFtueStepsToolkit>();
    std::shared_ptr<HatShopFtueStepsLocalization> localization = std::make_shared<HatShopFtueStepsLocalization>();
    std::shared_ptr<IntroViewItemsProvider> intro = std::make_shared<IntroViewItemsProvider>(
        "Party", Widget<Engine::Widgets::Panel>("IntroPanel"),
        Widget<Engine::Widgets::Panel>("IntroTarget")->Transform(), Widget<UI::GUI::Button>("HatSetButton"));
    std::shared_ptr<EquipHatViewItemsProvider> equip = std::make_shared<EquipHatViewItemsProvider>(
        Widget<UI::GUI::Button>("WholeCard"), Widget<UI::GUI::Button>("EquipButton"));
    std::shared_ptr<NewUserFinishViewItemsProvider> finish =
        std::make_shared<NewUserFinishViewItemsProvider>(Widget<Engine::Widgets::Panel>("FinishPanel"));
    Costumes::Testing::Costumes costumes;
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> rewardFactory = HatShopFtueStepsRewardFactory();
    std::shared_ptr<HatShopFtueStepsRewardSystem> rewardSystem = std::make_shared<HatShopFtueStepsRewardSystem>();
};

// The main table: for each step the exact journal and the time at which it ends. A changed text
// key, side, padding, pointer, wait or order breaks the row that carries the step's name.
TEST_F(HatShopFtueStepsTest, EachStepSaysItsLinesWithItsPaddingsAndWaitsInOrder) {
    using T = HatShopFtueStepsTest;
    struct Row {
        const char* name;
        // A function instead of a finished step, so each step is built when its row is reached,
        // from the fixture as it is by then.
        std::function<std::shared_ptr<IFtueStep>(T&)> make;
        HatShopFtueStepsLog lines;
        int endsAtMs;
    };
    // Take NewUserIntroStepImproved: two lines of 4000 ms bring it to @8000, where the button is
    // pressed and the last line is said. The popup is already open, so 500 + 4000 ms more give an
    // end at 12500. The last row shows a line with a period of 3 whose step ends at 0: the step
    // doesn't wait for its own line to pass.
    const std::vector<Row> rows = {
        {"OldUserIntroStep",
         [](T& t) { return std::make_shared<OldUserIntroStep>(t.localization, t.intro); },
         {"Say text:BYD-Equipping-Hats-FTUE-Old left inf", "Tap 0", "Dim IntroPanel 6 10 6 12",
          "Say text:BYD-Equipping-Hats-FTUE-Old2 left inf", "Tap 0", "Say text:BYD-Equipping-Hats-FTUE-Old3 left inf",
          "Pointer IntroTarget 0", "Press HatSetButton", "Undim", "HidePointer"},
         0},
        {"NewUserIntroStep",
         [](T& t) { return std::make_shared<NewUserIntroStep>(t.localization, t.intro); },
         {"Say text:Hat-Shop-FTUE7 left inf", "Tap 0", "Dim IntroPanel 6 10 6 12", "Say text:Hat-Shop-FTUE2 left inf",
          "Tap 0", "Say text:Hat-Shop-FTUE3 left inf", "Pointer IntroTarget 0", "Press HatSetButton", "Undim",
          "HidePointer", "Say text:Hat-Shop-FTUE4 left inf", "Tap 0"},
         0},
        {"NewUserIntroStepImproved",
         [](T& t) { return std::make_shared<NewUserIntroStepImproved>(t.localization, t.intro); },
         {"Say text:Hat-Shop-FTUE7 left inf", "@4000 Dim IntroPanel 6 10 6 12",
          "@4000 Say text:HatShop-FTUE-BrowseSets left inf", "@8000 Say text:HatShop-FTUE-EnterHatSet left inf",
          "@8000 Pointer IntroTarget 0", "@8000 Press HatSetButton", "@8000 Undim", "@8000 HidePointer",
          "@8000 Say text:HatShop-FTUE-HatPurpose left inf"},
         12500},
        {"GiveBlackPearlsStep",
         [](T& t) { return std::make_shared<GiveBlackPearlsStep>(t.localization, t.Gift()); },
         {"Say text:BYD-Equipping-Hats-FTUE-New left inf", "Tap 0", "HideMessage", "Unlock",
          "Handout BlackPearl 20000 from HatShop at 5000 registered", "Lock"},
         0},
        {"GiveBlackPearlsStepImproved",
         [](T& t) { return std::make_shared<GiveBlackPearlsStepImproved>(t.localization, t.Gift()); },
         {"Say text:HatShop-FTUE-BuyHat left inf", "@4000 HideMessage", "@4000 Unlock",
          "@4000 Handout BlackPearl 20000 from HatShop at 5000 registered", "@4000 Lock"},
         4000},
        {"BuyHatStep", [](T&) { return std::make_shared<BuyHatStep>(); }, {}, 0},
        {"FocusOnHatStep", [](T&) { return std::make_shared<FocusOnHatStep>(); }, {}, 0},
        {"WaitSecondsStep(0)", [](T&) { return std::make_shared<WaitSecondsStep>(0); }, {}, 0},
        {"WaitSecondsStep(2)", [](T&) { return std::make_shared<WaitSecondsStep>(2); }, {}, 2000},
        {"EquipHatStep",
         [](T& t) { return std::make_shared<EquipHatStep>(t.localization, nullptr, t.equip); },
         {"Say text:BYD-Equipping-Hats-FTUE-New2 left inf", "Pointer WholeCard 0", "Press WholeCard", "HidePointer",
          "HideMessage"},
         0},
        {"WaitForCostumePopupCloseStep",
         [](T&) { return std::make_shared<WaitForCostumePopupCloseStep>(nullptr); },
         {"HideMessage", "Unlock"},
         0},
        {"NewUserFinishStep",
         [](T& t) { return std::make_shared<NewUserFinishStep>(t.localization, t.finish); },
         {"Lock", "Dim FinishPanel 25 8 -12 11", "Say text:Hat-Shop-FTUE5 right inf", "@1000 Tap 0", "@1000 Undim",
          "@1000 Say text:Hat-Shop-FTUE6 left inf", "@1000 Tap 0", "@1000 HideMessage"},
         1000},
        {"NewUserFinishStepImproved",
         [](T& t) { return std::make_shared<NewUserFinishStepImproved>(t.localization, t.finish); },
         {"Lock", "Dim FinishPanel 25 8 -12 11", "Say text:HatShop-FTUE-HatsByRarity right inf", "@4000 Undim",
          "@4000 HideMessage"},
         4000},
        {"OldUserFinishStep",
         [](T& t) { return std::make_shared<OldUserFinishStep>(t.localization); },
         {"Say text:BYD-Equipping-Hats-FTUE-Old4 left 3"},
         0},
    };
    // Completed once for the whole table, as the rows share one intro provider. Without it both
    // new-user intros would wait for the popup and not reach their end.
    intro->PurchasePopupOpened().SetResult(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Assigned in place: the overlay and the reward system keep their pointers to this member,
        // while the lines and the start time begin anew for the row.
        journal = HatShopFtueStepsJournal();
        // The step is a temporary and the test lets go of it after this statement, so the returned
        // task has to carry what the rest of the run needs.
        Runtime::Task<void> played = row.make(*this)->Execute(toolkit);
        // Checked before any frame has run, so a step with no delay of its own must finish inside
        // Execute.
        if (row.endsAtMs == 0) {
            EXPECT_TRUE(played.IsCompleted()) << "ends without a frame";
        }
        EXPECT_EQ(RunToEnd(played), row.endsAtMs);
        EXPECT_TRUE(played.IsCompletedSuccessfully());
        // Compares the complete list, so an extra call fails the row just as a missing one does.
        EXPECT_EQ(journal.lines, row.lines);
    }
}

TEST_F(HatShopFtueStepsTest, TheFinishPanelsLitAreaIsWidenedOnThreeSidesAndNarrowedOnTheRight) {
    Engine::Widgets::Panel* panel = finish->Panel();
    // A region centred on the origin, 200 wide and 100 high, so each padding can be read straight
    // off an edge.
    panel->SetBaseClipRegion({0.0f, 0.0f, 200.0f, 100.0f});
    const UI::Tutorial::HighlightRect area = TutorialToolkit::AreaAround(panel, FINISH_PADDING_LEFT, FINISH_PADDING_TOP,
                                                                         FINISH_PADDING_RIGHT, FINISH_PADDING_BOTTOM);
    // The panel spans -100..100 across and -50..50 up.
    EXPECT_FLOAT_EQ(area.x - area.width / 2.0f, -125.0f);
    EXPECT_FLOAT_EQ(area.x + area.width / 2.0f, 88.0f);
    EXPECT_FLOAT_EQ(area.y + area.height / 2.0f, 58.0f);
    EXPECT_FLOAT_EQ(area.y - area.height / 2.0f, -61.0f);
}

TEST_F(HatShopFtueStepsTest, TheGiftIsTheFocusedSetsPriceWhenTheStepPlaysWithInteractionOpenUntilTheHandoutEnds) {
    auto step = std::make_shared<GiveBlackPearlsStep>(localization, Gift());
    // Changed after the step was built and before it plays. A price taken in the constructor would
    // give Party's 20000; the expected 30000 is Crown's.
    costumes.gameData->costumes->HatShopFtueFocusedHatSetId = "Crown";
    // From here the handout stays open until the test completes it, which gives time to look at
    // the state in between.
    rewardSystem->held.emplace();

    Runtime::Task<void> played = step->Execute(toolkit);
    // Eight frames of 0.25 s are 2 s in which nothing may happen: the journal has to stop at the
    // handout, with no "Lock" after it.
    for (int i = 0; i < 8; ++i) loop.Step(0.25);
    EXPECT_FALSE(played.IsCompleted());
    EXPECT_EQ(journal.lines,
              (HatShopFtueStepsLog{"Say text:BYD-Equipping-Hats-FTUE-New left inf", "Tap 0", "HideMessage", "Unlock",
                                   "Handout BlackPearl 30000 from HatShop at 5000 registered"}));
    ASSERT_EQ(rewardFactory->calls.size(), 1u);
    const Rewards::RewardData& description = rewardFactory->calls[0].data;
    // The type and the amount and nothing else; the size check would catch an additional entry.
    EXPECT_EQ(description.size(), 2u);
    EXPECT_EQ(Rewards::Unbox<std::string>(description.at("RewardType")), "BlackPearl");
    EXPECT_EQ(Rewards::Unbox<int32_t>(description.at("Amount")), 30000);
    EXPECT_EQ(rewardFactory->Sources(), (std::vector<HatShopFtueStepsModels::Rewards::RewardSource>{
                                            HatShopFtueStepsModels::Rewards::RewardSource::HatShop}));

    // Completing the source resumes the step within this call, so it has finished without another
    // frame. The lock is stamped @2000, the time of the eight frames before it.
    rewardSystem->held->SetResult();
    EXPECT_TRUE(played.IsCompletedSuccessfully());
    EXPECT_EQ(journal.lines.back(), "@2000 Lock");
}

TEST_F(HatShopFtueStepsTest, TheImprovedIntroLeadsOnOnlyOnceThePurchasePopupHasOpened) {
    Runtime::Task<void> played = std::make_shared<NewUserIntroStepImproved>(localization, intro)->Execute(toolkit);
    // Sixty frames are 15 s, well past the 12.5 s the step takes when the popup is open. It is
    // still waiting, and its last line dates from 8 s.
    for (int i = 0; i < 60; ++i) loop.Step(0.25);
    EXPECT_FALSE(played.IsCompleted());
    EXPECT_EQ(journal.lines.back(), "@8000 Say text:HatShop-FTUE-HatPurpose left inf");

    intro->PurchasePopupOpened().SetResult(true);
    // RunToEnd counts from here, so the 15 s already spent are not included: 500 + 4000 = 4500.
    // Both waits begin when the popup opens, not when the line was said.
    EXPECT_EQ(RunToEnd(played), 4500) << "half a second, then the line's four";
    EXPECT_TRUE(played.IsCompletedSuccessfully());
}

// Each row breaks one thing and checks both the error and the last journal line, which shows how
// far the step got before it failed.
TEST_F(HatShopFtueStepsTest, AFailingHandoutOrAMissingWidgetFailsTheStepWhereItHappens) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<IFtueStep>(HatShopFtueStepsTest&)> make;
        std::string outcome;
        std::string lastLine;
    };
    using T = HatShopFtueStepsTest;
    // The rows change the shared fixture when they are made, so their order matters: what one row
    // breaks stays broken for the next unless that row puts it back.
    const std::vector<Row> rows = {
        {"a handout that fails",
         [](T& t) {
             // Stays set for later rows, which is why the next one that gives pearls clears it
             // first.
             t.rewardSystem->fails = true;
             return std::make_shared<GiveBlackPearlsStep>(t.localization, t.Gift());
         },
         "InvalidOperationException: The handout screen is gone.",
         "Handout BlackPearl 20000 from HatShop at 5000 registered"},
        {"a reward factory that builds nothing",
         [](T& t) {
             // Undoes the previous row, so the error can come only from the reward factory.
             t.rewardSystem->fails = false;
             // The step then ends between unlocking and the handout: "@4000 Unlock" is its last
             // line, with no "Handout" after it.
             t.rewardFactory->build = nullptr;  // builds nothing
             return std::make_shared<GiveBlackPearlsStepImproved>(t.localization, t.Gift());
         },
         "InvalidOperationException: The black pearls for the hat set Party could not be created.", "@4000 Unlock"},
        {"a screen without the hat card",
         [](T& t) {
             // The null stands for a card the screen doesn't have. The line is said before the
             // card is looked up, so it is still in the journal.
             return std::make_shared<EquipHatStep>(t.localization, nullptr,
                                                   std::make_shared<EquipHatViewItemsProvider>(nullptr, nullptr));
         },
         "InvalidOperationException: The hat shop tutorial cannot find the hat card.",
         "Say text:BYD-Equipping-Hats-FTUE-New2 left inf"},
        {"a hat-set button destroyed before it is needed",
         [](T& t) {
             // The provider still exists but its button is gone. The intro plays up to the line
             // that asks for the button, then fails before "Pointer" is written, because both
             // widgets are looked up first.
             Engine::Object::DestroyImmediate(t.intro->Button()->GameObject());
             return std::make_shared<OldUserIntroStep>(t.localization, t.intro);
         },
         "InvalidOperationException: The hat shop tutorial cannot find the hat set button.",
         "Say text:BYD-Equipping-Hats-FTUE-Old3 left inf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        journal = HatShopFtueStepsJournal();
        Runtime::Task<std::string> outcome = HatShopFtueStepsOutcome(row.make(*this)->Execute(toolkit));
        // At most 5 s of frames, enough for the one row that waits 4 s before failing; the loop
        // stops as soon as the outcome is known.
        for (int i = 0; i < 20 && !outcome.IsCompleted(); ++i) loop.Step(0.25);
        ASSERT_TRUE(outcome.IsCompleted());
        EXPECT_EQ(outcome.Result(), row.outcome);
        // Makes sure that there is a last line before back() is called, which is undefined on an
        // empty vector.
        ASSERT_FALSE(journal.lines.empty());
        EXPECT_EQ(journal.lines.back(), row.lastLine) << "nothing after the failure";
    }

    // A negative wait is refused by the constructor itself, so no step with such a wait can be
    // run.
    EXPECT_THROW(WaitSecondsStep(-1), Runtime::ArgumentOutOfRangeException);
}

TEST_F(HatShopFtueStepsTest, AStepWhoseOverlayGoesWhileItWaitsEndsCancelled) {
    Runtime::Task<void> played = std::make_shared<NewUserFinishStep>(localization, finish)->Execute(toolkit);
    // One frame of 0.25 s, so the step is still inside the 1 s wait that follows its first line
    // when the overlay is destroyed.
    loop.Step(0.25);
    Engine::Object::DestroyImmediate(toolkit->GameObject());
    // Another 2 s, more than the rest of the wait, so the step wakes up and finds that its overlay
    // has gone.
    for (int i = 0; i < 8; ++i) loop.Step(0.25);
    ASSERT_TRUE(played.IsCompleted());
    // Cancelled rather than failed: a tutorial cut off by its scene going away counts as an
    // ordinary end. The last line shows that the step did nothing more to the overlay.
    EXPECT_TRUE(played.IsCanceled());
    EXPECT_EQ(journal.lines.back(), "Say text:Hat-Shop-FTUE5 right inf");
}

std::string HatShopFtueStepsKind(const std::shared_ptr<IFtueStep>& step) {
    // A null step gets a name of its own, because a factory may answer that there is no step.
    // Types not listed become "another step", so an unexpected one shows up in the comparison
    // instead of being skipped.
    if (!step) return "none";
    if (std::dynamic_pointer_cast<OldUserIntroStep>(step)) return "OldUserIntroStep";
    if (std::dynamic_pointer_cast<EquipHatStep>(step)) return "EquipHatStep";
    if (std::dynamic_pointer_cast<WaitForCostumePopupCloseStep>(step)) return "WaitForCostumePopupCloseStep";
    if (std::dynamic_pointer_cast<OldUserFinishStep>(step)) return "OldUserFinishStep";
    return "another step";
}

TEST_F(HatShopFtueStepsTest, TheOldFlagChoosesTheIntroAndTheEquipStepWhenTheStageIsAskedFor) {
    for (const bool seenOld : {false, true}) {
        SCOPED_TRACE(seenOld ? "seen the set-browser tutorial" : "new to it");
        // New flags for each pass, so the read counter starts at 0 both times.
        auto flags = std::make_shared<HatShopFtueStepsFlags>();
        EquipHatStepFactory equipHat(flags, localization, nullptr, equip);
        // Creating the sequence runs none of it; its steps are made while it is iterated. The flag
        // is set on the next line to prove that, as a sequence that had read it already would miss
        // the change.
        FtueSteps sequence = equipHat.Create();
        flags->seenOld = seenOld;
        EXPECT_EQ(flags->oldReads, 0) << "nothing is read before the first step is asked for";
        std::vector<std::string> kinds;
        for (const std::shared_ptr<IFtueStep>& step : sequence) kinds.push_back(HatShopFtueStepsKind(step));
        // A player who knows the older tutorial gets the equip step followed by the wait for the
        // popup to close; a new player gets just the wait.
        EXPECT_EQ(kinds, seenOld ? (std::vector<std::string>{"EquipHatStep", "WaitForCostumePopupCloseStep"})
                                 : (std::vector<std::string>{"WaitForCostumePopupCloseStep"}));
        // The same flag decides here whether there is an intro at all: without it the factory
        // returns null, which reads as "none".
        EXPECT_EQ(HatShopFtueStepsKind(IntroStepFactory(flags, intro).Create()), seenOld ? "OldUserIntroStep" : "none");
    }
    EXPECT_EQ(HatShopFtueStepsKind(OldUserFinishStepFactory::Create()), "OldUserFinishStep");
}

TEST_F(HatShopFtueStepsTest, OwnershipOfTheFocusedHatIsReadWhenTheFirstGiveHatStepIsAskedFor) {
    auto ownership = std::make_shared<HatShopFtueStepsOwnership>();
    GiveHatFactory giveHat(ownership, std::make_shared<HatShopFtueStepsStepFactory>(journal, "give"),
                           std::make_shared<HatShopFtueStepsStepFactory>(journal, "buy"));

    FtueSteps owned = giveHat.Create();
    // Set after the sequence was created and still respected, since ownership is read at begin()
    // and not in Create.
    ownership->owned = true;
    EXPECT_EQ(ownership->reads, 0);
    // An owned hat gives an empty sequence: begin() is already at the end, after a single read and
    // without asking either factory for a step.
    EXPECT_TRUE(owned.begin() == std::default_sentinel);
    EXPECT_EQ(ownership->reads, 1);
    EXPECT_TRUE(journal.lines.empty());

    ownership->owned = false;
    FtueSteps missing = giveHat.Create();
    // begin() runs the sequence up to its first step, so the give step is made here and the buy
    // step is not.
    auto next = missing.begin();
    ASSERT_FALSE(next == std::default_sentinel);
    EXPECT_EQ(journal.lines, HatShopFtueStepsLog{"make give"}) << "the buy step is made only when asked for";
    // Moving on makes the buy step; moving on once more finds the end, so the stage has exactly
    // two steps.
    ++next;
    ASSERT_FALSE(next == std::default_sentinel);
    ++next;
    EXPECT_TRUE(next == std::default_sentinel);
    EXPECT_EQ(journal.lines, (HatShopFtueStepsLog{"make give", "make buy"}));
}

TEST_F(HatShopFtueStepsTest, ANewPlayersEquipStageThroughTheExecutorLeavesInteractionOpenUntilDisposed) {
    auto flags = std::make_shared<HatShopFtueStepsFlags>();
    EquipHatStepFactory equipHat(flags, localization, nullptr, equip);
    HatShopFtueStepsToolkit* overlay = toolkit.Get();
    // The executor gets its overlay from this function. The plain pointer is enough as the overlay
    // exists until the executor is disposed of below.
    FtueStepExecutor executor([overlay] { return static_cast<TutorialToolkit*>(overlay); });

    Runtime::Task<void> played = executor.Execute(equipHat.Create());
    EXPECT_TRUE(played.IsCompletedSuccessfully());
    // The old flag is unset, so the stage is just the wait for the popup to close, which writes
    // "HideMessage" and "Unlock". The "Lock" in front comes from the executor, and none follows,
    // so interaction is left open.
    EXPECT_EQ(journal.lines, (HatShopFtueStepsLog{"Lock", "HideMessage", "Unlock"}));
    EXPECT_EQ(flags->oldReads, 1);
    // Recording stops before the disposal, so whatever that asks of the overlay stays out of the
    // journal.
    overlay->journal = nullptr;
    executor.Dispose();
    // The overlay is looked for after one more frame. The weak reference turns null by itself,
    // whereas the plain pointer above must not be used any more.
    loop.Step(0.25);
    EXPECT_EQ(toolkit.Get(), nullptr) << "the overlay goes with the executor";
}

TEST_F(HatShopFtueStepsTest, TheLauncherFactoryGivesOnlyTheEquipStageOverTheDirectorsFlags) {
    auto configuration = std::make_shared<HatShopFtueStepsConfiguration>(costumes.gameData->costumes);
    ::ServiceLocator<GameStates::Director>::SetService(nullptr);
    // The service locator is shared by the whole process, so the Director is cleared explicitly
    // first; one left behind by another test would hide this error.
    EXPECT_THROW(HatShopFtueLauncherFactory::Create(configuration, intro, nullptr, equip, finish),
                 Runtime::InvalidOperationException)
        << "no Director registered";
    EXPECT_THROW(EquipHatStepFactoryFactory::Create(equip), Runtime::InvalidOperationException);

    auto director = std::make_shared<GameStates::Director>();
    ::ServiceLocator<GameStates::Director>::SetService(director);
    // With a Director registered, the remaining errors can come only from the missing argument.
    EXPECT_THROW(EquipHatStepFactoryFactory::Create(nullptr), Runtime::ArgumentNullException);
    EXPECT_THROW(HatShopFtueLauncherFactory::Create(nullptr, intro, nullptr, equip, finish),
                 Runtime::ArgumentNullException);
    std::shared_ptr<HatShopFtueLauncher> launcher =
        HatShopFtueLauncherFactory::Create(configuration, intro, nullptr, equip, finish);
    std::shared_ptr<IEquipHatStepFactory> equipOnly = EquipHatStepFactoryFactory::Create(equip);
    ::ServiceLocator<GameStates::Director>::SetService(nullptr);

    // The Director has just been taken out of the locator again. What follows therefore works only
    // because launcher and factory kept the one they found when they were created.
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->CostumeConfiguration(), configuration);
    // Providers for the intro and the finish were passed in, yet the launcher has no factory for
    // those stages, nor one for giving the hat: only equipping is offered.
    EXPECT_EQ(launcher->IntroStepFactory(), nullptr);
    EXPECT_EQ(launcher->GiveHatFactory(), nullptr);
    EXPECT_EQ(launcher->FinishStepFactory(), nullptr);
    ASSERT_NE(launcher->EquipHatStepFactory(), nullptr);
    ASSERT_NE(launcher->Repository(), nullptr);

    // Both stages read the Director's flag when their first step is asked for.
    FtueSteps beforeTheFlag = launcher->EquipHatStepFactory()->Create();
    // Set after the sequence above was created and before its first step is asked for, so that
    // sequence must see the new value too.
    director->SetValue("hasSeenSetBrowserTutorial", true);
    // The launcher's factory and the one created on its own have to agree, as both read the flag
    // from the same Director.
    for (IEquipHatStepFactory* factory : {launcher->EquipHatStepFactory().get(), equipOnly.get()}) {
        std::vector<std::string> kinds;
        for (const std::shared_ptr<IFtueStep>& step : factory->Create()) kinds.push_back(HatShopFtueStepsKind(step));
        EXPECT_EQ(kinds, (std::vector<std::string>{"EquipHatStep", "WaitForCostumePopupCloseStep"}));
    }
    std::vector<std::string> kinds;
    // The sequence made before the flag was set gives the same two steps as the later ones.
    for (const std::shared_ptr<IFtueStep>& step : beforeTheFlag) kinds.push_back(HatShopFtueStepsKind(step));
    EXPECT_EQ(kinds, (std::vector<std::string>{"EquipHatStep", "WaitForCostumePopupCloseStep"}));

    // The repository reads the same Director: the older tutorial's flag is the one set above,
    // while the new one is still unset.
    EXPECT_TRUE(launcher->Repository()->HasSeenOld());
    EXPECT_FALSE(launcher->Repository()->HasSeenNew());
    // Read back from the Director itself, which proves that the value is stored under this exact
    // key and not just remembered by the repository.
    launcher->Repository()->SetSeenTrue();
    EXPECT_TRUE(director->GetValue("hasSeenHatEquipTutorial"));
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::Ftue
