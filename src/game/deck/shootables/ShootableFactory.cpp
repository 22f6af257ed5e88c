/*
 * Builds the launched shootable of a card and decides which costume source dresses it.
 * RunShootableFactoryProvider reduces the run to its live event, picks a kept factory for it and,
 * on the first request, asks ShootableFactoryProvider to make one with either the event's hat set
 * or the equipped hats. That ShootableFactory then builds the card's template in the room, loads
 * and dresses its visual variant, hides it and starts the bigger-birds command. A missing template
 * stops the build with null, while a missing visual only leaves the shootable undressed.
 * ShootableTemplatePreloader works apart from this path and holds the templates of a deck.
 */
#include "game/deck/shootables/ShootableFactory.h"

#include <optional>

#include "commons/assets/Asset.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "game/birds/modifiers/GameplayModifiers.h"
#include "game/birds/Shootable.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/IRoom.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::Run {

namespace {

using Gameplay::Birds::BirdCustomization;

using GameplayModifiers::Commands::ICommandsScheduler;
using GameplayModifiers::Commands::BiggerBirds::BiggerBirdsCommand;
using GameplayModifiers::Configs::GameplayModifiersConfiguration;

// The parameters are taken by value because the task is forgotten by its caller: the coroutine
// frame must own the scheduler, the command and the name while it is suspended, after
// TryApplyBiggerBirdsModifier has returned. A reference to the caller's locals would dangle at the
// first suspension.
Runtime::Task<> RunBiggerBirds(std::shared_ptr<ICommandsScheduler> scheduler,
                               std::shared_ptr<BiggerBirdsCommand> command, std::string bird) {
    try {
        // Awaited inside the try so that a failure during the command's run, not just at its
        // start, reaches the log. Nobody awaits the outer task, so this is the place where the
        // bird's name can still be added to the error.
        co_await scheduler->TryExecute(command);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The bigger-birds modifier failed for " + bird + ": " + error.Message());
    }
}

// The master configuration's section where it is served, else its built-in defaults.
GameplayModifiersConfiguration ModifiersConfiguration() {
    using Provider = Commons::Configuration::IConfigurationDataProvider<GameplayModifiersConfiguration>;
    auto provider = ::ServiceLocator<Provider>::Service();
    return provider ? provider->GetConfiguration() : GameplayModifiersConfiguration();
}

}  // namespace

ShootableFactory::ShootableFactory(
    std::shared_ptr<Gameplay::Birds::IShootableBirdPrefabProvider> shootableBirdTemplateProvider,
    std::shared_ptr<Gameplay::Birds::IShootableBirdCostumeProvider> shootableBirdCostumeProvider,
    std::shared_ptr<Gameplay::Birds::IBirdCustomizationProvider> birdCustomizationProvider)
    : m_shootableBirdTemplateProvider(std::move(shootableBirdTemplateProvider)),
      m_shootableBirdCostumeProvider(std::move(shootableBirdCostumeProvider)),
      m_birdCustomizationProvider(std::move(birdCustomizationProvider)) {
    // The checks read the members because the parameters have been moved from by now. The order
    // decides the name reported: with all three missing, the exception names
    // birdCustomizationProvider.
    if (!m_birdCustomizationProvider) throw Runtime::ArgumentNullException("birdCustomizationProvider");
    if (!m_shootableBirdTemplateProvider) throw Runtime::ArgumentNullException("shootableBirdTemplateProvider");
    if (!m_shootableBirdCostumeProvider) throw Runtime::ArgumentNullException("shootableBirdCostumeProvider");
}

// Keeps the order of the records and drops those whose template cannot be loaded, so the result
// may be shorter than the input: three records with one unloadable template give two parts.
std::vector<BirdCustomization> ShootableFactory::ToCustomizations(const Costumes::CustomizationInfo& info) {
    std::vector<BirdCustomization> parts;
    for (const Costumes::BirdCustomization& record : info.customizations) {
        const Engine::GameObject* prototype = Cardgame::ShootableVisualFactory::LoadVisualTemplate(record.TemplatePath);
        if (prototype == nullptr) continue;
        BirdCustomization part;
        // The part's field wants a mutable pointer, yet this is the shared prototype from the
        // visual cache, not a copy. Changing the object through this pointer would change it for
        // later shootables too.
        part.m_propPrefab = const_cast<Engine::GameObject*>(prototype);
        part.m_parentName = record.JointName;
        parts.push_back(std::move(part));
    }
    return parts;
}

