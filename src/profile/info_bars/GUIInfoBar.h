#pragma once
// The base of every resource info bar: shown while at least one owner wants
// it, sliding in and out on its anchor (value 0 shown, 1 hidden) and switching
// its object off once it has slid out. Adding an owner shows the bar at once;
// removing one checks again only m_verifyDelay seconds of unscaled time later
// (at the earliest one frame later), so an owner that replaces another keeps
// the bar on screen without a flicker. A destroyed owner stays listed until
// it is removed; only null owners are dropped.
//
// Subclasses that override Awake register their own handlers first and then
// call GUIInfoBar::Awake; the same for OnDestroy.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "ui/core/Button.h"
#include "ui/core/DependencyOwner.h"
#include "ui/core/SharedUITypes.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Profile::InfoBars {

class GUIInfoBar : public KXBehaviour, public virtual Profile::IInfoBarView {
public:
    using Profile::IInfoBarView::ToggleAllDependencies;
    // How a display event's `To` applies to the amount on display.
    enum class VisualUpdateMode : int32_t {
        Relative = 0,  // a change to add
        Absolute = 1,  // the new amount
    };

    struct Settings {
        UI::AnimatedAnchor* animatedAnchor = nullptr;
        float verifyDelay = 0.05f;
        UI::AnimatedCounterLabel* counterLabel = nullptr;
        UI::GUI::Button* getMoreButton = nullptr;
        Engine::GameObject* getMoreButtonVisuals = nullptr;
    };
    // For code and tests: takes the parts and sets the bar up as on creation
    // (hidden, subscribed to the new anchor, object switched off).
    void Configure(Settings settings);

    // Shows the amount at once, without counting.
    virtual void SetAmount(int32_t amount);
    // Lists the owner (once), switches the object on and checks visibility.
    void AddDependency(UI::DependencyOwner owner, bool animate) override;
    // Unlists the owner; the check follows after the delay, and only while the
    // object is active in the hierarchy.
    void RemoveDependency(UI::DependencyOwner owner, bool animate) override;
    bool HasDependency(const UI::DependencyOwner& owner) const override;
    // Off hides the bar for every owner and keeps them aside (replacing what an
    // earlier off kept); on brings the kept owners back, except those removed
    // meanwhile. Owners added in between stay.
    void ToggleAllDependencies(bool isEnabled, bool animate) override;
    // Drops null owners, then aims the anchor at shown or hidden.
    void Verify(bool animate);

    bool IsHidden() const;
    bool HasDependencies() const noexcept { return !m_popupsRequestingBarToBeOpen.empty(); }
    size_t DependencyCount() const noexcept { return m_popupsRequestingBarToBeOpen.size(); }

    // Hooks: binding to an interaction layer, the start of a slide (true when
    // sliding in) and the end of a slide or of an immediate change.
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer) { (void)layer; }
    virtual void StartAnimation(bool isShown) { (void)isShown; }
    virtual void CompleteAnimation() {}
    // Enables or disables the button (its tween plays) and shows or hides its
    // visuals; each only when present.
    virtual void SetGetMoreButtonActive(bool state);

    bool IsShown() const override { return HasDependencies(); }
    UI::AnimatedAnchor* GetAnimatedAnchor() const override { return m_animatedAnchor.Get(); }
    UI::AnimatedCounterLabel* CounterLabel() const { return m_counterLabel.Get(); }
    UI::GUI::Button* GetMoreButton() const override { return m_getMoreButton.Get(); }
    Engine::GameObject* BarObject() const override { return GameObject(); }
    float VerifyDelay() const noexcept { return m_verifyDelay; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animatedAnchor", s.m_animatedAnchor);
        v("m_verifyDelay", s.m_verifyDelay);
        v("m_counterLabel", s.m_counterLabel);
        v("m_getMoreButton", s.m_getMoreButton);
        v("m_getMoreButtonVisuals", s.m_getMoreButtonVisuals);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    // On every completion of the anchor: marks the widgets below as changed and
    // switches the object off once the bar is fully hidden.
    virtual void UpdateWidgets();
    Engine::Routine DelayedVerify(bool animate);
    // Unlists the owner (also from the owners set aside) and checks nothing
    // (for a bar going off).
    void ForgetDependency(const UI::DependencyOwner& owner);

private:
    void Subscribe();
    void Unsubscribe();
    void StartDelayedVerify(bool animate);

    Engine::Ref<UI::AnimatedAnchor> m_animatedAnchor;
    float m_verifyDelay = 0.05f;
    Engine::Ref<UI::AnimatedCounterLabel> m_counterLabel;
    Engine::Ref<UI::GUI::Button> m_getMoreButton;
    Engine::Ref<Engine::GameObject> m_getMoreButtonVisuals;
    std::vector<UI::DependencyOwner> m_popupsRequestingBarToBeOpen;
    std::vector<UI::DependencyOwner> m_backup;
    // The anchor whose actions are ours, so they are removed from it only.
    Engine::Ref<UI::AnimatedAnchor> m_subscribed;
};

}  // namespace Brask::Tezra::Profile::InfoBars
