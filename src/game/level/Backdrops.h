#pragma once
// The background and the sky behind a level's rooms. The background is
// repeated sideways until it is as wide as the level's rooms; the sky is
// placed once. Both are object templates named by GUID through the asset
// path index (or, for a background, by a resource path given at run time).
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Level {

class AssetPathFinder;
struct ChapterDefinition;
struct LevelDefinition;

class BackgroundLoader {
public:
    static constexpr float AVERAGE_ROOM_WIDTH = 300.0f;
    static constexpr float BACKGROUND_X_OFFSET = -500.0f;

    // An empty GUID does nothing; otherwise LoadResource with its path (a
    // GUID the index does not know: InvalidOperationException).
    static void Load(const AssetPathFinder& assetPathFinder, const std::string& backgroundGUID,
                     Engine::GameObject& parentObject, int32_t roomCount);
    // An empty path does nothing; a missing template raises
    // InvalidOperationException.
    static void LoadResource(const std::string& backgroundResourcePath, Engine::GameObject& parentObject,
                             int32_t roomCount);

    // The largest world x of the copy's mesh renderers plus the offset; none
    // without mesh renderers.
    static std::optional<float> MeasureWidth(Engine::GameObject& copy);
    // The local positions of the further copies after the first (at zero).
    static std::vector<Engine::Vector3> FurtherCopyPositions(std::optional<float> width, int32_t roomCount);
};

// Marks the end of a terrain in the content; no fields, no behaviour.
class TerrainEnd : public ::KXBehaviour {};

class SkyLoader {
public:
    // The level's sky, else the chapter's default, else none; placed under
    // the root at local zero. A sky that does not load raises
    // InvalidOperationException "Failed to load custom sky " + path.
    static void Load(const AssetPathFinder& assetPathFinder, const ChapterDefinition& chapterDefinition,
                     const LevelDefinition& levelDefinition, Engine::GameObject& rootObject);
};

}  // namespace Brask::Tezra::Level
