/*
 * Checks that the reader finds an event through the controller and returns the completed levels
 * kept in that event's own data. The test builds a real controller over a fake clock and an empty
 * record, hands it three running events, and writes different counts to two of them. One reader is
 * given the controller directly and another gets none, so it depends on the service locator. Both
 * share one logger, so the error counts add up through the test.
 */
#include "bootstrap/testing/FakeDebugLogger.h"
#include "events/core/gameplay/GameplayChallengeProgressReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::Testing {
namespace {

using GameServer::Common::Models::Events::EventType;
using Runtime::TimeSpan;

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

TEST(GameplayChallengeProgressReaderTest, ReadsTheWonTilesOfTheEventsOwnRecordThroughTheController) {
    RegisterEventDataComponents();
    auto time = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    auto data = std::make_shared<PersistentEventData>();
    auto controller = std::make_shared<EventController>(
        time, std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data), nullptr, nullptr, nullptr,
        nullptr, std::make_shared<Run::Testing::TextAssets>());
    // Each event runs from an hour before the fake clock's now to an hour after it, so all three
    // are in progress.
    auto adventure = std::make_shared<const SourceEvent>(MakeEvent(
        time->now - TimeSpan::FromHours(1), time->now + TimeSpan::FromHours(1), EventType::GameplayCostumeEvent));
    auto other = std::make_shared<const SourceEvent>(MakeEvent(
        time->now - TimeSpan::FromHours(1), time->now + TimeSpan::FromHours(1), EventType::TenthAnniversaryEvent));
    auto frenzy = std::make_shared<const SourceEvent>(
        MakeEvent(time->now - TimeSpan::FromHours(1), time->now + TimeSpan::FromHours(1)));
    controller->SetEventSource(std::make_shared<StaticEventSource>(
        std::vector<SourceEventPtr>{adventure, other, frenzy}, std::vector<SourceEventPtr>{}));
    // The count is written through the reference that the component returns. The two events get 3
    // and 1, so a reader that mixed up their records would give a wrong number.
    controller->GetEventDataComponent<IGameplayChallengeEventData>(*adventure)->CompletedLevels() = 3;
    controller->GetEventDataComponent<IGameplayChallengeEventData>(*other)->CompletedLevels() = 1;

    auto logger = std::make_shared<FakeDebugLogger>();
    GameplayChallengeProgressReader reader(controller, logger);
    EXPECT_EQ(reader.CompletedLevels(adventure->Id()), 3);
    EXPECT_EQ(reader.CompletedLevels(other->Id()), 1);
    EXPECT_TRUE(logger->ErrorsAndExceptions().empty());
    // A kind that keeps no challenge data is a cast error, not a count.
    EXPECT_THROW(reader.CompletedLevels(frenzy->Id()), Runtime::InvalidCastException);

    // An event the controller does not know counts nothing won, and says so.
    EXPECT_EQ(reader.CompletedLevels(Runtime::Guid::NewGuid()), 0);
    // One error in total: neither the successful reads nor the failed cast added an entry.
    ASSERT_EQ(logger->ErrorsAndExceptions().size(), 1u);
    EXPECT_NE(logger->ErrorsAndExceptions()[0].find("is not active"), std::string::npos)
        << logger->ErrorsAndExceptions()[0];

    // Without a controller given, the service locator's is read at each call.
    GameplayChallengeProgressReader located(nullptr, logger);
    // Nothing is registered in the locator yet, so this read counts nothing and logs the second
    // error.
    EXPECT_EQ(located.CompletedLevels(adventure->Id()), 0);
    ::ServiceLocator<EventController>::SetService(controller);
    // The same reader now finds the controller, which shows that it did not keep the earlier empty
    // answer.
    EXPECT_EQ(located.CompletedLevels(adventure->Id()), 3);
    ::ServiceLocator<EventController>::SetService(nullptr);
    // The locator was emptied again just before this, so the controller does not stay behind for
    // other tests in the process.
    EXPECT_EQ(logger->ErrorsAndExceptions().size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
