// The tower climb over the shipped assets: the event popup content map puts a running climb among
// the events that bring a popup (the start screen builds its event buttons from them), without a
// generic popup body, since the climb opens a screen of its own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "commons/assets/ResourcesAssetLoader.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra {
namespace {

namespace TowerClimbTemplateModels = ::Brask::Tezra::GameServer::Common::Models::Events;

TEST(TowerClimbTemplateTests, TheShippedContentMapListsARunningClimbAmongTheEventsWithAPopup) {
    using TowerClimbTemplateModels::EventType;
    Events::RegisterEventDataComponents();
    auto clock = std::make_shared<Events::Testing::ManualServerTime>();
    auto persistent = std::make_shared<Events::PersistentEventData>();
    auto provider = std::make_shared<GameStates::ReferenceDataProvider<Events::PersistentEventData>>(persistent);
    auto controller = std::make_shared<Events::EventController>(
        clock, provider, nullptr, std::make_shared<Events::EventNotificationService>(clock, provider), nullptr, nullptr,
        std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>());

    // A running climb, and a running kind the map leaves out (its events bring no popup).
    auto running = [&](EventType type) {
        auto event = std::make_shared<
            TowerClimbTemplateModels::TypedEvent<TowerClimbTemplateModels::PowerGrindEventConfiguration>>();
        event->SetId(Runtime::Guid::NewGuid());
        event->Type = type;
        event->StartDate = clock->now - Runtime::TimeSpan::FromHours(1);
        event->EndDate = clock->now + Runtime::TimeSpan::FromDays(3);
        event->IsEnabled = true;
        event->SetConfiguration(std::make_shared<TowerClimbTemplateModels::PowerGrindEventConfiguration>());
        return std::shared_ptr<const TowerClimbTemplateModels::Event>(event);
    };
    auto climb = running(EventType::PowerGrind);
    auto other = running(EventType::FeatherFrenzyEvent);
    controller->SetEventSource(std::make_shared<Events::StaticEventSource>(
        std::vector<Events::SourceEventPtr>{other, climb}, std::vector<Events::SourceEventPtr>{}));

    ASSERT_EQ(controller->GetRunningEvents().size(), 2u);
    EXPECT_EQ(controller->GetRunningEventsWithPopup(), std::vector<Events::SourceEventPtr>{climb});
    EXPECT_EQ(controller->GetFirstOrDefaultRunningEventWithPopup(EventType::PowerGrind),
              std::optional<Events::SourceEventPtr>(climb));
    EXPECT_EQ(controller->GetEventPopupContent(*climb), std::nullopt) << "the climb has no generic popup body";

    clock->synced = false;
    EXPECT_TRUE(controller->GetRunningEventsWithPopup().empty()) << "no button before the clock is synced";
}

}  // namespace
}  // namespace Brask::Tezra
