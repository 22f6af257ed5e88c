#pragma once
// The pig fight's configuration as the event reads it: the master configuration's record, which
// comes from the server, with what cannot be used left out or mended. A quest of an unknown type,
// or whose reward names no reward type or holds an "Amount" that is not a 32-bit integer, is left
// out; a target below 1 counts as 1; a template id that names no template, or a template left
// without quests, is left out of TemplateIds. Each change is one error text.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/saga/config/PigFightEventConfiguration.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Saga::PigFight {

// Reads a quest's "RewardType" (a name or a number, as JSON text or number) and "Amount" (a JSON
// integer that fits 32 bits). False, with the reason in `error`, when either cannot be used.
bool TryReadQuestReward(const PigFightQuestConfigModel& model,
                        GameServer::Common::Models::Rewards::RewardType& rewardType, int32_t& amount,
                        std::string& error);

// The usable part of `configuration`; appends one text to `errors` for each change.
PigFightEventConfiguration ValidatedConfiguration(PigFightEventConfiguration configuration,
                                                  std::vector<std::string>& errors);

// The configuration provider the pig fight reads through: the master configuration's record,
// validated on every read; each distinct error is logged once.
class ValidatedConfigurationProvider final
    : public Commons::Configuration::IConfigurationDataProvider<PigFightEventConfiguration> {
public:
    using Source = Commons::Configuration::IConfigurationDataProvider<PigFightEventConfiguration>;

    // Without a source the built-in configuration is read.
    explicit ValidatedConfigurationProvider(std::shared_ptr<Source> source);

    PigFightEventConfiguration GetConfiguration() override;

private:
    std::shared_ptr<Source> m_source;
    std::set<std::string> m_logged;
};

}  // namespace Brask::Tezra::Saga::PigFight
