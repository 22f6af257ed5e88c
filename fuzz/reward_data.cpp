// Reward data as the player document keeps it (its JSON form), the source
// of a persisted unclaimed reward, the legacy unclaimed-rewards entry of the
// local storage, and the game server's record made of reward data; the first
// byte picks.

#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/commons/logging/KXDebugLogger.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/legacy/LegacyRewards.h"
#include "rewards/system/RewardSystem.h"
#include "runtime/Exception.h"

namespace Rewards = Brask::Tezra::Rewards;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SilenceLog();
    Fuzz::Input input(data, size);
    const uint8_t kind = input.TakeByte() % 4;
    if (kind == 0) {
        try {
            const Rewards::RewardData parsed = Rewards::RewardDataJson::Deserialize(input.Rest());
            Rewards::RewardDataJson::Serialize(parsed);
        } catch (const Runtime::Exception&) {
        }
    } else if (kind == 2) {
        try {
            const Rewards::RewardData parsed = Rewards::RewardDataJson::Deserialize(input.Rest());
            Rewards::RewardSourceInfoPtr info = Rewards::RewardSystem::ReadPersistedSource(parsed);
            (void)info->Details();
        } catch (const Runtime::Exception&) {
        }
    } else if (kind == 3) {
        try {
            const Rewards::RewardData parsed = Rewards::RewardDataJson::Deserialize(input.Rest());
            (void)Rewards::RewardExtensions::ToRewardModel(parsed).RewardData.size();
        } catch (const Runtime::Exception&) {
        }
    } else {
        static Rewards::LegacyRewardDeserializer deserializer(
            std::make_shared<Brask::Tezra::Commons::Logging::KXDebugLogger>());
        for (const Rewards::RewardData& reward : deserializer.Deserialize(input.Rest()))
            Rewards::RewardDataJson::Serialize(reward);
    }
    return 0;
}
