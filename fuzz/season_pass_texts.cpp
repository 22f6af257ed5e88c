// The season pass's readings of server texts: a premium resource id's season, and a tier reward's
// avatar. The season reading either answers a season whose premium id names it again or raises its
// invalid-data error; the avatar reading answers -1 for every text that is not an "avatar" id with
// a dash. Neither crashes.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "runtime/InvalidDataException.h"
#include "runtime/text/StringUtil.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"

using Brask::Tezra::SeasonPass::Resources::SeasonPassResourceIdHelper;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    try {
        const Runtime::Guid season = SeasonPassResourceIdHelper::GetSeasonIdFromPremiumResourceId(text);
        const std::string again = SeasonPassResourceIdHelper::GetPremiumResourceId(season);
        if (SeasonPassResourceIdHelper::GetSeasonIdFromPremiumResourceId(again) != season)
            Fuzz::Fail("a season's premium id does not read back", text);
    } catch (const Runtime::InvalidDataException& error) {
        if (error.Message() != "Cannot obtain SeasonId from ResourceId:" + text)
            Fuzz::Fail("the error does not name the text", error.Message());
    }
    const int32_t avatar = SeasonPassResourceIdHelper::GetAvatarId(text);
    if (avatar != -1 && (!Runtime::ToLowerInvariant(text).starts_with("avatar") || text.find('-') == std::string::npos))
        Fuzz::Fail("an avatar is read out of a text that is no avatar id", text);
    return 0;
}
