#pragma once
// The full-screen popup in which the player looks after the pet. It shows one state object at a
// time for the pet's server state (offline, naming, hatching, the first-time tutorial, happy,
// hungry, starving, dead), exchanges them with their hide and show animations, hands the
// player's actions to the server flows (HatchlingPopupFlows.h) with the popup's own parts bound
// into their services, keeps the gem and food bars on screen while they matter, and reports its
// opening and closing.
//
// The tick and every flow run on the popup and end with it. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/deck/power/FlockPowerTexts.h"
#include "pet/HatchlingEvents.h"
#include "pet/hatchling/ui/GUIHatchlingPopupState.h"
#include "pet/hatchling/ui/GUIHatchlingStates.h"
#include "pet/hatchling/ui/HatchlingPopupFlows.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Hatchling {

class GUIHatchlingPopupAnimator;

// What the popup needs beyond its scene parts. `Flows` holds the flows' shared services; the
// popup fills in the entries that are its own (record, state change, close, animator, bars).
struct HatchlingPopupServices {
    HatchlingPopupFlowServices Flows;
    HatchlingStateServices States;
    // The backend holds a game-server player (else the popup shows the offline state).
    std::function<bool()> HasServerPlayer;
    // The offline status: the last known state and level.
    std::function<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse()> OfflineStatus;
    std::function<bool(int32_t hatchlingId)> HasSeenDeath;
    // A bar shown keeps the popup as a dependency and acts on the popup's layer; hidden, it
    // drops the dependency and gets its own layer back.
    std::function<void(bool shown, const void* dependant, std::shared_ptr<UI::UIInteractionLayer> layer)> ToggleGemBar;
    std::function<void(bool shown, const void* dependant, std::shared_ptr<UI::UIInteractionLayer> layer)> ToggleFoodBar;
    // The feature's more-info popup.
    std::function<void()> OpenInfoPopup;
    // The pet's age in days for the analytics (none before it hatched), and the fever's start
    // reported to the live-event analytics while a fever above 1 runs.
    std::function<std::optional<double>(const PetRecord& pet)> AgeDays;
    std::function<void()> ReportFeverIfRunning;
    // Hands out a meal's feathers, drawn at `renderQueue`.
    std::function<Engine::Routine(int32_t amount, int32_t renderQueue)> GiveFeathers;
};

using HatchlingPopupServicesPtr = std::shared_ptr<const HatchlingPopupServices>;

class GUIHatchlingSlingshotPopup final : public UI::GUIPopup {
public:
    struct InitContext : UI::GUIPopup::InitContextBase {
        std::optional<PetRecord> Response;
        HatchlingPopupServicesPtr Services;
    };

    static constexpr float TickSeconds = 1.0f;

    ~GUIHatchlingSlingshotPopup() override;

    using UI::GUIPopup::Init;
    // The context must be an InitContext with services (else ArgumentException).
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;

    PopupState State() const noexcept { return m_state; }
    GUIHatchlingPopupState* CurrentState() const { return m_guiState.get(); }
    const std::optional<PetRecord>& Response() const noexcept { return m_response; }
    bool Ticking() const noexcept { return m_ticking; }
    bool DelayedClosing() const noexcept { return m_delayedClosing; }

    Engine::Routine SetState(PopupState popupState, PetState hatchlingState, std::optional<PetRecord> response,
                             bool animated, int32_t level, bool allowInteraction);
    void SwitchUIState(PetState hatchlingState);
    void OnUiAction(GUIHatchlingHatched::HatchlingUiAction action, std::shared_ptr<UI::AsyncOperation> operation);
    void TryCompleteNaming(std::string name, std::shared_ptr<UI::AsyncOperation> operation);
    void TryCompleteHatching(int32_t cost, bool speedup, std::shared_ptr<UI::AsyncOperation> operation);
    void ToggleGemBar(bool show);
    void ToggleFoodBar(bool show);
    void ToggleInteraction(bool enabled);
    std::shared_ptr<UI::UIOperation> OpenInfoPopup();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_flockpowerInfo", s.m_flockpowerInfo);
        v("m_infoButton", s.m_infoButton);
        v("m_namingVisuals", s.m_namingVisuals);
        v("m_hatchingVisuals", s.m_hatchingVisuals);
        v("m_ftueVisuals", s.m_ftueVisuals);
        v("m_offlineVisuals", s.m_offlineVisuals);
    }

    Engine::Ref<Cards::GUIFlockpowerBoostInfo> m_flockpowerInfo;
    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<GUIHatchlingNamingVisuals> m_namingVisuals;
    Engine::Ref<GUIHatchlingHatchingVisuals> m_hatchingVisuals;
    Engine::Ref<GUIHatchlingHatchedVisuals> m_ftueVisuals;
    Engine::Ref<GUIHatchlingOfflineVisuals> m_offlineVisuals;

protected:
    // Gone without its close (the stack cleared at a state's end): the bars let it go too.
    void OnDestroy() override;

private:
    Engine::Routine SetInitialState();
    Engine::Routine TickRoutine();
    Engine::Routine ClosePopup();
    Engine::Routine TriggerHatchlingDeathAnimation(PetRecord response);
    void CloseWhileBlocked();
    void OnPopupClosed();
    void SendAnalytics(bool opened);
    void BindFlowServices();
    // The flock-power boost panel: refreshed from the pet, slingshot and flock now; shown or hidden.
    void RefreshBoostPanel();
    void SetBoostPanelActive(bool active);
    // Starts a routine on this popup; it ends with the popup.
    void Run(Engine::Routine routine);

    PopupState m_state = PopupState::None;
    std::unique_ptr<GUIHatchlingPopupState> m_guiState;
    std::optional<PetRecord> m_response;
    HatchlingPopupServicesPtr m_services;
    HatchlingStateServicesPtr m_stateServices;
    HatchlingPopupFlowServicesPtr m_flowServices;
    Engine::Ref<GUIHatchlingPopupAnimator> m_popupAnimator;
    bool m_delayedClosing = false;
    bool m_ticking = false;
    bool m_closing = false;
    bool m_changingState = false;
    // Tracked on the layer while the popup closes on its own; finished when the popup goes.
    std::shared_ptr<UI::AsyncOperation> m_closingBlock;
    std::shared_ptr<GameStates::IEventManager> m_closedHandlerOn;
    GameStates::EventHandlerKey m_closedHandler{};
};

}  // namespace Brask::Tezra::Hatchling