// Returns null for a null card, a template that is missing or fails to build, or one without a
// Shootable component. Once the Shootable is found, the method always gets to its return of it:
// the visual and the costume are optional steps.
Shootable* ShootableFactory::InstantiateShootable(const std::shared_ptr<Cards::Card>& card, IRoom& room,
                                                  Engine::Vector3 position, Engine::Quaternion rotation) {
    if (!card) return nullptr;
    const std::string name = card->CardTemplateIdentifier();
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> shootableTemplate =
        m_shootableBirdTemplateProvider->Get(*card);
    if (!shootableTemplate) {
        Engine::Debug::LogError("No shootable template for the card " + name + ".");
        return nullptr;
    }
    Engine::GameObject* object = nullptr;
    try {
        // The builder reports malformed template text by throwing. The exception is turned into a
        // logged null here, so one bad card does not break the caller.
        object = Engine::Templates::InstantiateText(shootableTemplate->Text(), card->ShootableTemplatePath());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The shootable of the card " + name + " could not be built: " + error.Message());
        return nullptr;
    }
    if (object == nullptr) return nullptr;
    // The pose is set while the new object has not yet been put under the room, and the room
    // becomes its parent afterwards.
    object->Transform()->SetPositionAndRotation(position, rotation);
    object->Transform()->SetParent(room.Transform(), true);
    auto* shootable = object->GetComponent<Shootable>();
    if (shootable == nullptr) {
        Engine::Debug::LogError("The shootable template of the card " + name + " has no Shootable.");
        // The object already hangs under the room at this point, so returning without destroying
        // it would leave a stray object there.
        Engine::Object::Destroy(object);
        return nullptr;
    }
    // Must come before the modifier step below, which reads the bird from this field and does
    // nothing without a card.
    shootable->Card = card;
    // Costumes are attached to the loaded variant, not to the shootable's own object. The chain
    // therefore needs a variant loader, then a variant, then a VisualTemplateLoader in it; where
    // one is missing the costume is skipped without a log entry here.
    if (auto* variants = object->GetComponent<VisualVariantLoader>()) {
        Engine::GameObject* variant =
            variants->LoadVisualVariant(Cardgame::ShootableVisualFactory::GetShootableVisualTemplate(name));
        auto* loader = variant != nullptr ? variant->GetComponentInChildren<VisualTemplateLoader>(true) : nullptr;
        if (loader != nullptr) {
            // The costume source gives the hat set for this card, the customization provider turns
            // bird and set into records, and ToCustomizations loads their templates. The shootable
            // is then handed what the loader made of them.
            const Costumes::CostumePartId part = m_shootableBirdCostumeProvider->Get(*card);
            const auto customizations =
                ToCustomizations(m_birdCustomizationProvider->GetCustomization(name, part.SetId));
            shootable->AddLoadedCustomizations(loader->LoadCustomizations(customizations));
        }
    }
    // Done after the variant and the costume are loaded, so that their parts are already in place
    // when the shootable is hidden.
    shootable->ToggleColliderAndRenderers(false);
    TryApplyBiggerBirdsModifier(*shootable);
    return shootable;
}

void ShootableFactory::TryApplyBiggerBirdsModifier(Shootable& shootable) {
    if (!shootable.Card) return;
    const std::string& bird = shootable.Card->CardTemplateIdentifier();
    // Only identifiers known as core or guest birds go on. Everything else, spells included,
    // leaves before a service is looked up.
    if (!Flock::CardNames::IsCoreBird(bird) && !Flock::CardNames::IsGuestBird(bird)) return;
    auto scheduler = ::ServiceLocator<ICommandsScheduler>::Service();
    if (!scheduler) return;
    // The configuration is read for each shootable, so a change in the served values applies to
    // the next one built. The command receives pointers to the shootable's own damage and velocity
    // factors, not copies.
    auto command = std::make_shared<BiggerBirdsCommand>(shootable.Transform(), bird, shootable.Rigidbody2D(),
                                                        &shootable.DamageFactors(), &shootable.m_velocityFactors,
                                                        ModifiersConfiguration());
    Runtime::Forget(RunBiggerBirds(scheduler, command, bird));
}

ShootableFactoryProvider::ShootableFactoryProvider(
    std::shared_ptr<Gameplay::Birds::IShootableBirdPrefabProvider> shootableBirdTemplateProvider,
    std::shared_ptr<Costumes::IEquippedCostumeProvider> costumeInventoryController,
    std::shared_ptr<Gameplay::Birds::IBirdCustomizationProvider> birdCustomizationProvider)
    : m_shootableBirdTemplateProvider(std::move(shootableBirdTemplateProvider)),
      m_costumeInventoryController(std::move(costumeInventoryController)),
      m_birdCustomizationProvider(std::move(birdCustomizationProvider)) {}

