#pragma once
// The counter bars: one bar per counted resource (black pearls, hatchling
// food, free bird tokens, the two tower tickets), alike but for a traits
// record. A bar never watches the wallet: a display event tells it the
// amount to show; it then owns itself, slides in, counts its label there,
// announces the change, stays a moment of real time and lets itself go. A
// purchase that comes without a display event is refreshed from the
// resource 2 s later when the traits ask for it.
//
// A bar switched off during a show gives its own ownership up as it goes
// off, so a later owner's leave hides it again.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "player/account/Wallets.h"
#include "player/controller/InventoryChange.h"
#include "player/ports/store/PurchaseCompletedEvent.h"
#include "profile/info_bars/CounterBarEvents.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "engine/tween/PlayTween.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Brask::Tezra::Profile::InfoBars {

// A bar that currency particles fly into.
class IParticleTargetBar {
public:
    virtual ~IParticleTargetBar() = default;
    virtual void SendParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) = 0;
};

template <class Traits>
class GUICounterBar : public GUIInfoBar, public IParticleTargetBar {
public:
    using DisplayEvent = typename Traits::DisplayEvent;

    struct Services {
        // The amount Init shows and a forced refresh counts to.
        std::function<int32_t()> resourceAmount;
    };
    void SetServices(Services services) { m_services = std::move(services); }
    void ConfigureCounter(UI::AnimatedCounterLabel* label, UI::ParticleSystemLerper* particles) {
        m_label = Engine::Ref<UI::AnimatedCounterLabel>(label);
        m_particles = Engine::Ref<UI::ParticleSystemLerper>(particles);
        if constexpr (Traits::ResetsLabel)
            if (label != nullptr) label->SetAmount(m_currentlyDisplayedAmount, false);
    }

    // Shows the resource at once, keeps the layer, announces the start amount
    // and then sets the get-more button up (InitGetMoreButton).
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer) override {
        const int32_t amount = ResourceAmount();
        UpdateAmount(m_currentlyDisplayedAmount, amount, false);
        m_baseInteractionLayer = std::move(layer);
        if (auto events = Events()) events->Send(WalletGUIInitiatedEventArgs{amount});
        InitGetMoreButton();
    }

    // Nothing when `to` is shown already (whatever `from` says); otherwise
    // shows `to` at once or counts there from `from`.
    void UpdateAmount(int32_t from, int32_t to, bool animate) {
        if (to == m_currentlyDisplayedAmount) return;
        ShowAmount(from, to, animate);
    }

    // After `delay` seconds of real time flies `amount` particles from the
    // position into the bar; the anchor is not moved.
    void SendParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) override {
        GameObject()->SetActive(true);
        if (GameObject()->ActiveInHierarchy()) StartCoroutine(EmitParticles(emitPosition, amount, delay));
    }

    void SetForceUpdateTimer(float seconds) { StartForcedRefresh(seconds); }
    float ForceUpdateTimer() const noexcept { return m_forceUpdateTimer; }
    int32_t CurrentlyDisplayedAmount() const noexcept { return m_currentlyDisplayedAmount; }
    float DurationToStay() const noexcept { return m_durationToStay; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIInfoBar::SceneFields(v, s);
        v(Traits::LabelField, s.m_label);
        v(Traits::ParticlesField, s.m_particles);
        v(Traits::StayField, s.m_durationToStay);
    }

