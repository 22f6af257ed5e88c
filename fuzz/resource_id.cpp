// Resource identifiers as the server and the master configuration name
// them ("Type-data-data"): what reads as a reward type and its data makes
// the same identifier's parts again.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "rewards/resources/commons/rewards/ResourceRewardFactory.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

using Brask::Tezra::Resources::Commons::Rewards::ResourceRewardFactory;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string id(input.Rest());
    ResourceRewardFactory factory;
    Brask::Tezra::Resources::Commons::Rewards::Reward reward;
    try {
        reward = factory.CreateReward(id, 1);
    } catch (const Runtime::Exception&) {
        return 0;
    }
    const std::string written = factory.CreateResourceId(reward);
    try {
        const auto [type, parts] = ResourceRewardFactory::ConvertResourceIdToTypeAndData(written);
        if (type != reward.Type || parts != reward.RewardData)
            Fuzz::Fail("an identifier changes", id + " -> " + written);
    } catch (const Runtime::Exception& error) {
        Fuzz::Fail("an identifier written does not read", id + " -> " + written + ": " + error.Message());
    }
    return 0;
}
