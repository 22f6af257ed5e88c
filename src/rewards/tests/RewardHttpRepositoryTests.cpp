// The player's resources read as rewards, over an in-memory player-resource
// repository.

#include "rewards/conversion/RewardHttpRepository.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace RewardTesting {
namespace {

namespace Rewards = ::Brask::Tezra::Rewards;
namespace HttpRepositories = ::Brask::Tezra::Resources::Commons::HttpRepositories;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

class MemoryPlayerResources final : public HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    // Does not look for duplicates; of two resources with one id, Get finds the one held first.
    void Hold(const std::string& id, int64_t amount) {
        auto resource = std::make_shared<HttpRepositories::PlayerResource>();
        resource->SetResourceId(id);
        resource->SetAmount(amount);
        held.push_back(resource);
    }
    HttpRepositories::PlayerResourcePtr Get(const std::string& resourceId) override {
        // Noted before the search, so ids that are not held are recorded as well.
        asked.push_back(resourceId);
        for (const auto& resource : held)
            if (resource->ResourceId() == resourceId) return resource;
        return nullptr;
    }
    // Goes through Get, so both forms of the call leave the same trace in asked; the task is
    // already complete.
    Runtime::Task<HttpRepositories::PlayerResourcePtr> GetAsync(std::string resourceId) override {
        return Runtime::FromResult(Get(resourceId));
    }
    HttpRepositories::PlayerResourceList GetAll() override {
        if (fails) throw Runtime::InvalidOperationException("the server is gone");
        return held;
    }
    Runtime::Task<HttpRepositories::PlayerResourceList> GetAllAsync() override {
        // The failure travels inside the task and surfaces when the result is read, whereas GetAll
        // throws from the call itself.
        if (fails)
            return Runtime::FromException<HttpRepositories::PlayerResourceList>(
                std::make_exception_ptr(Runtime::InvalidOperationException("the server is gone")));
        return Runtime::FromResult(held);
    }

    HttpRepositories::PlayerResourceList held;
    std::vector<std::string> asked;
    bool fails = false;
};

class RewardHttpRepositoryTest : public ::testing::Test {
protected:
    RewardHttpRepositoryTest() {
        // An id is the type's name followed by its data, joined by dashes. The third one names no
        // reward type, and the last carries two pieces of data.
        resources->Hold("Spell-ChiliSpell", 3);
        resources->Hold("HardCurrency", 250);
        resources->Hold("NotARewardType-x", 9);
        resources->Hold("Spell-BlizzardSpell-2", 1);
    }

    std::shared_ptr<MemoryPlayerResources> resources = std::make_shared<MemoryPlayerResources>();
    // Built from resources, which must therefore be declared first.
    Rewards::RewardHttpRepository repository{resources};
};

TEST_F(RewardHttpRepositoryTest, ARewardIsTheResourceNamedByItsTypeAndData) {
    const auto spell = repository.GetAsync(RewardType::Spell, {"ChiliSpell"}).Result();
    ASSERT_TRUE(spell.has_value());
    EXPECT_EQ(spell->Type, RewardType::Spell);
    EXPECT_EQ(spell->RewardData, (std::vector<std::string>{"ChiliSpell"}));
    EXPECT_EQ(spell->Quantity, 3);
    const auto gems = repository.Get(RewardType::HardCurrency, {});
    ASSERT_TRUE(gems.has_value());
    EXPECT_EQ(gems->Quantity, 250);
    // A resource the player does not have gives an empty optional, not a reward of quantity 0.
    EXPECT_FALSE(repository.GetAsync(RewardType::Spell, {"MagicDuckSpell"}).Result().has_value());
    // Without data the id is the bare type name, with no trailing dash.
    EXPECT_EQ(resources->asked, (std::vector<std::string>{"Spell-ChiliSpell", "HardCurrency", "Spell-MagicDuckSpell"}));
}

TEST_F(RewardHttpRepositoryTest, ListsLeaveOutResourcesThatNameNoRewardType) {
    const auto all = repository.GetAll();
    // Four resources are held and one is left out without an error. Order is kept, so index 2 is
    // the last one held, and "Spell-BlizzardSpell-2" splits into "BlizzardSpell" and "2".
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].RewardData, (std::vector<std::string>{"BlizzardSpell", "2"}));

    const auto spells = repository.GetAllOfRewardTypeAsync(RewardType::Spell).Result();
    ASSERT_EQ(spells.size(), 2u);
    for (const auto& spell : spells) EXPECT_EQ(spell.Type, RewardType::Spell);
    EXPECT_EQ(repository.GetAllOfRewardType(RewardType::HardCurrency).size(), 1u);
    EXPECT_TRUE(repository.GetAllOfRewardType(RewardType::Feathers).empty());

    // A failing source must reach the caller as an exception; an empty list would look like a
    // player who owns nothing.
    resources->fails = true;
    EXPECT_THROW(repository.GetAllOfRewardType(RewardType::Spell), Runtime::InvalidOperationException);
    EXPECT_ANY_THROW(repository.GetAllAsync().Result());
}

}  // namespace
}  // namespace RewardTesting
