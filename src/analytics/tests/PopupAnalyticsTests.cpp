/*
 * Checks which event PopupAnalytics reports when a popup is shown or closed, with which fields,
 * and when it reports nothing. The fixture hands one RecordingAnalytics to three constructor
 * parameters, and the tests read the events back from its list. The contexts never set level or
 * session_id, yet the expected events carry 12 and 4, so those two must come from what the
 * constructor was given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/core/PopupAnalytics.h"
#include "analytics/tests/AnalyticsTestFakes.h"

namespace Brask::Tezra::Analytics {
namespace {

using PopupAnalyticsTestsFields = AnalyticsFields;

// Its answer differs from the entry points the tests set themselves, so "Normal" in an expected
// event shows that the provider was asked.
struct FixedEntryPoint final : IPopupEntryPointProvider {
    std::string Get() override { return "Normal"; }
};

struct PopupAnalyticsTests : ::testing::Test {
    // Declared before popups because members are initialised in declaration order and popups takes
    // this pointer in its initialiser.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    PopupAnalytics popups{analytics, analytics, analytics, std::make_shared<FixedEntryPoint>()};

    const PopupAnalyticsTestsFields& Only(const std::string& name) {
        // EXPECT_EQ records a failure and goes on, so with no event it is the checked at(0) below
        // that ends the test. The returned reference points into the recorder's list.
        EXPECT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events.at(0).first, name);
        return analytics->events.at(0).second;
    }
};

TEST_F(PopupAnalyticsTests, AShownPopupWithOnlyItsIdFillsEmptyFieldsAndTheDefaultEntryPoint) {
    // EntryPoint, Source and Metadata stay unset here: the first falls back to the provider, and
    // no source field is expected at all.
    popups.LogPopupShown(PopupShownContext{.Context = "OutOfBirds"});
    EXPECT_EQ(Only("popup_shown"), (PopupAnalyticsTestsFields{{"level", "12"},
                                                              {"session_id", "4"},
                                                              {"context", "OutOfBirds"},
                                                              {"details", ""},
                                                              {"description", ""},
                                                              {"entry_point", "Normal"}}));
}

TEST_F(PopupAnalyticsTests, SourceAndMetadataFollowAndMetadataReplacesAnEarlierKeyInItsPlace) {
    popups.LogPopupShown(PopupShownContext{.Context = "Offer",
                                           .EntryPoint = "Shop",
                                           .Source = PopupSource::Auto,
                                           .Metadata = PopupMetadata{{"entry_point", "Inbox"}, {"offer", "7"}}});
    // "Shop" is overwritten by the metadata's "Inbox" in sixth place, while the new key "offer"
    // goes to the end, after source.
    EXPECT_EQ(Only("popup_shown"), (PopupAnalyticsTestsFields{{"level", "12"},
                                                              {"session_id", "4"},
                                                              {"context", "Offer"},
                                                              {"details", ""},
                                                              {"description", ""},
                                                              {"entry_point", "Inbox"},
                                                              {"source", "Auto"},
                                                              {"offer", "7"}}));
}

TEST_F(PopupAnalyticsTests, AClosedPopupReportsStatusAndLastEventAndOneWithoutIdNothing) {
    // The first context leaves the id unset and the second sets it to an empty string. Both have a
    // status, so the id alone decides that nothing is sent.
    popups.LogPopupClosed(PopupClosedContext{.Details = "x", .Status = PopupStatus::Closed});
    popups.LogPopupClosed(PopupClosedContext{.Context = "", .Status = PopupStatus::Closed});
    EXPECT_TRUE(analytics->events.empty());

    // Source is free text for a closed popup, whereas a shown one takes a PopupSource value.
    popups.LogPopupClosed(PopupClosedContext{
        .Context = "Repick", .Status = PopupStatus::Success, .Source = "Button", .LastEventId = "ev-1"});
    EXPECT_EQ(Only("popup_closed"), (PopupAnalyticsTestsFields{{"level", "12"},
                                                               {"session_id", "4"},
                                                               {"context", "Repick"},
                                                               {"details", ""},
                                                               {"description", ""},
                                                               {"status", "Success"},
                                                               {"last_event_id", "ev-1"},
                                                               {"entry_point", "Normal"},
                                                               {"source", "Button"}}));
}

TEST_F(PopupAnalyticsTests, TheShortFormsCarryTheCostAsDetails) {
    // A cost of 0 has to arrive as "0", not as the empty details of a popup without a cost.
    popups.LogPopupShown("Refill", 0);
    popups.LogPopupClosed("Refill", 25, PopupStatus::Error);
    // ASSERT leaves the test here if an event is missing, before the indexes below could run past
    // the end.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].second.at("details"), "0");
    EXPECT_FALSE(analytics->events[0].second.Contains("source"));
    EXPECT_EQ(analytics->events[1].second.at("details"), "25");
    EXPECT_EQ(analytics->events[1].second.at("status"), "Error");
    EXPECT_FALSE(analytics->events[1].second.Contains("last_event_id"));
}

TEST(PopupAnalyticsWithoutProviderTests, AnEmptyEntryPointIsReportedEmpty) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    PopupAnalytics popups(analytics, analytics, analytics);
    // An entry point set to "" counts as given, unlike one left unset, and is sent as it is.
    popups.LogPopupShown(PopupShownContext{.Context = "Event", .EntryPoint = ""});
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].second.at("entry_point"), "");
}

}  // namespace
}  // namespace Brask::Tezra::Analytics
