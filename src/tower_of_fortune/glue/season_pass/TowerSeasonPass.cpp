/*
 * Judges whether a reported tower floor meets a season pass quest, and takes the player from such
 * a quest towards the tower. The evaluator reads the whole JSON argument before it looks at the
 * quest parameter, so a bad argument is reported ahead of a bad target. The openable feature
 * claims an action only when the id matches and feature access is granted; opening waits for the
 * loading screen and then sends a game state change. The functions here store nothing between
 * calls.
 */
#include "tower_of_fortune/glue/season_pass/TowerSeasonPass.h"

#include <nlohmann/json.hpp>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"
#include "season_pass/quests/FeatureAccess.h"
#include "tower_of_fortune/model/ReachFloorActionContext.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::RezidEdUrereru::SeasonPass {

namespace {

// The kind of a JSON argument as the season pass names argument kinds.
std::string KindOf(const nlohmann::ordered_json& value) {
    // The parser picks the signed or unsigned form by the sign, so 5 and -5 must share one kind.
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::null:
            return "null";
        case nlohmann::ordered_json::value_t::boolean:
            return "System.Boolean";
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
            return "System.Int64";
        case nlohmann::ordered_json::value_t::number_float:
            return "System.Double";
        case nlohmann::ordered_json::value_t::string:
            return "System.String";
        case nlohmann::ordered_json::value_t::array:
            return "System.Array";
        default:
            return "System.Object";
    }
}

[[noreturn]] void WrongArgument(const std::string& kind) {
    throw Runtime::ArgumentException(Runtime::Format("Expected {0} but was {1}", "ReachFloorActionContext", kind));
}

ReachFloorActionContext ReadContext(const std::optional<std::string>& arguments) {
    // WrongArgument never returns, so the dereference below has a value.
    if (!arguments) WrongArgument("null");
    // The last parameter turns parse exceptions off: malformed text comes back as a discarded
    // value and is reported as the plain string it is.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(*arguments, nullptr, false);
    if (json.is_discarded()) WrongArgument("System.String");
    if (!json.is_object()) WrongArgument(KindOf(json));
    ReachFloorActionContext context;
    auto floor = json.find("Floor");
    // True for signed and unsigned integers alike; 7.0 parses as a float and is refused.
    if (floor == json.end() || !floor->is_number_integer()) WrongArgument("System.Object");
    // An unsigned value above the signed range would read as a negative floor.
    if (floor->is_number_unsigned() && floor->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
        WrongArgument("System.Object");
    // Cannot wrap after the check above. The range test below still matters for negative input
    // such as -3000000000.
    const int64_t value = floor->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) WrongArgument("System.Object");
    context.Floor = static_cast<int32_t>(value);
    auto express = json.find("UsingExpressTicket");
    // An absent flag keeps the context's initial value, while a present one must be a boolean:
    // null is refused.
    if (express != json.end()) {
        if (!express->is_boolean()) WrongArgument("System.Object");
        context.UsingExpressTicket = express->get<bool>();
    }
    return context;
}

}  // namespace

bool ReachFloorActionEvaluator::CanComplete(const std::optional<std::string>& questParams,
                                            const std::optional<std::string>& arguments) {
    const ReachFloorActionContext context = ReadContext(arguments);
    int32_t target = 0;
    if (!questParams || !Runtime::TryParseInt32(*questParams, target))
        throw Runtime::ArgumentException("Expected questParams to be a number but was " + questParams.value_or(""));
    // With target 10, floor 12 counts only after an express start; floor 10 counts either way, and
    // floor 9 never does.
    return context.Floor == target || (context.UsingExpressTicket && target < context.Floor);
}

bool TowerOpenableFeature::CanHandle(const std::string& actionId) {
    // The id is compared first, so other actions never cause a feature access evaluator to be
    // created.
    return Runtime::Equals(actionId, ReachLevelTofActionId, Runtime::StringComparison::InvariantCultureIgnoreCase) &&
           CanAccessFeature();
}

bool TowerOpenableFeature::CanAccessFeature() {
    std::shared_ptr<Pass::Quests::FeatureAccessEvaluator> access =
        Pass::Quests::FeatureAccessEvaluatorFactory::Create();
    // No evaluator means no access.
    return access && access->CanAccess(FeatureUnlock::FeatureUnlock::RezidEdUrereru);
}

std::shared_ptr<StartScreen::StartScreenStateInfo> TowerOpenableFeature::CreateStartScreenStateInfo() {
    return std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::OpenRezidEdUrereru,
                                                               false, 0, true, Runtime::Guid(), true);
}

Runtime::Task<void> TowerOpenableFeature::OpenAsync() {
    // Without a UI core the loading screen is skipped and the start screen is still requested.
    if (std::shared_ptr<Tezra::UI::IUICore> core = ::ServiceLocator<Tezra::UI::IUICore>::Service()) {
        Runtime::Task<void> loading = core->ShowLoadingScreenAsync(nullptr, false);
        co_await loading;
    }
    if (std::shared_ptr<GameStates::EventManager> events = GameStates::EventManager::Instance())
        events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, CreateStartScreenStateInfo()));
}

}  // namespace Brask::Tezra::RezidEdUrereru::SeasonPass
