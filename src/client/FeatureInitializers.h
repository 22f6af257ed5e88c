#pragma once
// The small start-up units of start-up's own features, each in its place in the start-up order.
// Each calls one service of another subsystem, named on its class; those marked "Will call" complete
// at once until that service exists.

#include <memory>
#include <tuple>
#include <utility>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::GameStates {
class IRunModificationApplier;
}
namespace Brask::Tezra::Audio {
class AudioEventHandler;
}
namespace Brask::Tezra::Costumes::Texts {
class LocalizationOverrideController;
}

namespace Brask::Tezra::Bootstrap {

// Calls LocalizationOverrideController.ApplyBasicLocalizationOverride (costumes): applies the cloud-delivered
// localisation override table when the tuning asks for it.
class LocalizationOverrideInitializer final : public IAsyncInitializable {
public:
    using Interfaces = std::tuple<IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Costumes::Texts::LocalizationOverrideController>>;

    explicit LocalizationOverrideInitializer(std::shared_ptr<Costumes::Texts::LocalizationOverrideController> overrides)
        : m_overrides(std::move(overrides)) {}

    static void DescribeType(Runtime::TypeDescription<LocalizationOverrideInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Costumes::Texts::LocalizationOverrideController> m_overrides;
};

// Calls IRunModificationApplier.Initialize (game states).
class RunModificationInitializer final : public IAsyncInitializable {
public:
    using Interfaces = std::tuple<IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<GameStates::IRunModificationApplier>>;

    explicit RunModificationInitializer(std::shared_ptr<GameStates::IRunModificationApplier> applier)
        : m_applier(std::move(applier)) {}

    static void DescribeType(Runtime::TypeDescription<RunModificationInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<GameStates::IRunModificationApplier> m_applier;
};

// Calls AudioEventHandler.Init (audio): registers the audio hub's game-event handlers.
class AudioInitializer final : public IAsyncInitializable {
public:
    using Interfaces = std::tuple<IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Audio::AudioEventHandler>>;

    explicit AudioInitializer(std::shared_ptr<Audio::AudioEventHandler> hub) : m_hub(std::move(hub)) {}

    static void DescribeType(Runtime::TypeDescription<AudioInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Audio::AudioEventHandler> m_hub;
};

// Registers the tutorial automation action types under their names with AutomationAction.AddTypeMapping (shell):
// "CardPile" now; the tutorial steps follow up to "TutorialSelectCardOrAnyValidAction".
class AutomationInitializer final : public IAsyncInitializable {
public:
    using Interfaces = std::tuple<IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<AutomationInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Bootstrap
