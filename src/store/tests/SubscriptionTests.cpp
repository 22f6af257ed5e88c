/*
 * Tests the subscription controller against a settable UTC clock, real cooldown handlers and a
 * player document kept in memory. A test moves clock->now, buys or claims, then reads the
 * controller's answers, the stored claim date, the save count and the log. Subscription days are
 * counted between resets at 08:00, so many expected dates turn on which side of that hour a moment
 * falls. The closing tests go to the cooldown settings directly, which keep mode and time as text
 * in a product's metadata.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "player/config/TuningRecords.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Task.h"
#include "store/billing/ProductMetadataProvider.h"
#include "store/billing/SubscriptionController.h"
#include "store/shop/SubscriptionCooldown.h"

namespace Brask::Tezra::Payment::Subscription {
namespace {

namespace Cooldown = Shops::Gems::Subscription::Cooldown;
using Runtime::DateTime;
using Runtime::DateTimeKind;

DateTime SubscriptionTestsAt(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
    return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc);
}

const std::string kGemLetter = "com.brask.quon.gemletter.999";
const std::string kFeatherLetter = "com.brask.quon.featherletter.999";

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Plays both the data provider and the storage, which is why the fixture passes `player` to the
// controller twice. The progress object is shared, so a test sees the controller's writes without
// a save; `saves` tells whether one was asked for.
class SubscriptionTestsPlayer final : public Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>,
                                      public Commons::Persistence::IPlayerDataStorageController {
public:
    std::shared_ptr<Player::PlayerProgress> Value() const override { return progress; }
    void SaveToLocalStorage() override { ++saves; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    int saves = 0;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class SubscriptionTestsMetadata final : public Code::System::Payment::IProductMetadataProvider {
public:
    std::optional<Configuration::ProductMetaData> Get(const std::string& productId) override {
        // Ids are compared exactly and the first match wins. The record is returned as a copy, so
        // changing it leaves `records` untouched.
        for (const auto& record : records)
            if (record.Id == productId) return record;
        return std::nullopt;
    }
    std::vector<Configuration::ProductMetaData> records;
};

class SubscriptionTest : public ::testing::Test {
protected:
    SubscriptionTest() {
        dailyChallenge->value.DailyChallengeStartTime = "08:30";
        // Built in the constructor's body, when all the parts it shares already exist. The list
        // holds one special handler, the one that reads the metadata; the feather letter goes to
        // the default handler. No test changes gemShop, so all of them run on the default gem shop
        // configuration.
        controller = std::make_shared<SubscriptionController>(
            clock, player, player, gemShop, dailyChallenge,
            std::vector<std::shared_ptr<Cooldown::ISubscriptionCooldownHandler>>{
                std::make_shared<Cooldown::GemLetterCooldownHandler>(clock, metadata, logger)},
            std::make_shared<Cooldown::DefaultCooldownHandler>(clock), nullptr, logger);
    }

    // The gem letter's metadata selects the specific-time cooldown at `time`.
    void GemLetterAtSpecificTime(const std::string& time) {
        Configuration::ProductMetaData record;
        record.Id = kGemLetter;
        record.Metadata = {{"CooldownMode", "AtSpecificTime"}, {"CooldownSpecificTime", time}};
        // Replaces the whole list. The controller was built earlier, but the metadata is looked up
        // through the shared provider, so the new time applies to the next claim.
        metadata->records = {record};
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(SubscriptionTestsAt(2024, 5, 10, 7, 0));
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<SubscriptionTestsPlayer> player = std::make_shared<SubscriptionTestsPlayer>();
    std::shared_ptr<FakeConfigurationDataProvider<Shop::GemShopConfiguration>> gemShop =
        std::make_shared<FakeConfigurationDataProvider<Shop::GemShopConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>> dailyChallenge =
        std::make_shared<FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>>();
    std::shared_ptr<SubscriptionTestsMetadata> metadata = std::make_shared<SubscriptionTestsMetadata>();
    std::shared_ptr<SubscriptionController> controller;
};

TEST_F(SubscriptionTest, DailyResetsFallAtTheStartHourWithTheMinutesIgnored) {
    struct Case {
        DateTime time;
        DateTime lastReset;
    };
    // 08:00 itself already belongs to the new day, as row two shows. At 07:59 the last reset is
    // still that of the day before, and the last row steps back over a month's end into 29
    // February of a leap year.
    const std::vector<Case> cases{{SubscriptionTestsAt(2024, 5, 10, 7, 59), SubscriptionTestsAt(2024, 5, 9, 8, 0)},
                                  {SubscriptionTestsAt(2024, 5, 10, 8, 0), SubscriptionTestsAt(2024, 5, 10, 8, 0)},
                                  {SubscriptionTestsAt(2024, 5, 10, 23, 59), SubscriptionTestsAt(2024, 5, 10, 8, 0)},
                                  {SubscriptionTestsAt(2024, 3, 1, 0, 0), SubscriptionTestsAt(2024, 2, 29, 8, 0)}};
    for (const auto& c : cases) {
        EXPECT_EQ(controller->GetLastResetTime(c.time), c.lastReset) << c.time.ToString();
        EXPECT_EQ(controller->GetNextResetTime(c.time), c.lastReset.AddDays(1)) << c.time.ToString();
    }
    // One minute before the hour the next reset is today's, not tomorrow's. This form without an
    // argument takes the time from the clock.
    clock->now = SubscriptionTestsAt(2024, 5, 10, 7, 59);
    EXPECT_EQ(controller->GetNextResetTime(), SubscriptionTestsAt(2024, 5, 10, 8, 0));
}

TEST_F(SubscriptionTest, APurchaseLastsItsDaysFromTheResetBeforeIt) {
    EXPECT_FALSE(controller->IsSubscriptionActive(kGemLetter));  // never bought: its dates are in 2005
    EXPECT_FALSE(controller->IsAnySubscriptionActive());

    clock->now = SubscriptionTestsAt(2024, 5, 10, 7, 0);
    controller->BuySubscription(kGemLetter);
    EXPECT_EQ(player->saves, 1);
    // The purchase at 07:00 counts from the reset before it, 9 May 08:00, and 30 days from there
    // is 8 June 08:00. The hour left of the first reset day counts as a whole day, so the
    // subscription really runs for 29 days and 1 hour.
    EXPECT_EQ(controller->GetSubscriptionEndDate(kGemLetter), SubscriptionTestsAt(2024, 6, 8, 8, 0));
    EXPECT_EQ(controller->DaysLeftOfSubscription(kGemLetter), 30);

    clock->now = SubscriptionTestsAt(2024, 5, 12, 9, 0);
    // From 9 May 08:00 to 12 May 09:00 is 3 days and 1 hour, and the odd hour is dropped; 30 - 3
    // leaves 27.
    EXPECT_EQ(controller->DaysPassedSinceSubscriptionPurchase(kGemLetter), 3);
    EXPECT_EQ(controller->DaysLeftOfSubscription(kGemLetter), 27);

    clock->now = SubscriptionTestsAt(2024, 6, 8, 7, 59);
    EXPECT_TRUE(controller->IsSubscriptionActive(kGemLetter));
    ASSERT_EQ(controller->GetActiveSubscriptions().size(), 1u);
    EXPECT_EQ(controller->GetActiveSubscriptions()[0].ProductId, kGemLetter);
    // The end is exclusive: the letter is active at 07:59 and no longer at 08:00 sharp.
    clock->now = SubscriptionTestsAt(2024, 6, 8, 8, 0);
    EXPECT_FALSE(controller->IsSubscriptionActive(kGemLetter));
    EXPECT_FALSE(controller->IsAnySubscriptionActive());
}

TEST_F(SubscriptionTest, TheRewardIsCollectableOncePerDayAndOnlyWithASynchronisedClock) {
    clock->now = SubscriptionTestsAt(2024, 5, 10, 7, 0);
    controller->BuySubscription(kFeatherLetter);
    // An unsynchronised clock holds back a reward that is otherwise due: the same question with
    // nothing but this flag changed gets true.
    clock->synced = false;
    EXPECT_FALSE(controller->IsDailyRewardAvailable(kFeatherLetter));
    clock->synced = true;
    EXPECT_TRUE(controller->IsDailyRewardAvailable(kFeatherLetter));

    clock->now = SubscriptionTestsAt(2024, 5, 10, 7, 30);
    EXPECT_TRUE(controller->ClaimReward(kFeatherLetter));
    // The feather letter is stamped with the moment of the claim itself. The two saves are the
    // purchase and this claim.
    EXPECT_EQ(player->progress->GetSubscription(kFeatherLetter).SubscriptionLastClaimedDate, clock->now);
    EXPECT_EQ(player->saves, 2);
    EXPECT_FALSE(controller->IsDailyRewardAvailable(kFeatherLetter));

    // A second claim before the next reset changes nothing.
    clock->now = SubscriptionTestsAt(2024, 5, 10, 7, 59);
    // Still inside the reset day that began on 9 May at 08:00, which the 07:30 claim has used up.
    // The refusal shows in the return value and a logged warning, not in an exception.
    EXPECT_FALSE(controller->ClaimReward(kFeatherLetter));
    EXPECT_EQ(player->progress->GetSubscription(kFeatherLetter).SubscriptionLastClaimedDate,
              SubscriptionTestsAt(2024, 5, 10, 7, 30));
    EXPECT_EQ(player->saves, 2);
    EXPECT_EQ(logger->Lines().back(),
              "warning Tried to claim subcription reward when its not available! Please don't do that");

    // Half an hour after the claim is enough, because a reset lies between them; the wait is not
    // 24 hours from the claim.
    clock->now = SubscriptionTestsAt(2024, 5, 10, 8, 0);
    EXPECT_TRUE(controller->IsDailyRewardAvailable(kFeatherLetter));
}

TEST_F(SubscriptionTest, AProductWithoutAConfiguredLengthIsNeverActiveAndHasNoDaysLeft) {
    const std::string product = "com.brask.quon.unknownletter";
    // Buying is not refused for a product without a length, but 0 days leave no time in which it
    // could be active.
    controller->BuySubscription(product);
    EXPECT_EQ(controller->SubscriptionLengthInDays(product), 0);
    EXPECT_FALSE(controller->IsSubscriptionActive(product));
    EXPECT_FALSE(controller->IsDailyRewardAvailable(product));
    EXPECT_EQ(controller->DaysLeftOfSubscription(product), 0);
    EXPECT_EQ(logger->Lines().back(), "warning Product " + product +
                                          " can't be found in the SubscriptionLengthForProducts, you're probably "
                                          "doing something wrong");
}

TEST_F(SubscriptionTest, AHiddenLetterShowsOnlyWhileThePlayerHoldsIt) {
    // The feather letter is configured hidden, the gem letter is not.
    EXPECT_FALSE(controller->ShouldHideSubscription(kGemLetter));
    EXPECT_TRUE(controller->ShouldHideSubscription(kFeatherLetter));
    clock->now = SubscriptionTestsAt(2024, 5, 10, 7, 0);
    controller->BuySubscription(kFeatherLetter);
    EXPECT_FALSE(controller->ShouldHideSubscription(kFeatherLetter));
    // The letter has run out by now, so hiding goes by holding it at this moment, not by ever
    // having bought it.
    clock->now = SubscriptionTestsAt(2024, 6, 8, 8, 0);
    EXPECT_TRUE(controller->ShouldHideSubscription(kFeatherLetter));
}

TEST_F(SubscriptionTest, TheGemLetterIsStampedWithTheLatestOccurrenceOfItsTime) {
    GemLetterAtSpecificTime("10:30");
    struct Case {
        DateTime claim;
        DateTime stamp;
    };
    // At 10:29 the latest 10:30 is that of the day before; at 10:30 exactly it is the same day's.
    // The 09:45 row shows that hour and minute are compared together: 45 is past 30, but the hour
    // has not reached 10.
    const std::vector<Case> cases{{SubscriptionTestsAt(2024, 5, 5, 10, 29), SubscriptionTestsAt(2024, 5, 4, 10, 30)},
                                  {SubscriptionTestsAt(2024, 5, 5, 10, 30), SubscriptionTestsAt(2024, 5, 5, 10, 30)},
                                  {SubscriptionTestsAt(2024, 5, 5, 9, 45), SubscriptionTestsAt(2024, 5, 4, 10, 30)}};
    for (const auto& c : cases) {
        // Goes back and buys again for each row, so a row does not hang on the stamp before it:
        // the third claim, at 09:45, is earlier than the second row's stamp of 10:30 on the same
        // day.
        clock->now = SubscriptionTestsAt(2024, 5, 4, 9, 0);
        controller->BuySubscription(kGemLetter);
        clock->now = c.claim;
        ASSERT_TRUE(controller->ClaimReward(kGemLetter)) << c.claim.ToString();
        EXPECT_EQ(player->progress->GetSubscription(kGemLetter).SubscriptionLastClaimedDate, c.stamp)
            << c.claim.ToString();
    }
    EXPECT_EQ(logger->ErrorsAndExceptions().size(), 0u);
}

TEST_F(SubscriptionTest, AnUnusableSpecificTimeStampsTheClaimTimeWithOneError) {
    // In turn: hour too large, minute too large, hour not a number, no colon, and nothing after
    // the colon.
    for (const std::string time : {"25:00", "10:60", "ab:10", "1030", "10:"}) {
        GemLetterAtSpecificTime(time);
        logger->Clear();
        clock->now = SubscriptionTestsAt(2024, 5, 4, 9, 0);
        controller->BuySubscription(kGemLetter);
        clock->now = SubscriptionTestsAt(2024, 5, 5, 10, 29);
        // A bad setting does not cost the player the reward: the claim goes through, stamped with
        // its own time, and the reward then counts as collected.
        EXPECT_TRUE(controller->ClaimReward(kGemLetter)) << time;
        EXPECT_EQ(player->progress->GetSubscription(kGemLetter).SubscriptionLastClaimedDate, clock->now) << time;
        EXPECT_FALSE(controller->IsDailyRewardAvailable(kGemLetter)) << time;
        EXPECT_EQ(logger->ErrorsAndExceptions().size(), 1u) << time;
    }
}

TEST_F(SubscriptionTest, TheCooldownModeDefaultsToThePurchaseTime) {
    Configuration::ProductMetaData record;
    record.Id = kGemLetter;
    // A record without a mode is a normal state, so it gives the default and logs no error.
    EXPECT_EQ(Cooldown::CooldownSettingsExtensions::GetCooldownMode(record, logger.get()),
              Cooldown::SubscriptionCooldownMode::AtPurchaseTime);
    record.Metadata = {{"CooldownMode", "1"}};
    // The mode can be written as its number as well as by its name.
    EXPECT_EQ(Cooldown::CooldownSettingsExtensions::GetCooldownMode(record, logger.get()),
              Cooldown::SubscriptionCooldownMode::AtSpecificTime);
    EXPECT_EQ(logger->ErrorsAndExceptions().size(), 0u);
    record.Metadata = {{"CooldownMode", "AtLunch"}, {"CooldownSpecificTime", "10:30"}};
    // A text that names no mode is logged as an error and then treated like a missing one,
    // although a specific time is present.
    EXPECT_EQ(Cooldown::CooldownSettingsExtensions::GetCooldownMode(record, logger.get()),
              Cooldown::SubscriptionCooldownMode::AtPurchaseTime);
    EXPECT_EQ(logger->Lines().back(), "error Failed to parse cooldown mode from product metadata " + kGemLetter);

    // Claimed through the controller, a letter without a mode is stamped with the claim time.
    record.Metadata = {{"CooldownSpecificTime", "10:30"}};
    metadata->records = {record};
    controller->BuySubscription(kGemLetter);
    clock->now = SubscriptionTestsAt(2024, 5, 10, 7, 45);
    ASSERT_TRUE(controller->ClaimReward(kGemLetter));
    // Despite its name, AtPurchaseTime stamps the moment of the claim, 07:45, not that of the
    // purchase at 07:00. The 10:30 in the metadata goes unused because no mode selects it.
    EXPECT_EQ(player->progress->GetSubscription(kGemLetter).SubscriptionLastClaimedDate, clock->now);
}

TEST(SubscriptionCooldownTimeTest, WritesAndReadsTheTextForm) {
    Configuration::ProductMetaData record;
    Cooldown::CooldownSettingsExtensions::SetCooldownSpecificTime(record, {7, 5});
    Cooldown::CooldownSettingsExtensions::SetCooldownMode(record, Cooldown::SubscriptionCooldownMode::AtSpecificTime);
    // Written without leading zeros, so {7, 5} becomes "7:5", not "07:05"; both forms read back as
    // the same time.
    EXPECT_EQ(record.Metadata.at("CooldownSpecificTime"), "7:5");
    EXPECT_EQ(record.Metadata.at("CooldownMode"), "AtSpecificTime");
    EXPECT_EQ(Cooldown::CooldownSettingsExtensions::GetCooldownSpecificTime(record),
              (Cooldown::SubscriptionCooldownTime{7, 5}));
    EXPECT_EQ(Cooldown::SubscriptionCooldownTime::Parse("07:05"), (Cooldown::SubscriptionCooldownTime{7, 5}));
    // A missing entry reads as 0:00 and does not throw, while text that is present but malformed
    // makes Parse throw.
    EXPECT_EQ(Cooldown::CooldownSettingsExtensions::GetCooldownSpecificTime(Configuration::ProductMetaData{}),
              (Cooldown::SubscriptionCooldownTime{0, 0}));
    EXPECT_THROW(Cooldown::SubscriptionCooldownTime::Parse("seven"), Runtime::FormatException);
    EXPECT_THROW(Cooldown::SubscriptionCooldownTime::Parse("7:five"), Runtime::FormatException);
    // Rejects an hour out of range with an empty result instead of an exception: 24:00 fails,
    // while 23:59 is accepted.
    EXPECT_FALSE(Cooldown::SubscriptionCooldownTime::TryParseTimeOfDay("24:00"));
    EXPECT_EQ(Cooldown::SubscriptionCooldownTime::TryParseTimeOfDay("23:59"),
              (Cooldown::SubscriptionCooldownTime{23, 59}));
}

}  // namespace
}  // namespace Brask::Tezra::Payment::Subscription
