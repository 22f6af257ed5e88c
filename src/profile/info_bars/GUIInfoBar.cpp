/*
 * Turns a list of owners into one anchor target: 0 while the list holds an owner, 1 when it is
 * empty. AddDependency calls Verify directly, while RemoveDependency reaches it through the
 * DelayedVerify routine, which reads the list as it stands when the delay ends. The anchor reports
 * back through the handlers set in Subscribe, where UpdateWidgets switches the object off at value
 * 1.
 */
#include "profile/info_bars/GUIInfoBar.h"

#include <algorithm>
#include <utility>

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::Profile::InfoBars {

void GUIInfoBar::Configure(Settings settings) {
    // Done before Awake moves the anchor to 1, so handlers from an earlier Configure do not hear
    // that change, even when the anchor is the same one.
    Unsubscribe();
    m_animatedAnchor = Engine::Ref<UI::AnimatedAnchor>(settings.animatedAnchor);
    m_verifyDelay = settings.verifyDelay;
    m_counterLabel = Engine::Ref<UI::AnimatedCounterLabel>(settings.counterLabel);
    m_getMoreButton = Engine::Ref<UI::GUI::Button>(settings.getMoreButton);
    m_getMoreButtonVisuals = Engine::Ref<Engine::GameObject>(settings.getMoreButtonVisuals);
    GUIInfoBar::Awake();
}

void GUIInfoBar::Awake() {
    if (UI::AnimatedAnchor* anchor = m_animatedAnchor.Get()) anchor->SetToValue(1.0f, false);
    // Subscribing after the jump to 1 keeps that first change from the hooks, so the object has to
    // be switched off explicitly below.
    Subscribe();
    GameObject()->SetActive(false);
}

void GUIInfoBar::OnDestroy() { Unsubscribe(); }

void GUIInfoBar::Subscribe() {
    UI::AnimatedAnchor* anchor = m_animatedAnchor.Get();
    if (anchor == nullptr) return;
    // The handlers look the bar up through the Ref on each call and do nothing when it is gone.
    const Engine::Ref<GUIInfoBar> self(this);
    anchor->OnComplete = [self] {
        if (GUIInfoBar* bar = self.Get()) {
            // UpdateWidgets goes first, so after a slide out CompleteAnimation runs with the
            // object already switched off.
            bar->UpdateWidgets();
            bar->CompleteAnimation();
        }
    };
    anchor->OnStart = [self](bool isShown) {
        if (GUIInfoBar* bar = self.Get()) bar->StartAnimation(isShown);
    };
    m_subscribed = m_animatedAnchor;
}

void GUIInfoBar::Unsubscribe() {
    if (UI::AnimatedAnchor* anchor = m_subscribed.Get()) {
        anchor->OnComplete = nullptr;
        anchor->OnStart = nullptr;
    }
    m_subscribed = {};
}

void GUIInfoBar::UpdateWidgets() {
    for (Engine::Widgets::Widget* widget : GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>(true))
        widget->MarkAsChanged();
    const UI::AnimatedAnchor* anchor = m_animatedAnchor.Get();
    if (anchor != nullptr && anchor->Value == 1.0f) GameObject()->SetActive(false);
}

void GUIInfoBar::SetAmount(int32_t amount) {
    if (UI::AnimatedCounterLabel* label = m_counterLabel.Get()) label->SetAmount(amount, false);
}

void GUIInfoBar::AddDependency(UI::DependencyOwner owner, bool animate) {
    if (!HasDependency(owner)) m_popupsRequestingBarToBeOpen.push_back(std::move(owner));
    // A fully hidden bar has an inactive object, so it is switched on before Verify starts the
    // slide.
    GameObject()->SetActive(true);
    Verify(animate);
}

void GUIInfoBar::RemoveDependency(UI::DependencyOwner owner, bool animate) {
    const auto it = std::find(m_popupsRequestingBarToBeOpen.begin(), m_popupsRequestingBarToBeOpen.end(), owner);
    if (it != m_popupsRequestingBarToBeOpen.end()) m_popupsRequestingBarToBeOpen.erase(it);
    // An owner that leaves while the bar is set aside must not come back with the others.
    std::erase(m_backup, owner);
    StartDelayedVerify(animate);
}

void GUIInfoBar::ForgetDependency(const UI::DependencyOwner& owner) {
    std::erase(m_popupsRequestingBarToBeOpen, owner);
    std::erase(m_backup, owner);
}

bool GUIInfoBar::HasDependency(const UI::DependencyOwner& owner) const {
    return std::find(m_popupsRequestingBarToBeOpen.begin(), m_popupsRequestingBarToBeOpen.end(), owner) !=
           m_popupsRequestingBarToBeOpen.end();
}

// With owners A and B listed, off empties the list and keeps both; if A is then removed, on brings
// back B alone.
void GUIInfoBar::ToggleAllDependencies(bool isEnabled, bool animate) {
    // The overridable add and remove may change the lists, so walk copies.
    if (isEnabled) {
        const std::vector<UI::DependencyOwner> backup = m_backup;
        for (const UI::DependencyOwner& owner : backup) AddDependency(owner, animate);
        m_backup.clear();
    } else {
        // Set aside after the removals, which would otherwise drop the owners from the backup.
        std::vector<UI::DependencyOwner> backup = m_popupsRequestingBarToBeOpen;
        m_backup.clear();
        for (const UI::DependencyOwner& owner : backup) RemoveDependency(owner, animate);
        m_backup = std::move(backup);
    }
    StartDelayedVerify(animate);
}

void GUIInfoBar::Verify(bool animate) {
    std::erase_if(m_popupsRequestingBarToBeOpen, [](const UI::DependencyOwner& owner) { return owner.IsNull(); });
    if (UI::AnimatedAnchor* anchor = m_animatedAnchor.Get())
        anchor->SetToValue(m_popupsRequestingBarToBeOpen.empty() ? 1.0f : 0.0f, animate);
}

bool GUIInfoBar::IsHidden() const {
    const UI::AnimatedAnchor* anchor = m_animatedAnchor.Get();
    // A bar in mid-slide, say at 0.6, does not count as hidden; one without an anchor does.
    return anchor == nullptr || anchor->Value == 1.0f;
}

void GUIInfoBar::SetGetMoreButtonActive(bool state) {
    if (UI::GUI::Button* button = m_getMoreButton.Get()) button->SetEnabled(state, false);
    if (Engine::GameObject* visuals = m_getMoreButtonVisuals.Get()) visuals->SetActive(state);
}

void GUIInfoBar::StartDelayedVerify(bool animate) {
    // Not while the bar is inactive, nor while it is being destroyed (its object may still count
    // as active then, but is disabled and runs no routine).
    if (GameObject()->ActiveInHierarchy() && IsActiveAndEnabled()) StartCoroutine(DelayedVerify(animate));
}

Engine::Routine GUIInfoBar::DelayedVerify(bool animate) {
    // A zero delay would divide by zero below, and a negative one would never let elapsed reach 1.
    if (m_verifyDelay <= 0.0f) {
        Verify(animate);
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        // Elapsed is a fraction of the delay: at 0.05 s and frames of 0.02 s it goes 0.4, 0.8,
        // 1.2, so Verify follows after three yields.
        elapsed += Engine::Time::UnscaledDeltaTime() / m_verifyDelay;
        co_yield nullptr;
    }
    Verify(animate);
}

}  // namespace Brask::Tezra::Profile::InfoBars
