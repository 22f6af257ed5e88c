#pragma once
// The pig fight's table of quest icons and description keys, the data asset "PigFightQuestAssets"
// (a JSON text {"m_questAssets": [{"QuestType", "QuestParameter", "Icon", "Locale"}, ...]}), and
// the sounds of the quest progress bar.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "commons/assets/Asset.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Saga {
struct PigFightQuestConfigModel;
}

namespace Brask::Tezra::Saga::PigFight {

struct PigFightQuestAsset {
    std::string QuestType;
    // Empty for a row that serves quests without a parameter.
    std::string QuestParameter;
    // The quest icon's sprite name; also names the particle material.
    std::string Icon;
    // The localisation key of the quest's description.
    std::string Locale;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("QuestType", s.QuestType);
        v("QuestParameter", s.QuestParameter);
        v("Icon", s.Icon);
        v("Locale", s.Locale);
    }
};

class IPigFightQuestAssets {
public:
    virtual ~IPigFightQuestAssets() = default;
    // The first row of the quest type whose parameter equals `parameter`: its icon, or none.
    virtual std::optional<std::string> GetIcon(const PigFightQuestConfigModel& model) = 0;
    virtual std::optional<std::string> GetIcon(const std::string& questType, const std::string& parameter) = 0;
    // The same row's description key, or the empty string.
    virtual std::string GetLocale(const PigFightQuestConfigModel& model) = 0;
    virtual std::string GetLocale(const std::string& questType, const std::string& parameter) = 0;
};

class PigFightQuestAssets final : public ::Brask::Frameworks::Assets::Asset, public IPigFightQuestAssets {
public:
    using Interfaces = std::tuple<IPigFightQuestAssets>;
    static constexpr const char* AssetName = "PigFightQuestAssets";

    PigFightQuestAssets(std::string name, std::vector<uint8_t> bytes, std::vector<PigFightQuestAsset> rows);

    // Throws a JSON error when the bytes are not such a text.
    static std::shared_ptr<PigFightQuestAssets> Create(std::string name, std::vector<uint8_t> bytes);
    // The asset through the loader; an empty table (logged) when it is missing or unreadable.
    static std::shared_ptr<PigFightQuestAssets> Load(::Brask::Frameworks::Assets::IAssetLoader* loader);

    std::optional<std::string> GetIcon(const PigFightQuestConfigModel& model) override;
    std::optional<std::string> GetIcon(const std::string& questType, const std::string& parameter) override;
    std::string GetLocale(const PigFightQuestConfigModel& model) override;
    std::string GetLocale(const std::string& questType, const std::string& parameter) override;

    const std::vector<PigFightQuestAsset>& Rows() const noexcept { return m_questAssets; }

private:
    const PigFightQuestAsset* Find(const std::string& questType, const std::string& parameter) const;

    std::vector<PigFightQuestAsset> m_questAssets;
};

class IPigFightAudioAdapter {
public:
    virtual ~IPigFightAudioAdapter() = default;
    virtual void OnQuestProgressStarted() = 0;
    virtual void OnQuestProgressFinished() = 0;
    virtual void OnQuestCompleted() = 0;
};

// Posts "Interface/PigFight/ProgressBar" when the bar starts moving and
// "Interface/PigFight/ProgressBarComplete" when a quest completes.
class PigFightAudioAdapter final : public IPigFightAudioAdapter {
public:
    using Interfaces = std::tuple<IPigFightAudioAdapter>;

    void OnQuestProgressStarted() override;
    void OnQuestProgressFinished() override {}
    void OnQuestCompleted() override;
};

}  // namespace Brask::Tezra::Saga::PigFight
