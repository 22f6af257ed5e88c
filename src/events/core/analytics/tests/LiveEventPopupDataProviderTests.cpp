/*
 * Checks how one live event becomes the shown and closed records of its popup. The provider is
 * given the event, the entry point and an optional source once, and each call adds the metadata,
 * plus the interaction when closing. The description is taken from the JSON configuration the
 * event carries.
 */
#include "events/core/analytics/LiveEventPopupDataProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "events/core/analytics/tests/LiveEventAnalyticsTestSupport.h"

namespace Brask::Tezra::Events {
namespace {

using AnalyticsTesting::FakeRunningEvents;
using ::Brask::Tezra::Analytics::PopupMetadata;
using ::Brask::Tezra::Analytics::PopupSource;
using GameServer::Common::Models::Events::EventType;

// The metadata comes back unchanged, and without any it stays unset instead of turning into an
// empty map. The source is likewise passed on as an optional.
TEST(LiveEventPopupDataProviderTests, ShownRecordCarriesTheEventAndPassesTheMetadataAsGiven) {
    FakeRunningEvents events;
    auto event = events.Add(EventType::CurrencyEvent, R"({"HeaderLocalizationKey":"Currency-Header"})");
    LiveEventPopupDataProvider provider(event, "StartScreen", PopupSource::Auto);

    ::Brask::Tezra::Analytics::PopupShownContext shown = provider.GetPopupShownData(PopupMetadata{{"k", "v"}});
    EXPECT_EQ(shown.Context, "CurrencyEvent");
    EXPECT_EQ(shown.Details, event->Id().ToString());
    EXPECT_EQ(shown.Description, "Currency-Header");
    EXPECT_EQ(shown.EntryPoint, "StartScreen");
    EXPECT_EQ(shown.Source, PopupSource::Auto);
    EXPECT_EQ(shown.Metadata, (PopupMetadata{{"k", "v"}}));

    LiveEventPopupDataProvider noSource(event, "Map", std::nullopt);
    ::Brask::Tezra::Analytics::PopupShownContext bare = noSource.GetPopupShownData(std::nullopt);
    EXPECT_EQ(bare.Source, std::nullopt);
    EXPECT_EQ(bare.Metadata, std::nullopt);
}

// The interaction is written as a "status" entry in the metadata, but a status the caller already
// put there wins: "Bought" stays although the interaction is Success. Without metadata, a map is
// created to hold it, so unlike the shown record a closed one has metadata here even when none was
// given.
TEST(LiveEventPopupDataProviderTests, ClosedRecordAddsTheInteractionAsStatusUnlessOneIsGiven) {
    FakeRunningEvents events;
    auto event = events.Add(EventType::GruntharEvent, R"({"HeaderLocalizationKey":"G"})");
    LiveEventPopupDataProvider manual(event, "Lobby", PopupSource::Manual);

    ::Brask::Tezra::Analytics::PopupClosedContext kept =
        manual.GetPopupClosedData(PopupInteraction::Success, PopupMetadata{{"status", "Bought"}, {"x", "1"}});
    EXPECT_EQ(kept.Metadata, (PopupMetadata{{"status", "Bought"}, {"x", "1"}}));
    EXPECT_EQ(kept.Context, "GruntharEvent");
    EXPECT_EQ(kept.Details, event->Id().ToString());
    EXPECT_EQ(kept.Description, "G");
    EXPECT_EQ(kept.EntryPoint, "Lobby");
    // In the closed record the source is text: the name of the enum value, or an empty string when
    // there is no source.
    EXPECT_EQ(kept.Source, "Manual");
    // The interaction does not reach this field; it goes into the metadata only.
    EXPECT_EQ(kept.Status, std::nullopt);
    EXPECT_EQ(kept.LastEventId, std::nullopt);

    EXPECT_EQ(manual.GetPopupClosedData(PopupInteraction::Consumed, PopupMetadata{{"x", "1"}}).Metadata,
              (PopupMetadata{{"x", "1"}, {"status", "Consumed"}}));

    LiveEventPopupDataProvider noSource(event, "Lobby", std::nullopt);
    ::Brask::Tezra::Analytics::PopupClosedContext added =
        noSource.GetPopupClosedData(PopupInteraction::Close, std::nullopt);
    EXPECT_EQ(added.Metadata, (PopupMetadata{{"status", "Close"}}));
    EXPECT_EQ(added.Source, "");
}

// Three ways to have no header give the same empty text: an empty key, a configuration without the
// key, and no configuration at all.
TEST(LiveEventPopupDataProviderTests, DescriptionIsEmptyWithoutAHeaderKeyOrConfiguration) {
    FakeRunningEvents events;
    for (const std::optional<std::string>& data : {std::optional<std::string>(R"({"HeaderLocalizationKey":""})"),
                                                   std::optional<std::string>("{}"), std::optional<std::string>()}) {
        SCOPED_TRACE(data.value_or("no data"));
        // Each pass adds one more event to the same list. That does no harm, as the provider works
        // from the event Add returns and not from the list.
        LiveEventPopupDataProvider provider(events.Add(EventType::CurrencyEvent, data), "Lobby", std::nullopt);
        EXPECT_EQ(provider.GetPopupShownData(std::nullopt).Description, "");
        EXPECT_EQ(provider.GetPopupClosedData(PopupInteraction::Close, std::nullopt).Description, "");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events
