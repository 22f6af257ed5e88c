// The built-in reward catalogues behind the gateway's reward repositories: each catalogue
// instantiates its repository's templates, so they build in a unit of their own.
#include "rewards/blueprints/BuiltInRewardCatalogues.h"

#include <memory>
#include <utility>
#include <vector>

#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards::Blueprints {

namespace {

namespace RewardsCatalogueModels = GameServer::Common::Models::Rewards;
namespace RewardsCatalogues = Resources::Commons::Repository;

// Stands in for a reward kind that has no built-in entries. It lets the repositories below return
// a usable object for such a kind, so callers can await a lookup without first testing the
// repository for null; only the result tells them that nothing is there.
template <class T>
class EmptyCatalogueRewardRepository final : public RewardsCatalogueModels::IReadOnlyRewardRepositoryAsync<T> {
public:
    // The id is not looked at: whatever is asked for, the task is already finished and holds a
    // null pointer. A missing reward is thus a null result and not an exception, and the caller
    // has to test it.
    Runtime::Task<std::shared_ptr<T>> GetAsync(RewardsCatalogueModels::RewardId) override {
        return Runtime::FromResult(std::shared_ptr<T>());
    }
    // The result is an empty list, so a loop over it simply does not run. The cancellation token
    // is ignored because there is no wait that it could cut short.
    Runtime::Task<std::vector<std::shared_ptr<T>>> GetAllAsync(Runtime::CancellationToken) override {
        return Runtime::FromResult(std::vector<std::shared_ptr<T>>());
    }
};

// The catalogue class is named by the caller and the argument types are deduced. Forwarding keeps
// a temporary resource repository an rvalue, so the catalogue's constructor may move from it. The
// result is a pointer to the concrete class, which the field below converts to its own pointer
// type; a catalogue that serves another reward type does not compile there.
template <class Catalogue, class... Args>
auto MakeCatalogue(Args&&... args) {
    return std::make_shared<Catalogue>(std::forward<Args>(args)...);
}

// Holds one repository for each reward kind, built with the object and never replaced. The getters
// only hand out these fields, and as each field has an initializer, none of them returns null. A
// new kind needs a getter and a field with either a real catalogue or the empty one; a field left
// without an initializer would make its getter return null.
class BuiltInRewardRepositories final : public Online::IRewardRepositories {
public:
    // The caller receives a share in the repository, so it may keep using it after this object is
    // gone. This holds for the other getters too.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::AvatarReward> AvatarRewards() override { return m_avatar; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::CostumeReward> CostumeRewards() override { return m_costume; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::CostumeEvolutionReward> CostumeEvolutionRewards() override {
        return m_costumeEvolution;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::ArenaReward> ArenaRewards() override { return m_arena; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::DuplicateCostumeCoinsReward> DuplicateCostumeCoinRewards()
        override {
        return m_duplicateCostumeCoins;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::DuplicateCostumeReward> DuplicateCostumeRewards() override {
        return m_duplicateCostume;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::EagleCoinReward> EagleCoinRewards() override {
        return m_eagleCoin;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::EaglePointReward> EaglePointRewards() override {
        return m_eaglePoint;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::EventReward> EventRewards() override { return m_event; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::EventTicketReward> EventTicketRewards() override {
        return m_eventTicket;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::ExtraCardReward> ExtraCardRewards() override {
        return m_extraCard;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::FeatherReward> FeatherRewards() override { return m_feather; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::FoodReward> FoodRewards() override { return m_food; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::GachaReward> GachaRewards() override { return m_gacha; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::InfiniteHeartsReward> InfiniteHeartsRewards() override {
        return m_infiniteHearts;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::RainbowFeatherReward> RainbowFeatherRewards() override {
        return m_rainbowFeather;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::RandomFeatherReward> RandomFeatherRewards() override {
        return m_randomFeather;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::SagaEnergyReward> SagaEnergyRewards() override {
        return m_sagaEnergy;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::SeasonPassReward> SeasonPassRewards() override {
        return m_seasonPass;
    }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::SeasonPassPointsReward> SeasonPassPointRewards() override {
        return m_seasonPassPoints;
    }
    Online::RewardRepositoryPtr<Sparkles::Rewards::SparkleReward> SparkleRewards() override { return m_sparkle; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::SpellReward> SpellRewards() override { return m_spell; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::TofReward> TofRewards() override { return m_tof; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::WalletReward> WalletRewards() override { return m_wallet; }
    Online::RewardRepositoryPtr<RewardsCatalogueModels::ArenaCoinBoostReward> ArenaCoinBoost() override {
        return m_arenaCoinBoost;
    }

    // The catalogues are complete once the object is constructed, so calling this twice, or not at
    // all, makes no difference to what the getters return.
    Runtime::Task<void> LoadAllAsync(Runtime::CancellationToken) override { return Runtime::CompletedTask(); }
    // Erasing leaves the catalogues as they are: a reward that could be found before the call can
    // still be found after it, without loading again.
    Runtime::Task<void> EraseAllAsync() override { return Runtime::CompletedTask(); }

private:
    // No initializer reads another field, so the fields may be reordered freely. Avatars have the
    // empty catalogue, so a lookup by id gives null.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::AvatarReward> m_avatar =
        MakeCatalogue<EmptyCatalogueRewardRepository<RewardsCatalogueModels::AvatarReward>>();
    // Costumes and costume evolutions are both empty here, while the rewards for duplicate
    // costumes further down have catalogues of their own.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::CostumeReward> m_costume =
        MakeCatalogue<EmptyCatalogueRewardRepository<RewardsCatalogueModels::CostumeReward>>();
    Online::RewardRepositoryPtr<RewardsCatalogueModels::CostumeEvolutionReward> m_costumeEvolution =
        MakeCatalogue<EmptyCatalogueRewardRepository<RewardsCatalogueModels::CostumeEvolutionReward>>();
    // The usual pattern for a kind with entries: a resource repository is made first and given to
    // the reward repository built over it. The resource repository is a temporary that ends with
    // this initializer, so whatever the catalogue needs later has to be taken over in its
    // constructor.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::ArenaReward> m_arena =
        MakeCatalogue<RewardsCatalogues::ReadOnlyArenaRewardRepository>(
            RewardsCatalogues::ReadOnlyArenaResourceRepository());
    // Duplicate costume coins and duplicate costumes are separate reward types with separate
    // resource repositories. The names differ by one word, so take care to change the reward type,
    // the catalogue and the resource repository together.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::DuplicateCostumeCoinsReward> m_duplicateCostumeCoins =
        MakeCatalogue<RewardsCatalogues::ReadOnlyDuplicateCostumeCoinsRewardRepository>(
            RewardsCatalogues::ReadOnlyDuplicateCostumeCoinsResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::DuplicateCostumeReward> m_duplicateCostume =
        MakeCatalogue<RewardsCatalogues::ReadOnlyDuplicateCostumeRewardRepository>(
            RewardsCatalogues::ReadOnlyDuplicateCostumeResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::EagleCoinReward> m_eagleCoin =
        MakeCatalogue<RewardsCatalogues::ReadOnlyEagleCoinRewardRepository>(
            RewardsCatalogues::ReadOnlyEagleCoinResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::EaglePointReward> m_eaglePoint =
        MakeCatalogue<RewardsCatalogues::ReadOnlyEaglePointRewardRepository>(
            RewardsCatalogues::ReadOnlyEaglePointResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::EventReward> m_event =
        MakeCatalogue<RewardsCatalogues::ReadOnlyEventRewardRepository>(
            RewardsCatalogues::ReadOnlyEventResourceRepository());
    // Built without a resource repository, unlike its neighbours: this catalogue takes no
    // constructor argument. The random feather catalogue is made the same way.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::EventTicketReward> m_eventTicket =
        MakeCatalogue<RewardsCatalogues::ReadOnlyEventTicketRewardRepository>();
    Online::RewardRepositoryPtr<RewardsCatalogueModels::ExtraCardReward> m_extraCard =
        MakeCatalogue<RewardsCatalogues::ReadOnlyExtraCardRewardRepository>(
            RewardsCatalogues::ReadOnlyExtraCardResourceRepository());
    // Plain feathers have the empty catalogue, although rainbow and random feathers have real
    // ones. Code that looks up a feather reward by id here gets null and cannot fall back on the
    // other two, as they serve different types.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::FeatherReward> m_feather =
        MakeCatalogue<EmptyCatalogueRewardRepository<RewardsCatalogueModels::FeatherReward>>();
    Online::RewardRepositoryPtr<RewardsCatalogueModels::FoodReward> m_food =
        MakeCatalogue<RewardsCatalogues::ReadOnlyFoodRewardRepository>(
            RewardsCatalogues::ReadOnlyFoodResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::GachaReward> m_gacha =
        MakeCatalogue<RewardsCatalogues::ReadOnlyGachaRewardRepository>(
            RewardsCatalogues::ReadOnlyGachaResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::InfiniteHeartsReward> m_infiniteHearts =
        MakeCatalogue<RewardsCatalogues::ReadOnlyInfiniteHeartsRewardRepository>(
            RewardsCatalogues::ReadOnlyInfiniteHeartsResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::RainbowFeatherReward> m_rainbowFeather =
        MakeCatalogue<RewardsCatalogues::ReadOnlyRainbowFeatherRewardRepository>(
            RewardsCatalogues::ReadOnlyRainbowFeatherResourceRepository());
    // Needs no resource repository, so the catalogue is constructed without arguments.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::RandomFeatherReward> m_randomFeather =
        MakeCatalogue<RewardsCatalogues::ReadOnlyRandomFeatherRewardRepository>();
    Online::RewardRepositoryPtr<RewardsCatalogueModels::SagaEnergyReward> m_sagaEnergy =
        MakeCatalogue<RewardsCatalogues::ReadOnlySagaEnergyRewardRepository>(
            RewardsCatalogues::ReadOnlySagaEnergyResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::SeasonPassReward> m_seasonPass =
        MakeCatalogue<RewardsCatalogues::ReadOnlySeasonPassRewardRepository>(
            RewardsCatalogues::ReadOnlySeasonPassResourceRepository());
    // Season pass points are empty, while the season pass reward above has a catalogue. An empty
    // answer here says nothing about the pass itself.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::SeasonPassPointsReward> m_seasonPassPoints =
        MakeCatalogue<EmptyCatalogueRewardRepository<RewardsCatalogueModels::SeasonPassPointsReward>>();
    // The sparkle reward comes from another namespace than the rest. The empty repository can
    // still serve it, because its methods use the type only inside a shared pointer.
    Online::RewardRepositoryPtr<Sparkles::Rewards::SparkleReward> m_sparkle =
        MakeCatalogue<EmptyCatalogueRewardRepository<Sparkles::Rewards::SparkleReward>>();
    Online::RewardRepositoryPtr<RewardsCatalogueModels::SpellReward> m_spell =
        MakeCatalogue<RewardsCatalogues::ReadOnlySpellRewardRepository>(
            RewardsCatalogues::ReadOnlySpellResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::TofReward> m_tof =
        MakeCatalogue<RewardsCatalogues::ReadOnlyTofRewardRepository>(
            RewardsCatalogues::ReadOnlyTofResourceRepository());
    Online::RewardRepositoryPtr<RewardsCatalogueModels::WalletReward> m_wallet =
        MakeCatalogue<RewardsCatalogues::ReadOnlyWalletRewardRepository>(
            RewardsCatalogues::ReadOnlyWalletResourceRepository());
    // Also empty, so a lookup of an arena coin boost gives null and the full list has no entries.
    Online::RewardRepositoryPtr<RewardsCatalogueModels::ArenaCoinBoostReward> m_arenaCoinBoost =
        MakeCatalogue<EmptyCatalogueRewardRepository<RewardsCatalogueModels::ArenaCoinBoostReward>>();
};

}  // namespace

// The way to reach the class above from outside, since it is hidden in the unnamed namespace;
// callers see just the interface. Each call builds a new and independent set of catalogues, so a
// caller that wants one shared set has to keep the pointer, as the blueprint clients do in their
// field.
std::shared_ptr<Online::IRewardRepositories> MakeBuiltInRewardRepositories() {
    return std::make_shared<BuiltInRewardRepositories>();
}

}  // namespace Brask::Tezra::Rewards::Blueprints
