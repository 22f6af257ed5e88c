/*
 * Checks eagle coin rewards as plain objects, with no engine loop or frames. The reward class
 * combines an amount, an optional multiplier and a source with a text adapter, and the reward then
 * answers for its name, art and stored data. The bar update takes such a reward and works through
 * callbacks that read the balance, write it and animate the bar. Its order depends on the source,
 * so the tests record each callback as a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "competitive/bootcamp/EagleCoinReward.h"
#include "rewards/core/RewardData.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

// Answers every key as "text of <key>".
class EagleCoinRewardTestsTexts final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    // The prefix shows that a name went through this lookup. Format returns the bare key, so a
    // name fetched that way would not match.
    std::string Get(const std::string& key) override { return "text of " + key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return key; }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

using EagleCoinRewardTestsSource = GameServer::Common::Models::Rewards::RewardSource;

// Zero takes the plural key as well, so a test for "more than one" would choose wrongly at 0.
TEST(EagleCoinReward, TheNameIsSingularForExactlyOneCoin) {
    EagleCoinRewardClass rewards(std::make_shared<EagleCoinRewardTestsTexts>());
    const struct {
        int32_t amount;
        std::string key;
    } cases[] = {
        {0, "Daily-Score-Challenge-Vaunty-Zevad-Coins"},
        {1, "Daily-Score-Challenge-Vaunty-Zevad-Coin"},
        {2, "Daily-Score-Challenge-Vaunty-Zevad-Coins"},
    };
    for (const auto& c : cases) {
        auto reward = rewards.Create(c.amount, std::nullopt, EagleCoinRewardTestsSource::MailBox);
        EXPECT_EQ(reward->RewardName(), "text of " + c.key) << c.amount;
    }
}

TEST(EagleCoinReward, TheClassBuildsTheRewardWithItsSourceAndMultiplier) {
    EagleCoinRewardClass rewards(std::make_shared<EagleCoinRewardTestsTexts>());
    auto reward = rewards.Create(15, 3, EagleCoinRewardTestsSource::MailBox);
    // Create hands back the general reward type, so the cast both proves the concrete class and
    // gives access to the multiplier.
    auto coins = std::dynamic_pointer_cast<EagleCoinReward>(reward);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->RewardType(), Rewards::RewardModels::RewardType::EagleCoin);
    EXPECT_EQ(coins->Amount(), 15);
    EXPECT_EQ(coins->CoinRushMultiplier, 3);
    EXPECT_EQ(coins->RewardSource, EagleCoinRewardTestsSource::MailBox);
    EXPECT_EQ(coins->RewardArtId(), "EagleCoin");
    EXPECT_TRUE(coins->RewardDescription().empty());

    const auto data = coins->ToDictionary();
    // Exactly two entries means that the source and the multiplier are not part of the stored
    // data.
    EXPECT_EQ(data.size(), 2u);
    EXPECT_EQ(Rewards::Unbox<Rewards::RewardModels::RewardType>(data.at(Rewards::RewardDataKeys::RewardType)),
              Rewards::RewardModels::RewardType::EagleCoin);
    EXPECT_EQ(Rewards::Unbox<int32_t>(data.at(Rewards::RewardDataKeys::Amount)), 15);
}

// With 100 stored and 5 coins won, a mailbox reward is added first and the bar runs 100-105. A
// tournament reward is already in the 100, so nothing is written and the bar starts at 100 - 5 =
// 95.
TEST(EagleCoinReward, OnlyAMailboxRewardRaisesTheStoredBalanceBeforeTheBarCounts) {
    struct Case {
        EagleCoinRewardTestsSource source;
        int32_t storedAfter;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {EagleCoinRewardTestsSource::MailBox, 105, {"set 105", "bar 100-105"}},
        {EagleCoinRewardTestsSource::DailyScoreTournament, 100, {"bar 95-100"}},
    };
    for (const auto& c : cases) {
        int32_t stored = 100;
        std::vector<std::string> steps;
        EagleCoinBarUpdate update;
        // The getter returns the current value, so a read after the write would give 105 and shift
        // the bar's range.
        update.EagleCoins = [&] { return stored; };
        update.SetEagleCoins = [&](int32_t coins) {
            stored = coins;
            steps.push_back("set " + std::to_string(coins));
        };
        update.AnimateBar = [&](int32_t from, int32_t to) {
            steps.push_back("bar " + std::to_string(from) + "-" + std::to_string(to));
        };
        EagleCoinReward reward(5, std::make_shared<EagleCoinRewardTestsTexts>());
        reward.RewardSource = c.source;
        update.Run(reward);
        EXPECT_EQ(stored, c.storedAfter);
        EXPECT_EQ(steps, c.steps);
    }
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
