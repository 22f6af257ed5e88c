/*
 * Drives the sparkles reward screen without real assets or a real clock: the fixture wires its
 * labels and icons by hand and fills the locator with fakes. Initialize takes the reward, sets the
 * texts and bird icon and asks for the pack icon, whose result the test delivers later by
 * completing a pending task. The engine loop then has to be stepped before the effect of that
 * result is checked. Fixed texts and times make each label exactly predictable.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/ports/flock/SparklesPackIcons.h"
#include "rewards/ports/flock/SparklesRewardFactories.h"
#include "rewards/screens/SparklesRewardVisualization.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/TimeLabels.h"

namespace {

using namespace RewardTesting;
namespace SparklesScreens = ::Brask::Tezra::Rewards::Screens;
namespace SparklesFlock = ::Brask::Tezra::Flock;
namespace SparklesLocalization = ::Brask::Tezra::Frameworks::Localization;
namespace SparklesTimeLabels = ::Brask::Tezra::UI::Components;

// "key" for a text, "key|arg0" for a format.
class SparklesTestLocalization final : public SparklesLocalization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    SparklesLocalization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(SparklesLocalization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    // The angle brackets mark text that went through this lookup. In
    // "SeasonPass-Trail-Title|<Possessive-DarEzid>" the bird's key was looked up first and the
    // result was then passed to Format as an argument.
    std::string Get(const std::string& key) override { return "<" + key + ">"; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        std::string text = key;
        // Formats each argument on its own through its index, so key K with arguments a and b
        // gives "K|a|b". Without arguments the bare key is returned.
        for (size_t i = 0; i < arguments.size(); ++i)
            text += "|" + Runtime::FormatList("{" + std::to_string(i) + "}", arguments);
        return text;
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    SparklesLocalization::LocalizationDictionary m_dictionary;
};

class SparklesTestBirds final : public SparklesFlock::IBirdLocalization {
public:
    // The two prefixes differ so that a label shows whether the plain or the possessive name was
    // used.
    std::string GetNameLocaKeyForBird(const std::string& birdId) override { return "Name-" + birdId; }
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override { return "Possessive-" + birdId; }
};

class SparklesTestSeason final : public ::Brask::Tezra::SeasonPass::ISeasonalBlueprintProvider {
public:
    std::optional<Runtime::DateTime> CurrentEndTime() override { return end; }
    Runtime::Task<void> GetUpdatesAsync() override { return Runtime::CompletedTask(); }
    // The season ends at midnight UTC, and the fixture's clock is set 30 minutes earlier, which
    // gives the "30:00" in the timer label.
    Runtime::DateTime end = Runtime::DateTime(2027, 2, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
};

class SparklesTestIcons final : public SparklesFlock::ISparklesPackIcons {
public:
    // Records the pack and leaves the request open, so the test decides when the icon arrives and
    // whether it was found.
    Runtime::Task<PackIcon> TryGetPackIconAsync(std::string packName) override {
        asked.push_back(packName);
        // Each request replaces the previous one, so just the latest can be completed. Before the
        // first request this pointer is null, and a test must call Initialize before it touches
        // it.
        pending = std::make_shared<Runtime::TaskCompletionSource<PackIcon>>();
        return pending->Task();
    }
    std::vector<std::string> asked;
    std::shared_ptr<Runtime::TaskCompletionSource<PackIcon>> pending;
};

class SparklesRewardVisualizationTest : public ::testing::Test {
protected:
    // The body runs after all members have been initialised, so the locator slots are already
    // filled when the component is created and set up.
    SparklesRewardVisualizationTest() {
        visualization =
            Engine::GameObject::Create("sparkles")->AddComponent<SparklesScreens::SparklesRewardVisualization>();
        // The order fixes the indexes used with IconShown: 0 is ZoruDevu and 1 is DarEzid.
        for (const char* bird : {"ZoruDevu", "DarEzid"}) {
            visualization->m_birdIcons.push_back(
                {bird, Engine::Ref<Engine::GameObject>(Engine::GameObject::Create(bird))});
        }
        visualization->m_headerText = Engine::GameObject::Create("header")->AddComponent<Engine::Widgets::Label>();
        visualization->m_subHeaderText = Engine::GameObject::Create("sub")->AddComponent<Engine::Widgets::Label>();
        // The label and the time view sit on the same object, and the test reads the countdown
        // from that label.
        Engine::GameObject* timer = Engine::GameObject::Create("timer");
        timerLabel = timer->AddComponent<Engine::Widgets::Label>();
        visualization->m_bottonText = timer->AddComponent<SparklesTimeLabels::TimeLabelView>();
        visualization->m_sparklesIcon = Engine::GameObject::Create("icon")->AddComponent<Engine::Widgets::Texture>();
        // CanResolve accepts a reward by its kind, so the sparkles kind has to be listed here.
        visualization->SetSupportedRewards({Kind::Sparkles});
    }

    std::shared_ptr<SparklesFlock::SparklesReward> Reward(const std::string& bird, const std::string& pack) {
        return std::make_shared<SparklesFlock::SparklesReward>(bird, pack, localization);
    }
    // Reads the icon object's own active flag, whatever the state of its parents.
    bool IconShown(size_t entry) const { return visualization->m_birdIcons[entry].icon->ActiveSelf(); }

    // Members are initialised in this order and destroyed in reverse. The loop comes first and
    // therefore outlives the rest, and the shared fakes must stay above the slots that are
    // initialised from them.
    Engine::EngineLoop loop;
    std::shared_ptr<SparklesTestLocalization> localization = std::make_shared<SparklesTestLocalization>();
    std::shared_ptr<SparklesTestSeason> season = std::make_shared<SparklesTestSeason>();
    std::shared_ptr<SparklesTestIcons> icons = std::make_shared<SparklesTestIcons>();
    LocatorSlot<SparklesLocalization::ILocalizationAdapter> localizationSlot{localization};
    LocatorSlot<SparklesFlock::IBirdLocalization> birdSlot{std::make_shared<SparklesTestBirds>()};
    LocatorSlot<::Brask::Tezra::SeasonPass::ISeasonalBlueprintProvider> seasonSlot{season};
    // The clock stands half an hour before the season ends.
    LocatorSlot<SparklesTimeLabels::TimeLabelPresenterFactory> timeSlot{
        std::make_shared<SparklesTimeLabels::TimeLabelPresenterFactory>(
            std::make_shared<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(
                Runtime::DateTime(2027, 1, 31, 23, 30, 0, Runtime::DateTimeKind::Utc)),
            localization)};
    LocatorSlot<SparklesFlock::ISparklesPackIcons> iconSlot{icons};
    // Both pointers refer to components created in the constructor; the fixture doesn't delete
    // them.
    SparklesScreens::SparklesRewardVisualization* visualization = nullptr;
    Engine::Widgets::Label* timerLabel = nullptr;
};

TEST_F(SparklesRewardVisualizationTest, TheBirdsIconTextsCountdownAndPackIconShowUntilContinue) {
    auto reward = Reward("DarEzid", "Flames");
    ASSERT_TRUE(visualization->CanResolve(*reward));
    // All the checks up to the start of the routine rest on this call alone: texts, countdown and
    // bird icon are in place before Visualize runs and before the pack icon is known.
    visualization->Initialize(nullptr, reward, 3000);

    EXPECT_FALSE(IconShown(0));
    EXPECT_TRUE(IconShown(1));
    EXPECT_EQ(visualization->m_headerText->Text(), "SeasonPass-Trail-Title|<Possessive-DarEzid>");
    EXPECT_EQ(visualization->m_subHeaderText->Text(), "SeasonPass-Trail-Subtitle|<Possessive-DarEzid>");
    EXPECT_EQ(timerLabel->Text(), "<SeasonPass-Trail-Message> 30:00") << "the time left in the season";
    EXPECT_EQ(icons->asked, std::vector<std::string>{"Flames"});

    // Running the routine as a task gives the test something to ask whether the visualization has
    // ended.
    Runtime::Task<bool> shown =
        ::RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(visualization->Visualize()));
    auto texture = std::make_shared<Engine::Texture2D>(4, 4, "flames");
    // The icon arrives after the visualization has started, which covers a load that is slower
    // than the screen.
    icons->pending->SetResult({true, texture});
    // Twenty steps of 0.1 add up to 2 seconds of engine time, enough to apply the icon, and still
    // the routine must not end by itself.
    for (int i = 0; i < 20; ++i) loop.Step(0.1);
    EXPECT_EQ(visualization->m_sparklesIcon->MainTexture(), texture);
    EXPECT_FALSE(shown.IsCompleted()) << "it waits for continue";
    // Fast forward takes the part of the continue input; one more step is then enough to finish.
    visualization->SetFastForward(true);
    loop.Step(0.1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(SparklesRewardVisualizationTest, ABirdWithoutIconStillShowsItsTextsAndALaterRewardReusesTheLoadedPackIcon) {
    // This bird has no entry in the icon list, so both icons stay hidden while the texts are still
    // built from its id.
    visualization->Initialize(nullptr, Reward("Unlisted", "Flames"), 0);
    EXPECT_FALSE(IconShown(0));
    EXPECT_FALSE(IconShown(1));
    EXPECT_EQ(visualization->m_headerText->Text(), "SeasonPass-Trail-Title|<Possessive-Unlisted>");
    EXPECT_EQ(timerLabel->Text(), "<SeasonPass-Trail-Message> 30:00");
    auto texture = std::make_shared<Engine::Texture2D>(4, 4, "flames");
    icons->pending->SetResult({true, texture});
    loop.Step(0.1);

    // Clearing the texture makes the last check meaningful: it can pass only if the second
    // Initialize puts the texture back.
    visualization->m_sparklesIcon->SetMainTexture(nullptr);
    visualization->Initialize(nullptr, Reward("ZoruDevu", "Bubbles"), 0);
    EXPECT_TRUE(IconShown(0));
    // The component remembers the icon it has loaded, so asking for "Bubbles" starts no request
    // and the "Flames" texture is shown again.
    EXPECT_EQ(icons->asked, std::vector<std::string>{"Flames"}) << "the second pack is not looked up";
    EXPECT_EQ(visualization->m_sparklesIcon->MainTexture(), texture);
}

TEST_F(SparklesRewardVisualizationTest,
       APackWithoutConfigurationLeavesTheIconEmptyWithAnErrorAndAnotherRewardIsRefused) {
    {
        ::TestSupport::ExpectLoggedErrors expected("Could not find active sparkles blueprint");
        // The step has to stay inside this block as well, because the error is expected once the
        // result has been handled, not when Initialize is called.
        visualization->Initialize(nullptr, Reward("DarEzid", "Gone"), 0);
        // A result of false with no texture means that the pack has no active configuration.
        icons->pending->SetResult({false, nullptr});
        loop.Step(0.1);
    }
    EXPECT_EQ(visualization->m_sparklesIcon->MainTexture(), nullptr);
    // The missing icon doesn't affect the header, which was set from the reward.
    EXPECT_EQ(visualization->m_headerText->Text(), "SeasonPass-Trail-Title|<Possessive-DarEzid>");

    auto other = std::make_shared<TestReward>(Kind::Feathers, 5, RewardData{});
    // A try block is used so that the message can be compared as well as the type. An exception of
    // another type isn't caught here and fails the test.
    try {
        visualization->Initialize(nullptr, other, 0);
        FAIL() << "another reward was accepted";
    } catch (const Runtime::InvalidCastException& error) {
        EXPECT_STREQ(error.what(), "Reward is not a SparklesReward");
    }
}

}  // namespace
