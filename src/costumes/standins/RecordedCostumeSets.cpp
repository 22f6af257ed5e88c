/*
 * Answers every question about costume sets from the reward record in the costume section,
 * building the list afresh at each call and keeping no copy.
 */
#include "costumes/standins/RecordedCostumeSets.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "player/sections/costumes/PersistentCostumeData.h"

namespace Brask::Tezra::Costumes {

RecordedCostumeSets::RecordedCostumeSets(
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentCostumeData>> costumeData)
    : m_costumeData(std::move(costumeData)) {}

std::vector<std::string> RecordedCostumeSets::RecordedSets() const {
    std::vector<std::string> sets;
    auto data = m_costumeData ? m_costumeData->Value() : nullptr;
    // With no provider or no section the list is empty, so no set counts as owned.
    if (!data) return sets;
    for (const auto& entry : data->SetsReceivedRewardFor) {
        const auto& value = entry.Get();
        // The entries are raw JSON values, and get would throw on one that is not text.
        if (!value.is_string()) continue;
        auto id = value.get<std::string>();
        if (std::find(sets.begin(), sets.end(), id) == sets.end()) sets.push_back(std::move(id));
    }
    return sets;
}

bool RecordedCostumeSets::IsRecorded(const std::string& setId) const {
    const auto sets = RecordedSets();
    return std::find(sets.begin(), sets.end(), setId) != sets.end();
}

}  // namespace Brask::Tezra::Costumes
