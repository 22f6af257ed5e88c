#pragma once
// Small services of the app shell: the terrain blocklist, the chapter-unlocked popup's sounds, the
// permission request, the fake version information and the merge of string-keyed dictionaries.
//
// Main thread only.

#include <string>
#include <tuple>
#include <vector>

#include "backend/config/VersionInformation.h"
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

namespace Brask::Tezra::Frameworks::VersionInformation {

// The version information's fake twin, for a client that reaches no cloud: the build facts it is
// given, the application's own version, and server records that hold their defaults.
class FakeVersionInformation final : public Commons::Vantor::IVersionInformation,
                                     public Commons::Vantor::IClientVersionInformation {
public:
    using Interfaces = std::tuple<Commons::Vantor::IVersionInformation, Commons::Vantor::IClientVersionInformation>;

    FakeVersionInformation() = default;
    FakeVersionInformation(std::string commit, std::string branch, std::string buildDate, bool isNewClientVersion);

    // The application's version as the platform reports it.
    std::string AppVersion() const override;
    bool IsNewClientVersion() const override { return m_isNewClientVersion; }
    const std::string& Commit() const noexcept { return m_commit; }
    const std::string& Branch() const noexcept { return m_branch; }
    const std::string& BuildDate() const noexcept { return m_buildDate; }
    // A record with its defaults at every call (one held record, reset each time).
    const Commons::Vantor::ServerVersionInformation& ServerVersionInformation() const override;
    const Commons::Vantor::ServerCardLevelInformation& ServerCardLevelInformation() const override;

private:
    std::string m_commit;
    std::string m_branch;
    std::string m_buildDate;
    bool m_isNewClientVersion = false;
    mutable Commons::Vantor::ServerVersionInformation m_serverVersion;
    mutable Commons::Vantor::ServerCardLevelInformation m_serverCardLevel;
};

}  // namespace Brask::Tezra::Frameworks::VersionInformation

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
