#pragma once
// The description of a tower-climb floor's run that the run generator asks for once while it
// builds the run: the climb's run type, the run-side pieces of the event content, the floor's
// level ("level_id", the bird's level when the run was built), the definition's permissions and
// the run's pickup handler.
//
// Main thread only; lives for one run.

#include <functional>
#include <memory>

#include "events/content/power_grind/PowerGrindRunGlue.h"
#include "game/orchestration/runs/EventRunInfoProviders.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Run {
class IRunPickupCollectedHandler;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindEventRunInfoProvider final : public GameStates::IStartEventRunInfoProvider {
public:
    // The receiver of the run's pickups (the info bar and the flying rewards), made once per run.
    using PickupCollectedHandlerFactory = std::function<std::shared_ptr<Run::IRunPickupCollectedHandler>()>;

    // `services.RunPickupHandler` is filled in by Get. No glue factory: the one of the service
    // lookup, asked at Get.
    PowerGrindEventRunInfoProvider(PowerGrindRunGlueServices services, int32_t level,
                                   std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                   PickupCollectedHandlerFactory pickupCollectedHandlerFactory,
                                   std::shared_ptr<IPowerGrindRunGlueFactory> glueFactory = nullptr);

    // ArgumentNullException without a definition; InvalidOperationException when no glue factory
    // is registered (a climb's run cannot report its outcome without it).
    std::shared_ptr<GameStates::StartEventRunInfo> Get(const Events::RunEventSetupData& setupData) override;

private:
    PowerGrindRunGlueServices m_services;
    int32_t m_level;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    PickupCollectedHandlerFactory m_pickupCollectedHandlerFactory;
    std::shared_ptr<IPowerGrindRunGlueFactory> m_glueFactory;
};

}  // namespace Brask::Tezra::PowerGrind