protected:
    // The get-more button at Init: switched off, for a bar whose button opens nothing.
    virtual void InitGetMoreButton() {
        if (UI::GUI::Button* button = GetMoreButton()) {
            button->SetEnabled(false, true);
            button->GameObject()->SetActive(false);
        }
    }
    // The layer Init was given.
    const std::shared_ptr<UI::UIInteractionLayer>& BaseInteractionLayer() const noexcept {
        return m_baseInteractionLayer;
    }

    // Shows `to` (whatever is shown now) at once or counts there from `from`.
    void ShowAmount(int32_t from, int32_t to, bool animate) {
        m_currentlyDisplayedAmount = to;
        if (!animate) {
            if (UI::AnimatedCounterLabel* label = m_label.Get()) label->SetAmount(to, false);
            return;
        }
        GameObject()->SetActive(true);
        if (!GameObject()->ActiveInHierarchy()) {
            // Its panel is off: nothing can slide, so the amount shows at once.
            if (UI::AnimatedCounterLabel* label = m_label.Get()) label->SetAmount(to, false);
            return;
        }
        StartCoroutine(AnimateGiven(to, to - from));
    }

    void Awake() override {
        if (auto events = Events()) {
            m_events = events;
            m_displayKey = events->template RegisterHandler<DisplayEvent>(
                std::function<void(const DisplayEvent&)>([this](const DisplayEvent& e) { OnVisuallyUpdated(e); }));
            if constexpr (Traits::RefreshAfterPurchase)
                m_purchaseKey = events->template RegisterHandler<Billing::HardCurrencyPurchaseCompletedEvent>(
                    std::function<void(const Billing::HardCurrencyPurchaseCompletedEvent&)>(
                        [this](const Billing::HardCurrencyPurchaseCompletedEvent&) { StartForcedRefresh(2.0f); }));
        }
        if (UI::AnimatedAnchor* anchor = GetAnimatedAnchor()) anchor->SetToValue(1.0f, false);
        if constexpr (Traits::ResetsLabel) {
            m_currentlyDisplayedAmount = 0;
            if (UI::AnimatedCounterLabel* label = m_label.Get()) label->SetAmount(0, false);
        }
        GUIInfoBar::Awake();
    }

    void OnDestroy() override {
        if (auto events = m_events.lock()) {
            events->template RemoveHandler<DisplayEvent>(m_displayKey);
            if constexpr (Traits::RefreshAfterPurchase)
                events->template RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(m_purchaseKey);
        }
        m_events.reset();
        GUIInfoBar::OnDestroy();
    }

    // Going off ends the running shows; the ownership they held goes with them.
    void OnDisable() override {
        if (m_runningShows == 0) return;
        m_runningShows = 0;
        ForgetDependency(GameObject());
    }

