/*
 * Checks the built-in reward catalogues: lookup by id, the order and number of their definitions,
 * and how several of them are joined into one. The wallet, spell and rainbow feather catalogues
 * are built from a resource repository, while the random feather and event ticket ones need no
 * argument. For the composite, Member first turns a catalogue into a repository of RewardBase, so
 * that lists of different reward classes fit into one constructor argument. The composite's
 * answers are then compared as verbose strings, the form in which rewards of different classes can
 * be checked alike.
 */
#include <gtest/gtest.h>

#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "runtime/Exception.h"
#include "server/model/rewards/EventTicketRewardIdMapper.h"

namespace {

using namespace Brask::Tezra::Resources::Commons::Repository;
namespace Models = Brask::Tezra::GameServer::Common::Models;
using Models::Rewards::RewardBase;
using Models::Rewards::RewardId;

// Builds a new repository on each call, so two calls give separate instances whose definitions can
// be compared.
ReadOnlyWalletRewardRepository Wallet() { return ReadOnlyWalletRewardRepository(ReadOnlyWalletResourceRepository()); }

// The reward class is deduced from GetAll: its container's value_type is a smart pointer, and
// element_type is the class that pointer refers to. Callers thus pass a wallet or a spell
// catalogue without naming its reward class.
template <class T>
std::shared_ptr<Models::Rewards::IReadOnlyRewardRepository<RewardBase>> Member(std::shared_ptr<T> repository) {
    return Models::Rewards::AsBaseRepository<typename decltype(repository->GetAll())::value_type::element_type>(
        repository);
}

// Keeps the order of GetAll, so comparing two results checks the order as well as the content.
std::vector<std::string> VerboseIds(
    Brask::Tezra::Resources::Commons::Repository::ReadOnlyCompositeRewardRepository& composite) {
    std::vector<std::string> ids;
    for (const auto& reward : composite.GetAll()) ids.push_back(reward->ToVerboseString());
    return ids;
}

TEST(RewardCatalogueTest, ResourceIdsInAnyCaseFindTheOneDefinition) {
    auto wallet = Wallet();
    for (const char* text : {"HardCurrency", "hardcurrency", "HARDCURRENCY"}) {
        auto reward = wallet.Get(RewardId(std::string(text)));
        ASSERT_NE(reward, nullptr) << text;
        EXPECT_EQ(reward->WalletRewardType, "HardCurrency");
        EXPECT_EQ(reward->Id(), RewardId(std::string("HardCurrency")));
        // Both sides are pointers, so the task form has to answer the very object that Get
        // answered, not an equal copy.
        EXPECT_EQ(wallet.GetAsync(RewardId(std::string(text))).Result(), reward);
    }
    // A single catalogue answers an unknown id with null, whereas the composite raises
    // KeyNotFoundException for it.
    EXPECT_EQ(wallet.Get(RewardId(std::string("NoSuchResource"))), nullptr);
}

TEST(RewardCatalogueTest, EveryInstanceHoldsTheSameDefinitionsInResourceOrder) {
    ReadOnlyWalletResourceRepository resources;
    auto first = Wallet().GetAll();
    auto second = Wallet().GetAll();
    auto table = resources.GetAll();
    // An ASSERT, because the loop indexes table by the positions of first and must not start when
    // the lengths differ.
    ASSERT_EQ(first.size(), table.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->WalletRewardType, table[i]->Id());
        EXPECT_EQ(first[i]->Id(), second[i]->Id());
    }
}

