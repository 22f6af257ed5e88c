/*
 * Supplies small rules and lookups for reward screens: text keys for reward sources, the
 * guest-bird condition with the conversion that depends on it, and the choice of a chest's
 * confirmation. The condition factory gathers its services from the service locator, and the
 * converter asks whatever condition it was given at each conversion. No result is cached between
 * calls.
 */
#include "rewards/ui/SmallRewardProviders.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::UI {

using RewardModels::RewardSource;

std::string RewardSourceLocalizationProvider::GetLocalizationKey(RewardSource source) {
    switch (source) {
        case RewardSource::FreeGacha:
        case RewardSource::PremiumGacha:
        case RewardSource::EpicGacha:
            return "Event-Info-Popup-Chests";
        case RewardSource::DailyChallengeReward:
            return "Daily-Challenge";
        case RewardSource::GruntharPanicReward:
            return "GRX-Name-Currency-pop";
        case RewardSource::RezidEdUrereru:
            return "Tower-Of-Fortune-Title";
        case RewardSource::JackpotEgg:
            return "Jackpot- Egg-Name";
        case RewardSource::WheelOfFortune:
            return "WonderWhirl-MainPopup-Title";
        default:
            break;
    }
    // Reached only by sources without a case above. The caller still gets text to show, while the
    // log names the source that lacks a key.
    const std::string name = Runtime::EnumToString(source);
    Commons::Logging::KXDebug::LogError("Localization key for reward source " + name +
                                        " isn't defined, returning source name instead");
    return name;
}

bool PrioritizedGuestBirdDCCondition::Get() {
    // Read afresh at each call, so a changed configuration counts from the next call on.
    const Flock::GuestBirdConfiguration configuration = m_configuration->GetConfiguration();
    if (!configuration.AllowUnlockPrioritizedGuestBirdsOnDC) return false;
    bool meterEventRuns = false;
    for (const std::string& bird : configuration.PrioritizedGuestBirds)
        meterEventRuns = meterEventRuns || m_featherMeterEvents->HasRunningEvent(bird);
    return m_statusProvider->AreAllGuestBirdsUnlocked() && !m_statusProvider->AreAllPrioritizedGuestBirdsUnlocked() &&
           !meterEventRuns && !m_unlockController->HasPrioritizedGuestBirdKey();
}

namespace {

// The guest-bird section of the master data, read at each call.
class GameDataGuestBirdConfiguration final : public PrioritizedGuestBirdDCCondition::ConfigurationProvider {
public:
    explicit GameDataGuestBirdConfiguration(std::shared_ptr<Player::IGameDataProvider> gameData)
        : m_gameData(std::move(gameData)) {}
    Flock::GuestBirdConfiguration GetConfiguration() override {
        auto configuration = m_gameData ? m_gameData->GuestBirdConfiguration() : nullptr;
        // Without game data or without its guest-bird section, the condition works with a
        // default-constructed configuration.
        return configuration ? *configuration : Flock::GuestBirdConfiguration();
    }

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

// Looks up a service that must exist; a missing one throws here, while the condition is being
// built, rather than at its first use.
template <class T>
std::shared_ptr<T> SmallRewardProvidersRegistered() {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("No ") + typeid(T).name() + " is registered.");
    return service;
}

}  // namespace

std::shared_ptr<IPrioritizedGuestBirdDCCondition> PrioritizedGuestBirdDCConditionFactory::Get() {
    return std::make_shared<PrioritizedGuestBirdDCCondition>(
        SmallRewardProvidersRegistered<Cards::IPrioritizedGuestBirdUnlockStatusProvider>(),
        SmallRewardProvidersRegistered<Cards::IPrioritizedGuestBirdUnlockController>(),
        SmallRewardProvidersRegistered<Events::IFeatherMeterEventController>(),
        std::make_shared<GameDataGuestBirdConfiguration>(::ServiceLocator<Player::IGameDataProvider>::Service()));
}

void ArenaPointsRewardContainer::SetAmount(int32_t amount) {
    // A label that is not wired is skipped.
    if (auto* label = m_amountLabel.Get()) label->SetText(std::to_string(amount));
}

RewardData PrioritizedGuestBirdKeyRewardConverter::Convert(const RewardData& reward) {
    const std::string type = Unbox<std::string>(reward.at(RewardDataKeys::RewardType));
    // The type is tested first, so the condition and its services are consulted only for a "Spell"
    // reward.
    if (type != "Spell" || !m_condition->Get()) return reward;
    // Built from scratch, so nothing of the spell is carried over: a "Spell" with amount 3 becomes
    // one "ExtraBirdKey", not three.
    RewardData key;
    key.insert_or_assign(RewardDataKeys::RewardType, Box("ExtraBirdKey"));
    key.insert_or_assign(RewardDataKeys::Amount, Box(int32_t{1}));
    key.insert_or_assign(RewardDataKeys::Identifier, Box("LyssaBird"));
    return key;
}

std::shared_ptr<ConfirmationStrategyBase> GachaStrategyFactory::Create(Screens::GachaType gachaType) {
    if (gachaType == Screens::GachaType::Premium)
        return Backend::Compliance::StrategyFactory::Create<PremiumGachaStrategy>();
    return Backend::Compliance::StrategyFactory::Create<EpicGachaStrategy>();
}

}  // namespace Brask::Tezra::Rewards::UI
