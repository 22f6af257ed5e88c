/*
 * Serves the season pass's hat quests from three sides: evaluators decide whether a reported
 * action counts, localizers fill in the quest's sentence, and the openable feature leads the
 * player to the hat shop. For a set quest the parameter is a resource spec that is parsed for its
 * set id; for a tier quest it is the tier's name. No class here holds quest state, so progress has
 * to be kept by the caller.
 */
#include "costumes/hat_shop/HatShopSeasonPass.h"

#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "rewards/mapping/ResourceSpec.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::HatShop::SeasonPass {

namespace {

// Absent and empty count alike. The evaluators test this before they dereference the optionals,
// which would be undefined for an absent one.
bool Missing(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

CollectCostumeSetQuestLocalizer::CollectCostumeSetQuestLocalizer(std::shared_ptr<Costumes::ICostumeController> costumes)
    : m_costumes(std::move(costumes)) {}

std::string CollectCostumeSetQuestLocalizer::Localize(const std::string& description, const std::string& questParams,
                                                      int32_t count) {
    const Rewards::Mapping::ResourceSpec spec = Rewards::Mapping::ResourceSpecParser::Parse(questParams);
    const std::string setId = Rewards::Mapping::ResourceSpecExtensions::GetCostumeSetId(spec);
    // With count 3 and set id "Pirates", the name is looked up for "Pirates2" and fills {1}, while
    // 3 fills {0}.
    return Runtime::Format(description, count, m_costumes->GetLocalizedSetName(setId + "2", true));
}

CompleteCostumeSetQuestLocalizer::CompleteCostumeSetQuestLocalizer(
    std::shared_ptr<Costumes::CostumeTierProvider> tierProvider)
    : m_tierProvider(std::move(tierProvider)) {}

std::string CompleteCostumeSetQuestLocalizer::Localize(const std::string& description, const std::string& questParams,
                                                       int32_t count) {
    GameServer::Common::Models::Costumes::CostumeTierId tierId{};
    // The parse comes first because the provider needs a tier id: "Vaunty" goes on to its
    // localized name, while an unknown word returns the description with its placeholders still in
    // it.
    if (!Runtime::EnumTryParse(questParams, tierId)) return description;
    return Runtime::Format(description, count,
                           m_tierProvider->GetLocalizedTierName(m_tierProvider->GetCostumeTier(tierId)));
}

bool CollectCostumesFromSetActionEvaluator::CanComplete(const std::optional<std::string>& questParams,
                                                        const std::optional<std::string>& arguments) {
    if (Missing(questParams) || Missing(arguments)) throw Runtime::ArgumentException("Invalid argument type");
    const Rewards::Mapping::ResourceSpec spec = Rewards::Mapping::ResourceSpecParser::Parse(*questParams);
    const std::string setId = Rewards::Mapping::ResourceSpecExtensions::GetCostumeSetId(spec);
    // Without this check an empty set id would merely compare unequal to the argument, and a badly
    // configured quest would look like one that never advances.
    if (setId.empty()) throw Runtime::ArgumentException("Invalid argument type");
    return setId == *arguments;
}

bool CompleteCostumeSetActionEvaluator::CanComplete(const std::optional<std::string>& questParams,
                                                    const std::optional<std::string>& arguments) {
    if (Missing(questParams)) throw Runtime::ArgumentException("Invalid argument type", "questParams");
    // Two separate checks, so that the exception names the offending parameter; with both missing
    // it names questParams.
    if (Missing(arguments)) throw Runtime::ArgumentException("Invalid argument type", "arguments");
    return *questParams == *arguments;
}

bool HatOpenableFeature::CanHandle(const std::string& actionId) {
    // A new hat quest needs its id in this list as well as its own evaluator, or this feature will
    // not open the shop for it.
    for (const char* id : {CollectCostumesFromSetActionId, CompleteCostumeSetActionId, UpgradeHatsActionId})
        if (Runtime::Equals(actionId, id, Runtime::StringComparison::InvariantCultureIgnoreCase)) return true;
    return false;
}

std::shared_ptr<StartScreen::StartScreenStateInfo> HatOpenableFeature::CreateStartScreenStateInfo() {
    return std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::OpenHatShop, false,
                                                               0, true, Runtime::Guid(), true);
}

Runtime::Task<void> HatOpenableFeature::OpenAsync() {
    // Without a UI core the loading screen is skipped and the state change is still sent.
    if (std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service()) {
        Runtime::Task<void> loading = core->ShowLoadingScreenAsync(nullptr, false);
        co_await loading;
    }
    // Without an event manager the task completes normally although no state change was requested.
    if (std::shared_ptr<GameStates::EventManager> events = GameStates::EventManager::Instance())
        events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, CreateStartScreenStateInfo()));
}

}  // namespace Brask::Tezra::HatShop::SeasonPass
