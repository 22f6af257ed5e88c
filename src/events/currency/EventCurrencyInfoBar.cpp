/*
 * Shows the player's event currency in an info bar and keeps it current while the event runs.
 * InitializeEventCurrencyBar reads the wallet of the first running currency event and joins a new
 * presenter to the view. From then on the presenter passes each EventCurrencyChanged from the bus
 * to the view, which sets its counter directly or first slides in through a coroutine. The view
 * owns the presenter, while the presenter holds a bare pointer back, so the view disposes it when
 * destroyed. Two small replacers put the event's own art on reward visuals and particles.
 */
#include "events/currency/EventCurrencyInfoBar.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/TextureSprite.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/currency/CurrencyEventData.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/screens/RewardArt.h"
#include "commons/system/ServiceLocator.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/Helpers.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Brask::Tezra::Events::Currency {

// ---- presenter ----

EventCurrencyInfoBarPresenter::EventCurrencyInfoBarPresenter(std::shared_ptr<IEventFetcher> eventController,
                                                             std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventController(std::move(eventController)), m_eventManager(std::move(eventManager)) {}

// The registered handler points at this object, so it has to be removed before the object goes
// away.
EventCurrencyInfoBarPresenter::~EventCurrencyInfoBarPresenter() { Dispose(); }

void EventCurrencyInfoBarPresenter::Initialize(IEventCurrencyInfoBarView* view, int32_t playerCurrencyAmount) {
    m_view = view;
    // The flag keeps a second Initialize from registering the handler twice; the view pointer is
    // still replaced.
    if (m_eventManager && !m_registered) {
        m_eventManager->RegisterHandler(
            GameStates::MakeHandler<&EventCurrencyInfoBarPresenter::OnEventCurrencyChanged>(this));
        m_registered = true;
    }
    // The starting amount takes the same path as later changes, with old and new value equal: a
    // wallet of 120 arrives as 120 to 120.
    OnEventCurrencyChanged(EventCurrencyChanged(playerCurrencyAmount, playerCurrencyAmount));
}

void EventCurrencyInfoBarPresenter::OnEventCurrencyChanged(const EventCurrencyChanged& changed) {
    if (m_view) m_view->UpdateCurrencyAmount(changed.NewValue, changed.Animate, changed.EventCurrencySprite, true);
}

// Can be called repeatedly, as OnDestroy and the destructor both lead here. The handler is rebuilt
// from the same method and object as at registration. Afterwards the bus is released and a change
// that still arrives finds no view.
void EventCurrencyInfoBarPresenter::Dispose() {
    if (m_eventManager && m_registered)
        m_eventManager->RemoveHandler(
            GameStates::MakeHandler<&EventCurrencyInfoBarPresenter::OnEventCurrencyChanged>(this));
    m_registered = false;
    m_eventManager = nullptr;
    m_view = nullptr;
}

// ---- replacers ----

void EventCurrencyParticleReplacer::UseTexture(std::shared_ptr<Engine::Texture2D> texture) {
    // If the particle system, its renderer or its material is missing, the texture is simply not
    // applied.
    Engine::ParticleSystem* particles = m_particleSystem.Get();
    if (!particles) return;
    auto* renderer = particles->GetComponent<Engine::ParticleSystemRenderer>();
    if (!renderer) return;
    if (std::shared_ptr<Engine::Material> material = renderer->Material()) material->SetMainTexture(std::move(texture));
}

void EventCurrencySpriteReplacer::Init(const ::Brask::Tezra::Rewards::IReward& reward, int32_t,
                                       const ::Brask::Tezra::Rewards::RewardDisplayContext&) {
    // Other reward kinds are ignored. Without components, an asset provider or an icon for the
    // event, the child also keeps the art it already has.
    const auto* currency = dynamic_cast<const ::Brask::Tezra::Rewards::Classes::EventCurrencyReward*>(&reward);
    if (!currency || !m_child.Get()) return;
    std::shared_ptr<ICurrencyEventComponents> components =
        m_components ? m_components : ::ServiceLocator<ICurrencyEventComponents>::Service();
    if (!components) return;
    std::shared_ptr<ICurrencyEventAssetProvider> assets = components->AssetProvider();
    std::shared_ptr<Engine::Sprite> sprite = assets ? assets->CurrencyIcon(currency->EventId()) : nullptr;
    if (!sprite) return;
    ::Brask::Tezra::Rewards::Screens::RewardArt::InjectSpriteToContainer(std::move(sprite), m_child.Get());
}

// ---- view ----

void EventCurrencyInfoBarView::Configure(UI::AnimatedAnchor* anchor, UI::AnimatedCounterLabel* counter,
                                         UI::ParticleSystemLerper* particles, float hideDelay) {
    m_anchor = anchor;
    m_counter = counter;
    m_currencyParticles = particles;
    m_hideDelay = hideDelay;
}

// Gives what the counter displays now, which can differ from the goal amount while it is still
// counting; 0 without a counter.
int32_t EventCurrencyInfoBarView::ShownAmount() const {
    return m_counter.Get() ? m_counter.Get()->CurrentDisplayedAmount() : 0;
}

void EventCurrencyInfoBarView::Initialize(std::shared_ptr<IEventCurrencyInfoBarPresenter> presenter,
                                          int32_t currentEventCurrencyAmount) {
    m_presenter = std::move(presenter);
    if (m_presenter) m_presenter->Initialize(this, currentEventCurrencyAmount);
    // Comes after the presenter's setup because that pushes the first amount, which can activate
    // and show the bar. Hiding without animation then puts it at its starting position.
    Hide(false);
}

void EventCurrencyInfoBarView::UseSprite(std::shared_ptr<Engine::Sprite> spriteToInject) {
    // No sprite means the current icon stays.
    if (!spriteToInject) return;
    if (Engine::Transform* icon = UI::Widgets::TransformExtensions::FindInChildren(Transform(), IconObjectName))
        ::Brask::Tezra::Rewards::Screens::RewardArt::InjectSpriteToContainer(spriteToInject, icon);
}

void EventCurrencyInfoBarView::UpdateCurrencyAmount(int32_t value, bool animate,
                                                    std::shared_ptr<Engine::Sprite> spriteToInject, bool activate) {
    if (spriteToInject) UseSprite(std::move(spriteToInject));
    // An active bar, or a caller that doesn't want it activated, only gets its counter set. An
    // inactive bar is activated and runs ShowThenUpdate, so the player sees the number change
    // after the bar has arrived.
    if (!activate || GameObject()->ActiveSelf()) {
        if (m_counter.Get()) m_counter.Get()->SetAmount(value, animate);
        return;
    }
    GameObject()->SetActive(true);
    StartCoroutine(ShowThenUpdate(value, animate));
}

// Slides in, counts to the value, then hides after a delay unless the bar is meant to stay. The
// animate flag affects only the slide; the count is always animated. The anchor and counter are
// fetched again around the waits because either may disappear between frames.
Engine::Routine EventCurrencyInfoBarView::ShowThenUpdate(int32_t value, bool animate) {
    Show(animate);
    while (m_anchor.Get() && m_anchor.Get()->Value > 0.0f) co_yield nullptr;
    UI::AnimatedCounterLabel* counter = m_counter.Get();
    if (!counter) co_return;
    // Shared with the callback, which may still be held by the counter after this coroutine and
    // its locals are gone.
    auto finished = std::make_shared<bool>(false);
    counter->SetAmount(value, true, false, {}, [finished] { *finished = true; });
    while (!*finished && m_counter.Get() && !m_counter.Get()->IsDisplayingGoalAmount()) co_yield nullptr;
    // IsShown belongs to the base bar, and AddDependency and RemoveDependency consult it right
    // after updating the owners. If it holds, the bar stays out.
    if (IsShown()) co_return;
    co_yield Engine::WaitForSeconds(m_hideDelay);
    // Asked again because an owner may have been added during the delay.
    if (!IsShown()) Hide(true);
}

void EventCurrencyInfoBarView::Show(bool animate) {
    // Anchor value 0 is the shown position and 1 the hidden one; the first wait in ShowThenUpdate
    // relies on this.
    if (m_anchor.Get()) m_anchor.Get()->SetToValue(0.0f, animate);
}

void EventCurrencyInfoBarView::Hide(bool animate) {
    if (m_anchor.Get()) m_anchor.Get()->SetToValue(1.0f, animate);
}

Engine::Vector3 EventCurrencyInfoBarView::GetPosition() { return Transform()->Position(); }

void EventCurrencyInfoBarView::SendParticles(Engine::Vector3 source, int32_t amount, float delay) {
    GameObject()->SetActive(true);
    StartCoroutine(ParticlesThenHide(source, amount, delay));
}

Engine::Routine EventCurrencyInfoBarView::ParticlesThenHide(Engine::Vector3 source, int32_t amount, float delay) {
    // Both waits here are realtime, unlike the hide delay in ShowThenUpdate.
    co_yield Engine::WaitForSecondsRealtime(delay);
    ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(ParticleSound);
    // Fetched only after the delay, as the particle system may have gone by then; the sound and
    // the hiding happen regardless.
    if (UI::ParticleSystemLerper* particles = m_currencyParticles.Get()) particles->Emit(source, amount);
    co_yield Engine::WaitForSecondsRealtime(ParticleHideDelay);
    Hide(true);
}

void EventCurrencyInfoBarView::AddDependency(UI::DependencyOwner owner, bool animate) {
    // The base records the owner first, so that IsShown below already takes it into account.
    Profile::InfoBars::GUIInfoBar::AddDependency(owner, animate);
    GameObject()->SetActive(true);
    if (IsShown()) Show(animate);
}

void EventCurrencyInfoBarView::RemoveDependency(UI::DependencyOwner owner, bool animate) {
    Profile::InfoBars::GUIInfoBar::RemoveDependency(owner, animate);
    // Slides out only when the base no longer counts the bar as shown, so removing one of several
    // owners need not hide it. A bar that is inactive in the hierarchy is not animated.
    if (GameObject()->ActiveInHierarchy() && !IsShown()) Hide(animate);
}

void EventCurrencyInfoBarView::OnDestroy() {
    // The presenter interface is not itself disposable, hence the cast. Disposing takes the
    // handler off the bus and clears the presenter's bare view pointer, so a change sent later
    // can't reach this view even if something else still holds the presenter.
    if (auto disposable = std::dynamic_pointer_cast<Runtime::IDisposable>(m_presenter)) disposable->Dispose();
    m_presenter = nullptr;
    Profile::InfoBars::GUIInfoBar::OnDestroy();
}

// Ties each class to the name the registry knows it by; a renamed string would no longer match
// lookups by the old one.
void RegisterCurrencyEventSceneComponents() {
    Engine::ComponentRegistry::Register<EventCurrencyInfoBarView>("EventCurrencyInfoBarView");
    Engine::ComponentRegistry::Register<EventCurrencySpriteReplacer>("EventCurrencySpriteReplacer");
    Engine::ComponentRegistry::Register<EventCurrencyParticleReplacer>("EventCurrencyParticleReplacer");
}

// Returns false and leaves the view untouched when there is no controller or no running currency
// event. With a null eventManager the bar still gets its first amount but follows no later
// changes.
bool InitializeEventCurrencyBar(IEventCurrencyInfoBarView& view, std::shared_ptr<IEventFetcher> eventController,
                                ICurrencyEventComponents& components,
                                std::shared_ptr<GameStates::IEventManager> eventManager) {
    if (!eventController) return false;
    std::vector<LiveEventPtr> running =
        eventController->GetRunningEvents<GameServer::Common::Models::Events::CurrencyEventConfiguration>();
    if (running.empty()) return false;
    // Only the first running event is shown, even if several run. A missing wallet counts as 0.
    std::shared_ptr<ICurrencyEventData> wallet = components.GetCurrencyEventData(*running.front());
    auto presenter = std::make_shared<EventCurrencyInfoBarPresenter>(eventController, std::move(eventManager));
    view.Initialize(presenter, wallet ? wallet->CurrencyAmount() : 0);
    return true;
}

}  // namespace Brask::Tezra::Events::Currency
