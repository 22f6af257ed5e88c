#pragma once
// What the offer popup handler uses of the offer screens: opening an offer's or an offer set's
// screen, and the two reward screens shown after an offer was bought (the new offer screen in its
// reward mode, and the classic reward screen). The offer screens implement it: the offers installer
// binds their OfferScreenOpener as these, and the offer popup handler reads them.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/routines/Routine.h"
#include "runtime/tasks/Task.h"
#include "player/config/TuningRecords.h"
#include "player/sections/store/offers/ActiveOffers.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Shop {
enum class IAPScreenEntryPointType : int32_t;
}
namespace Brask::Tezra::Store {
class PaymentProduct;
}

namespace Brask::Tezra::Offers {

class IOfferScreenPresenter;

// Told before a screen shows itself, with its presenter (null for the older screens, which have
// none); the screen shows once the answer completes.
using OfferScreenCreated = std::function<Runtime::Task<void>(std::shared_ptr<IOfferScreenPresenter> presenter)>;

// A created-callback that only runs `onCreated`.
inline OfferScreenCreated WhenScreenCreated(std::function<void()> onCreated) {
    if (!onCreated) return {};
    return [onCreated = std::move(onCreated)](std::shared_ptr<IOfferScreenPresenter>) {
        onCreated();
        return Runtime::CompletedTask();
    };
}

class IOfferScreenOpener {
public:
    using Claimed = std::function<void(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product)>;

    virtual ~IOfferScreenOpener() = default;
    // Ends when the offer's screen has closed; `onOfferClaimed` hears a purchase of it.
    virtual Engine::Routine OpenOfferScreenAsync(bool isInternetCheckSilent, Shop::IAPScreenEntryPointType entryPoint,
                                                 std::shared_ptr<Offer> offer,
                                                 std::shared_ptr<UI::UIInteractionLayer> layer,
                                                 Engine::Transform* parent, bool isMultiPopupMode,
                                                 OfferScreenCreated onOfferScreenCreated, Claimed onOfferClaimed) = 0;
    // Ends when the set's screen has closed; the set hands out its own rewards.
    virtual Engine::Routine OpenOfferSetScreenAsync(bool isInternetCheckSilent,
                                                    Shop::IAPScreenEntryPointType entryPoint,
                                                    std::shared_ptr<OfferSet> offerSet,
                                                    std::shared_ptr<UI::UIInteractionLayer> layer,
                                                    Engine::Transform* parent, bool isMultiPopupMode,
                                                    OfferScreenCreated onOfferScreenCreated) = 0;
};

class IOfferRewardScreens {
public:
    virtual ~IOfferRewardScreens() = default;
    // The offer's screen in its reward mode on the full-screen popup stack; ends when it has closed.
    virtual Engine::Routine ShowOfferScreenRewards(std::shared_ptr<Offer> offer,
                                                   Shop::IAPScreenEntryPointType entryPoint) = 0;
    // The classic reward screen; ends when it has closed.
    virtual Engine::Routine ShowOfferRewardScreen(std::shared_ptr<Offer> offer, OfferProduct offerProduct,
                                                  int32_t numGems, Configuration::ProductArtId artId) = 0;
};

}  // namespace Brask::Tezra::Offers