// Applies the same conditions as IsCostumeEvent, so a run that passes that test gets the set of
// its own configuration here.
std::string ShootableFactoryProvider::GetHatSetId(const ShootableEventRunInfo* eventRunInfo) {
    if (eventRunInfo == nullptr || !eventRunInfo->IsGameplayEvent) return {};
    const auto* costume = dynamic_cast<const GameServer::Common::Models::Events::ICostumeEventConfiguration*>(
        eventRunInfo->Configuration.get());
    return costume != nullptr ? costume->HatSetId() : std::string();
}

bool ShootableFactoryProvider::IsCostumeEvent(const ShootableEventRunInfo* eventRunInfo) {
    // The flag is tested as well as the type: a costume configuration without IsGameplayEvent does
    // not count. A null Configuration makes the cast give null and so counts as no costume event.
    return eventRunInfo != nullptr && eventRunInfo->IsGameplayEvent &&
           dynamic_cast<const GameServer::Common::Models::Events::ICostumeEventConfiguration*>(
               eventRunInfo->Configuration.get()) != nullptr;
}

// Makes a new factory at each call; keeping them is left to RunShootableFactoryProvider. Its own
// constructor does not check the providers, so a missing template or customization provider shows
// up here, as the exception of the ShootableFactory constructor.
std::shared_ptr<IShootableFactory> ShootableFactoryProvider::Get(const ShootableEventRunInfo* eventRunInfo) {
    const bool costumeEvent = IsCostumeEvent(eventRunInfo);
    std::shared_ptr<Gameplay::Birds::IShootableBirdCostumeProvider> costumes;
    if (costumeEvent) {
        costumes =
            std::make_shared<Gameplay::Birds::CostumeEventShootableBirdCostumeProvider>(GetHatSetId(eventRunInfo));
    } else {
        costumes = std::make_shared<Gameplay::Birds::ShootableBirdCostumeProvider>(m_costumeInventoryController);
    }
    return std::make_shared<ShootableFactory>(m_shootableBirdTemplateProvider, std::move(costumes),
                                              m_birdCustomizationProvider);
}

RunShootableFactoryProvider::RunShootableFactoryProvider(std::shared_ptr<IShootableFactoryProvider> provider)
    : m_provider(std::move(provider)) {
    if (!m_provider) throw Runtime::ArgumentNullException("provider");
}

ShootableEventRunInfo RunShootableFactoryProvider::ToShootableEventRunInfo(
    const GameStates::StartEventRunInfo& eventRunInfo) {
    ShootableEventRunInfo info;
    // The cast gives null for a null RunLogic as well as for another kind of logic, and both leave
    // the default info. The flag is set only together with a non-null event, so the two fields
    // agree.
    if (const auto* logic = dynamic_cast<const GameStates::GameplayEventRunLogic*>(eventRunInfo.RunLogic.get());
        logic != nullptr && logic->GameplayEvent) {
        info.IsGameplayEvent = true;
        info.Configuration = logic->GameplayEvent;
    }
    return info;
}

IShootableFactory* RunShootableFactoryProvider::Get(const GameStates::StartEventRunInfo* eventRunInfo) {
    // The optional keeps the converted info alive until the end of the method, because
    // shootableInfo points into it. A null run stays a null info and ends up with the equipped
    // hats.
    std::optional<ShootableEventRunInfo> info;
    if (eventRunInfo != nullptr) info = ToShootableEventRunInfo(*eventRunInfo);
    const ShootableEventRunInfo* shootableInfo = info ? &*info : nullptr;
    // A reference to the slot itself, so the assignment below fills the cache. Two runs of events
    // with the same hat set share one factory, and a gameplay event that is no costume event
    // shares the equipped hats' factory with ordinary runs.
    std::shared_ptr<IShootableFactory>& factory =
        ShootableFactoryProvider::IsCostumeEvent(shootableInfo)
            ? m_eventFactories[ShootableFactoryProvider::GetHatSetId(shootableInfo)]
            : m_equippedFactory;
    if (!factory) factory = m_provider->Get(shootableInfo);
    return factory.get();
}

void ShootableTemplatePreloader::Preload(Gameplay::Birds::IShootableBirdPrefabProvider& templateProvider,
                                         const std::vector<std::shared_ptr<Cards::Card>>& deck) {
    for (const auto& card : deck) {
        // Templates are keyed by card identifier, not by card object: a deck of A, A and B asks
        // the provider twice. Null cards are skipped, and entries from earlier calls are kept.
        if (!card || m_loadedTemplates.contains(card->CardTemplateIdentifier())) continue;
        m_loadedTemplates[card->CardTemplateIdentifier()] = templateProvider.Get(*card);
    }
}

}  // namespace Brask::Tezra::Run
