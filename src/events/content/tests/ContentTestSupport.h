#pragma once
// An event controller over a list of events the test fills, on a clock that stands still until
// moved, for the live event content's tests.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/controller/EventController.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::Testing {

class ContentEventSource final : public IEventSource {
public:
    std::vector<SourceEventPtr> ActiveEvents() const override { return active; }
    std::vector<SourceEventPtr> DisabledEvents() const override { return {}; }
    AsyncCallbackList& OnActiveEventsUpdated() override { return updated; }
    void DetectNewDisabledEvents(Runtime::DateTime) override {}
    void ClearDisabledEvents() override {}

    std::vector<SourceEventPtr> active;
    AsyncCallbackList updated;
};

struct ContentEvents {
    ContentEvents() { controller->SetEventSource(source); }

    // An event of the kind with the configuration text, running an hour either side of now.
    SourceEventPtr Add(GameServer::Common::Models::Events::EventType type, std::string data = "{}") {
        auto event =
            MakeEvent(time->now - Runtime::TimeSpan::FromHours(1), time->now + Runtime::TimeSpan::FromHours(1), type);
        event.Data = std::move(data);
        auto added = std::make_shared<const GameServer::Common::Models::Events::Event>(std::move(event));
        source->active.push_back(added);
        return added;
    }
    // The controller reads the source's list again and tells its subscribers.
    void Update() { source->updated.Raise().Wait(); }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PersistentEventData> data = std::make_shared<PersistentEventData>();
    std::shared_ptr<GameStates::ReferenceDataProvider<PersistentEventData>> provider =
        std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data);
    std::shared_ptr<ContentEventSource> source = std::make_shared<ContentEventSource>();
    std::shared_ptr<EventController> controller =
        std::make_shared<EventController>(time, provider, nullptr, nullptr, nullptr, nullptr, nullptr);
};

}  // namespace Brask::Tezra::Events::Testing
