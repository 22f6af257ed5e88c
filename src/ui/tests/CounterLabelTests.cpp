/*
 * Covers labels whose text, width or spacing follows a number, a length or time. The counter tests
 * share a fixture with a counter that takes one second along a straight curve, and a locale that
 * makes number formatting visible. Frames are stepped by hand at 0.1 s, so a count's value in each
 * frame can be worked out. The tests distinguish a count that runs to its end from one that is
 * replaced, stopped or hidden, because callbacks and waiting tasks learn of these differently.
 * Time scale, locale and dictionary are shared state, which the tests put back when they are done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "runtime/text/CultureInfo.h"
#include "ui/UISceneComponents.h"
#include "ui/widgets/CounterLabels.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::UI;
using Engine::Widgets::Label;

// Groups thousands with a dot, as some languages do.
class GroupingLocale final : public Frameworks::Localization::ILocale {
public:
    // Works from the right so that an inserted dot does not shift the places still to come:
    // 1234567 becomes 1234.567 and then 1.234.567. Stopping at 0 keeps a three-digit number from
    // getting a leading dot.
    std::string ConvertNumberToString(int32_t number) override {
        std::string digits = std::to_string(number);
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ".");
        return digits;
    }
    std::string CurrentLocale() override { return "de_DE"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::German;
    }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(std::make_shared<GroupingLocale>());
        auto* object = Engine::GameObject::Create("counter");
        label = object->AddComponent<Label>();
        // Placeholder text, so that a test can see the first amount replace it, even when that
        // amount is 0.
        label->SetText("default");
        counter = object->AddComponent<AnimatedCounterLabel>();
        // One second and a straight line: after 0.3 s a count has covered 30 percent of its way.
        counter->Configure({label, 1.0f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), nullptr});
        loop.Step(0.1);  // the frame time the first count step uses
    }
    void TearDown() override { ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(nullptr); }

    Engine::EngineLoop loop;
    Label* label = nullptr;
    AnimatedCounterLabel* counter = nullptr;
};

TEST_F(CounterTest, ATemplateNamesTheCounterAndItsLabel) {
    // The template refers to the components by type name, so the names must be registered before
    // it is instantiated.
    RegisterUISceneComponents();
    Engine::GameObject* root = Engine::Templates::InstantiateText(R"({"name": "Score", "components": [
        {"type": "Widgets.Label"},
        {"type": "AnimatedCounterLabel", "fields": {"m_label": ".", "m_animtionDuration": 0}}]})",
                                                                  "Score");
    ASSERT_NE(root, nullptr);
    auto* fromTemplate = root->GetComponent<AnimatedCounterLabel>();
    ASSERT_NE(fromTemplate, nullptr);
    fromTemplate->SetDisplayedAmount(12345);
    // The counter wrote to the label on its own object, as "." in the template asks, and went
    // through the locale for the dot.
    EXPECT_EQ(root->GetComponent<Label>()->Text(), "12.345");
}

TEST_F(CounterTest, CountsUpInCeilingStepsOnUnscaledTimeAndFinishesAFrameAfterTheLastValue) {
    // With scaled time standing still, any progress must come from unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    std::vector<int32_t> changes;
    int finished = 0;
    counter->SetAmount(
        3, true, false, [&changes](int32_t v) { changes.push_back(v); }, [&finished] { ++finished; });
    // The first entry is taken before any step: SetAmount itself makes the first move, by the
    // frame time left from SetUp.
    std::vector<std::string> shown{label->Text()};
    for (int i = 0; i < 9; ++i) {
        loop.Step(0.1);
        shown.push_back(label->Text());
    }
    // The count gains 0.3 a frame and rounds up: 0.3, 0.6, 0.9 show 1; 1.2, 1.5, 1.8 show 2; 2.1
    // to 3.0 show 3.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "1", "2", "2", "2", "3", "3", "3", "3"}));
    // The callback runs when the shown value changes, not once a frame.
    EXPECT_EQ(changes, (std::vector<int32_t>{1, 2, 3}));
    // The last value is on show, but the end is reported one frame later.
    EXPECT_EQ(finished, 0);
    loop.Step(0.1);
    EXPECT_EQ(finished, 1);
    // The time scale is static, so a zero left here would carry over into later tests.
    Engine::Time::SetTimeScale(1.0f);

    // Counting down rounds up as well.
    counter->SetAmount(0, true);
    EXPECT_EQ(label->Text(), "3");  // 3 - 0.3
    loop.RunFrames(3, 0.1);
    EXPECT_EQ(label->Text(), "2");  // 3 - 1.2 rounded up
}

TEST_F(CounterTest, AmountsShowAtOnceWhenTheyCannotCountAndCallersAlwaysHearTheEnd) {
    int finished = 0;
    const auto onFinished = [&finished] { ++finished; };
    counter->SetAmount(0, true, false, {}, onFinished);  // the first call replaces the default text
    EXPECT_EQ(label->Text(), "0");
    EXPECT_EQ(finished, 0);  // a count from 0 to 0 still runs its duration
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(finished, 1);

    // The number is formatted first and then put in place of {0}, which gives "x1.234".
    counter->AddStringWrapper("x{0}");
    // Without animation, the text and the callback are both done before the call returns.
    counter->SetAmount(1234, false, false, {}, onFinished);
    EXPECT_EQ(label->Text(), "x1.234");
    EXPECT_EQ(finished, 2);
    counter->SetAmount(1234, true, false, {}, onFinished);  // same goal: nothing to do
    EXPECT_EQ(finished, 3);

    // An inactive object cannot run a count, so the amount appears at once and the callback still
    // comes.
    counter->GameObject()->SetActive(false);
    counter->SetAmount(7, true, false, {}, onFinished);
    EXPECT_EQ(label->Text(), "x7");
    EXPECT_EQ(finished, 4);
}

TEST_F(CounterTest, AnAbandonedCountEndsItsWaitersButNotItsPlainCallback) {
    int finished = 0;
    // The task yields true when the count reached its goal and false when it was given up.
    Runtime::Task<bool> first = counter->SetAmountAsync(10, true);
    // Replacing the count settles the earlier task within this call; no frame is needed.
    counter->SetAmount(20, true, false, {}, [&finished] { ++finished; });
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.Result());

    counter->Stop();  // abandons the count to 20 without calling its callback
    // Stop gives up the goal of 20 as well as the movement towards it.
    EXPECT_EQ(counter->GoalAmount(), 0);
    // 1.5 s is longer than a whole count, so a callback that was merely late would have shown up.
    loop.RunFrames(15, 0.1);
    EXPECT_EQ(finished, 0);

    Runtime::Task<bool> hidden = counter->SetAmountAsync(5, true);
    // Hiding the object in mid-count ends the wait with false instead of leaving it pending.
    counter->GameObject()->SetActive(false);
    loop.Step(0.1);
    ASSERT_TRUE(hidden.IsCompleted());
    EXPECT_FALSE(hidden.Result());
    counter->GameObject()->SetActive(true);
    EXPECT_EQ(label->Text(), "5");  // re-enabling shows the goal

    Runtime::Task<bool> whole = counter->SetAmountAsync(8, true);
    loop.RunFrames(12, 0.1);
    ASSERT_TRUE(whole.IsCompleted());
    EXPECT_TRUE(whole.Result());
}

TEST_F(CounterTest, TheWaitingRoutineEndsWhenItsCountIsSuperseded) {
    bool waited = false;
    // The counter and the flag are parameters, not captures: a coroutine copies its parameters
    // into its frame, whereas captures live in the lambda object.
    auto wait = [](AnimatedCounterLabel* c, bool* done) -> Engine::Routine {
        co_yield c->SetAmountAndWaitUntilFinished(10, true);
        *done = true;
    };
    // Any behaviour can host the routine; this one is used just for StartCoroutine.
    auto* runner = Engine::GameObject::Create("runner")->AddComponent<AnimatedLabelSpacing>();
    runner->StartCoroutine(wait(counter, &waited));
    counter->SetAmount(4, true);
    // Counting to 10 would take ten frames, so waking within two shows that the replacement ended
    // the wait.
    loop.RunFrames(2, 0.1);
    EXPECT_TRUE(waited);
}

TEST_F(CounterTest, ALimitedCounterShrinksOnlyWhileItsTextIsTooLong) {
    auto* object = Engine::GameObject::Create("limited");
    auto* limitedLabel = object->AddComponent<Label>();
    limitedLabel->SetOverflow(Engine::Widgets::Overflow::ResizeFreely);
    // Differs from the shrink width of 120, so the checks can tell which of the two is in force.
    limitedLabel->SetWidth(50);
    auto* limited = object->AddComponent<LimitedAnimatedCounterLabel>();
    limited->Configure({limitedLabel, 1.0f, {}, nullptr});
    limited->ConfigureLimits(4, 120, 3);
    limited->AddStringWrapper("\xC3\x97{0}");  // the multiplication sign is one character
    limited->SetAmount(99, false);             // "×99": 3 characters
    EXPECT_FALSE(limited->IsInShrinkMode());
    limited->SetAmount(12345, false);  // "×12.345": 7 characters
    EXPECT_TRUE(limited->IsInShrinkMode());
    EXPECT_EQ(limitedLabel->GetOverflow(), Engine::Widgets::Overflow::ShrinkContent);
    EXPECT_EQ(limitedLabel->Width(), 120);
    limited->SetAmount(7, false);
    EXPECT_EQ(limitedLabel->GetOverflow(), Engine::Widgets::Overflow::ResizeFreely);
    // Leaving shrink mode restores the overflow mode but not the width: it stays at 120 rather
    // than going back to 50.
    EXPECT_EQ(limitedLabel->Width(), 120);
}

TEST(LabelHelpers, WidthsFollowTheTextLengthUntilAZeroWidthSetting) {
    Engine::EngineLoop loop;
    auto* label = Engine::GameObject::Create("label")->AddComponent<Label>();
    label->SetWidth(90);
    auto* limited = label->GameObject()->AddComponent<GUILimitedLabel>();
    // Pairs of text length and width, in rising length. A width of 0 ends the search, so the entry
    // for 30 is out of reach.
    limited->Configure(label, {{0, 200}, {10, 260}, {20, 0}, {30, 400}});
    // 25 passes the entries for 0 and 10 and stops at 20, leaving 260. 35 ends the same way and
    // never gets to 400.
    EXPECT_EQ(limited->FindLongestSetting(25), 260);
    EXPECT_EQ(limited->FindLongestSetting(35), 260);
    EXPECT_EQ(limited->FindLongestSetting(5), 200);
    limited->SetText(std::string(12, 'a'));
    EXPECT_EQ(label->Width(), 260);
    // With false the table is not applied: five characters would give 200, but the label returns
    // to the 90 it had at Configure.
    limited->SetText("short", false);
    EXPECT_EQ(label->Width(), 90);
    EXPECT_EQ(label->Text(), "short");

    GUILimitedLabel::LengthSetting setting{10, 260};
    // A setting answers 0 below its length and its width from that length on, the length itself
    // included.
    EXPECT_EQ(setting.Check(9), 0);
    EXPECT_EQ(setting.Check(10), 260);
}

TEST(LabelHelpers, ThePluralCheckFollowsTheNumberAndKeepsItsChoiceForOtherText) {
    using Engine::Widgets::Localization;
    Engine::EngineLoop loop;
    ASSERT_TRUE(Localization::LoadCsv(std::string("KEY,English\nOne,bird\nMany,birds\n")));
    Localization::SetLanguage("English");
    auto* number = Engine::GameObject::Create("number")->AddComponent<Label>();
    auto* text = Engine::GameObject::Create("text")->AddComponent<Label>();
    number->SetText("1");
    auto* check = text->GameObject()->AddComponent<GUISingularPluralCheck>();
    check->Configure(number, text, "One", "Many");
    // The order matters. Text that is not a number keeps the last choice, so "lots" stays plural
    // after "0" and "?" stays singular after "1".
    const std::vector<std::pair<std::string, std::string>> cases{{"1", "bird"}, {"0", "birds"}, {"lots", "birds"},
                                                                 {"1", "bird"}, {"?", "bird"},  {"2", "birds"}};
    for (const auto& [shown, expected] : cases) {
        number->SetText(shown);
        // The check looks at the number label as frames run, so a new text needs a step before it
        // shows.
        loop.Step(0.1);
        EXPECT_EQ(text->Text(), expected) << shown;
    }
    // Empties the shared dictionary so that these words do not reach other tests.
    Localization::SetDictionary({});
}

TEST(LabelHelpers, SpacingFollowsItsCurveOnUnscaledTimeFromEachEnable) {
    Engine::EngineLoop loop;
    auto* label = Engine::GameObject::Create("label")->AddComponent<Label>();
    auto* spacing = label->GameObject()->AddComponent<AnimatedLabelSpacing>();
    spacing->SetSpacingCurve(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
    Engine::Time::SetTimeScale(0.0f);
    // 0.75 s along a curve from 0 to 10 gives 7.5, with the time scale at zero.
    loop.RunFrames(3, 0.25);
    EXPECT_EQ(label->SpacingX(), 7);  // 7.5 truncated
    // Enabling again restarts the curve: one step gives 2.5, truncated to 2, where going on from
    // before would give 10.
    spacing->SetEnabled(false);
    spacing->SetEnabled(true);
    loop.Step(0.25);
    EXPECT_EQ(label->SpacingX(), 2);
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace
