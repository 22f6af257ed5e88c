/*
 * Chooses towers for rooms by filtering a catalogue and drawing one of the matches. The catalogue
 * is read from JSON at construction or handed in ready, and is not changed afterwards. A query
 * copies the matching entries out, and GetTowerPathFromList draws one of them with the room's
 * generator. The generators are held through shared pointers, so the order of the queries can
 * affect later draws. With the unique-towers flag set, each drawn entry is also recorded in
 * m_usedTowers.
 */
#include "game/level/TowerList.h"

#include <algorithm>

#include "bootstrap/ports/level/LevelJson.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Level {

TEZRA_JSON_RECORD_IMPL(TowerList)

namespace {

bool Has(const std::vector<std::string>& list, const std::string& tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

void RemoveAll(std::vector<std::string>& list, const std::vector<std::string>& tags) {
    std::erase_if(list, [&](const std::string& tag) { return Has(tags, tag); });
}

TowerList LoadTowerList(const std::string& path, ::Brask::Frameworks::Assets::IAssetLoader* assetLoader) {
    if (assetLoader == nullptr) return {};
    std::string key = path;
    // The loader key has no extension: "ReferenceFiles/TowerList.txt" becomes
    // "ReferenceFiles/TowerList". The error below still names the path as it was given.
    if (key.ends_with(".txt")) key.resize(key.size() - 4);
    auto asset = assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(key);
    if (!asset) throw Runtime::InvalidOperationException("Failed to load the tower list " + path + ".");
    return TowerListManager::ParseTowerList(asset->Text());
}

}  // namespace

SlotFilters::SlotFilters(const RoomDefinition& roomDefinition, const Slot& slot) {
    std::vector<std::string> roomTags = roomDefinition.m_roomFilters.Tags.value_or(std::vector<std::string>{});
    std::vector<std::string> roomExcluded =
        roomDefinition.m_roomFilters.ExcludedTags.value_or(std::vector<std::string>{});
    // Works on copies of the room's lists, so the room definition stays as it was. Example: the
    // room excludes {C} and the slot asks for {C}. C leaves the room's exclusions, giving Tags {C}
    // and ExcludeTags {}. Without this step C would be both required and excluded, and no tower
    // could match.
    RemoveAll(roomExcluded, slot.m_tagFilter);
    RemoveAll(roomTags, slot.m_excludedTagFilter);
    Tags = slot.m_tagFilter.empty() ? std::move(roomTags) : slot.m_tagFilter;
    ExcludeTags = slot.m_excludedTagFilter.empty() ? std::move(roomExcluded) : slot.m_excludedTagFilter;
}

// The list is loaded while the arguments of the other constructor are evaluated, so a failed load
// throws before any member exists.
TowerListManager::TowerListManager(bool useUniqueTowersPerRoom, std::vector<std::shared_ptr<RunRandom>> randoms,
                                   const std::string& towerListPath,
                                   ::Brask::Frameworks::Assets::IAssetLoader* assetLoader)
    : TowerListManager(useUniqueTowersPerRoom, std::move(randoms), LoadTowerList(towerListPath, assetLoader)) {}

TowerListManager::TowerListManager(bool useUniqueTowersPerRoom, std::vector<std::shared_ptr<RunRandom>> randoms,
                                   TowerList towerList)
    : m_towerList(std::move(towerList)),
      m_useUniqueTowersPerRoom(useUniqueTowersPerRoom),
      m_randoms(std::move(randoms)) {}

TowerList TowerListManager::ParseTowerList(std::string_view text) {
    return Runtime::Json::Deserialize<TowerList>(text, LevelJsonSettings());
}

// Both ends count: a range of 2 to 3 accepts difficulties 2 and 3. A range whose Min exceeds its
// Max accepts nothing.
bool TowerListManager::DifficultyMatches(const TowerListEntry& entry, const MinMax& difficulty) {
    return difficulty.Min <= entry.m_difficulty && entry.m_difficulty <= difficulty.Max;
}

// The entry must carry every requested tag, so {A, B} rejects an entry tagged only A. An empty
// request accepts each entry, untagged ones included.
bool TowerListManager::ContainsTags(const TowerListEntry& entry, const std::vector<std::string>& tags) {
    if (tags.empty()) return true;
    if (entry.m_tags.empty()) return false;
    return std::all_of(tags.begin(), tags.end(), [&](const std::string& tag) { return Has(entry.m_tags, tag); });
}

// True means the entry passes, that is, it carries none of the excluded tags; one shared tag is
// enough to reject it.
bool TowerListManager::ExcludesTags(const TowerListEntry& entry, const std::vector<std::string>& excludedTags) {
    if (excludedTags.empty() || entry.m_tags.empty()) return true;
    return std::none_of(excludedTags.begin(), excludedTags.end(),
                        [&](const std::string& tag) { return Has(entry.m_tags, tag); });
}

std::vector<TowerListEntry> TowerListManager::GetTowerListWithCondition(
    TowerType type, const MinMax& difficulty, const std::vector<std::string>& tags,
    const std::vector<std::string>& excludedTags) const {
    return GetTowerListWithCondition(type, difficulty, tags, excludedTags, m_towerList);
}

std::vector<TowerListEntry> TowerListManager::GetTowerListWithCondition(TowerType type, const MinMax& difficulty,
                                                                        const std::vector<std::string>& tags,
                                                                        const std::vector<std::string>& excludedTags,
                                                                        const TowerList& listToSearch) const {
    // Matches keep the order of the searched list. The draw is an index into this result, so
    // reordering the catalogue changes which tower a given seed yields.
    std::vector<TowerListEntry> matches;
    for (const TowerListEntry& entry : listToSearch.m_list) {
        if (entry.m_type == type && DifficultyMatches(entry, difficulty) && ContainsTags(entry, tags) &&
            ExcludesTags(entry, excludedTags)) {
            matches.push_back(entry);
        }
    }
    return matches;
}

std::vector<TowerListEntry> TowerListManager::GetFloatingTowerListWithCondition(int32_t, int32_t,
                                                                                FloatingTowerTag filterTag,
                                                                                FloatingTowerTag randomTag) const {
    std::vector<std::string> required;
    std::vector<std::string> excluded;
    // Random hands the decision to randomTag, where NoPigs requires the "NoPigs" tag and any other
    // value excludes it. At most one of the two lists gets filled, so the conditions cannot
    // contradict each other. Difficulty plays no part for floating towers.
    const bool random = filterTag == FloatingTowerTag::Random;
    if (filterTag == FloatingTowerTag::AllPigs || (random && randomTag != FloatingTowerTag::NoPigs)) {
        excluded.emplace_back("NoPigs");
    }
    if (filterTag == FloatingTowerTag::NoPigs || (random && randomTag == FloatingTowerTag::NoPigs)) {
        required.emplace_back("NoPigs");
    }
    std::vector<TowerListEntry> matches;
    for (const TowerListEntry& entry : m_towerList.m_list) {
        if (entry.m_type == TowerType::Floating && ContainsTags(entry, required) && ExcludesTags(entry, excluded)) {
            matches.push_back(entry);
        }
    }
    return matches;
}

std::string TowerListManager::GetTowerPathFromList(const std::vector<TowerListEntry>& list, int32_t roomIndex) {
    if (list.empty()) return {};
    std::shared_ptr<RunRandom> random = RandomizeRunHelper::GetRandomForRoom(m_randoms, roomIndex);
    // Each entry has one index, so a tower listed twice among the matches can be drawn through
    // either.
    const TowerListEntry& entry = list[static_cast<size_t>(random->Next(0, static_cast<int32_t>(list.size())))];
    if (m_useUniqueTowersPerRoom) m_usedTowers.m_list.push_back(entry);
    return entry.m_filePath;
}

std::string TowerListManager::GetTowerWithConditions(TowerType type, const MinMax& difficulty,
                                                     const std::vector<std::string>& tags,
                                                     const std::vector<std::string>& excludedTags, int32_t roomIndex) {
    std::vector<TowerListEntry> matches = GetTowerListWithCondition(type, difficulty, tags, excludedTags);
    if (matches.empty()) matches = GetTowerListWithCondition(type, difficulty, tags, excludedTags, m_usedTowers);
    // Only the difficulty loosens; type and tags stay fixed, and the first range with a match ends
    // the loop. For a range of 3 to 3 the steps try 3 to 3, 2 to 4, 1 to 5, then 0 to 5 twice, as
    // the clamps hold the ends at 0 and 5.
    for (int32_t step = 0; matches.empty() && step < 5; ++step) {
        const MinMax widened(std::max(0, difficulty.Min - step), std::min(5, difficulty.Max + step));
        matches = GetTowerListWithCondition(type, widened, tags, excludedTags);
    }
    return GetTowerPathFromList(matches, roomIndex);
}

std::string TowerListManager::GetFloatingTowerWithConditions(int32_t chapterNumber, int32_t roomIndex,
                                                             FloatingTowerTag filterTag, FloatingTowerTag randomTag) {
    return GetTowerPathFromList(GetFloatingTowerListWithCondition(chapterNumber, roomIndex, filterTag, randomTag),
                                roomIndex);
}

}  // namespace Brask::Tezra::Level
