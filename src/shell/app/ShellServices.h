#pragma once
// Small services of the app shell: the terrain blocklist, the chapter-unlocked popup's sounds, the
// permission request and the merge of string-keyed dictionaries.
//
// Main thread only.

#include <string>
#include <tuple>
#include <vector>

#include "runtime/tasks/Task.h"
#include "saga/ports/shell/ChapterUnlockedAudio.h"

namespace Brask::Tezra::Terrain::Blocklist {

class ITerrainBlocklist {
public:
    virtual ~ITerrainBlocklist() = default;
    // Whether the list holds exactly that name (case-sensitive); false before it has loaded.
    virtual bool IsTerrainBlocklisted(const std::string& terrain) const = 0;
};

class TerrainBlocklist final : public ITerrainBlocklist {
public:
    using Interfaces = std::tuple<ITerrainBlocklist>;

    bool IsTerrainBlocklisted(const std::string& terrain) const override;
    // Replaces the list.
    void Initialize(std::vector<std::string> blocklistedTerrains);

private:
    std::vector<std::string> m_blocklistedTerrains;
};

// The names of a blocklist text: a JSON array of strings. FormatException for any other text.
std::vector<std::string> ParseTerrainBlocklist(const std::string& text);

}  // namespace Brask::Tezra::Terrain::Blocklist

namespace Brask::Tezra {

// Posts the popup's sound and holds the popup's mixer preset while it is open.
class ChapterUnlockedAudioAdapter final : public Saga::IChapterUnlockedAudioAdapter {
public:
    using Interfaces = std::tuple<Saga::IChapterUnlockedAudioAdapter>;

    static constexpr const char* SoundEvent = "Interface/Chapter/NewAreaUnlocked";
    static constexpr const char* PresetName = "ChapterUnlockedPopup";

    void OnPopupOpened() override;
    void OnPopupClosed() override;
};

}  // namespace Brask::Tezra

namespace Brask::Tezra::Permissions {

// The device permissions the game asks for. Stands in for the platform services' request: the
// request completes at once.
class AndroidPermissionsInitializer final {
public:
    Runtime::Task<void> AskForAllPermissions();
};

}  // namespace Brask::Tezra::Permissions

namespace Brask::Tezra::Commons {

class ExtensionsUtil {
public:
    ExtensionsUtil() = delete;
    // Copies every entry of `fromDictionary`, in its order, into `dictionary`, replacing the value of
    // a key already there.
    template <class Dictionary>
    static void AddAllKVPFrom(Dictionary& dictionary, const Dictionary& fromDictionary) {
        for (const auto& [key, value] : fromDictionary) dictionary[key] = value;
    }
};

}  // namespace Brask::Tezra::Commons
