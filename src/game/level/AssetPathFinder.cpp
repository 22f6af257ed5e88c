/*
 * Parses "guid:path:type" lists into ordered dictionaries and answers lookups from them. The main
 * list is filled in the constructor, while bundle lists are added and removed later under their
 * bundle's name. Both go through ParseIntoDictionary, but a repeated GUID escapes the constructor
 * as an exception and is caught and logged for a bundle. The static classifiers are independent of
 * those lists and test a path purely by the text it contains.
 */
#include "game/level/AssetPathFinder.h"

#include <algorithm>
#include <initializer_list>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {

namespace {

// The result is a view into the given text, so it lives no longer than that text. Blank input
// gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Empty pieces are kept, so there is one piece more than there are separators: "a::b" gives "a",
// "" and "b", and an empty text gives one empty piece. The field count in ParseIntoDictionary
// relies on this.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool AssetPathFinderContains(const std::string& path, std::string_view fragment) {
    return path.find(fragment) != std::string::npos;
}

// Every fragment is in the path (backslashes read as slashes) and none of the excluded ones.
bool Classify(std::string_view path, std::initializer_list<std::string_view> fragments,
              std::initializer_list<std::string_view> excluded = {}) {
    // The path is copied because the view cannot be modified. After the replacement, fragments
    // need to be written with forward slashes only.
    std::string normalised(path);
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    // Fragments may match anywhere and in any order; an extension is not tied to the end of the
    // path. An empty fragment list passes this loop.
    for (std::string_view fragment : fragments) {
        if (!AssetPathFinderContains(normalised, fragment)) return false;
    }
    for (std::string_view fragment : excluded) {
        if (AssetPathFinderContains(normalised, fragment)) return false;
    }
    return true;
}

constexpr std::string_view kTxt = ".txt";
constexpr std::string_view kPrefab = AssetPathFinder::TemplateExtension;

}  // namespace

AssetPathFinder::AssetPathFinder(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader) {
    if (assetLoader) InitDictionary(*assetLoader, std::string(FILE_PATH), m_assets);
}

void AssetPathFinder::InitDictionary(::Brask::Frameworks::Assets::IAssetLoader& assetLoader, const std::string& path,
                                     Dictionary& dictionary) {
    std::string key = path;
    // "ReferenceFiles/PrefabPaths.txt" is loaded as "ReferenceFiles/PrefabPaths"; a path without
    // the extension is used as it is.
    if (key.ends_with(kTxt)) key.resize(key.size() - kTxt.size());
    auto asset = assetLoader.Load<::Brask::Frameworks::Assets::TextAsset>(key);
    if (!asset) return;
    ParseIntoDictionary(asset->Text(), dictionary);
}

bool AssetPathFinder::ParseIntoDictionary(std::string_view guidListFileContent, Dictionary& dictionary) {
    if (guidListFileContent.empty()) return false;
    for (std::string_view piece : Split(guidListFileContent, '\n')) {
        // Trimming drops the '\r' of Windows line ends, which would otherwise become part of the
        // type. A final newline leaves an empty last piece, which has one field and is logged and
        // skipped. A path containing ':' gives more than three fields and is skipped too.
        std::vector<std::string_view> fields = Split(Trim(piece), SEPARATOR);
        if (fields.size() != 3) {
            Engine::Debug::Log("failed to parse line: " + std::string(piece));
            continue;
        }
        std::string guid(fields[0]);
        // Tested explicitly because try_emplace would silently keep the first entry. Entries
        // parsed before the duplicate stay in the dictionary when this throws.
        if (dictionary.contains(guid)) {
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + guid);
        }
        dictionary.try_emplace(guid, AssetPathElement{guid, std::string(fields[1]), std::string(fields[2])});
    }
    // True means that the text was not empty, even if each of its lines was skipped.
    return true;
}

void AssetPathFinder::AddGuidsForBundle(const std::string& bundleName, std::string_view guidListFileContent) {
    // Parsed into a local dictionary first, so a refused or empty list leaves an earlier list of
    // the same bundle untouched.
    Dictionary list;
    try {
        if (!ParseIntoDictionary(guidListFileContent, list)) return;
    } catch (const Runtime::ArgumentException& error) {
        Engine::Debug::LogError("The asset list of bundle " + bundleName + " is refused: " + error.Message());
        return;
    }
    m_bundleAssets[bundleName] = std::move(list);
}

void AssetPathFinder::RemoveGuidsForBundle(const std::string& bundleName) {
    if (!m_bundleAssets.contains(bundleName)) return;
    // The remaining lists are moved into a new dictionary in their present order, because
    // GetAssetPath searches bundles in that order and the first match wins.
    Runtime::OrderedDictionary<std::string, Dictionary> kept;
    for (auto& [name, list] : m_bundleAssets) {
        if (name != bundleName) kept.try_emplace(name, std::move(list));
    }
    m_bundleAssets = std::move(kept);
}

