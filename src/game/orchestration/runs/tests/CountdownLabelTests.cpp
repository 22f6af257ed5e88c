/*
 * Checks the countdown label by calling its step by hand, with a clock the test sets and handlers
 * that collect the label events. The key lookup wraps a key in angle brackets, so the expected
 * texts show which key was asked for.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/CountdownLabel.h"

namespace Brask::Tezra::GameStates {
namespace {

TEST(CountdownLabelTest, LabelStaysHiddenUntilUnderFiveMinutesThenCountsDownToTimesUp) {
    auto bus = std::make_shared<EventManager>();
    std::vector<std::string> texts;
    int shown = 0;
    bus->RegisterHandler<TutorialLabelOverrideTextEventArgs>(
        std::function<void(const TutorialLabelOverrideTextEventArgs&)>(
            [&](const TutorialLabelOverrideTextEventArgs& e) {
                EXPECT_TRUE(e.UseOverrideColor);
                texts.push_back(e.Text);
            }));
    bus->RegisterHandler<TutorialLabelChangeEventArgs>(
        std::function<void(const TutorialLabelChangeEventArgs&)>([&](const TutorialLabelChangeEventArgs& e) {
            EXPECT_TRUE(e.ShowLabel && e.DeactivateLoca);
            ++shown;
        }));
    Runtime::DateTime now(2026, 3, 1, 12, 0, 0);
    CountdownLabel label(
        bus, [](const std::string& key) { return "<" + key + ">"; }, [&] { return now; });
    const Runtime::DateTime end = now + Runtime::TimeSpan::FromSeconds(600);

    EXPECT_EQ(label.Step(end), 1.0f);
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(label.m_labelVisible);

    // 299 s is the first whole second under five minutes: 4 * 60 + 59, hence 04:59.
    now = end - Runtime::TimeSpan::FromSeconds(299);
    label.Step(end);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "<Early-Bird-Offer-Popup-Time> 04:59");

    // One second past the end the text changes, but the label is already on, so the count of show
    // events stays at 1.
    now = end + Runtime::TimeSpan::FromSeconds(1);
    EXPECT_EQ(label.Step(end), 0.1f);
    EXPECT_EQ(texts.back(), "<Early-Bird-Offer-Popup-Times-Up>");
    EXPECT_EQ(shown, 1);
}

TEST(CountdownLabelTest, TheTimeTextShowsTwoDigitMinutesAndSecondsAfterTheirSign) {
    CountdownLabel label(
        std::make_shared<EventManager>(), [](const std::string& key) { return "<" + key + ">"; },
        [] { return Runtime::DateTime(2026, 3, 1, 12, 0, 0); });
    const std::vector<std::pair<double, std::string>> cases = {
        {299.4, "04:59"}, {5, "00:05"}, {0, "00:00"}, {-30, "00:-30"}, {-65, "-01:-05"}};
    // Minutes and seconds are both cut toward zero and keep their own sign: -65 s splits into -1
    // min and -5 s, while -30 s has 0 whole minutes and shows 00:-30.
    for (const auto& [seconds, clock] : cases) {
        EXPECT_EQ(label.TimeText(Runtime::TimeSpan::FromSeconds(seconds)), "<Early-Bird-Offer-Popup-Time> " + clock)
            << seconds;
    }
}

TEST(CountdownLabelTest, WholeSecondsCutTowardZeroAndAnUnboundedRemainderIsTheSmallestInt) {
    EXPECT_EQ(CountdownLabel::WholeSeconds(Runtime::TimeSpan::FromSeconds(299.9)), 299);
    EXPECT_EQ(CountdownLabel::WholeSeconds(Runtime::TimeSpan::FromSeconds(-0.5)), 0);
    // The largest time span has far more seconds than an int32_t can hold; the result is pinned to
    // one fixed value.
    EXPECT_EQ(CountdownLabel::WholeSeconds(Runtime::TimeSpan::MaxValue()), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
