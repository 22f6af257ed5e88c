/*
 * Wires the direct evolution purchase together from services taken once from the container.
 * Resolve fills the services struct, the factory keeps it, and the adapter forwards the shop's
 * calls to the factory. A presenter needs the UI: the popup is made first, then given its
 * mannequins, and only then bound to a presenter along with the services. A data provider needs
 * just four of the services and no popup.
 */
#include "costumes/evolution/purchase/EvolutionDirectPurchaseFactory.h"

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchaseDataProvider.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchasePresenter.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchaseView.h"
#include "costumes/ports/events/EventShopEvolutionConfirmation.h"
#include "engine/scene/Object.h"
#include "player/account/Wallets.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/costumes/CostumeEvolutionLocalizationHelper.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "server/model/costumes/BirdId.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Costumes::Evolution {

EvolutionDirectPurchaseFactoryServices EvolutionDirectPurchaseFactoryServices::Resolve(
    Runtime::DI::IObjectResolver& resolver) {
    EvolutionDirectPurchaseFactoryServices services;
    services.UICore = resolver.Resolve<UI::IUICore>();
    services.Locale = resolver.Resolve<Frameworks::Localization::ILocale>();
    services.AdvisoryBirds = resolver.Resolve<StartScreen::IAdvisoryBirdPresenterFactory>();
    services.EventManager = resolver.Resolve<GameStates::IEventManager>();
    services.RewardFactory = resolver.Resolve<Rewards::IRewardFactory>();
    services.RewardSystem = resolver.Resolve<Rewards::IRewardSystem>();
    // Resolved as the concrete controllers, not their interfaces. The data provider takes them as
    // interfaces later, through the usual pointer conversion.
    services.Evolutions = resolver.Resolve<EvolutionController>();
    services.Costumes = resolver.Resolve<CostumeController>();
    services.MasterData = resolver.Resolve<Player::IGameDataProvider>();
    services.BirdIds = resolver.Resolve<GameServer::Common::Models::Costumes::IBirdIdRepository>();
    services.Wallet = resolver.Resolve<Commons::Persistence::IPersistentDataProvider<Player::Wallet>>();
    services.Storage = resolver.Resolve<Player::IPlayerDataStorageController>();
    // The one optional member. CreatePurchasePresenter tests it before use, so the popup can do
    // without it.
    resolver.TryResolve(services.Mannequins);
    return services;
}

EvolutionDirectPurchaseFactory::EvolutionDirectPurchaseFactory(EvolutionDirectPurchaseFactoryServices services)
    : m_services(std::move(services)) {}

std::shared_ptr<IEvolutionDirectPurchasePresenter> EvolutionDirectPurchaseFactory::CreatePurchasePresenter() {
    const auto& s = m_services;
    // Fetched at each call and not kept, because the stack may not exist yet when the factory is
    // built. A missing UI core ends in the same exception as a missing stack.
    UI::IFullScreenPopupStack* stack = s.UICore ? s.UICore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) throw Runtime::InvalidOperationException("The popup stack is not there yet");
    EvolutionDirectPurchaseView* view = stack->CreateAndInitButDontShow<EvolutionDirectPurchaseView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The evolution purchase popup could not be made");
    // The popup already exists from here on, so whatever fails while it is being filled must also
    // remove it. Keep any new setup step that can throw inside this block.
    try {
        if (s.Mannequins) {
            // A view without a mannequin parent of its own gets the content directly under its
            // root transform.
            Engine::Transform* parent = view->MannequinParent() ? view->MannequinParent() : view->Transform();
            view->SetMannequinContent(s.Mannequins->Create(parent, view->GetRenderQueue()));
        }
        EvolutionDirectPurchaseServices services;
        services.EvolutionTexts = std::make_shared<CostumeEvolutionLocalizationHelper>();
        services.Locale = s.Locale;
        // Each presenter gets its own wallet object, but all of them are built over the same
        // wallet provider, storage and event manager.
        services.BlackPearls = std::make_shared<::Core::Player::Wallets::PlayerBlackPearlWallet>(
            s.Wallet,
            ::Core::Player::Wallets::WalletServices{
                s.Storage, s.EventManager, std::make_shared<::Core::Player::Wallets::WalletAnalytics>(s.EventManager)});
        // Without the factory the presenter is handed a null advisory bird.
        services.AdvisoryBird = s.AdvisoryBirds ? s.AdvisoryBirds->Create() : nullptr;
        services.EventManager = s.EventManager;
        services.RewardFactory = s.RewardFactory;
        services.RewardSystem = s.RewardSystem;
        services.Evolutions = s.Evolutions;
        services.Costumes = s.Costumes;
        // Passed as a function so that the player info is looked up when the presenter asks for
        // it, not fixed now. The captured pointer keeps the UI core alive for as long as the
        // function exists. It can't be null here, since the popup stack came from it.
        services.PlayerInfo = [core = s.UICore] { return core->PlayerInfo(); };
        return EvolutionDirectPurchasePresenter::Create(*view, std::move(services));
    } catch (...) {
        // Without this, each failed attempt would leave a hidden popup behind. The bare throw then
        // passes the original exception on unchanged.
        Engine::Object::Destroy(view->GameObject());
        throw;
    }
}

std::shared_ptr<IEvolutionDirectPurchaseDataProvider> EvolutionDirectPurchaseFactory::CreatePurchaseDataProvider() {
    const auto& s = m_services;
    // The provider's constructor throws ArgumentNullException if one of these four is null, so a
    // gap in the services shows up here and not at the first query.
    return std::make_shared<EvolutionDirectPurchaseDataProvider>(s.Costumes, s.MasterData, s.Evolutions, s.BirdIds);
}

EvolutionDirectPurchaseFactoryAdapter::EvolutionDirectPurchaseFactoryAdapter(
    std::shared_ptr<EvolutionDirectPurchaseFactory> factory)
    : m_factory(std::move(factory)) {
    // Refused at construction, so both forwarding methods can use the factory without a test.
    if (!m_factory) throw Runtime::ArgumentNullException("factory");
}

std::shared_ptr<IEvolutionDirectPurchasePresenter> EvolutionDirectPurchaseFactoryAdapter::CreatePurchasePresenter() {
    return m_factory->CreatePurchasePresenter();
}

std::shared_ptr<IEvolutionDirectPurchaseDataProvider>
EvolutionDirectPurchaseFactoryAdapter::CreatePurchaseDataProvider() {
    return m_factory->CreatePurchaseDataProvider();
}

}  // namespace Brask::Tezra::Costumes::Evolution
