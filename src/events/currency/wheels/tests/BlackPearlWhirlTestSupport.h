/*
 * Builds a whirl controller whose surroundings the test owns. WhirlWorld creates the providers and
 * the clock, and MakeController hands those same shared objects to each controller it makes. A
 * test sets up the section, the configuration or the time through the world, calls the controller,
 * and reads the outcome back from the objects the world still holds.
 */
#pragma once
// What the whirl's tests share: a settable server clock, configuration and section providers that
// hand out what the test holds, and a controller over them with the plain reward factory of the
// currency screens' tests.

#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "events/currency/wheels/BlackPearlWhirlController.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/events/currency/BlackPearlWhirlData.h"
#include "player/sections/events/currency/config/BlackPearlWhirlConfiguration.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events::Currency::Wheels::WhirlTesting {

// The date is fixed to May 2026 and marked UTC, so At(10, 12) means the same instant whatever the
// machine's time zone.
inline Runtime::DateTime At(int day, int hour, int minute = 0) {
    return Runtime::DateTime(2026, 5, day, hour, minute, 0, Runtime::DateTimeKind::Utc);
}

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Value() returns the held pointer itself, so the test and its caller look at one object.
// Assigning a new object to value shows at the next Value() call, while a pointer fetched earlier
// still refers to the old one.
class HeldWhirlData final : public Commons::Persistence::IPersistentDataProvider<BlackPearlWhirlData> {
public:
    std::shared_ptr<BlackPearlWhirlData> value = std::make_shared<BlackPearlWhirlData>();
    std::shared_ptr<BlackPearlWhirlData> Value() const override { return value; }
};

class HeldRewardFactory final : public Rewards::IRewardFactoryProvider {
public:
    // Held as the fake type rather than the interface, so that a test can reach the fake's own
    // members after the controller has used it.
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory =
        ScreenTesting::RecordingRewardFactory();
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return factory; }
};

// A controller over the defaults, a fresh section and the clock at 12:00 on 10 May.
struct WhirlWorld {
    std::shared_ptr<FakeConfigurationDataProvider<BlackPearlWhirlConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<BlackPearlWhirlConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<DailyChallengeConfiguration>> dailyChallenge =
        std::make_shared<FakeConfigurationDataProvider<DailyChallengeConfiguration>>();
    std::shared_ptr<HeldRewardFactory> rewards = std::make_shared<HeldRewardFactory>();
    std::shared_ptr<HeldWhirlData> data = std::make_shared<HeldWhirlData>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(At(10, 12));

    // Two calls give two controllers over one section and one clock.
    std::shared_ptr<BlackPearlWhirlController> MakeController() const {
        return std::make_shared<BlackPearlWhirlController>(configuration, dailyChallenge, rewards, data, clock);
    }
};

}  // namespace Brask::Tezra::Events::Currency::Wheels::WhirlTesting
