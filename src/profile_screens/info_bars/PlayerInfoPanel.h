#pragma once
// The panel at the top of the screen that holds the real info bars of the
// profile module: it initialises them in a fixed order, owns the shared bars
// while the player sits in the main menu with no popup open, and keeps the
// vertical stack laid out. Collaborators it cannot reach by layer (spell bar
// controller, event currency bar, energy timer, saga-event bars, presenter
// factory) come in through the Services record.
//
// It is also the provider of its generic resource bars ("EagleCoin" and the
// like): from Init until it is destroyed the service locator's resource bar
// provider answers through it. That slot holds a handle that follows the
// panel's life, so a caller that kept the provider never reaches a destroyed
// panel; through the handle an id the panel has no bar for answers null (and
// says so in the log), as the provider's callers expect.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "profile/info_bars/GUIEnergyBar.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "profile/info_bars/GUIInfoBarVerticalController.h"
#include "profile/info_bars/GUIStarLevelBar.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Progression {
class ISpellInfoBarController;
}  // namespace Brask::Tezra::Progression

namespace Brask::Tezra::ProfileScreens::InfoBars {

using Profile::GUIPlayerInfoState;

// A generic resource bar of the template: the resource's id and its animated bar.
struct ResourceInventoryBarReference {
    std::string resourceId;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> inventoryBarView;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("resourceId", s.resourceId);
        v("inventoryBarView", s.inventoryBarView);
    }
};
// A copy of the panel points at the copy's own bars.
void CopyField(std::vector<ResourceInventoryBarReference>& destination,
               const std::vector<ResourceInventoryBarReference>& source, const Engine::Detail::CloneMap& map);

