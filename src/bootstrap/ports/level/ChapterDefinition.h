#pragma once
// A chapter of the saga: it groups levels and gives them their look (setting,
// prop theme, sky, background, foregrounds, music) and defaults (pig lists,
// floating towers). Start-up and the UI read it, so the record sits here; the
// level subsystem (game/level/) holds the level records it goes with.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"

namespace Brask::Tezra::Level {

// The environments of the game's world; only stored and compared.
enum class Setting : int32_t {
    Meadow = 0,
    Beach = 1,
    Jungle = 2,
    Canyon = 3,
    Glacier = 4,
    Volcano = 5,
    Harbour = 6,
    Swamp = 7,
    Desert = 8,
    Castle = 9,
    Forest = 10,
    Cavern = 11,
    Reef = 12,
    Sky = 13,
    Ruins = 14,
};
TEZRA_ENUM(Setting, Meadow, Beach, Jungle, Canyon, Glacier, Volcano, Harbour, Swamp, Desert, Castle, Forest, Cavern,
           Reef, Sky, Ruins)

// The value's name names the theme's sprite bundle.
enum class PropTheme : int32_t {
    Vanilla = 0,
    Harbour = 1,
    Winter = 2,
    Water = 3,
    Valentine = 4,
    Carnival = 5,
    Birthday = 6,
};
TEZRA_ENUM(PropTheme, Vanilla, Harbour, Winter, Water, Valentine, Carnival, Birthday)

struct ChapterDefinition {
    ChapterDefinition() = default;
    explicit ChapterDefinition(Level::Setting setting) : Setting(setting) {}

    // The asset's object name ("Chapter1"); not part of the stored chapter.
    std::string Name;
    // Set at run time by the level catalogue; not stored.
    int32_t ChapterNumber = 0;
    std::optional<std::string> ID;
    std::string ChapterName;
    Level::Setting Setting = Level::Setting::Meadow;
    std::string PigList;
    std::string EasyPigList;
    int32_t MaxFloatingTowerCount = 0;
    std::vector<std::string> LevelFileNames;
    // The references of the chapter's level definition assets.
    std::vector<std::string> LevelDefinitions;
    std::string DefaultSkyGUID;
    std::optional<std::string> DefaultBackgroundGUID;
    Level::PropTheme PropTheme = Level::PropTheme::Vanilla;
    std::string MenuMusicEventName;
    std::optional<std::string> SlingshotForegroundGUID;
    std::optional<std::string> CastleForegroundGUID;
    std::optional<std::string> OverviewForegroundGUID;
    bool RingOfFire = false;

    // Every field copied, ChapterNumber included, into a new chapter (the
    // two lists copied into lists of its own).
    std::shared_ptr<ChapterDefinition> Clone() const { return std::make_shared<ChapterDefinition>(*this); }

    // The stored chapter: every field but the object name and the number.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ID", s.ID);
        v("ChapterName", s.ChapterName);
        v("Setting", s.Setting);
        v("PigList", s.PigList);
        v("EasyPigList", s.EasyPigList);
        v("MaxFloatingTowerCount", s.MaxFloatingTowerCount);
        v("LevelFileNames", s.LevelFileNames);
        v("LevelDefinitions", s.LevelDefinitions);
        v("DefaultSkyGUID", s.DefaultSkyGUID);
        v("DefaultBackgroundGUID", s.DefaultBackgroundGUID);
        v("PropTheme", s.PropTheme);
        v("MenuMusicEventName", s.MenuMusicEventName);
        v("SlingshotForegroundGUID", s.SlingshotForegroundGUID);
        v("CastleForegroundGUID", s.CastleForegroundGUID);
        v("OverviewForegroundGUID", s.OverviewForegroundGUID);
        v("RingOfFire", s.RingOfFire);
    }
};

}  // namespace Brask::Tezra::Level
