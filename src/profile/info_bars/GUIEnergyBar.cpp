/*
 * Runs the energy bar in two modes, ordinary and daily challenge, which have separate heart rows
 * and time containers but share one heart limit, one get-more button and one set of infinite-heart
 * objects. Init reads the services, so they have to be set before it. Awake subscribes to two
 * kinds of time tick, and these write label text or end the infinite look. A tick does not refresh
 * the get-more button; that takes a call to UpdateGetMoreButton, which asks the services for the
 * energy at that moment.
 */
#include "profile/info_bars/GUIEnergyBar.h"

#include <cstdio>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Profile::InfoBars {

void GUIEnergyBar::ConfigureParts(const Parts& parts) {
    m_timeLeftTitleLabel = Engine::Ref<Engine::Widgets::Label>(parts.timeLeftTitleLabel);
    m_timeLeftCounterLabel = Engine::Ref<Engine::Widgets::Label>(parts.timeLeftCounterLabel);
    m_timeLeftContainer = Engine::Ref<Engine::GameObject>(parts.timeLeftContainer);
    // Cleared first, so configuring the bar again replaces the hearts instead of appending to
    // them. Null entries keep their place in the list, since hearts are matched to lives by index.
    m_heartSprites.clear();
    for (Engine::Widgets::Sprite* sprite : parts.heartSprites)
        m_heartSprites.emplace_back(Engine::Ref<Engine::Widgets::Sprite>(sprite));
    m_getMoreButtonCollider = Engine::Ref<Engine::BoxCollider>(parts.getMoreButtonCollider);
    m_infiniteHeartObject = Engine::Ref<Engine::GameObject>(parts.infiniteHeartObject);
    m_infiniteHeartFx = Engine::Ref<Engine::GameObject>(parts.infiniteHeartFx);
    m_dailyChallengeTimeLeftTitleLabel = Engine::Ref<Engine::Widgets::Label>(parts.dailyChallengeTimeLeftTitleLabel);
    m_dailyChallengeTimeLeftCounterLabel =
        Engine::Ref<Engine::Widgets::Label>(parts.dailyChallengeTimeLeftCounterLabel);
    m_dailyChallengeTimeLeftContainer = Engine::Ref<Engine::GameObject>(parts.dailyChallengeTimeLeftContainer);
    m_purpleHeartSprites.clear();
    for (Engine::Widgets::Sprite* sprite : parts.purpleHeartSprites)
        m_purpleHeartSprites.emplace_back(Engine::Ref<Engine::Widgets::Sprite>(sprite));
    m_heartContainer = Engine::Ref<Engine::GameObject>(parts.heartContainer);
    m_purpleHeartContainer = Engine::Ref<Engine::GameObject>(parts.purpleHeartContainer);
}

void GUIEnergyBar::Awake() {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        // Kept so that OnDestroy unregisters from the manager that took the handlers, whichever
        // one the locator returns by then. With no manager here it stays empty, and GoGetALife
        // sends nothing.
        m_events = events;
        m_tickKey = events->RegisterHandler<Saga::EnergyTimeTickEventArgs>(
            std::function<void(const Saga::EnergyTimeTickEventArgs&)>(
                [this](const Saga::EnergyTimeTickEventArgs& tick) { OnEnergyTimeTick(tick); }));
        m_infiniteTickKey = events->RegisterHandler<Saga::InfiniteEnergyTimeTickEventArgs>(
            std::function<void(const Saga::InfiniteEnergyTimeTickEventArgs&)>(
                [this](const Saga::InfiniteEnergyTimeTickEventArgs& tick) { OnInfiniteEnergyTimeTick(tick); }));
    }
    if (UI::AnimatedAnchor* anchor = GetAnimatedAnchor()) anchor->SetToValue(1.0f, false);
    GUIInfoBar::Awake();
}

// Both handlers capture the raw `this`, so they have to be removed before the bar is gone. If the
// manager has died first, there is nothing left to remove them from.
void GUIEnergyBar::OnDestroy() {
    if (auto events = m_events.lock()) {
        events->RemoveHandler<Saga::EnergyTimeTickEventArgs>(m_tickKey);
        events->RemoveHandler<Saga::InfiniteEnergyTimeTickEventArgs>(m_infiniteTickKey);
    }
    m_events.reset();
    GUIInfoBar::OnDestroy();
}

