/*
 * Null checks for the tutorial's popup and card, which log an error and return false so that the
 * caller can stop.
 */
#include "costumes/hat_shop/ftue/FtueCorrectCardProvider.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::HatShop::Ftue {

FtueCorrectCardProvider::FtueCorrectCardProvider(std::shared_ptr<::Brask::Tezra::UI::IUICore> uiCore,
                                                 std::string birdId)
    : m_uiCore(std::move(uiCore)), m_birdId(std::move(birdId)) {}

// Only the pointer is compared; the object is never dereferenced.
bool FtueCorrectCardProvider::ValidatePopup(const Engine::Object* popup) {
    if (popup != nullptr) return true;
    Engine::Debug::LogError("popup is null");
    return false;
}

// The logged id is the argument, not the stored m_birdId, so the caller must pass the bird it
// searched for.
bool FtueCorrectCardProvider::ValidateCard(const Engine::Object* card, const std::string& birdId) {
    if (card != nullptr) return true;
    Engine::Debug::LogError("cannot find card for bird: " + birdId);
    return false;
}

}  // namespace Brask::Tezra::HatShop::Ftue