class PlayerInfoPanel : public KXBehaviour,
                        public Profile::IGUIPlayerInfo,
                        public UI::Components::IResourceInventoryBarProvider {
public:
    struct ResourceBarReference {
        std::string resourceId;
        Profile::InfoBars::GUIInfoBar* view = nullptr;
    };
    // Null bars are absent from the template (the two Tower of Fortune bars may be).
    struct Bars {
        Profile::InfoBars::GUIEnergyBar* energy = nullptr;
        Profile::InfoBars::GUIInfoBar* gems = nullptr;
        Profile::InfoBars::GUIInfoBar* tickets = nullptr;
        Profile::InfoBars::GUIStarLevelBar* starLevel = nullptr;
        Profile::InfoBars::GUIInfoBar* pearls = nullptr;
        Profile::InfoBars::GUIInfoBar* food = nullptr;
        Profile::InfoBars::GUIInfoBar* freeBirdToken = nullptr;
        Profile::InfoBars::GUIInfoBar* tofExpressTicket = nullptr;
        Profile::InfoBars::GUIInfoBar* tofEntryTickets = nullptr;
        Profile::InfoBars::GUIInfoBar* sagaEnergy = nullptr;
        std::vector<Profile::InfoBars::GUIInfoBar*> spellBars;
        std::vector<ResourceBarReference> resourceBars;
        Profile::InfoBars::GUIInfoBarVerticalController* verticalController = nullptr;
    };
    // A saga-event progress bar, made on first need and kept for the panel's life.
    struct SagaEventBar {
        std::function<bool()> isEnabled;
        // Makes the bar's presenter; the answer is called with (enable, mainMenuWithNoPopups).
        std::function<std::function<void(bool, bool)>()> create;
    };
    struct PopupStackView {
        std::size_t count = 0;
        bool onlyPopupIsConnecting = false;  // exactly one popup and it is the connecting indicator
    };
    struct Services {
        std::function<std::vector<std::string>()> spellIdentifiers;
        std::function<PopupStackView()> popupStack;
        std::function<bool()> sagaEnergyEnabled;
        std::function<bool()> useWaitOnFail;
        std::function<std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter>(Profile::InfoBars::GUIInfoBar&)>
            createResourcePresenter;
        // Initialises the spell bars and answers the controller they were added to; the panel keeps it.
        std::function<std::shared_ptr<Progression::ISpellInfoBarController>(
            const std::vector<std::string>&, const std::vector<Profile::InfoBars::GUIInfoBar*>&)>
            buildSpellBars;
        std::function<void()> initEventCurrencyBar;
        std::function<void()> addEnergyTimer;
        std::function<int32_t()> readRenderQueue;
        std::function<void(int32_t)> writeRenderQueue;
        std::vector<SagaEventBar> sagaEventBars;  // pig thief, pigs' treasure trove, pig fight
    };

    void Configure(Bars bars, Services services);

    void Init(GUIPlayerInfoState state, std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void SetInState(GUIPlayerInfoState state) override;
    void SetMainMenuCutsceneIsPlaying(bool isPlaying);
    void SetDependenciesOnAllSharedBars(bool showBars, bool animate);
    void SetRenderQueue(int32_t queue) override;
    void ResetToDefaultRenderQueue() override;
    // The vertical stack's base; the origin without a vertical controller.
    Engine::Vector3 GetVerticalBasePosition() const;
    void SetVerticalBasePosition(Engine::Vector3 position);
    void SetStartButtonTransform(Engine::Transform* transform) noexcept { m_startButtonTransform = transform; }
    Engine::Transform* StartButtonTransform() const noexcept { return m_startButtonTransform; }
    // Throws an argument error for an id that Init did not register.
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> Get(const std::string& resourceId) const;
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> Get(const std::string& resourceId) override {
        return static_cast<const PlayerInfoPanel&>(*this).Get(resourceId);
    }
    // The presenter Init made for the id; null for an id it did not register.
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> Find(const std::string& resourceId) const;

    GUIPlayerInfoState CurrentState() const noexcept override { return m_state; }
    const Bars& GetBars() const noexcept { return m_bars; }
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }

    // The bars as the UI and the features see them; each null when absent.
    Profile::IEnergyBarView* EnergyBar() const override { return m_bars.energy; }
    Profile::ISagaEnergyBarView* SagaEnergyBarView() const override;
    Profile::IGemsBarView* GemsBar() const override;
    Profile::ITicketsBarView* TicketsBar() const override;
    Profile::IStarLevelBarView* StarLevelBar() const override { return m_bars.starLevel; }
    Profile::IInfoBarView* FoodBar() const override { return m_bars.food; }
    Profile::IInfoBarView* PearlsBar() const override { return m_bars.pearls; }
    Profile::IInfoBarView* FreeBirdTokenBar() const override { return m_bars.freeBirdToken; }
    Profile::IInfoBarView* TOFExpressTicketBar() const override { return m_bars.tofExpressTicket; }
    Profile::IInfoBarView* TOFEntryTicketsBar() const override { return m_bars.tofEntryTickets; }
    // The controller of the spell bars, built in Init; null before Init or without spell bars.
    Progression::ISpellInfoBarController* SpellBarController() const { return m_spellInfoBarController.get(); }
    Engine::GameObject* InfoObject() const override { return GameObject(); }

    // The template's bars; Awake takes them into the bars record unless Configure set one.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_energyBar", s.m_energyBar);
        v("m_gemsBar", s.m_gemsBar);
        v("m_ticketsBar", s.m_ticketsBar);
        v("m_starLevelBar", s.m_starLevelBar);
        v("m_pearlsBar", s.m_pearlsBar);
        v("m_foodBar", s.m_foodBar);
        v("m_freeBirdTokenBar", s.m_freeBirdTokenBar);
        v("m_tofExpressTicketBar", s.m_tofExpressTicketBar);
        v("m_tofEntryTicketsBar", s.m_tofEntryTicketsBar);
        v("m_spellInfoBars", s.m_spellInfoBars);
        v("m_resourceInventoryBarReferences", s.m_resourceInventoryBarReferences);
        v("m_sagaEnergyBar", s.m_sagaEnergyBar);
    }

    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class ResourceBarsHandle;

    void RunLayoutCheck();
    bool InMainMenuWithNoPopups() const;
    void RegisterAsResourceBarProvider();

    Bars m_bars;
    Services m_services;
    std::shared_ptr<Progression::ISpellInfoBarController> m_spellInfoBarController;
    std::map<std::string, std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter>>
        m_resourceInventoryBarPresenters;
    std::vector<std::function<void(bool, bool)>> m_sagaEventPresenters;
    GUIPlayerInfoState m_state = GUIPlayerInfoState::Launch;
    bool m_inMainMenuWithNoPopupsOpen = false;
    bool m_mainMenuCutsceneIsPlaying = false;
    int32_t m_defaultRenderQueue = 0;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Transform* m_startButtonTransform = nullptr;
    Engine::Ref<Profile::InfoBars::GUIEnergyBar> m_energyBar;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_gemsBar;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_ticketsBar;
    Engine::Ref<Profile::InfoBars::GUIStarLevelBar> m_starLevelBar;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_pearlsBar;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_foodBar;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_freeBirdTokenBar;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_tofExpressTicketBar;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_tofEntryTicketsBar;
    Engine::Ref<Profile::InfoBars::GUIInfoBar> m_sagaEnergyBar;
    // In the order of the spell identifiers.
    std::vector<Engine::Ref<Profile::InfoBars::GUIInfoBar>> m_spellInfoBars;
    std::vector<ResourceInventoryBarReference> m_resourceInventoryBarReferences;
    // What the service locator holds while this panel provides the resource bars.
    std::shared_ptr<UI::Components::IResourceInventoryBarProvider> m_providerHandle;
};

}  // namespace Brask::Tezra::ProfileScreens::InfoBars
