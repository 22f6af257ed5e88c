// The coin boost's reward ids, definitions and resources.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitive/arena/ArenaCoinBoost.h"

namespace {

using namespace Brask::Tezra::Competitive::Arena;

// Ties the static id builder to the repository's fixed order. Index 3 is the 2x boost for 30
// minutes and index 9, the last, lasts 1440 minutes, so inserting a definition before either one
// shifts these checks.
TEST(ArenaCoinBoost, RewardIdsMatchTheirDefinitions) {
    ReadOnlyArenaCoinBoostRewardRepository repository;
    const auto all = repository.GetAll();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(ReadOnlyArenaCoinBoostRewardRepository::GetRewardId(2, 30), all[3]->Id());
    EXPECT_FLOAT_EQ(all[3]->Multiplier, 2.0f);
    EXPECT_DOUBLE_EQ(all[3]->Duration.TotalMinutes(), 30.0);
    EXPECT_EQ(all[3]->ToVerboseString(), "ArenaCoinBoost-2-30");
    EXPECT_EQ(all[9]->ToVerboseString(), "ArenaCoinBoost-2-1440");
    EXPECT_NE(repository.GetAll()[3], all[3]);  // new objects on every call

    const auto found = repository.Get(ReadOnlyArenaCoinBoostRewardRepository::GetRewardId(2, 30));
    ASSERT_NE(found, nullptr);
    // Compared by id because each fetch builds new objects; comparing the pointers would fail even
    // for the same reward.
    EXPECT_EQ(found->Id(), all[3]->Id());
    // An id can be built for a combination that has no definition. Looking it up gives null, not
    // an exception, and the asynchronous form agrees.
    EXPECT_EQ(repository.Get(ReadOnlyArenaCoinBoostRewardRepository::GetRewardId(3, 30)), nullptr);
    EXPECT_EQ(repository.GetAsync(ReadOnlyArenaCoinBoostRewardRepository::GetRewardId(3, 30)).Result(), nullptr);
    EXPECT_EQ(repository.GetAllAsync({}).Result().size(), 10u);
}

// The resource list runs in the same order as the rewards, from 5 to 1440 minutes, with 30 at
// index 3. Its ids are the readable texts that the rewards return from ToVerboseString.
TEST(ArenaCoinBoost, ResourcesNameEveryCombination) {
    const auto& resources = ReadOnlyArenaCoinBoostResourceRepository::Resources();
    ASSERT_EQ(resources.size(), 10u);
    EXPECT_EQ(resources.front().first, "ArenaCoinBoost-2-5");
    EXPECT_EQ(resources.back().first, "ArenaCoinBoost-2-1440");
    const auto& thirty = *resources[3].second;
    EXPECT_EQ(thirty.Id(), "ArenaCoinBoost-2-30");
    EXPECT_EQ(thirty.Name, "ArenaCoinBoost-2-30");
    EXPECT_EQ(thirty.Description, "Arena coin boost 2x for 30 minutes");
    EXPECT_EQ(thirty.RechargeAmount, 1);
    EXPECT_FALSE(thirty.ExchangeRates.has_value());

    ReadOnlyArenaCoinBoostResourceRepository repository;
    const auto found = repository.Get(std::string("ArenaCoinBoost-2-1440"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Description, "Arena coin boost 2x for 1440 minutes");
    EXPECT_EQ(repository.Get(std::string("ArenaCoinBoost-3-5")), nullptr);
}

}  // namespace