void GUIEnergyBar::Init(std::shared_ptr<UI::UIInteractionLayer>) {
    m_getMoreButtonActiveFlag = false;
    // Switched off here because SetEnergyType clears the infinite look just for the daily
    // challenge, and Init selects the default type.
    if (Engine::GameObject* symbol = m_infiniteHeartObject.Get()) symbol->SetActive(false);
    if (Engine::GameObject* fx = m_infiniteHeartFx.Get()) fx->SetActive(false);
    SetEnergyType(EnergyType::Default);
    UI::GUI::Button* button = GetMoreButton();
    if (button != nullptr && m_services.coordinator) {
        // The button may still hold its delegate when the bar is gone, so the delegate keeps a Ref
        // and answers a finished operation once that is empty.
        const Engine::Ref<GUIEnergyBar> self(this);
        button->SetClickDelegate(
            m_services.coordinator->GlobalLayer,
            [self]() -> std::shared_ptr<UI::UIOperation> {
                if (GUIEnergyBar* bar = self.Get()) return bar->OnGetMoreButtonPressed();
                return std::make_shared<UI::FinishedOperation>();
            },
            m_services.coordinator);
    }
    // Comes after SetEnergyType, because the energy it reads depends on the type.
    UpdateGetMoreButton();
}

// Switches the bar to one mode: shows that mode's heart row, hides both time containers and
// reloads the heart limit. The containers stay hidden until something else turns them on.
void GUIEnergyBar::SetEnergyType(EnergyType type) {
    m_energyType = type;
    const bool daily = Daily();
    if (Engine::GameObject* row = m_heartContainer.Get()) row->SetActive(!daily);
    if (Engine::GameObject* row = m_purpleHeartContainer.Get()) row->SetActive(daily);
    if (Engine::GameObject* container = m_timeLeftContainer.Get()) container->SetActive(false);
    if (Engine::GameObject* container = m_dailyChallengeTimeLeftContainer.Get()) container->SetActive(false);
    const std::function<int32_t()>& max = daily ? m_services.maxDailyChallengeEnergy : m_services.maxEnergy;
    // Without a service the previous limit stays, even if it came from the other mode.
    m_maxLives = max ? max() : m_maxLives;
    if (daily) DisableInfiniteEnergyVisuals();
}

void GUIEnergyBar::SetGetMoreButtonActiveFlag(bool flag) {
    m_getMoreButtonActiveFlag = flag;
    UpdateGetMoreButton();
}

// A missing service counts as 0 energy, which UpdateGetMoreButton treats as out of lives.
int32_t GUIEnergyBar::GetCurrentEnergy() const {
    const std::function<int32_t()>& energy =
        Daily() ? m_services.currentDailyChallengeEnergy : m_services.currentEnergy;
    return energy ? energy() : 0;
}

void GUIEnergyBar::UpdateGetMoreButton() {
    // A true flag holds the button back: at 0 energy it is offered with the flag false and
    // withheld with the flag true.
    SetGetMoreButtonActive(GetCurrentEnergy() == 0 && !m_getMoreButtonActiveFlag);
}

void GUIEnergyBar::UpdateButtonSize() {
    Engine::BoxCollider* collider = m_getMoreButtonCollider.Get();
    if (collider == nullptr) return;
    // The width follows the heart limit: 5 lives give 5 * 42 + 30 = 240. The centre then lies at x
    // = -120, so the right edge stays at 0 and the collider grows to the left. It uses the stored
    // limit, so call this after SetEnergyType has changed it.
    const float width = static_cast<float>(m_maxLives * 42 + 30);
    const Engine::Vector3 size = collider->Size();
    collider->SetSize(Engine::Vector3(width, size.y, size.z));
    collider->SetCenter(Engine::Vector3(-width / 2.0f, collider->Center().y, 0.0f));
}

// The returned operation is already finished, so a caller waiting on it does not wait for the
// popup to close.
std::shared_ptr<UI::UIOperation> GUIEnergyBar::OnGetMoreButtonPressed() {
    if (m_services.openOutOfEnergyPopup) m_services.openOutOfEnergyPopup(m_energyType);
    return std::make_shared<UI::FinishedOperation>();
}

Engine::Routine GUIEnergyBar::OneFrame() { co_yield nullptr; }

Engine::Routine GUIEnergyBar::LoseOneLife() { return OneFrame(); }

void GUIEnergyBar::GoGetALife() {
    if (auto events = m_events.lock())
        events->Send(Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs{m_energyType});
}

