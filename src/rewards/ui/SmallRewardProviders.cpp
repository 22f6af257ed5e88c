#include "rewards/ui/SmallRewardProviders.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "runtime/Enum.h"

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
    const std::string name = Runtime::EnumToString(source);
    Commons::Logging::KXDebug::LogError("Localization key for reward source " + name +
                                        " isn't defined, returning source name instead");
    return name;
}

bool PrioritizedGuestBirdDCCondition::Get() {
    const Flock::GuestBirdConfiguration configuration = m_configuration->GetConfiguration();
    if (!configuration.AllowUnlockPrioritizedGuestBirdsOnDC) return false;
    bool meterEventRuns = false;
    for (const std::string& bird : configuration.PrioritizedGuestBirds)
        meterEventRuns = meterEventRuns || m_featherMeterEvents->HasRunningEvent(bird);
    return m_statusProvider->AreAllGuestBirdsUnlocked() && !m_statusProvider->AreAllPrioritizedGuestBirdsUnlocked() &&
           !meterEventRuns && !m_unlockController->HasPrioritizedGuestBirdKey();
}

RewardData PrioritizedGuestBirdKeyRewardConverter::Convert(const RewardData& reward) {
    const std::string type = Unbox<std::string>(reward.at(RewardDataKeys::RewardType));
    if (type != "Spell" || !m_condition->Get()) return reward;
    RewardData key;
    key.insert_or_assign(RewardDataKeys::RewardType, Box("ExtraBirdKey"));
    key.insert_or_assign(RewardDataKeys::Amount, Box(int32_t{1}));
    key.insert_or_assign(RewardDataKeys::Identifier, Box("LyssaBird"));
    return key;
}

std::shared_ptr<ConfirmationStrategyBase> GachaStrategyFactory::Create(Screens::GachaType gachaType) {
    if (gachaType == Screens::GachaType::Premium) return Backend::Compliance::StrategyFactory::Create<PremiumGachaStrategy>();
    return Backend::Compliance::StrategyFactory::Create<EpicGachaStrategy>();
}

}  // namespace Brask::Tezra::Rewards::UI
