#pragma once
// The full-screen celebration shown when the tower climb's stash is collected: the whole event
// completed, the selected bird's chapter completed, or the stash cashed out before the chapter's
// end. The presenter sets the texts, shows the popup and ends once the player has closed it and
// the popup's closing tween has run. A presenter and its popup serve one showing; the factory
// makes both anew each time.
//
// The presenter reaches the view component through an adapter that holds it by Engine::Ref, so a
// destroyed view is never touched; a popup that goes without its close button (a scene change)
// still ends the showing, at the main thread's next turn. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/widgets/Label.h"
#include "events/tower_climb/views/popups/PowerGrindPopupView.h"
#include "ui/core/Button.h"
#include "ui/widgets/VisualBirdFlock.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
class IPopupView;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::PowerGrind::UI {

class IPowerGrindEventCelebrationView {
public:
    virtual ~IPowerGrindEventCelebrationView() = default;
    // Run once the popup has closed.
    virtual const std::function<void()>& OnClose() const = 0;
    virtual void SetOnClose(std::function<void()> onClose) = 0;
    virtual void Init(Tezra::UI::IPopupView& popupView) = 0;
    // The popup's show.
    virtual Runtime::Task<void> ShowAsync() = 0;
    virtual void PlayEffects() = 0;
    // The label objects stay as the template has them.
    virtual void SetAllAdventuresCompleteText(const std::string& headerText, const std::string& subheaderText,
                                              const std::string& footerText) = 0;
    // Also makes the subheader visible.
    virtual void SetSingleAdventureCompleteText(const std::string& headerText, const std::string& subheaderText,
                                                const std::string& footerText) = 0;
};

class PowerGrindEventCelebrationPresenter final
    : public std::enable_shared_from_this<PowerGrindEventCelebrationPresenter> {
public:
    static constexpr const char* ALL_ADVENTURE_HEADER_KEY = "PowerGrind-All-Challenges-Complete-Header";
    static constexpr const char* ALL_ADVENTURE_SUBHEADER_KEY = "PowerGrind-All-Challenges-Complete-Subheader";
    static constexpr const char* ALL_ADVENTURE_FOOTER_KEY = "PowerGrind-Boss-Encounter-Tap-To-Continue";
    static constexpr const char* SINGLE_ADVENTURE_HEADER_KEY = "PowerGrind-Challenge-Completed-Header";
    static constexpr const char* SINGLE_ADVENTURE_SUBHEADER_KEY = "PowerGrind-Challenge-Completed-Subheader2";
    static constexpr const char* SINGLE_ADVENTURE_FOOTER_KEY = "PowerGrind-Boss-Encounter-Tap-To-Continue";
    static constexpr const char* CACHED_OUT_EARLY_HEADER_KEY = "PowerGrind-Cashed-Out-Stash-Header";
    static constexpr const char* CACHED_OUT_EARLY_SUBHEADER_KEY = "PowerGrind-Cashed-Out-Stash-Subheader1";
    static constexpr const char* CACHED_OUT_EARLY_FOOTER_KEY = "PowerGrind-Cashed-Out-Stash-Subheader2";

    // Sets the view's OnClose to this presenter's close handler, which completes the showing
    // with true; the handler stays safe to run after the presenter is gone. ArgumentNullException
    // for a missing view or adapter.
    PowerGrindEventCelebrationPresenter(
        std::shared_ptr<IPowerGrindEventCelebrationView> view,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

    // Full completion wins over the chapter's, which wins over the cash-out; the particles play
    // only for full completion. Ends with true once the popup has closed.
    Runtime::Task<bool> ShowAsync(bool allChaptersCompleted, bool allLevelsInCurrentChapterCompleted);

private:
    void SetTexts(bool allChaptersCompleted, bool allLevelsInCurrentChapterCompleted);

    std::shared_ptr<IPowerGrindEventCelebrationView> m_view;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
};

// The popup's component on its template.
class PowerGrindEventCelebrationView final : public PowerGrindPopupView, public IPowerGrindEventCelebrationView {
public:
    PowerGrindEventCelebrationView();
    ~PowerGrindEventCelebrationView() override;

    const std::function<void()>& OnClose() const override;
    void SetOnClose(std::function<void()> onClose) override;
    // Keeps the popup, binds `close` on the popup's layer to CloseAsync and builds the flock in
    // its run-complete look.
    void Init(Tezra::UI::IPopupView& popupView) override;
    Runtime::Task<void> ShowAsync() override;
    // Every particle system of celebrationParticleSystems, in order.
    void PlayEffects() override;
    void SetAllAdventuresCompleteText(const std::string& headerText, const std::string& subheaderText,
                                      const std::string& footerText) override;
    void SetSingleAdventureCompleteText(const std::string& headerText, const std::string& subheaderText,
                                        const std::string& footerText) override;
    // The popup's closing tween, then OnClose.
    Runtime::Task<void> CloseAsync();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("close", s.close);
        v("celebrationParticleSystems", s.celebrationParticleSystems);
        v("visualBirdFlock", s.visualBirdFlock);
        v("header", s.header);
        v("subHeader", s.subHeader);
        v("footer", s.footer);
    }

    Engine::Ref<Tezra::UI::GUI::Button> close;
    std::vector<Engine::Ref<Engine::ParticleSystem>> celebrationParticleSystems;
    Engine::Ref<Tezra::UI::VisualBirdFlock> visualBirdFlock;
    Engine::Ref<Engine::Widgets::Label> header;
    Engine::Ref<Engine::Widgets::Label> subHeader;
    Engine::Ref<Engine::Widgets::Label> footer;

    // The close action shared with a running close, which may outlive the view: runs once.
    struct CloseAction {
        std::function<void()> action;
        bool ran = false;
        void Run();
    };

protected:
    void OnDestroy() override;

private:
    void SetTexts(const std::string& headerText, const std::string& subheaderText, const std::string& footerText);

    std::shared_ptr<CloseAction> m_onClose;
};

// The presenter's side of the view; an empty view once the component is destroyed.
class PowerGrindEventCelebrationViewAdapter final : public IPowerGrindEventCelebrationView {
public:
    explicit PowerGrindEventCelebrationViewAdapter(Engine::Ref<PowerGrindEventCelebrationView> view)
        : m_view(std::move(view)) {}
    const std::function<void()>& OnClose() const override;
    void SetOnClose(std::function<void()> onClose) override;
    void Init(Tezra::UI::IPopupView& popupView) override;
    Runtime::Task<void> ShowAsync() override;
    void PlayEffects() override;
    void SetAllAdventuresCompleteText(const std::string& headerText, const std::string& subheaderText,
                                      const std::string& footerText) override;
    void SetSingleAdventureCompleteText(const std::string& headerText, const std::string& subheaderText,
                                        const std::string& footerText) override;

private:
    Engine::Ref<PowerGrindEventCelebrationView> m_view;
    std::function<void()> m_detached;
};

class PowerGrindEventCelebrationPresenterFactory final {
public:
    // The UI core's full-screen popup stack and the service locator's localisation adapter, read
    // at each Create.
    PowerGrindEventCelebrationPresenterFactory() = default;
    // With a stack of its own (tests); null falls back to the UI core's.
    explicit PowerGrindEventCelebrationPresenterFactory(std::shared_ptr<Tezra::UI::IFullScreenPopupStack> popupStack)
        : m_popupStack(std::move(popupStack)) {}

    // The popup created hidden on the stack and its presenter. InvalidOperationException without
    // a popup stack, when the popup cannot be created or has no popup frame, or without a
    // localisation adapter.
    std::shared_ptr<PowerGrindEventCelebrationPresenter> Create();

private:
    std::shared_ptr<Tezra::UI::IFullScreenPopupStack> m_popupStack;
};

void RegisterPowerGrindEventCelebrationSceneComponents();

}  // namespace Brask::Tezra::PowerGrind::UI
