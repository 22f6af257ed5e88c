#pragma once
// The level content start-up reads: the chapters and the tutorial level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Saga {

struct LevelDefinition;

struct ChapterDefinition {
    std::string Name;
    int32_t ChapterNumber = 0;
    // The chapter's theme (a value of the theme Setting enumeration).
    int32_t Setting = 0;
    std::string ChapterName = {};
    // The chapter's levels: by file name, and by definition.
    std::vector<std::string> LevelFileNames = {};
    std::vector<std::shared_ptr<LevelDefinition>> LevelDefinitions = {};
};

// A room of a level: the tutorial plan started when it activates (empty: none).
struct RoomDefinition {
    std::string m_roomLoadedActions;
};

struct LevelDefinition {
    std::string Identifier;
    // The level asset's object name ("Level001").
    std::string Name;
    // The level's run type (a Run::RunType).
    int32_t m_runType = 0;
    // The level's help difficulty: an index into the tuning's help limits.
    int32_t m_numberOfFailsBeforeGettingExtraTNT = 0;
    // Tutorial plans (resource paths; empty: none) started when the run has
    // loaded and when it is completed, and the rooms in order.
    std::string m_runLoadedActions;
    std::string m_runCompletedActions;
    std::vector<RoomDefinition> m_rooms;
};

// A level whose definition is loaded on demand.
class LevelProxy {
public:
    virtual ~LevelProxy() = default;
    virtual std::shared_ptr<LevelDefinition> LoadDefinition() = 0;
};

struct LevelResources {
    // The first is the tutorial's chapter.
    std::vector<std::shared_ptr<ChapterDefinition>> m_chapters;
    // The tutorial level.
    std::shared_ptr<LevelProxy> m_levelZero;
};

}  // namespace Brask::Tezra::Saga
