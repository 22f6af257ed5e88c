#pragma once
// The sentence of a season-pass chest quest: a quest without a parameter counts any chest and
// shows its own text; otherwise the parameter names the chest kind, shown by its rarity.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "rewards/ports/season_pass/QuestDescriptionLocalizers.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Gachas {

class GachaQuestDescriptionLocalizer final : public SeasonPass::IGachaQuestDescriptionLocalizer {
public:
    using Interfaces = std::tuple<SeasonPass::IGachaQuestDescriptionLocalizer>;
    using Dependencies = std::tuple<std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>>;
    static constexpr const char* OPEN_CHEST_ANY_KEY = "SeasonPass-Quest-OpenChest-Any";

    explicit GachaQuestDescriptionLocalizer(
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

    // ArgumentException "Invalid gacha type " + parameter + "!" for a parameter that names no
    // chest kind; ArgumentOutOfRangeException for a kind without a rarity text.
    std::string Localize(const std::string& description, const std::string& questParams, int32_t count) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
};

}  // namespace Brask::Tezra::Gachas
