/*
 * Parses with Runtime::ParseInt32, whose exceptions pass through to the caller, and adds a range
 * check for avatar ids.
 */
#include "season_pass/ui/RewardWidgetTexts.h"

#include "runtime/Exception.h"
#include "runtime/text/NumberParsing.h"

namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets {

int16_t ParseAvatarId(std::string_view identifier) {
    const int32_t id = Runtime::ParseInt32(identifier);
    // Checked before the cast, which would otherwise wrap: 40000 would become -25536.
    if (id < INT16_MIN || id > INT16_MAX) throw Runtime::FormatException("The avatar id is not a 16-bit number.");
    return static_cast<int16_t>(id);
}

int32_t ParseBoostMinutes(std::string_view description) { return Runtime::ParseInt32(description); }

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets
