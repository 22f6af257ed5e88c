// The tower intro's open currency event: reported only while the event's shop is open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "client/TowerIntroAdapters.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra {
namespace {

namespace Ev = GameServer::Common::Models::Events;
using Runtime::TimeSpan;

// Checks which event the currency lookup returns as the end date, grace period and configuration
// flag vary. A fake fetcher hands out a hand-filled event list, and a fake clock supplies the
// instant that event dates are computed from. The same clock goes into the lookup, so each case is
// fixed relative to now and does not depend on real time. Each case builds its own fetcher and
// configuration section, so nothing but the clock carries over. Results are compared by pointer,
// so the lookup has to hand back the very event the fetcher holds.
class RunningEvents final : public Events::IEventFetcher {
public:
    std::vector<Events::LiveEventPtr> events;

protected:
    // Filters with the caller's predicate and ignores the bool. List order is kept, which decides
    // what counts as the first running event. Entries are dereferenced unchecked, so the list must
    // not hold null.
    std::vector<Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Events::LiveEvent&)>& isOfType, bool) override {
        std::vector<Events::LiveEventPtr> running;
        for (const auto& event : events)
            if (isOfType(*event)) running.push_back(event);
        return running;
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

template <class C>
Events::LiveEventPtr MakeEvent(Ev::EventType type, Runtime::DateTime end, TimeSpan grace) {
    Ev::TypedEvent<C> typed;
    typed.SetId(Runtime::Guid::NewGuid());
    typed.Type = type;
    typed.EndDate = end;
    typed.GracePeriod = grace;
    typed.SetConfiguration(std::make_shared<C>());
    // Copies just the Event part of the typed event, so callers get a plain Event whose concrete
    // type is no longer TypedEvent.
    return std::make_shared<Ev::Event>(static_cast<const Ev::Event&>(typed));
}

TEST(TowerIntroAdaptersTest, TheOpenCurrencyEventIsTheFirstRunningOneWhileItsShopIsOpen) {
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    struct Case {
        std::string name;
        bool allowed;
        // Both spans count from the clock's now: the shop closes at now + untilEnd - grace. With 2
        // days and 1 day it closes a day from now; with 12 hours and 1 day it closed 12 hours ago;
        // with 1 day each it closes exactly now, which still counts as open.
        TimeSpan untilEnd;
        TimeSpan grace;
        bool expectEvent;
    };
    const Case cases[] = {
        {"open", true, TimeSpan::FromDays(2), TimeSpan::FromDays(1), true},
        {"exactly at end minus grace", true, TimeSpan::FromDays(1), TimeSpan::FromDays(1), true},
        {"in its grace period", true, TimeSpan::FromHours(12), TimeSpan::FromDays(1), false},
        {"currency events not allowed", false, TimeSpan::FromDays(2), TimeSpan::FromDays(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto events = std::make_shared<RunningEvents>();
        auto currency =
            MakeEvent<Ev::CurrencyEventConfiguration>(Ev::EventType::CurrencyEvent, clock->now + c.untilEnd, c.grace);
        // The costume event comes first and is running too, so the lookup has to choose by type
        // and not take the head of the list.
        events->events = {MakeEvent<Ev::TOFCostumeEventConfiguration>(Ev::EventType::TOFCostumeEvent,
                                                                      clock->now + TimeSpan::FromDays(3), TimeSpan()),
                          currency};
        auto section = std::make_shared<FakeConfigurationDataProvider<Events::EventCurrencyConfiguration>>();
        section->value.AllowCurrencyEvent = c.allowed;
        auto lookup = Client::MakeOpenCurrencyEventLookup(events, clock, section);
        EXPECT_EQ(lookup(), c.expectEvent ? currency : nullptr);
    }
    // No currency event, or a service missing: none.
    auto section = std::make_shared<FakeConfigurationDataProvider<Events::EventCurrencyConfiguration>>();
    // The flag is on, so the null results below cannot come from currency events being disallowed.
    section->value.AllowCurrencyEvent = true;
    EXPECT_EQ(Client::MakeOpenCurrencyEventLookup(std::make_shared<RunningEvents>(), clock, section)(), nullptr);
    // The result is invoked at once, so even with a null fetcher the factory has to return
    // something callable.
    EXPECT_EQ(Client::MakeOpenCurrencyEventLookup(nullptr, clock, section)(), nullptr);
    EXPECT_EQ(Client::MakeOpenCurrencyEventLookup(std::make_shared<RunningEvents>(), nullptr, section)(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
