#pragma once
// Builds what the hat shop's direct evolution purchase needs, anew on every call: a presenter over
// a new confirmation popup (made hidden on the UI core's full-screen popup stack, with the
// mannequin content and the player's black-pearl wallet), or a data provider that reads the
// master data's costume section at each query. The adapter is the face the hat shop is given.
//
// Main thread only.

#include <memory>

#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"

namespace Runtime::DI {
class IObjectResolver;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerDataStorageController;
class Wallet;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}
namespace Brask::Tezra::Events {
class IEventShopEvolutionConfirmationViewFactory;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
class EvolutionController;
}  // namespace Brask::Tezra::Costumes

namespace Brask::Tezra::Costumes::Evolution {

struct EvolutionDirectPurchaseFactoryServices {
    std::shared_ptr<UI::IUICore> UICore;
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> AdvisoryBirds;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<::Brask::Tezra::Costumes::EvolutionController> Evolutions;
    std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> Costumes;
    std::shared_ptr<Player::IGameDataProvider> MasterData;
    std::shared_ptr<::Brask::Tezra::GameServer::Common::Models::Costumes::IBirdIdRepository> BirdIds;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::Wallet>> Wallet;
    std::shared_ptr<Player::IPlayerDataStorageController> Storage;
    // The mannequins; the popup shows none without.
    std::shared_ptr<::Brask::Tezra::Events::IEventShopEvolutionConfirmationViewFactory> Mannequins;

    // Every member from the container; the mannequins when registered.
    static EvolutionDirectPurchaseFactoryServices Resolve(Runtime::DI::IObjectResolver& resolver);
};

class EvolutionDirectPurchaseFactory final {
public:
    explicit EvolutionDirectPurchaseFactory(EvolutionDirectPurchaseFactoryServices services);

    // InvalidOperationException when the UI core has no popup stack yet or the popup can't be made.
    std::shared_ptr<IEvolutionDirectPurchasePresenter> CreatePurchasePresenter();
    // Over the master data's costume section as it is at each query.
    std::shared_ptr<IEvolutionDirectPurchaseDataProvider> CreatePurchaseDataProvider();

private:
    EvolutionDirectPurchaseFactoryServices m_services;
};

class EvolutionDirectPurchaseFactoryAdapter final : public IEvolutionDirectPurchaseFactoryAdapter {
public:
    explicit EvolutionDirectPurchaseFactoryAdapter(std::shared_ptr<EvolutionDirectPurchaseFactory> factory);

    std::shared_ptr<IEvolutionDirectPurchasePresenter> CreatePurchasePresenter() override;
    std::shared_ptr<IEvolutionDirectPurchaseDataProvider> CreatePurchaseDataProvider() override;

private:
    std::shared_ptr<EvolutionDirectPurchaseFactory> m_factory;
};

}  // namespace Brask::Tezra::Costumes::Evolution
