/*
 * Small services behind the shell's ports. The terrain blocklist comes in two steps:
 * ParseTerrainBlocklist turns JSON text into names or throws, and Initialize stores such a list
 * for later lookups. The audio adapter ties a sound and a mixer preset to a popup's opening and
 * closing, and the version information answers from values given at construction, the
 * application's version and default server data.
 */
#include "shell/app/ShellServices.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "game/ports/audio/AudioServices.h"
#include "runtime/json/JsonException.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Terrain::Blocklist {

// An exact, case-sensitive match by linear search; before Initialize the list is empty and the
// answer is false.
bool TerrainBlocklist::IsTerrainBlocklisted(const std::string& terrain) const {
    return std::ranges::find(m_blocklistedTerrains, terrain) != m_blocklistedTerrains.end();
}

// Replaces the earlier list instead of adding to it.
void TerrainBlocklist::Initialize(std::vector<std::string> blocklistedTerrains) {
    m_blocklistedTerrains = std::move(blocklistedTerrains);
}

std::vector<std::string> ParseTerrainBlocklist(const std::string& text) {
    // With false as the third argument the parser reports bad text, empty text included, as a
    // discarded value instead of throwing its own exception type.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) throw Runtime::Json::JsonException("The terrain blocklist is not valid JSON.", "");
    if (!json.is_array()) throw Runtime::Json::JsonException("The terrain blocklist is not a JSON array.", "");
    std::vector<std::string> names;
    names.reserve(json.size());
    // One bad entry rejects the whole list. The exception carries its zero-based position: in
    // ["A", 5] the path is "[1]".
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_string()) {
            throw Runtime::Json::JsonException("A terrain name is not a string.", "[" + std::to_string(i) + "]");
        }
        names.push_back(json[i].get<std::string>());
    }
    return names;
}

}  // namespace Brask::Tezra::Terrain::Blocklist

namespace Brask::Tezra {

void ChapterUnlockedAudioAdapter::OnPopupOpened() {
    Audio::AudioManagerPort::PostEvent(SoundEvent);
    // Without a mixer service the sound has still been posted; only the preset is left out.
    if (auto presets = ::ServiceLocator<Audio::IMixerPresets>::Service()) presets->AddPreset(PresetName, 0);
}

// Undoes the preset only and posts no event of its own for the sound.
void ChapterUnlockedAudioAdapter::OnPopupClosed() {
    if (auto presets = ::ServiceLocator<Audio::IMixerPresets>::Service()) presets->RemovePreset(PresetName);
}

}  // namespace Brask::Tezra

namespace Brask::Tezra::Frameworks::VersionInformation {

FakeVersionInformation::FakeVersionInformation(std::string commit, std::string branch, std::string buildDate,
                                               bool isNewClientVersion)
    : m_commit(std::move(commit)),
      m_branch(std::move(branch)),
      m_buildDate(std::move(buildDate)),
      m_isNewClientVersion(isNewClientVersion) {}

std::string FakeVersionInformation::AppVersion() const { return Engine::Application::Version(); }

// Resets the member on each call and returns a reference to it, so the result lives as long as
// this object and a later call overwrites it.
const Commons::Vantor::ServerVersionInformation& FakeVersionInformation::ServerVersionInformation() const {
    m_serverVersion = Commons::Vantor::ServerVersionInformation();
    return m_serverVersion;
}

const Commons::Vantor::ServerCardLevelInformation& FakeVersionInformation::ServerCardLevelInformation() const {
    m_serverCardLevel = Commons::Vantor::ServerCardLevelInformation();
    return m_serverCardLevel;
}

}  // namespace Brask::Tezra::Frameworks::VersionInformation
