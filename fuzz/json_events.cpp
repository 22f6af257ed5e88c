// The scheduled live events as the game server sends them (wire settings),
// and each event's configuration read as its kind's class. An input that
// starts with a byte below ' ' is instead one configuration text, of the
// kind that byte picks among the registered kinds.

#include <vector>

#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurationRegistration.h"
#include "server/model/events/ScheduledEventsResponse.h"

namespace Events = Brask::Tezra::GameServer::Common::Models::Events;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Http::Events::ScheduledEventsResponse;

namespace {

const std::vector<Events::EventType>& Kinds() {
    static const std::vector<Events::EventType> kinds = [] {
        std::vector<Events::EventType> all;
        for (Events::EventType type : Events::Event::GetEventTypes<Events::EventConfiguration>()) all.push_back(type);
        return all;
    }();
    return kinds;
}

void ReadConfiguration(Events::EventType type, std::string_view text) {
    try {
        Events::Event::Registry().Get(type).Parse(text);
    } catch (const Runtime::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    if (!input.Empty() && input.Rest().front() < ' ') {
        const uint8_t pick = input.TakeByte();
        ReadConfiguration(Kinds()[pick % Kinds().size()], input.Rest());
        return 0;
    }
    ScheduledEventsResponse response;
    try {
        response = Runtime::Json::Deserialize<ScheduledEventsResponse>(input.Rest(), WireJsonSettings);
    } catch (const Runtime::Exception&) {
        return 0;
    }
    for (const Events::Event& event : response.ScheduledEvents) {
        if (event.Data) ReadConfiguration(event.Type, *event.Data);
    }
    return 0;
}