private:
    // The timer runs on the shared routine runner: an idle bar is switched off, so its own
    // frame updates would never count it down.
    void StartForcedRefresh(float seconds) {
        m_forceUpdateTimer = seconds;
        if (m_refreshRunning) return;
        m_refreshRunning = true;
        RoutineHelper::RunRoutine(ForcedRefresh(Engine::Ref<GUICounterBar>(this)));
    }
    static Engine::Routine ForcedRefresh(Engine::Ref<GUICounterBar> self) {
        while (true) {
            co_yield nullptr;
            GUICounterBar* bar = self.Get();
            if (bar == nullptr) co_return;
            if (bar->m_forceUpdateTimer <= 0.0f) break;  // cancelled by a display event
            bar->m_forceUpdateTimer -= Engine::Time::UnscaledDeltaTime();
            if (bar->m_forceUpdateTimer <= 0.0f) {
                bar->m_forceUpdateTimer = 0.0f;
                bar->m_refreshRunning = false;
                if constexpr (Traits::HasResource)
                    bar->UpdateAmount(bar->m_currentlyDisplayedAmount, bar->ResourceAmount(), true);
                co_return;
            }
        }
        if (GUICounterBar* bar = self.Get()) bar->m_refreshRunning = false;
    }

    static std::shared_ptr<GameStates::IEventManager> Events() {
        return ::ServiceLocator<GameStates::IEventManager>::Service();
    }
    int32_t ResourceAmount() const { return m_services.resourceAmount ? m_services.resourceAmount() : 0; }

    void OnVisuallyUpdated(const DisplayEvent& e) {
        m_forceUpdateTimer = 0.0f;
        const int32_t from = Traits::From(e).value_or(m_currentlyDisplayedAmount);
        UpdateAmount(from, Traits::Target(e, m_currentlyDisplayedAmount), true);
    }

    Engine::Routine AnimateGiven(int32_t correctAmount, int32_t changedAmount) {
        ++m_runningShows;
        AddDependency(GameObject(), true);
        while (true) {
            const UI::AnimatedAnchor* anchor = GetAnimatedAnchor();
            if (anchor == nullptr || anchor->Value <= 0.0f) break;
            co_yield nullptr;
        }
        if (UI::AnimatedCounterLabel* label = m_label.Get()) label->SetAmount(correctAmount, true, false);
        if (auto events = m_events.lock()) events->Send(typename Traits::CounterEvent{changedAmount});
        if (const std::string line = Traits::LogLine(changedAmount); !line.empty()) Engine::Debug::Log(line);
        co_yield Engine::WaitForSecondsRealtime(m_durationToStay);
        if (m_runningShows > 0) --m_runningShows;
        RemoveDependency(GameObject(), true);
    }

    Engine::Routine EmitParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) {
        co_yield Engine::WaitForSecondsRealtime(delay);
        if (auto events = m_events.lock()) events->Send(typename Traits::ParticlesEvent{amount});
        if (const std::string line = Traits::ParticlesLogLine(amount); !line.empty()) Engine::Debug::Log(line);
        if (UI::ParticleSystemLerper* particles = m_particles.Get()) particles->Emit(emitPosition, amount);
    }

    Engine::Ref<UI::AnimatedCounterLabel> m_label;
    Engine::Ref<UI::ParticleSystemLerper> m_particles;
    float m_durationToStay = Traits::StayTime;
    std::shared_ptr<UI::UIInteractionLayer> m_baseInteractionLayer;
    int32_t m_currentlyDisplayedAmount = 0;
    float m_forceUpdateTimer = 0.0f;
    int32_t m_runningShows = 0;
    bool m_refreshRunning = false;
    Services m_services;
    std::weak_ptr<GameStates::IEventManager> m_events;
    GameStates::EventHandlerKey m_displayKey{};
    GameStates::EventHandlerKey m_purchaseKey{};
};

// What most bars share: a resource to refresh from, a label reset at creation, no log line at a burst.
struct CounterBarDefaults {
    static constexpr bool HasResource = true;
    static constexpr bool ResetsLabel = true;
    static std::string ParticlesLogLine(int32_t) { return {}; }
};

// Display events that carry an optional start and a target: the new amount, or with a relative
// mode the change to add to the amount shown.
template <class E>
struct FromToEvent : CounterBarDefaults {
    static std::optional<int32_t> From(const E& e) { return e.From; }
    static int32_t Target(const E& e, int32_t shown) {
        return e.Mode == ::Core::Player::Wallets::UpdateVisuallyMode::Relative ? shown + e.To : e.To;
    }
};

struct PearlsBarTraits : CounterBarDefaults {
    using DisplayEvent = ::Core::Player::Wallets::UpdatePearlsVisually;
    using CounterEvent = PearlsCounterChangeEventArgs;
    using ParticlesEvent = PearlsParticlesEmitEventArgs;
    static constexpr const char* LabelField = "m_PearlsLabel";
    static constexpr const char* ParticlesField = "m_PearlsParticles";
    static constexpr const char* StayField = "m_durationToStayWhenPearlsGiven";
    static constexpr float StayTime = 1.75f;
    static constexpr bool RefreshAfterPurchase = true;
    static std::optional<int32_t> From(const DisplayEvent& e) { return e.From; }
    // A relative event carries the change in Amount.
    static int32_t Target(const DisplayEvent& e, int32_t shown) {
        return e.Mode == ::Core::Player::Wallets::UpdateVisuallyMode::Relative ? shown + e.Amount : e.To;
    }
    static std::string LogLine(int32_t n) {
        return "<color=cyan>PearlsCounterChangeEventArgs sent with " + std::to_string(n) + " Pearls</color>";
    }
};

