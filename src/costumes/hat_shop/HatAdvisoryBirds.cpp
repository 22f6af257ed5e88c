/*
 * Chooses and shows the advisor's message for a clicked hat card. The factory reads a filled card
 * model and returns one advisory bird; the message appears when the caller then calls `Show` on
 * it. Most of the birds implemented here reduce to a text and a side of the card and share one
 * speaking routine, while the locked-bird one delegates to its own advisor. Text is looked up at
 * show time, not when the bird is created.
 */
#include "costumes/hat_shop/HatAdvisoryBirds.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/hat_shop/CostumeModel.h"
#include "costumes/hat_shop/HatsInEventShopProvider.h"
#include "engine/ui/widgets/Localization.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

namespace {

// Used for collaborators that are dereferenced later without a test; a null one throws in the
// constructor under the given name.
template <class T>
std::shared_ptr<T> HatAdvisoryBirdsRequired(std::shared_ptr<T> value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return value;
}

// Cards 0 to 3 of a row get the advisor on the right, the later ones on the left.
UI::GUIAdvisorCharacter::Side HatAdvisoryBirdsSide(int32_t cardIndex) {
    return cardIndex > 3 ? UI::GUIAdvisorCharacter::Side::Left : UI::GUIAdvisorCharacter::Side::Right;
}

// The single route to the advisor character for the birds that speak themselves. Without a UI
// core, or without an advisor in it, the message is dropped silently.
void HatAdvisoryBirdsSpeak(UI::IUICore* uiCore, std::string text, UI::GUIAdvisorCharacter::Side side) {
    UI::GUIAdvisorCharacter* advisor = uiCore != nullptr ? uiCore->Advisor() : nullptr;
    if (advisor == nullptr) return;
    advisor->SetText(std::move(text), kHatAdvisorSeconds, side, kHatAdvisorCharacter, Engine::Vector3{}, std::nullopt);
}

}  // namespace