Engine::Routine GUIEnergyBar::PlayInfiniteEnergyAnimation(std::function<bool()>) { return OneFrame(); }

// Puts the bar back to its look before infinite energy: no timer, no infinite heart, and hearts
// coloured for the count passed in, not for the current energy.
void GUIEnergyBar::PrepareForInfiniteEnergyAnimation(int32_t energyBeforeInfinite) {
    m_getMoreButtonActiveFlag = false;
    UpdateGetMoreButton();
    if (Engine::GameObject* container = TimeLeftContainer()) container->SetActive(false);
    if (Engine::GameObject* symbol = m_infiniteHeartObject.Get()) symbol->SetActive(false);
    if (Engine::GameObject* fx = m_infiniteHeartFx.Get()) fx->SetActive(false);
    const std::vector<Engine::Ref<Engine::Widgets::Sprite>>& hearts = HeartSprites();
    // Bounded by both the limit and the sprites present; hearts beyond the limit keep their
    // colour. With a limit of 5 and 3 lives before, hearts 0 to 2 turn white and 3 and 4 take the
    // lost-life colour.
    for (int32_t i = 0; i < m_maxLives && i < static_cast<int32_t>(hearts.size()); ++i)
        if (Engine::Widgets::Sprite* heart = hearts[static_cast<size_t>(i)].Get())
            heart->SetColor(i < energyBeforeInfinite ? Engine::Color::White() : m_lostLifeColor);
}

// Zero time gives an empty text, which blanks the counter. 1 minute 5 seconds gives "1:05", and 1
// hour 2 minutes 3 seconds gives "1:02:03".
std::string GUIEnergyBar::NextLifeText(Runtime::TimeSpan timeLeft) {
    if (timeLeft == Runtime::TimeSpan()) return {};
    char text[32];
    if (timeLeft.Hours() < 1) std::snprintf(text, sizeof text, "%d:%02d", timeLeft.Minutes(), timeLeft.Seconds());
    else std::snprintf(text, sizeof text, "%d:%02d:%02d", timeLeft.Hours(), timeLeft.Minutes(), timeLeft.Seconds());
    return text;
}

void GUIEnergyBar::OnEnergyTimeTick(const Saga::EnergyTimeTickEventArgs& tick) {
    // These ticks belong to the ordinary energy, so the daily challenge ignores them.
    if (m_energyType == EnergyType::DailyChallenge) return;
    if (Engine::Widgets::Label* title = m_timeLeftTitleLabel.Get())
        title->SetText(m_services.localization ? m_services.localization->Get("Next-Life-In") : "Next-Life-In");
    if (Engine::Widgets::Label* counter = m_timeLeftCounterLabel.Get()) counter->SetText(NextLifeText(tick.TimeLeft));
}

void GUIEnergyBar::OnInfiniteEnergyTimeTick(const Saga::InfiniteEnergyTimeTickEventArgs& tick) {
    if (m_energyType == EnergyType::DailyChallenge) return;
    if (tick.TimeLeft <= Runtime::TimeSpan()) {
        // Active in the hierarchy the disable animation runs, a one-frame wait that keeps the look.
        if (GameObject()->ActiveInHierarchy()) StartCoroutine(OneFrame());
        else DisableInfiniteEnergyVisuals();
        return;
    }
    // The formatter needs the localization, so without it the counter keeps its last text. This is
    // the same label OnEnergyTimeTick writes, so the later of the two ticks decides what it shows.
    if (Engine::Widgets::Label* counter = m_timeLeftCounterLabel.Get(); counter && m_services.localization)
        counter->SetText(UI::GUIHelper::GetPrettyPrintedTime(tick.TimeLeft, *m_services.localization));
}

// Reached from a finished infinite tick and from the switch to the daily challenge. It can run
// again without further effect, and it leaves the heart colours alone.
void GUIEnergyBar::DisableInfiniteEnergyVisuals() {
    m_isInfiniteEnergyActive = false;
    if (Engine::GameObject* container = TimeLeftContainer()) container->SetActive(false);
    // Emptied so that an old time does not reappear when the container is next switched on.
    if (Engine::Widgets::Label* counter = TimeLeftCounterLabel()) counter->SetText(std::string());
    if (Engine::GameObject* symbol = m_infiniteHeartObject.Get()) symbol->SetActive(false);
    if (Engine::GameObject* fx = m_infiniteHeartFx.Get()) fx->SetActive(false);
}

}  // namespace Brask::Tezra::Profile::InfoBars