// The hatchling's food; its bar lives with the pet, whose food shop its get-more button opens.
struct FoodBarTraits : FromToEvent<UpdateFoodVisually> {
    using DisplayEvent = UpdateFoodVisually;
    using CounterEvent = FoodCounterChangeEventArgs;
    using ParticlesEvent = FoodParticlesEmitEventArgs;
    static constexpr const char* LabelField = "m_foodLabel";
    static constexpr const char* ParticlesField = "m_foodParticles";
    static constexpr const char* StayField = "m_durationToStayWhenFoodGiven";
    static constexpr float StayTime = 1.75f;
    static constexpr bool RefreshAfterPurchase = false;
    static std::string LogLine(int32_t n) {
        return "<color=cyan>FoodCounterChangeEventArgs sent with " + std::to_string(n) + " Food</color>";
    }
};

struct FreeBirdTokenBarTraits : FromToEvent<UpdateFreeBirdTokenVisually> {
    using DisplayEvent = UpdateFreeBirdTokenVisually;
    using CounterEvent = FreeBirdTokenCounterChangeEventArgs;
    using ParticlesEvent = FreeBirdTokenParticlesEmitEventArgs;
    static constexpr const char* LabelField = "m_ticketLabel";
    static constexpr const char* ParticlesField = "m_ticketParticles";
    static constexpr const char* StayField = "m_durationToStayWhenTicketGiven";
    static constexpr float StayTime = 1.75f;
    static constexpr bool RefreshAfterPurchase = false;
    static std::string LogLine(int32_t n) {
        return "<color=cyan>FreeBirdTokenCounterChangeEventArgs sent with " + std::to_string(n) + " tokens</color>";
    }
};

struct TOFEntryTicketsBarTraits : FromToEvent<UpdateTOFEntryTicketsVisually> {
    using DisplayEvent = UpdateTOFEntryTicketsVisually;
    using CounterEvent = TOFEntryTicketsCounterChangeEventArgs;
    using ParticlesEvent = TOFEntryTicketParticlesEmitEventArgs;
    static constexpr const char* LabelField = "m_ticketLabel";
    static constexpr const char* ParticlesField = "m_ticketParticles";
    static constexpr const char* StayField = "m_durationToStayWhenTicketGiven";
    static constexpr float StayTime = 1.75f;
    static constexpr bool RefreshAfterPurchase = false;
    static std::string LogLine(int32_t) { return {}; }
};

struct TOFExpressTicketBarTraits : FromToEvent<UpdateTOFExpressTicketVisually> {
    using DisplayEvent = UpdateTOFExpressTicketVisually;
    using CounterEvent = TOFExpressTicketCounterChangeEventArgs;
    using ParticlesEvent = TOFExpressTicketParticlesEmitEventArgs;
    static constexpr const char* LabelField = "m_ticketLabel";
    static constexpr const char* ParticlesField = "m_ticketParticles";
    static constexpr const char* StayField = "m_durationToStayWhenTicketGiven";
    static constexpr float StayTime = 1.75f;
    static constexpr bool RefreshAfterPurchase = false;
    static std::string LogLine(int32_t) { return {}; }
};

// The arena tickets: no resource behind the bar (a purchase's refresh does nothing) and a display
// event that only cancels a pending refresh.
struct TicketsBarTraits {
    using DisplayEvent = UpdateArenaTicketsVisually;
    using CounterEvent = TicketsCounterChangeEventArgs;
    using ParticlesEvent = TicketsParticlesEmitEventArgs;
    static constexpr const char* LabelField = "m_TicketsLabel";
    static constexpr const char* ParticlesField = "m_TicketsParticles";
    static constexpr const char* StayField = "m_durationToStayWhenTicketsGiven";
    static constexpr float StayTime = 0.8f;
    static constexpr bool RefreshAfterPurchase = true;
    static constexpr bool HasResource = false;
    static constexpr bool ResetsLabel = false;
    static std::optional<int32_t> From(const DisplayEvent&) { return std::nullopt; }
    // The shown amount: the event never starts a count.
    static int32_t Target(const DisplayEvent&, int32_t shown) { return shown; }
    static std::string LogLine(int32_t n) {
        return "TicketsCounterChangeEventArgs sent with " + std::to_string(n) + " tickets";
    }
    static std::string ParticlesLogLine(int32_t n) {
        return "TicketsParticlesEmitEventArgs sent with " + std::to_string(n) + " tickets";
    }
};

