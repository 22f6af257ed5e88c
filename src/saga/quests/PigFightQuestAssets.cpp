/*
 * Parses the quest asset table out of JSON bytes and answers icon and description lookups from it.
 * Load asks the asset loader for the table and falls back to an empty one, so callers get an
 * object to query either way. The overloads that take a config model hand its type and parameter
 * to the string overloads, which share one linear search through Find. The audio adapter at the
 * end stands apart from the table and only posts sound events.
 */
#include "saga/quests/PigFightQuestAssets.h"

#include <string_view>
#include <utility>

#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "player/sections/saga/config/PigFightEventConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Saga::PigFight {

namespace {

// Stands for the outermost JSON object, so that Deserialize has a type to fill; Create moves the
// rows out and drops it.
struct QuestAssetsFile {
    std::vector<PigFightQuestAsset> m_questAssets;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_questAssets", s.m_questAssets);
    }
};

}  // namespace

PigFightQuestAssets::PigFightQuestAssets(std::string name, std::vector<uint8_t> bytes,
                                         std::vector<PigFightQuestAsset> rows)
    : Asset(std::move(name), std::move(bytes)), m_questAssets(std::move(rows)) {}

std::shared_ptr<PigFightQuestAssets> PigFightQuestAssets::Create(std::string name, std::vector<uint8_t> bytes) {
    // The parser reads through a view of the bytes, so it has to run before they are moved into
    // the asset below. An exception from it leaves Create and no asset is built.
    auto file = Runtime::Json::Deserialize<QuestAssetsFile>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return std::make_shared<PigFightQuestAssets>(std::move(name), std::move(bytes), std::move(file.m_questAssets));
}

std::shared_ptr<PigFightQuestAssets> PigFightQuestAssets::Load(::Brask::Frameworks::Assets::IAssetLoader* loader) {
    std::shared_ptr<PigFightQuestAssets> assets;
    try {
        if (loader != nullptr) assets = loader->Load<PigFightQuestAssets>(AssetName);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("[PigFightQuestAssets] ") + AssetName +
                                " is unreadable: " + error.Message());
    }
    // A null loader, a loader that answers with nothing and a caught Runtime::Exception all fall
    // through to the empty table. The exception case therefore logs twice: first the reason, then
    // the consequence for the player. Other exception types pass to the caller.
    if (assets) return assets;
    Engine::Debug::LogError(std::string("[PigFightQuestAssets] No ") + AssetName +
                            " asset: the pig fight's quests show no icons.");
    return std::make_shared<PigFightQuestAssets>(AssetName, std::vector<uint8_t>(), std::vector<PigFightQuestAsset>());
}

const PigFightQuestAsset* PigFightQuestAssets::Find(const std::string& questType, const std::string& parameter) const {
    // Both strings must match exactly, and the first match wins over later duplicates. There is no
    // fallback: with a single row ("Collect", ""), a search for ("Collect", "Red") finds nothing.
    // The pointer refers into m_questAssets and is valid only as long as this table.
    for (const PigFightQuestAsset& row : m_questAssets) {
        if (row.QuestType == questType && row.QuestParameter == parameter) return &row;
    }
    return nullptr;
}

std::optional<std::string> PigFightQuestAssets::GetIcon(const PigFightQuestConfigModel& model) {
    return GetIcon(model.QuestType, model.Parameter);
}

std::optional<std::string> PigFightQuestAssets::GetIcon(const std::string& questType, const std::string& parameter) {
    const PigFightQuestAsset* row = Find(questType, parameter);
    // No row gives nullopt, while a row with an empty Icon gives an engaged empty string.
    // GetLocale does not keep these two cases apart.
    if (row == nullptr) return std::nullopt;
    return row->Icon;
}

std::string PigFightQuestAssets::GetLocale(const PigFightQuestConfigModel& model) {
    return GetLocale(model.QuestType, model.Parameter);
}

std::string PigFightQuestAssets::GetLocale(const std::string& questType, const std::string& parameter) {
    const PigFightQuestAsset* row = Find(questType, parameter);
    return row != nullptr ? row->Locale : std::string();
}

void PigFightAudioAdapter::OnQuestProgressStarted() {
    Audio::AudioManagerPort::PostEvent("Interface/PigFight/ProgressBar");
}

void PigFightAudioAdapter::OnQuestCompleted() {
    Audio::AudioManagerPort::PostEvent("Interface/PigFight/ProgressBarComplete");
}

}  // namespace Brask::Tezra::Saga::PigFight