TEST(RewardCatalogueTest, FixedListCataloguesHoldTheirDefinitions) {
    ReadOnlyRainbowFeatherRewardRepository rainbow{ReadOnlyRainbowFeatherResourceRepository()};
    auto feathers = rainbow.GetAll();
    ASSERT_EQ(feathers.size(), 2u);
    EXPECT_EQ(feathers[0]->FeatherRewardType, "RainbowFeather");
    EXPECT_EQ(feathers[1]->FeatherRewardType, "RainbowFeathers");
    // The singular and the plural name are two rewards of their own, not two spellings of one id.
    EXPECT_NE(feathers[0]->Id(), feathers[1]->Id());

    ReadOnlyRandomFeatherRewardRepository random;
    ASSERT_EQ(random.GetAll().size(), 1u);
    EXPECT_EQ(random.GetAll()[0]->Id(), RewardId(std::string("RandomFeathers")));

    ReadOnlyEventTicketRewardRepository tickets;
    auto all = tickets.GetAll();
    // The exact count has to be changed together with the list whenever a ticket definition is
    // added or removed.
    ASSERT_EQ(all.size(), 38u);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->Id(), Models::Rewards::EventTicketRewardIdMapper::ToId(all[i]->EventType));
        if (i > 0) {
            // Strictly ascending by the numeric value of the event type, which also rules out the
            // same event type appearing twice.
            EXPECT_LT(static_cast<int64_t>(all[i - 1]->EventType), static_cast<int64_t>(all[i]->EventType));
        }
    }
}

TEST(RewardCatalogueTest, TwoVerboseIdsOfOneRewardIdFailTheConstruction) {
    using Base = ReadOnlyRewardRepositoryBase<Models::Rewards::WalletReward>;
    // The two texts differ only in letter case and so make the same RewardId. The mapping has to
    // throw instead of letting one definition silently replace the other.
    EXPECT_THROW(Base::MapRewards({"Gems", "GEMS"},
                                  [](const RewardId& id, const std::string&) {
                                      auto reward = std::make_shared<Models::Rewards::WalletReward>();
                                      reward->SetId(id);
                                      return reward;
                                  }),
                 Runtime::ArgumentException);
}

TEST(RewardCatalogueTest, CompositeAnswersForItsMembersAndKeepsOneOfEachClass) {
    auto wallet = std::make_shared<ReadOnlyWalletRewardRepository>(ReadOnlyWalletResourceRepository());
    auto spells = std::make_shared<ReadOnlySpellRewardRepository>(ReadOnlySpellResourceRepository());
    ReadOnlyCompositeRewardRepository composite({Member(wallet), Member(spells)});

    std::vector<std::string> ids = VerboseIds(composite);
    // 8 wallet rewards and 5 spells. The members keep the order in which they were given, so the
    // spells start at index 8.
    ASSERT_EQ(ids.size(), 13u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(ids[i], wallet->GetAll()[i]->WalletRewardType);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ids[8 + i], spells->GetAll()[i]->SpellRewardType);

    auto secondWallet = std::make_shared<ReadOnlyWalletRewardRepository>(ReadOnlyWalletResourceRepository());
    // The second wallet is another object of a class already present, so it adds nothing: the list
    // stays at 13 entries and does not grow to 21.
    ReadOnlyCompositeRewardRepository twice({Member(wallet), Member(spells), Member(secondWallet)});
    EXPECT_EQ(VerboseIds(twice), ids);

    // Spells are the second member, so the lookup has to get past the wallet, which does not hold
    // this id.
    EXPECT_EQ(composite.Get(RewardId(std::string("Spell-Blizzard")))->ToVerboseString(), "Spell-Blizzard");
}

TEST(RewardCatalogueTest, CompositeFailsForAnIdNoMemberKnows) {
    auto wallet = std::make_shared<ReadOnlyWalletRewardRepository>(ReadOnlyWalletResourceRepository());
    ReadOnlyCompositeRewardRepository composite({Member(wallet)});
    const RewardId unknown(std::string("NoSuchReward"));
    try {
        composite.Get(unknown);
        FAIL() << "no failure";
    } catch (const Runtime::KeyNotFoundException& error) {
        EXPECT_EQ(error.Message(), "Reward with ID " + unknown.Value().ToString() + " not found");
    }

    std::vector<std::string> seen;
    // The unknown id stands between two known ones to show that the range is lazy: this call
    // itself does not throw, the first reward is delivered, the walk fails at the second id, and
    // BlackPearl is not reached.
    auto range =
        composite.GetRange({RewardId(std::string("HardCurrency")), unknown, RewardId(std::string("BlackPearl"))});
    EXPECT_THROW(for (const auto& reward
                      : range) seen.push_back(reward->ToVerboseString()),
                 Runtime::KeyNotFoundException);
    EXPECT_EQ(seen, std::vector<std::string>{"HardCurrency"});
}

}  // namespace