// Stores both pointers unchecked, unlike the factory, which rejects null ones. A bird built
// directly without a UI core shows nothing, and one without localisation fails on its first keyed
// message.
HatAdvisoryBirdBase::HatAdvisoryBirdBase(std::shared_ptr<UI::IUICore> uiCore,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_uiCore(std::move(uiCore)), m_localization(std::move(localization)) {}

void HatAdvisoryBirdBase::ShowAdvisoryBird(int32_t cardIndex, const std::string& localizationKey) {
    // Tested before the advisor is looked up, so missing localisation throws even when there is no
    // advisor to speak.
    if (!m_localization) throw Runtime::InvalidOperationException("The hat advisory bird has no localisation.");
    HatAdvisoryBirdsSpeak(m_uiCore.get(), m_localization->Get(localizationKey), HatAdvisoryBirdsSide(cardIndex));
}

HatAdvisoryBirdLocked::HatAdvisoryBirdLocked(
    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Cards::Advice::ILockedBirdAdvisor> lockedBirdAdvisor)
    : HatAdvisoryBirdBase(std::move(uiCore), std::move(localization)),
      m_lockedBirdAdvisor(HatAdvisoryBirdsRequired(std::move(lockedBirdAdvisor), "lockedBirdAdvisor")) {}

// Needs just the bird of the hat, not the hat itself. The card index is ignored, so the side is
// Right even for a card that would otherwise get Left.
void HatAdvisoryBirdLocked::Show(int32_t, const Costumes::CostumePartId& part) {
    m_lockedBirdAdvisor->ShowUnlockInformation(part.BirdId, Cards::Advice::AdvisorSide::Right);
}

HatAdvisoryBirdNotConnected::HatAdvisoryBirdNotConnected(
    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : HatAdvisoryBirdBase(std::move(uiCore), std::move(localization)) {}

// Reads its text through the static widget localisation instead of the injected adapter, so it
// does not hit the base class's exception when the adapter is null. The side does not depend on
// the card.
void HatAdvisoryBirdNotConnected::Show(int32_t, const Costumes::CostumePartId&) {
    HatAdvisoryBirdsSpeak(m_uiCore.get(), Engine::Widgets::Localization::Get(kMessageKey),
                          UI::GUIAdvisorCharacter::Side::Right);
}

// The key is fixed at construction, so the hat passed to `Show` has no influence on the message.
HatAdvisoryBirdWithKey::HatAdvisoryBirdWithKey(
    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::string localizationKey)
    : HatAdvisoryBirdBase(std::move(uiCore), std::move(localization)), m_localizationKey(std::move(localizationKey)) {}

void HatAdvisoryBirdWithKey::Show(int32_t cardIndex, const Costumes::CostumePartId&) {
    ShowAdvisoryBird(cardIndex, m_localizationKey);
}

HatAdvisoryBirdEventShopAware::HatAdvisoryBirdEventShopAware(
    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<IHatsInEventShopProvider> eventShopHats, std::string ownKey)
    : HatAdvisoryBirdBase(std::move(uiCore), std::move(localization)),
      m_eventShopHats(HatAdvisoryBirdsRequired(std::move(eventShopHats), "hatsInEventShopProvider")),
      m_ownKey(std::move(ownKey)) {}

// Asks for the hats on sale at every show, so the choice follows the shop's current stock even if
// the bird was created earlier. An empty list gives the bird's own key.
std::string HatAdvisoryBirdEventShopAware::GetAdvisorLocaKey(const Costumes::CostumePartId& part) {
    // Held in a local so that `begin` and `end` belong to the same vector; two separate calls
    // could return two different ones.
    const std::vector<Costumes::CostumePartId> onSale = m_eventShopHats->Get();
    const bool sold = std::find(onSale.begin(), onSale.end(), part) != onSale.end();
    return sold ? kEventShopKey : m_ownKey;
}

void HatAdvisoryBirdEventShopAware::Show(int32_t cardIndex, const Costumes::CostumePartId& part) {
    ShowAdvisoryBird(cardIndex, GetAdvisorLocaKey(part));
}

CardClickAdvisoryBirdFactory::CardClickAdvisoryBirdFactory(
    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<IHatsInEventShopProvider> eventShopHats,
    std::shared_ptr<Cards::Advice::ILockedBirdAdvisor> lockedBirdAdvisor,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineMode)
    : m_uiCore(HatAdvisoryBirdsRequired(std::move(uiCore), "uiCore")),
      m_localization(HatAdvisoryBirdsRequired(std::move(localization), "localizationAdapter")),
      m_eventShopHats(HatAdvisoryBirdsRequired(std::move(eventShopHats), "hatsInEventShopProvider")),
      m_lockedBirdAdvisor(HatAdvisoryBirdsRequired(std::move(lockedBirdAdvisor), "lockedBirdAdvisor")),
      m_serverTime(HatAdvisoryBirdsRequired(std::move(serverTime), "serverTime")),
      m_offlineMode(HatAdvisoryBirdsRequired(std::move(offlineMode), "offlineModeChecker")) {}

// Offline mode is tested first and suppresses the connection message, whether or not the server
// time is synced.
bool CardClickAdvisoryBirdFactory::ShouldShowConnectionAdvisor() {
    if (m_offlineMode->IsOfflineMode()) return false;
    return !m_serverTime->IsSyncedWithServer();
}

// Returns a new bird on each call and never null; cases with nothing to say get
// `HatAdvisoryBirdEmpty`, so the caller can call `Show` without a test. The tests run from general
// obstacles to particular places, and the first match wins.
std::shared_ptr<IHatAdvisoryBird> CardClickAdvisoryBirdFactory::Create(const CostumeModel& model) {
    // Ahead of the connection test, so the unlock information is available without a synced server
    // time.
    if (model.State == CostumeState::BirdLocked)
        return std::make_shared<HatAdvisoryBirdLocked>(m_uiCore, m_localization, m_lockedBirdAdvisor);
    // Ahead of the ownership test: while the time is not synced, a click on an owned hat brings up
    // the connection message too.
    if (ShouldShowConnectionAdvisor()) return std::make_shared<HatAdvisoryBirdNotConnected>(m_uiCore, m_localization);
    // Uses the flag, which covers both owned states at once. Everything below deals with hats the
    // player does not own.
    if (model.IsPartOwned) return std::make_shared<HatAdvisoryBirdEmpty>();
    if (model.State == CostumeState::UnavailableToPurchase)
        return std::make_shared<HatAdvisoryBirdUnavailable>(m_uiCore, m_localization);
    const CostumeLocationType locations = model.CostumeLocationType;
    // Gacha outranks the other places: a hat with `HatShop`, `TofCostume` and `Gacha` (1 + 2 + 64
    // = 67) gets the gacha message, not the Tower of Fortune one.
    if (HasLocation(locations, CostumeLocationType::Gacha))
        return std::make_shared<HatAdvisoryBirdAdvisoryGacha>(m_uiCore, m_localization);
    // Ends the hats sold by the hat shop alone, with or without enough pearls; they need no
    // pointer to another place.
    if (model.State != CostumeState::AvailableOutsideShop) return std::make_shared<HatAdvisoryBirdEmpty>();
    // From here the order of the tests is the preference, and it does not follow the bit values:
    // `Adventure` (128) is tested before `SagaCostume` (8), so a hat with both gets the adventure
    // message.
    if (HasLocation(locations, CostumeLocationType::ArenaShop))
        return std::make_shared<HatAdvisoryBirdArenaShop>(m_uiCore, m_localization);
    if (HasLocation(locations, CostumeLocationType::AqbCostume))
        return std::make_shared<HatAdvisoryBirdAqb>(m_uiCore, m_localization);
    // This bird and the adventure one also receive the event shop's hats, unlike the other place
    // birds created here.
    if (HasLocation(locations, CostumeLocationType::TofCostume))
        return std::make_shared<HatAdvisoryBirdTof>(m_uiCore, m_localization, m_eventShopHats);
    if (HasLocation(locations, CostumeLocationType::Adventure))
        return std::make_shared<HatAdvisoryBirdAdventure>(m_uiCore, m_localization, m_eventShopHats);
    if (HasLocation(locations, CostumeLocationType::SagaCostume))
        return std::make_shared<HatAdvisoryBirdSaga>(m_uiCore, m_localization);
    // Reached, for example, by a hat whose one extra place is the event shop (1 + 16 = 17): its
    // state is `AvailableOutsideShop`, yet none of the tests above matches.
    return std::make_shared<HatAdvisoryBirdEmpty>();
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
