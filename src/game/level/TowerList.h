#pragma once
// The tower list: the catalogue of hand-built towers a randomized room may
// use, one entry per tower asset with its size class, difficulty and tags.
// TowerListManager loads it once per run and answers which tower of a size
// class and difficulty range, with some tags and without others, and which
// floating tower; picks draw from the tower-list generator of the room.
// SlotFilters merges a slot's tag filters with its room's. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelDefinitions.h"
#include "game/level/RunSeeds.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Level {

struct TowerListEntry {
    std::string m_filePath;
    TowerType m_type = TowerType::Small;
    // Carried, not used by the choice.
    std::vector<int32_t> m_chapters;
    int32_t m_difficulty = 0;
    // "NoPigs" marks a floating tower without pigs.
    std::vector<std::string> m_tags;

    // Ordinal comparison of the paths.
    int Compare(const TowerListEntry& other) const { return m_filePath.compare(other.m_filePath); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_filePath", s.m_filePath);
        v("m_type", s.m_type);
        v("m_chapters", s.m_chapters);
        v("m_difficulty", s.m_difficulty);
        v("m_tags", s.m_tags);
    }
};

struct TowerList {
    std::vector<TowerListEntry> m_list;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_list", s.m_list);
    }
};
TEZRA_JSON_RECORD(TowerList);

struct SlotFilters {
    std::vector<std::string> Tags;
    std::vector<std::string> ExcludeTags;

    // A slot's own non-empty list replaces the room's list of its kind; a
    // slot tag on one side removes the room's tag on the other side.
    SlotFilters(const RoomDefinition& roomDefinition, const Slot& slot);
};

class TowerListManager {
public:
    static constexpr const char* TowerListPath = "ReferenceFiles/TowerList.txt";
    static constexpr const char* StaticTowerListPath = "ReferenceFiles/TowerListStatic.txt";

    // Loads the list at the path (".txt" removed) through the loader; a
    // missing asset raises InvalidOperationException, text that is no list
    // the JSON reader's error. A null loader (an editing tool) leaves the
    // catalogue empty.
    TowerListManager(bool useUniqueTowersPerRoom, std::vector<std::shared_ptr<RunRandom>> randoms,
                     const std::string& towerListPath, ::Brask::Frameworks::Assets::IAssetLoader* assetLoader);
    // Over a list already read.
    TowerListManager(bool useUniqueTowersPerRoom, std::vector<std::shared_ptr<RunRandom>> randoms, TowerList towerList);

    static TowerList ParseTowerList(std::string_view text);

    // The path of the chosen tower, or "" when nothing matches even with the
    // difficulty range widened by up to four steps (within 0 to 5).
    std::string GetTowerWithConditions(TowerType type, const MinMax& difficulty, const std::vector<std::string>& tags,
                                       const std::vector<std::string>& excludedTags, int32_t roomIndex);
    std::string GetFloatingTowerWithConditions(int32_t chapterNumber, int32_t roomIndex, FloatingTowerTag filterTag,
                                               FloatingTowerTag randomTag);

    std::vector<TowerListEntry> GetTowerListWithCondition(TowerType type, const MinMax& difficulty,
                                                          const std::vector<std::string>& tags,
                                                          const std::vector<std::string>& excludedTags) const;
    std::vector<TowerListEntry> GetTowerListWithCondition(TowerType type, const MinMax& difficulty,
                                                          const std::vector<std::string>& tags,
                                                          const std::vector<std::string>& excludedTags,
                                                          const TowerList& listToSearch) const;
    std::vector<TowerListEntry> GetFloatingTowerListWithCondition(int32_t chapterNumber, int32_t roomIndex,
                                                                  FloatingTowerTag filterTag,
                                                                  FloatingTowerTag randomTag) const;
    // "" for an empty list, without drawing.
    std::string GetTowerPathFromList(const std::vector<TowerListEntry>& list, int32_t roomIndex);

    static bool DifficultyMatches(const TowerListEntry& entry, const MinMax& difficulty);
    static bool ContainsTags(const TowerListEntry& entry, const std::vector<std::string>& tags);
    static bool ExcludesTags(const TowerListEntry& entry, const std::vector<std::string>& excludedTags);

    const TowerList& UsedTowers() const { return m_usedTowers; }

private:
    TowerList m_towerList;
    TowerList m_usedTowers;
    bool m_useUniqueTowersPerRoom;
    std::vector<std::shared_ptr<RunRandom>> m_randoms;
};

}  // namespace Brask::Tezra::Level
