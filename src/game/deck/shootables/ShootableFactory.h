#pragma once
// Turns a card into the launched bird or spell the slingshot fires: the card's shootable template
// built in the room, its visual variant loaded and dressed in the costume that applies to this run,
// hidden until the slingshot takes it, with the bigger-birds modifier applied (fire-and-forget; a
// failure is logged). ShootableFactoryProvider builds a factory for the current run and chooses where
// the costume comes from: one hat set for every bird of a costume live event, else the player's
// equipped hats. ShootableTemplatePreloader loads every card's shootable template once per run.
//
// A template that cannot be loaded is logged and gives no shootable. Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/birds/BirdTemplates.h"
#include "game/run/RunHand.h"
#include "game/run/setup/CardDealerChoice.h"

namespace Brask::Frameworks::Assets {
class TextAsset;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class IEventConfiguration;
}

namespace Brask::Tezra::Run {

class IRoom;
class Shootable;

// The live event behind an event run, as far as the costume choice reads it.
struct ShootableEventRunInfo {
    bool IsGameplayEvent = false;
    std::shared_ptr<const GameServer::Common::Models::Events::IEventConfiguration> Configuration;
};

class IShootableFactory {
public:
    virtual ~IShootableFactory() = default;
    // The new shootable parented to the room; null when the template could not be built.
    virtual Shootable* InstantiateShootable(const std::shared_ptr<Cards::Card>& card, IRoom& room,
                                            Engine::Vector3 position, Engine::Quaternion rotation) = 0;
};

class ShootableFactory final : public IShootableFactory {
public:
    // ArgumentNullException naming the first missing provider.
    ShootableFactory(std::shared_ptr<Gameplay::Birds::IShootableBirdPrefabProvider> shootableBirdTemplateProvider,
                     std::shared_ptr<Gameplay::Birds::IShootableBirdCostumeProvider> shootableBirdCostumeProvider,
                     std::shared_ptr<Gameplay::Birds::IBirdCustomizationProvider> birdCustomizationProvider);

    Shootable* InstantiateShootable(const std::shared_ptr<Cards::Card>& card, IRoom& room, Engine::Vector3 position,
                                    Engine::Quaternion rotation) override;
    // Spells are never enlarged; a bird's command runs fire-and-forget on the commands scheduler.
    static void TryApplyBiggerBirdsModifier(Shootable& shootable);
    // The costume parts of a customization, their templates loaded from packaged asset names.
    static std::vector<Gameplay::Birds::BirdCustomization> ToCustomizations(const Costumes::CustomizationInfo& info);

private:
    std::shared_ptr<Gameplay::Birds::IShootableBirdPrefabProvider> m_shootableBirdTemplateProvider;
    std::shared_ptr<Gameplay::Birds::IShootableBirdCostumeProvider> m_shootableBirdCostumeProvider;
    std::shared_ptr<Gameplay::Birds::IBirdCustomizationProvider> m_birdCustomizationProvider;
};

class IShootableFactoryProvider {
public:
    virtual ~IShootableFactoryProvider() = default;
    virtual std::shared_ptr<IShootableFactory> Get(const ShootableEventRunInfo* eventRunInfo) = 0;
};

class ShootableFactoryProvider final : public IShootableFactoryProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Gameplay::Birds::IShootableBirdPrefabProvider>,
                                    std::shared_ptr<Costumes::IEquippedCostumeProvider>,
                                    std::shared_ptr<Gameplay::Birds::IBirdCustomizationProvider>>;
    ShootableFactoryProvider(
        std::shared_ptr<Gameplay::Birds::IShootableBirdPrefabProvider> shootableBirdTemplateProvider,
        std::shared_ptr<Costumes::IEquippedCostumeProvider> costumeInventoryController,
        std::shared_ptr<Gameplay::Birds::IBirdCustomizationProvider> birdCustomizationProvider);

    std::shared_ptr<IShootableFactory> Get(const ShootableEventRunInfo* eventRunInfo) override;
    // The hat set of the run's costume event; empty when it is none.
    static std::string GetHatSetId(const ShootableEventRunInfo* eventRunInfo);
    // A gameplay event whose configuration is a costume event's: its hat set dresses every bird.
    static bool IsCostumeEvent(const ShootableEventRunInfo* eventRunInfo);

private:
    std::shared_ptr<Gameplay::Birds::IShootableBirdPrefabProvider> m_shootableBirdTemplateProvider;
    std::shared_ptr<Costumes::IEquippedCostumeProvider> m_costumeInventoryController;
    std::shared_ptr<Gameplay::Birds::IBirdCustomizationProvider> m_birdCustomizationProvider;
};

// The factory provider as the run asks it: a gameplay event run's event (its run logic carries it)
// chooses the costume, every other run dresses the player's equipped hats. The factories are kept
// (the equipped hats' one and one per event hat set) so the pointers handed out stay valid while this provider lives.
class RunShootableFactoryProvider final : public IRunShootableFactoryProvider {
public:
    // ArgumentNullException without a provider.
    explicit RunShootableFactoryProvider(std::shared_ptr<IShootableFactoryProvider> provider);
    IShootableFactory* Get(const GameStates::StartEventRunInfo* eventRunInfo) override;
    static ShootableEventRunInfo ToShootableEventRunInfo(const GameStates::StartEventRunInfo& eventRunInfo);

private:
    std::shared_ptr<IShootableFactoryProvider> m_provider;
    std::shared_ptr<IShootableFactory> m_equippedFactory;
    std::unordered_map<std::string, std::shared_ptr<IShootableFactory>> m_eventFactories;
};

class ShootableTemplatePreloader {
public:
    void Preload(Gameplay::Birds::IShootableBirdPrefabProvider& templateProvider,
                 const std::vector<std::shared_ptr<Cards::Card>>& deck);
    size_t LoadedCount() const noexcept { return m_loadedTemplates.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> m_loadedTemplates;
};

}  // namespace Brask::Tezra::Run
