/*
 * Works out a perk in two steps: PremiumPassivePerk asks whether the premium pass is available,
 * and only then does SeasonPassPassiveRewardsProvider search the season's entries. Each overrider
 * turns the optional result into its own answer, falling back to the value it was given. Nothing
 * is cached, so a change of ownership or season shows at the next call. PublishPassiveRewards
 * makes the provider and the overriders reachable through the service locator from Start until its
 * destruction.
 */
#include "season_pass/rewards/SeasonPassPassiveRewards.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "runtime/Enum.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/text/NumberParsing.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::SeasonPass::PassiveRewards {

SeasonPassPassiveRewardsProvider::SeasonPassPassiveRewardsProvider(
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons)
    : m_seasons(std::move(seasons)) {}

std::optional<int32_t> SeasonPassPassiveRewardsProvider::TryGetAmountForPassiveReward(PassiveRewardTypes type) {
    Blueprints::SeasonPtr season;
    // IsNull comes last, so it is asked only about a pointer that is set. A season it reports as
    // null counts as no season.
    if (!m_seasons->TryGetCurrent(season) || !season || Blueprints::SeasonalBlueprintProvider::IsNull(season))
        return std::nullopt;
    // The enumerator's text is the lookup key, so renaming an enumerator would stop it from
    // matching the names in the season data.
    const std::string name = Runtime::EnumToString(type);
    for (const auto& entry : season->PassiveRewards) {
        if (entry.Name != name) continue;
        int32_t amount = 0;
        // The first entry of that name settles the answer, even a bad one: with Params "0" and
        // then "5" the result is empty, not 5.
        if (!Runtime::TryParseInt32(entry.Param, amount) || amount <= 0) return std::nullopt;
        return amount;
    }
    return std::nullopt;
}

PremiumPassivePerk::PremiumPassivePerk(std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
                                       std::shared_ptr<SeasonPassPassiveRewardsProvider> passiveRewards)
    : m_claimableRewards(std::move(claimableRewards)), m_passiveRewards(std::move(passiveRewards)) {}

std::optional<int32_t> PremiumPassivePerk::Amount(PassiveRewardTypes type) const {
    // An empty result means either no premium pass or no such perk; callers cannot tell which, and
    // the overriders treat both alike.
    if (!m_claimableRewards->IsPremiumAvailable()) return std::nullopt;
    return m_passiveRewards->TryGetAmountForPassiveReward(type);
}

int32_t SeasonPassTrajectoryMarkerDotsOverrider::Get(int32_t baseAmount) const {
    // The provider yields only amounts above 0, so a perk can never set the count to 0. A
    // baseAmount of 0 or less is passed through unchanged.
    return m_perk.Amount(PassiveRewardTypes::AimingLine).value_or(baseAmount);
}

int32_t SeasonPassAmountOfBirdsOverrider::Get(int32_t baseAmount) {
    // Reads the same perk as the card sprite below, so the number of birds and the look of the
    // card change together.
    return m_perk.Amount(PassiveRewardTypes::OOBExtraCard).value_or(baseAmount);
}

std::string SeasonPassOutOfBirdsCardSpriteOverrider::Get(const std::string& defaultSpriteName) {
    // Only the presence of the perk matters here; its amount is ignored.
    return m_perk.Amount(PassiveRewardTypes::OOBExtraCard) ? SEASON_PASS_OUT_OF_BIRDS_SPRITE_NAME : defaultSpriteName;
}

namespace {

// The level code and the screens find the perks through the service locator; each is taken out
// again on destruction when it is still the located one.
class PublishPassiveRewards final : public Runtime::DI::IStartable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<SeasonPassPassiveRewardsProvider>, std::shared_ptr<ITrajectoryMarkerDotsOverrider>,
                   std::shared_ptr<RunScreens::IOutOfBirdsAmountOverrider>,
                   std::shared_ptr<RunScreens::IOutOfBirdsCardSpriteOverrider>>;
    // Only stores the services; none can be located before Start has run.
    PublishPassiveRewards(std::shared_ptr<SeasonPassPassiveRewardsProvider> provider,
                          std::shared_ptr<ITrajectoryMarkerDotsOverrider> dots,
                          std::shared_ptr<RunScreens::IOutOfBirdsAmountOverrider> birds,
                          std::shared_ptr<RunScreens::IOutOfBirdsCardSpriteOverrider> sprite)
        : m_provider(std::move(provider)),
          m_dots(std::move(dots)),
          m_birds(std::move(birds)),
          m_sprite(std::move(sprite)) {}
    // Also correct when Start never ran: the located services are then not these objects, and they
    // are left in place.
    ~PublishPassiveRewards() override {
        Take<ISeasonPassPassiveRewardsProvider>(m_provider);
        Take<ITrajectoryMarkerDotsOverrider>(m_dots);
        Take<RunScreens::IOutOfBirdsAmountOverrider>(m_birds);
        Take<RunScreens::IOutOfBirdsCardSpriteOverrider>(m_sprite);
    }
    void Start() override {
        ::ServiceLocator<ISeasonPassPassiveRewardsProvider>::SetService(m_provider);
        ::ServiceLocator<ITrajectoryMarkerDotsOverrider>::SetService(m_dots);
        ::ServiceLocator<RunScreens::IOutOfBirdsAmountOverrider>::SetService(m_birds);
        ::ServiceLocator<RunScreens::IOutOfBirdsCardSpriteOverrider>::SetService(m_sprite);
    }

private:
    // T is the interface under which the service is located and U the type in which it is held.
    // They differ for the provider, which is held as its concrete class.
    template <class T, class U>
    static void Take(const std::shared_ptr<U>& service) {
        // Cast to T first, so that both sides are compared as pointers to the same interface.
        if (::ServiceLocator<T>::Service() == std::static_pointer_cast<T>(service))
            ::ServiceLocator<T>::SetService(nullptr);
    }

    std::shared_ptr<SeasonPassPassiveRewardsProvider> m_provider;
    std::shared_ptr<ITrajectoryMarkerDotsOverrider> m_dots;
    std::shared_ptr<RunScreens::IOutOfBirdsAmountOverrider> m_birds;
    std::shared_ptr<RunScreens::IOutOfBirdsCardSpriteOverrider> m_sprite;
};

}  // namespace

}  // namespace Brask::Tezra::SeasonPass::PassiveRewards

namespace Brask::Tezra::SeasonPass::PassiveRewards::Wirework {

void SeasonPassPassiveRewardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // AsImplementedInterfaces is enough for the three overriders, because PublishPassiveRewards
    // asks for them by interface.
    builder.Register<SeasonPassTrajectoryMarkerDotsOverrider>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<SeasonPassAmountOfBirdsOverrider>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<SeasonPassOutOfBirdsCardSpriteOverrider>(Lifetime::Singleton).AsImplementedInterfaces();
    // AsSelf is needed as well, because the overriders and PublishPassiveRewards name the concrete
    // class in their Dependencies. As a singleton, one provider serves them all.
    builder.Register<SeasonPassPassiveRewardsProvider>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.RegisterEntryPoint<PublishPassiveRewards>();
}

}  // namespace Brask::Tezra::SeasonPass::PassiveRewards::Wirework
