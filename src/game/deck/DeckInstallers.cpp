#include "game/deck/DeckInstallers.h"

#include "game/deck/VisualEffectRuleBreaking.h"
#include "game/deck/cards/CardProvider.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/objects/boosters/PigInflaterBoosterController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerBirdQueries.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "game/deck/repositories/DeckServiceRegistrations.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/rulebreaking/RuleBreakingDescriptionPopup.h"
#include "rewards/ports/deck/RuleBreakingRewardFactories.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "engine/Debug.h"
#include "player/controller/PlayerController.h"

namespace Brask::Tezra::Cards::Wirework {

namespace {

using Runtime::DI::Lifetime;

// Once the container is built, the description popup's factory goes into the service locator for
// the card views' info buttons, which cannot be injected.
class StoreRuleBreakingDescriptionPopupFactory final : public Runtime::DI::IStartable {
public:
    using Factory = Tezra::Run::IRuleBreakingDescriptionPopupFactory;
    using Dependencies = std::tuple<std::shared_ptr<Factory>>;
    explicit StoreRuleBreakingDescriptionPopupFactory(std::shared_ptr<Factory> factory)
        : m_factory(std::move(factory)) {}
    void Start() override { ::ServiceLocator<Factory>::SetService(m_factory); }

private:
    std::shared_ptr<Factory> m_factory;
};

// Once the container is built, the bird inventory goes into the service locator for the card views'
// countdowns and the reward factory's rewards.
class StoreRuleBreakingBirdInventory final : public Runtime::DI::IStartable {
public:
    using Inventory = RuleBreaking::RuleBreakingBirdInventoryHandler;
    using Dependencies = std::tuple<std::shared_ptr<Inventory>>;
    explicit StoreRuleBreakingBirdInventory(std::shared_ptr<Inventory> inventory) : m_inventory(std::move(inventory)) {}
    void Start() override { ::ServiceLocator<Inventory>::SetService(m_inventory); }

private:
    std::shared_ptr<Inventory> m_inventory;
};

// Once the container is built, the extra-card animators, which templates make, find the card-view
// initializer through the service locator; without the player controller there is none (warned).
class StoreExtraCardViewInitializer final : public Runtime::DI::IStartable {
public:
    using Initializer = GameplayCardInitializer;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    explicit StoreExtraCardViewInitializer(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}
    ~StoreExtraCardViewInitializer() override {
        if (m_initializer && ::ServiceLocator<Initializer>::Service() == m_initializer)
            ::ServiceLocator<Initializer>::SetService(nullptr);
    }
    void Start() override {
        std::shared_ptr<Player::PlayerController> player;
        if (!m_resolver->TryResolve(player) || !player) {
            Engine::Debug::LogWarning("Extra cards show without costume or bonus: no player controller is registered");
            return;
        }
        m_initializer = m_resolver->Resolve<Initializer>();
        ::ServiceLocator<Initializer>::SetService(m_initializer);
    }

private:
    Runtime::DI::IObjectResolver* m_resolver;
    std::shared_ptr<Initializer> m_initializer;
};

// Once the container is built, the effect spawner finds the rule-breaking effect replacement through
// the service locator (it reads the running events and the asset loader there when a room starts).
class StoreVisualEffectRuleBreaking final : public Runtime::DI::IStartable {
public:
    using Replacement = Tezra::Run::VisualEffectRuleBreaking;
    ~StoreVisualEffectRuleBreaking() override {
        if (m_replacement && ::ServiceLocator<Tezra::Run::VisualEffectRuleBreaking>::Service() == m_replacement)
            ::ServiceLocator<Tezra::Run::VisualEffectRuleBreaking>::SetService(nullptr);
    }
    void Start() override {
        m_replacement = std::make_shared<Replacement>();
        ::ServiceLocator<Tezra::Run::VisualEffectRuleBreaking>::SetService(m_replacement);
    }

private:
    std::shared_ptr<Replacement> m_replacement;
};

// Once the container is built, the run's effect overrides find the bootcamp's saved extra cards and
// the rule-breaking configuration through the service locator, as the effect spawner asks them; a
// source the container lacks stays absent (the overrides then come from the live events alone).
class StoreEffectOverrideSources final : public Runtime::DI::IStartable {
public:
    using Inventory = Competitive::IReadOnlyExtraCardInventory;
    using Configuration = Gameplay::RuleBreaking::RuleBreakingConfigurationProvider;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    explicit StoreEffectOverrideSources(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}
    ~StoreEffectOverrideSources() override {
        if (m_inventory && ::ServiceLocator<Inventory>::Service() == m_inventory)
            ::ServiceLocator<Inventory>::SetService(nullptr);
        if (m_configuration && ::ServiceLocator<Configuration>::Service() == m_configuration)
            ::ServiceLocator<Configuration>::SetService(nullptr);
    }
    void Start() override {
        if (m_resolver->TryResolve(m_inventory) && m_inventory) ::ServiceLocator<Inventory>::SetService(m_inventory);
        if (m_resolver->TryResolve(m_configuration) && m_configuration)
            ::ServiceLocator<Configuration>::SetService(m_configuration);
    }

private:
    Runtime::DI::IObjectResolver* m_resolver;
    std::shared_ptr<Inventory> m_inventory;
    std::shared_ptr<Configuration> m_configuration;
};

// The reward factory's collection asks for the rule-breaking bird's inner factory here.
class RuleBreakingRewardFactories final : public IRuleBreakingRewardFactories {
public:
    using Interfaces = std::tuple<IRuleBreakingRewardFactories>;
    using Dependencies = std::tuple<std::shared_ptr<RuleBreaking::RuleBreakingBirdInventoryHandler>>;
    explicit RuleBreakingRewardFactories(std::shared_ptr<RuleBreaking::RuleBreakingBirdInventoryHandler> inventory)
        : m_inventory(std::move(inventory)) {}
    std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateRuleBreakingBirdRewardFactory(
        std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController) override {
        return std::make_shared<RuleBreaking::RuleBreakingBirdRewardFactory>(m_inventory, std::move(storageController));
    }

private:
    std::shared_ptr<RuleBreaking::RuleBreakingBirdInventoryHandler> m_inventory;
};

}  // namespace

void BuildYourDeckInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    RegisterBuildYourDeckServices(builder);
}

void CardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The deck set-up asks the pig-inflater booster, which is never available.
    builder.Register<Level::PigInflaterBoosterController>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    RegisterCardServices(builder);
    ExtraCardsInstaller().Install(builder);
}

void CardsRepositoryInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    RegisterCardRepositoryServices(builder);
}

void ExtraCardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<ExtraCards::RuleBreakingCardIdentityProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<ExtraCards::RuleBreakingExtraCardRewardFactory>(Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.RegisterEntryPoint<StoreExtraCardViewInitializer>();
    builder.RegisterEntryPoint<StoreVisualEffectRuleBreaking>();
    builder.RegisterEntryPoint<StoreEffectOverrideSources>();
}

void RuleBreakingDescriptionPopupInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The saga map serves the intro's views. The adapter and the loader live in the service locator; the factory looks
    // them up when it makes a popup, after start-up has set them.
    builder
        .Register<RuleBreaking::RuleBreakingDescriptionPopupFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<RuleBreaking::RuleBreakingDescriptionPopupFactory>(
                    resolver.Resolve<Saga::INewThingIntroPopupViewFactory>(), nullptr, nullptr);
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.RegisterEntryPoint<StoreRuleBreakingDescriptionPopupFactory>();
}

}  // namespace Brask::Tezra::Cards::Wirework

namespace Brask::Tezra::Cards::Wirework {

void RuleBreakingBirdRewardInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<RuleBreaking::RuleBreakingBirdInventoryHandler>(Lifetime::Singleton).AsSelf();
    builder.Register<RuleBreaking::RuleBreakingRewardDataExtractor>(Lifetime::Singleton).AsSelf();
    builder.Register<RuleBreaking::RuleBreakingBirdCardOverrider>(Lifetime::Singleton).AsSelf();
    builder.Register<RuleBreakingRewardFactories>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.RegisterEntryPoint<StoreRuleBreakingBirdInventory>();
}

}  // namespace Brask::Tezra::Cards::Wirework
