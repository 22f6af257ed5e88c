/*
 * Turns the start-screen action number stored for an offer into the text its analytics carry, and
 * falls back to the entry point's name when none is stored.
 */
#include "store/offers/screens/OfferOrigin.h"

#include <iterator>

#include "backend/partners/ports/MilestoneEvents.h"
#include "store/offers/OfferController.h"

namespace Brask::Tezra::Offers {

// The array index is the action number, so an action inserted or moved must keep its place here or
// the later names shift. The fifteen names cover 0 to 14.
std::string StartScreenEntryActionName(int32_t action) {
    // In the order of StartScreen::StartScreenEntryAction.
    static constexpr const char* kNames[] = {"None",
                                             "ConnectedToThirdParty",
                                             "ArenaConnectionLostPopup",
                                             "ReturnFromBonusRun",
                                             "ReturnFromEventRun",
                                             "ReturnFromDailyRun",
                                             "ReturnFromDailyProRun",
                                             "ReturnFromLastDailyProRun",
                                             "ReturnFromLastDailyRun",
                                             "ReturnFromBirdTutorial",
                                             "ReturnFromLevel",
                                             "OpenRezidEdUrereru",
                                             "OpenClans",
                                             "OpenHatAdventure",
                                             "OpenHatShop"};
    // The check for a negative number comes before the array is indexed. 10 gives
    // "ReturnFromLevel", while -1 and 15 come out as "-1" and "15".
    if (action >= 0 && action < static_cast<int32_t>(std::size(kNames))) return kNames[action];
    return std::to_string(action);
}

std::string GetOfferOriginAsString(Shop::IAPScreenEntryPointType entryPoint, const std::string& offerId) {
    const int32_t origin = OfferAnalyticsOriginStorage::GetOfferOrigin(offerId);
    // 0 counts as nothing stored, so "None" is not returned from here, only from a direct
    // StartScreenEntryActionName(0).
    return origin != 0 ? StartScreenEntryActionName(origin) : Shop::ToString(entryPoint);
}

}  // namespace Brask::Tezra::Offers
