// The saved tower run ("secure/TofSaveState") as its repository reads it, then rebuilt into a run
// state through its mappers and mapped back as the next save would.

#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "rewards/core/IRewardFactory.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"

namespace {

namespace Rewards = Brask::Tezra::Rewards;
namespace SaveState = Brask::Tezra::RezidEdUrereru::Persistence::SaveState;
using Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

// Plain rewards of the type and amount asked; everything else is not used by the mappers.
class PlainRewards final : public Rewards::IRewardFactory {
public:
    // The source and the extra data are ignored and the three texts are constant, so a reward here
    // differs from another only in type and amount.
    Rewards::RewardPtr CreateReward(RewardType type, int32_t amount, RewardSource,
                                    const Rewards::RewardData*) override {
        return std::make_shared<Rewards::BaseReward>(type, amount, "n", "d", "a");
    }
    // Like the null results below, this gives a caller no reward at all; a mapper that starts to
    // use one of these methods needs a real implementation here.
    Rewards::RewardPtr CreateReward(const Rewards::RewardData&, RewardSource) override { return nullptr; }
    Rewards::RewardPtr CreateRewardAndApplyReplacements(RewardType, int32_t, RewardSource,
                                                        const Rewards::RewardData*) override {
        return nullptr;
    }
    Rewards::RewardPtr CreateRewardIgnoringEventCurrencyReplacements(RewardType, int32_t, RewardSource,
                                                                     const Rewards::RewardData*) override {
        return nullptr;
    }
    Rewards::RewardPtr CreateRewardIgnoringReplacements(RewardType, int32_t, RewardSource,
                                                        Rewards::RewardData*) override {
        return nullptr;
    }
    Rewards::RewardList CreateRewards(const std::vector<Rewards::RewardData>&, RewardSource) override { return {}; }
    bool TryCreateReward(const std::string&, int32_t, RewardSource, const Rewards::RewardData*,
                         Rewards::RewardPtr&) override {
        // Reports failure and leaves the output reference as the caller passed it.
        return false;
    }
    // Multipliers are dropped, so amounts stay exactly as requested.
    void AddRewardMultipliers(std::shared_ptr<Rewards::IRewardMultiplierProvider>) override {}
    void RemoveRewardMultipliers(const std::shared_ptr<Rewards::IRewardMultiplierProvider>&) override {}
    Rewards::RewardPtr MergeRewards(const Rewards::RewardPtr&, const Rewards::RewardPtr&, RewardSource, bool) override {
        return nullptr;
    }
    Rewards::RewardPtr SubtractFromReward(const Rewards::RewardPtr&, int32_t, RewardSource, bool) override {
        return nullptr;
    }
};

}  // namespace

// Reads the stored state, maps it to a run, maps the run back and serializes the result. The count
// of reward cards must survive the trip.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SilenceLog();
    Fuzz::Input input(data, size);
    // Both objects are built on the first input and shared by later ones. PlainRewards has no
    // fields, so the factory carries nothing from one input to the next.
    static auto serializer = std::make_shared<Brask::Tezra::Commons::Json::JsonSerializerAdapter>();
    static auto factory = std::make_shared<PlainRewards>();
    SaveState::PersistenceSaveState stored;
    try {
        // Only this reading may fail quietly. The mapping and the writing below stand outside the
        // try, so once a state has been read, an exception from them ends the run.
        stored = serializer->Deserialize<SaveState::PersistenceSaveState>(input.Rest());
    } catch (const Runtime::Exception&) {
        return 0;
    }
    const SaveState::RezidEdUrereruGameState run = SaveState::RezidEdUrereruGameStateMapper(factory).Map(stored);
    // One reward mapper serves both the card mapper and the state mapper, so cards and other
    // rewards are converted by the same rules.
    auto rewardMapper = std::make_shared<SaveState::PersistenceRewardMapper>();
    const SaveState::PersistenceSaveState again =
        SaveState::PersistenceSaveStateMapper(std::make_shared<SaveState::PersistenceCardMapper>(rewardMapper),
                                              rewardMapper)
            .Map(run);
    // Compares counts alone: three stored cards must come back as three, but their contents are
    // not checked.
    if (again.RewardCards.size() != stored.RewardCards.size()) __builtin_trap();
    (void)serializer->Serialize(again);
    return 0;
}
