#include "client/PostRunServicesWiring.h"

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeResultScreens.h"
#include "events/content/gameplay/GUIGameplayEventResultScreen.h"
#include "events/core/gameplay/GameplayChallengeProgressReader.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "game/ports/events/PostRunEventServices.h"
#include "game/ports/events/ShutdownServices.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Wirework {

namespace {

// The live events core's bracket tournament controller, as the service locator holds it when the
// score is sent; without one a submission fails with a clear error (the bracket handler logs it and
// goes back to the start screen).
class LocatedBracketScoreSubmission final : public Events::IBracketTournamentScoreSubmission {
public:
    Runtime::Task<Events::BracketScoreSubmissionResult> SubmitScoreAsync(
        Runtime::Guid eventId, Runtime::Guid runTicketId, Runtime::DateTime endDate,
        std::shared_ptr<RunValidation::Common::IRunValidationManager> validator, int32_t score) override {
        auto controller = std::dynamic_pointer_cast<Events::IBracketTournamentScoreSubmission>(
            ::ServiceLocator<Events::IBracketTournamentController>::Service());
        if (!controller) {
            return Runtime::FromException<Events::BracketScoreSubmissionResult>(std::make_exception_ptr(
                Runtime::InvalidOperationException("This client has no bracket tournament controller to submit to.")));
        }
        return controller->SubmitScoreAsync(eventId, runTicketId, endDate, std::move(validator), score);
    }
};

template <class Service>
void Bind(Runtime::DI::IContainerBuilder& builder, std::shared_ptr<Service> instance) {
    ::ServiceLocator<Service>::SetService(instance);
    builder.Register<Service>([instance](Runtime::DI::IObjectResolver&) { return instance; },
                              Runtime::DI::Lifetime::Singleton);
}

}  // namespace

void PostRunServicesWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    Bind<Events::IBracketTournamentScoreSubmission>(builder, std::make_shared<LocatedBracketScoreSubmission>());
    // Reads the event controller of the service locator at each call.
    Bind<Events::IGameplayChallengeProgress>(builder, std::make_shared<Events::GameplayChallengeProgressReader>());
    // The gameplay event's result screen and the bootcamp room reward popup; the bootcamp's win, lose
    // and late-score screens on the UI core's full-screen popup stack.
    Bind<Events::IEventResultScreens>(builder, std::make_shared<Events::Gameplay::GameplayEventResultScreens>());
    Bind<Competitive::IDailyScoreChallengeScreens>(builder,
                                                   std::make_shared<ScoreTournament::DailyScoreChallengeScreens>());
}

}  // namespace Brask::Tezra::Wirework
