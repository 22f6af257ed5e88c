#pragma once
// The asset path index: level data names every block, pig, prop, background,
// sky, foreground, room event and tower by a GUID, and the index turns it into
// the resource path it is loaded from. The main list is read once from the
// text asset "ReferenceFiles/PrefabPaths.txt" (one "guid:path:type" a line);
// downloaded bundles may add lists of their own. One instance for the
// application (a container singleton). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/OrderedDictionary.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Level {

struct AssetPathElement {
    std::string Guid;
    // With its file extension, relative to the built-in resources.
    std::string Path;
    std::string Type;

    bool operator==(const AssetPathElement&) const = default;
};

class AssetPathFinder {
public:
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>>;
    using Dictionary = Runtime::OrderedDictionary<std::string, AssetPathElement>;

    static constexpr std::string_view FILE_PATH = "ReferenceFiles/PrefabPaths.txt";
    static constexpr char SEPARATOR = ':';
    // Our engine's file extensions of object templates and of scenes.
    static constexpr std::string_view TemplateExtension = ".json";
    static constexpr std::string_view SceneExtension = ".scene";

    // An empty index.
    AssetPathFinder() = default;
    // Reads the main list through the loader (null: an empty index). A GUID
    // listed twice raises ArgumentException.
    explicit AssetPathFinder(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    // Loads the text asset `path` (".txt" removed) and parses it into
    // `dictionary`; a missing asset leaves it empty without a message.
    static void InitDictionary(::Brask::Frameworks::Assets::IAssetLoader& assetLoader, const std::string& path,
                               Dictionary& dictionary);
    // False for an empty text. Lines that are not three fields log "failed to
    // parse line: " and are skipped; a GUID already in `dictionary` raises
    // ArgumentException ("An item with the same key has already been added.
    // Key: ...") and ends the parsing.
    static bool ParseIntoDictionary(std::string_view guidListFileContent, Dictionary& dictionary);

    // The list of a downloaded bundle, replacing one of the same name; an
    // empty text stores nothing. A list with a GUID twice is refused with an
    // error log: the download goes on without it.
    void AddGuidsForBundle(const std::string& bundleName, std::string_view guidListFileContent);
    void RemoveGuidsForBundle(const std::string& bundleName);

    // The main list first, then the bundle lists in the order they were
    // added; none when no list holds the GUID (or no GUID is given).
    std::optional<std::string> GetAssetPath(const std::optional<std::string>& guid) const;
    std::optional<std::string> GetAssetPath(const std::string& guid) const;
    // The main list's elements of the given types, in its order.
    std::vector<AssetPathElement> GetAssetElements(const std::vector<std::string>& types) const;

    // Classifiers of content paths, for content tools; backslashes count as
    // slashes.
    static bool CheckIfRun(std::string_view path);
    static bool CheckIfBackground(std::string_view path);
    static bool CheckIfRoomEvent(std::string_view path);
    static bool CheckIfTower(std::string_view path);
    static bool CheckIfPig(std::string_view path);
    static bool CheckIfBlock(std::string_view path);
    static bool CheckIfProp(std::string_view path);
    static bool CheckIfRoom(std::string_view path);
    static bool CheckIfTerrain(std::string_view path);
    static bool CheckIfForeground(std::string_view path);
    static bool CheckIfGamePlayFeature(std::string_view path);
    static bool CheckIfSmallTower(std::string_view path);
    static bool CheckIfMediumTower(std::string_view path);
    static bool CheckIfSmallEmptyTower(std::string_view path);
    static bool CheckIfMediumEmptyTower(std::string_view path);
    static bool CheckIfFloatingTower(std::string_view path);
    static bool CheckIfNormalRoom(std::string_view path);
    static bool CheckIfAnyAssetPathFile(std::string_view path);

private:
    Dictionary m_assets;
    Runtime::OrderedDictionary<std::string, Dictionary> m_bundleAssets;
};

}  // namespace Brask::Tezra::Level
