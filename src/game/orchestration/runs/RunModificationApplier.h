#pragma once
// The application-wide keeper of the next run's modifiers: one-shot modifiers run, in registration
// order, each time the run's HUD is created (a restarted run applies them again); both sets are
// replaced by empty ones when a run finishes or is left. One singleton, initialised in the early
// start-up group and disposed by the application root at shutdown.
//
// Main thread only.

#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/runs/IRunModificationApplier.h"

namespace Brask::Tezra::GameStates {

struct HUDCreatedEventArgs;
struct RunFinishedEventArgs;
struct LeaveRunEventArgs;

class RunModificationApplier final : public IRunModificationApplier {
public:
    using Interfaces = std::tuple<IRunModificationApplier>;
    using Dependencies = std::tuple<std::shared_ptr<IEventManager>>;

    explicit RunModificationApplier(std::shared_ptr<IEventManager> eventManager);

    void Initialize() override;
    void RegisterOneShotModifier(std::shared_ptr<IRunModifier> modifier) override;
    void RegisterBirdCardModifier(std::shared_ptr<DeckModifier> modifier) override;
    CardList ApplyDeckModifiers(CardList cards) override;
    void Dispose() override;

private:
    void OnHUDCreated(const HUDCreatedEventArgs& args);
    void OnRunFinished(const RunFinishedEventArgs& args);
    void OnLeaveRun(const LeaveRunEventArgs& args);
    void Reset();

    std::shared_ptr<IEventManager> m_eventManager;
    std::vector<std::shared_ptr<IRunModifier>> m_oneShotModifiers;
    std::vector<std::shared_ptr<DeckModifier>> m_deckModifiers;
};

}  // namespace Brask::Tezra::GameStates