// The pearls bar also carries the hat-shop state: its label tween plays forward while the hat
// shop is on and back while it is off, and its badge shows only while it is on. Every owner that
// adds itself without a state turns the hat shop off.
class GUIPearlsBar final : public GUICounterBar<PearlsBarTraits> {
public:
    enum class State : int32_t { HatShopEnabled = 0, HatShopDisabled = 1 };

    struct HatShopServices {
        // The hat-shop badge; none without a badge view.
        std::shared_ptr<UI::INotificationBadgePresenter> badge;
        // Refreshes whether the black box is available, before the badge is updated.
        std::function<void()> checkBlackBoxAvailable;
    };
    void SetHatShopServices(HatShopServices services) { m_hatShop = std::move(services); }
    void SetHatShopLabelTween(Engine::PlayTween* tween) { m_hatShopLabelTween = Engine::Ref<Engine::PlayTween>(tween); }

    using GUICounterBar::AddDependency;
    void AddDependency(UI::DependencyOwner owner, bool animate) override {
        AddDependency(std::move(owner), animate, State::HatShopDisabled);
    }
    void AddDependency(UI::DependencyOwner owner, bool animate, State state);
    void SetState(State state);
    State CurrentState() const noexcept { return m_state; }
    // The get-more button's handler: opens nothing.
    std::shared_ptr<UI::UIOperation> OnPearlInfoPressed() { return std::make_shared<UI::FinishedOperation>(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUICounterBar::SceneFields(v, s);
        v("m_hatShopLabelTween", s.m_hatShopLabelTween);
        v("m_hatShopNotificationBadge", s.m_hatShopNotificationBadge);
    }

protected:
    // With a badge view the hat-shop badge presenter is made over it (the located badge factory's),
    // and the black box is checked through the located gacha controller; services set later win.
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::PlayTween> m_hatShopLabelTween;
    Engine::Ref<UI::NotificationBadgeView> m_hatShopNotificationBadge;
    State m_state = State::HatShopDisabled;
    HatShopServices m_hatShop;
};
class GUIFreeBirdTokenBar final : public GUICounterBar<FreeBirdTokenBarTraits> {};
class GUITOFEntryTicketsBar final : public GUICounterBar<TOFEntryTicketsBarTraits> {};
class GUITOFExpressTicketBar final : public GUICounterBar<TOFExpressTicketBarTraits> {};

// The arena tickets bar. Nothing here tells it an amount, so it keeps its template's text until
// UpdateTickets is called; what reaches it is a particle burst after tickets were bought.
class GUITicketsBar final : public GUICounterBar<TicketsBarTraits>, public Profile::ITicketsBarView {
public:
    struct ShopServices {
        // Shows the out-of-consumables popup with the given texts.
        std::function<void(const std::string& consumableIdentifier, const std::string& header,
                           const std::string& topMessage, const std::string& bottomMessage,
                           Player::InventoryChangeType consumableType)>
            showOutOfConsumables;
    };
    void SetShopServices(ShopServices services) { m_shop = std::move(services); }

    // The bar has nothing to show at Init.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer) override { (void)layer; }
    // Nothing when an amount is shown and equals `correctAmount`; else counts from the
    // shown amount (0 when none) or, without animation, shows it at once.
    void UpdateTickets(int32_t correctAmount, bool animate);
    void SendTicketParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) override {
        SendParticles(emitPosition, amount, delay);
    }
    // Opens the arena-ticket shop; answers a finished operation.
    std::shared_ptr<UI::UIOperation> OnTicketShopPressed();
    std::optional<int32_t> ShownTickets() const noexcept { return m_shownTickets; }

private:
    std::optional<int32_t> m_shownTickets;
    ShopServices m_shop;
};

}  // namespace Brask::Tezra::Profile::InfoBars
