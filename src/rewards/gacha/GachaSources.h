#pragma once
// The source records a chest attaches to its picked cards: the first pick
// comes from the chest's own source, every later (paid) pick from the
// chest's repick source, whose details are the latest repick text.

#include <string>
#include <utility>

#include "rewards/core/RewardRecords.h"

namespace Brask::Tezra::Rewards::Gacha {

class GachaSource final : public IRewardSourceInfo {
public:
    GachaSource(RewardModels::RewardSource source, std::string details, std::string context)
        : m_source(source), m_details(std::move(details)), m_context(std::move(context)) {}

    RewardModels::RewardSource Source() const override { return m_source; }
    void SetSource(RewardModels::RewardSource source) { m_source = source; }
    std::string Details() const override { return m_details; }
    std::string Context() const override { return m_context; }

private:
    RewardModels::RewardSource m_source;
    std::string m_details;
    std::string m_context;
};

class GachaRepickSource final : public IRewardSourceInfo {
public:
    GachaRepickSource(RewardModels::RewardSource source, RepickInfo repickInfo)
        : m_source(source), m_repickInfo(std::make_shared<RepickInfo>(std::move(repickInfo))) {}
    // Shares the chest's repick details, so later repicks show here too.
    GachaRepickSource(RewardModels::RewardSource source, std::shared_ptr<RepickInfo> repickInfo)
        : m_source(source), m_repickInfo(std::move(repickInfo)) {}

    RewardModels::RewardSource Source() const override { return m_source; }
    void SetSource(RewardModels::RewardSource source) { m_source = source; }
    const RepickInfo& GetRepickInfo() const { return *m_repickInfo; }
    // This source's own details from now on; the chest keeps its record.
    void SetRepickInfo(RepickInfo repickInfo) { m_repickInfo = std::make_shared<RepickInfo>(std::move(repickInfo)); }
    std::string Details() const override { return m_repickInfo->RepickSourceAndAmount.value_or(""); }
    std::string Context() const override { return ""; }

private:
    RewardModels::RewardSource m_source;
    std::shared_ptr<RepickInfo> m_repickInfo;
};

}  // namespace Brask::Tezra::Rewards::Gacha
