/*
 * Resolves GUIDs to template paths and instantiates the templates under a parent object. For a
 * background, the first copy is placed and measured, and that width decides how many more copies
 * follow and where. A sky goes through the same placing helper once, with no measuring. Failing to
 * place the first background copy or the sky raises an exception.
 */
#include "game/level/Backdrops.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "engine/content/Templates.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/LevelDefinitions.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {

namespace {

// Template paths go to the engine without their extension.
std::string TemplatePath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name, so "a.b/c" stays whole while
    // "a/b.json" becomes "a/b".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// Null when there is no such template.
Engine::GameObject* Place(const std::string& path, Engine::GameObject& parent, Engine::Vector3 localPosition) {
    Engine::GameObject* copy = nullptr;
    try {
        copy = Engine::Templates::Instantiate(TemplatePath(path), parent.Transform());
    } catch (const Runtime::FileNotFoundException&) {
        // A template that is not found becomes null here, which lets each caller raise an error
        // naming its own kind of content.
        return nullptr;
    }
    if (copy != nullptr) copy->Transform()->SetLocalPosition(localPosition);
    return copy;
}

}  // namespace

void BackgroundLoader::Load(const AssetPathFinder& assetPathFinder, const std::string& backgroundGUID,
                            Engine::GameObject& parentObject, int32_t roomCount) {
    if (backgroundGUID.empty()) return;
    std::optional<std::string> path = assetPathFinder.GetAssetPath(backgroundGUID);
    if (!path) throw Runtime::InvalidOperationException("No asset path for the background " + backgroundGUID + ".");
    LoadResource(*path, parentObject, roomCount);
}

void BackgroundLoader::LoadResource(const std::string& backgroundResourcePath, Engine::GameObject& parentObject,
                                    int32_t roomCount) {
    if (backgroundResourcePath.empty()) return;
    Engine::GameObject* first = Place(backgroundResourcePath, parentObject, Engine::Vector3());
    if (first == nullptr) {
        throw Runtime::InvalidOperationException("Failed to load the background " + backgroundResourcePath + ".");
    }
    // The width can be measured only once a copy exists, so the first is placed before the number
    // of copies is known.
    for (const Engine::Vector3& position : FurtherCopyPositions(MeasureWidth(*first), roomCount)) {
        Place(backgroundResourcePath, parentObject, position);
    }
}

std::optional<float> BackgroundLoader::MeasureWidth(Engine::GameObject& copy) {
    std::optional<float> rightmost;
    for (Engine::MeshRenderer* renderer : copy.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // This is the position of the renderer's transform, not the edge of its mesh; the offset
        // is added to the largest of these.
        const float x = renderer->Transform()->Position().x;
        rightmost = rightmost ? std::max(*rightmost, x) : x;
    }
    if (!rightmost) return std::nullopt;
    return *rightmost + BACKGROUND_X_OFFSET;
}

std::vector<Engine::Vector3> BackgroundLoader::FurtherCopyPositions(std::optional<float> width, int32_t roomCount) {
    std::vector<Engine::Vector3> positions;
    const float needed = static_cast<float>(roomCount) * AVERAGE_ROOM_WIDTH;
    const float measured = width.value_or(0.0f);
    // An unmeasured width counts as 0. Since the offset is negative, a rightmost x of 500 or less
    // gives no positive width either; returning here also keeps zero out of the division below.
    if (needed <= measured || measured <= 0.0f) return positions;
    // Four rooms need 1200; with a width of 500 that is ceil(2.4) = 3 copies. The first already
    // stands at zero, so the loop adds 500 and 1000.
    const int32_t copies = static_cast<int32_t>(std::ceil(needed / measured));
    for (int32_t j = 1; j < copies; ++j) positions.emplace_back(measured * static_cast<float>(j), 0.0f, 0.0f);
    return positions;
}

void SkyLoader::Load(const AssetPathFinder& assetPathFinder, const ChapterDefinition& chapterDefinition,
                     const LevelDefinition& levelDefinition, Engine::GameObject& rootObject) {
    const std::string& guid =
        levelDefinition.m_skyGUID.empty() ? chapterDefinition.DefaultSkyGUID : levelDefinition.m_skyGUID;
    if (guid.empty()) return;
    // An unknown GUID becomes an empty path, so it ends in the same exception as a template that
    // cannot be placed.
    const std::string path = assetPathFinder.GetAssetPath(guid).value_or("");
    if (path.empty() || Place(path, rootObject, Engine::Vector3()) == nullptr) {
        throw Runtime::InvalidOperationException("Failed to load custom sky " + path);
    }
}

}  // namespace Brask::Tezra::Level