std::optional<std::string> AssetPathFinder::GetAssetPath(const std::optional<std::string>& guid) const {
    if (!guid) return std::nullopt;
    return GetAssetPath(*guid);
}

std::optional<std::string> AssetPathFinder::GetAssetPath(const std::string& guid) const {
    // A GUID in the main list hides the same GUID in a bundle, so a bundle can add paths but not
    // redirect existing ones.
    if (auto found = m_assets.find(guid); found != m_assets.end()) return found->second.Path;
    for (const auto& [name, list] : m_bundleAssets) {
        if (auto found = list.find(guid); found != list.end()) return found->second.Path;
    }
    return std::nullopt;
}

std::vector<AssetPathElement> AssetPathFinder::GetAssetElements(const std::vector<std::string>& types) const {
    std::vector<AssetPathElement> elements;
    // Bundle lists are not searched here, and types are compared exactly, including case.
    for (const auto& [guid, element] : m_assets) {
        if (std::find(types.begin(), types.end(), element.Type) != types.end()) elements.push_back(element);
    }
    return elements;
}

bool AssetPathFinder::CheckIfRun(std::string_view path) { return Classify(path, {"Runs/", kTxt}); }
bool AssetPathFinder::CheckIfBackground(std::string_view path) { return Classify(path, {"Background/", kPrefab}); }
bool AssetPathFinder::CheckIfRoomEvent(std::string_view path) { return Classify(path, {"RoomEvents/", kPrefab}); }
// The exclusion is needed because "OTATowers/" itself contains "Towers/". CheckIfTerrain excludes
// "OTATerrains/" for the same reason.
bool AssetPathFinder::CheckIfTower(std::string_view path) { return Classify(path, {"Towers/", kTxt}, {"OTATowers/"}); }
bool AssetPathFinder::CheckIfPig(std::string_view path) { return Classify(path, {"Characters/", "Pig", kPrefab}); }
bool AssetPathFinder::CheckIfBlock(std::string_view path) { return Classify(path, {"Blocks/", kPrefab}); }
bool AssetPathFinder::CheckIfProp(std::string_view path) { return Classify(path, {"Props/", kPrefab}); }
bool AssetPathFinder::CheckIfRoom(std::string_view path) { return Classify(path, {"Rooms/", kTxt}); }
bool AssetPathFinder::CheckIfTerrain(std::string_view path) {
    return Classify(path, {"Terrains/", SceneExtension}, {"OTATerrains/"});
}
bool AssetPathFinder::CheckIfForeground(std::string_view path) { return Classify(path, {"Foreground/", kPrefab}); }
bool AssetPathFinder::CheckIfGamePlayFeature(std::string_view path) {
    return Classify(path, {"GamePlayFeatures/", "Resources/", kPrefab});
}
// The slash before "Small" keeps "/Empty_Small/" from matching, so empty towers are left to their
// own classifier. "/Medium/" works the same way.
bool AssetPathFinder::CheckIfSmallTower(std::string_view path) { return Classify(path, {"Towers/", "/Small/", kTxt}); }
bool AssetPathFinder::CheckIfMediumTower(std::string_view path) {
    return Classify(path, {"Towers/", "/Medium/", kTxt});
}
bool AssetPathFinder::CheckIfSmallEmptyTower(std::string_view path) {
    return Classify(path, {"Towers/", "/Empty_Small/", kTxt});
}
bool AssetPathFinder::CheckIfMediumEmptyTower(std::string_view path) {
    return Classify(path, {"Towers/", "/Empty_Medium/", kTxt});
}
bool AssetPathFinder::CheckIfFloatingTower(std::string_view path) {
    return Classify(path, {"Towers/", "/Floating/", kTxt});
}
bool AssetPathFinder::CheckIfNormalRoom(std::string_view path) {
    // With no required fragments, the second call tests the exclusions alone; CheckIfRoom has
    // already required "Rooms/" and ".txt".
    return CheckIfRoom(path) && Classify(path, {}, {"Boss/", "Tutorial/", "OTATowers/"});
}
// The kinds can overlap, as "Rooms/Towers/a.txt" counts as both a room and a tower, so this tells
// that some kind matches but not which.
bool AssetPathFinder::CheckIfAnyAssetPathFile(std::string_view path) {
    return CheckIfRun(path) || CheckIfBackground(path) || CheckIfRoomEvent(path) || CheckIfTower(path) ||
           CheckIfPig(path) || CheckIfBlock(path) || CheckIfProp(path) || CheckIfRoom(path) || CheckIfTerrain(path) ||
           CheckIfForeground(path) || CheckIfGamePlayFeature(path);
}

}  // namespace Brask::Tezra::Level
