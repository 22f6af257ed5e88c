#pragma once
// The new-thing intro: before a run, a popup with the title and up to three illustrated steps that
// the master configuration gives the run's level, closed with OK. Its view also serves the
// description popups that fill it themselves (the game's INewThingIntroPopupViewFactory).
//
// The presenter looks the level up before it makes a view, so a level without an intro leaves
// nothing on the popup stack. A step index the intro asset does not hold, or a step past the
// third, is skipped with an error log. The close wait ends with the OK button, or when the view is
// destroyed first.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "commons/assets/Asset.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "player/sections/saga/config/NewThingIntroConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Saga {

struct NewThingIntroStep {
    // The object template (a content path) of the step's visual.
    std::string Template;
    // Localisation key of the step's text.
    std::string Description;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Template", s.Template);
        v("Description", s.Description);
    }
};

// A JSON text asset {"Steps": [step, ...]}.
class NewThingIntroAsset final : public ::Brask::Frameworks::Assets::Asset {
public:
    static constexpr const char* AssetPath = "NewThingIntroAsset";

    NewThingIntroAsset(std::string name, std::vector<uint8_t> bytes, std::vector<NewThingIntroStep> steps);
    const std::vector<NewThingIntroStep>& Steps() const noexcept { return m_steps; }

    // Throws a JSON error when the bytes are not such a text.
    static std::shared_ptr<NewThingIntroAsset> Create(std::string name, std::vector<uint8_t> bytes);

private:
    std::vector<NewThingIntroStep> m_steps;
};

// The intro's view as its presenter needs it: the port's view, plus word of its end.
class INewThingIntroView : public INewThingIntroPopupView {
public:
    // Called once when the view's object is destroyed; the view is gone when it runs.
    virtual void SetDestroyedHandler(std::function<void()> handler) = 0;
};

class NewThingIntroPopupView final : public KXBehaviour, public INewThingIntroView, public UI::IPopupViewInitializable {
public:
    static constexpr int32_t kStepCount = 3;

    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }
    void SetupTitle(const std::string& title) override;
    // Parents `visual` under the step's container with an identity local pose and writes the
    // text into the step's label; ArgumentOutOfRangeException for a step outside 1 to 3.
    void SetStep(int32_t step, Engine::GameObject* visual, const std::string& text) override;
    void SetOkButtonClickHandler(std::function<Runtime::Task<void>()> handler) override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    Runtime::Task<void> ShowAsync() override;
    void SetDestroyedHandler(std::function<void()> handler) override { m_destroyed = std::move(handler); }

    // Null outside 1 to 3.
    Engine::GameObject* GetContainerForStep(int32_t step) const;
    Engine::Widgets::Label* GetLabelForStep(int32_t step) const;
    const std::vector<Engine::Ref<Engine::GameObject>>& StepObjects() const noexcept { return m_stepObjects; }
    Engine::Widgets::Label* TitleLabel() const { return m_titleLabel.Get(); }
    UI::GUI::Button* OkButton() const { return m_okButton.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_okButton", s.m_okButton);
        v("m_titleLabel", s.m_titleLabel);
        v("m_step1Container", s.m_step1Container);
        v("m_step2Container", s.m_step2Container);
        v("m_step3Container", s.m_step3Container);
        v("m_step1Label", s.m_step1Label);
        v("m_step2Label", s.m_step2Label);
        v("m_step3Label", s.m_step3Label);
    }
    // For an owner that builds the view in code (a template sets the fields).
    void Bind(UI::GUI::Button* okButton, Engine::Widgets::Label* title,
              std::vector<std::pair<Engine::GameObject*, Engine::Widgets::Label*>> steps);

protected:
    void OnDestroy() override;

private:
    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::GameObject> m_step1Container;
    Engine::Ref<Engine::GameObject> m_step2Container;
    Engine::Ref<Engine::GameObject> m_step3Container;
    Engine::Ref<Engine::Widgets::Label> m_step1Label;
    Engine::Ref<Engine::Widgets::Label> m_step2Label;
    Engine::Ref<Engine::Widgets::Label> m_step3Label;
    // The popup side on the same object; it lives as long as the view.
    UI::IPopupView* m_popupView = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> m_stepObjects;
    std::function<void()> m_destroyed;
};

class NewThingIntroPopupPresenter final : public INewThingIntroPopupPresenter {
public:
    // Makes the view when an intro is to be shown; null when none can be made.
    using ViewCreator = std::function<INewThingIntroView*()>;

    NewThingIntroPopupPresenter(ViewCreator createView, NewThingIntroConfiguration config,
                                std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader,
                                std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    ~NewThingIntroPopupPresenter() override;

    // Faults when no view can be made or the intro asset cannot be read; the view made for it is
    // then destroyed.
    Runtime::Task<bool> TryInitializeViewAsync(int32_t totalLevelNumber) override;
    Runtime::Task<void> WaitUntilClosedAsync() override;

    INewThingIntroView* View() const noexcept { return m_view; }

private:
    Runtime::Task<bool> InitializeAsync(NewThingData data);
    void FillSteps(const NewThingData& data);

    ViewCreator m_createView;
    NewThingIntroConfiguration m_config;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_loader;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    // Null once the view has been destroyed.
    INewThingIntroView* m_view = nullptr;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    std::shared_ptr<NewThingIntroAsset> m_introduceNewThingAsset;
    // Shared with the view's destroyed handler, which may outlive the presenter.
    std::shared_ptr<NewThingIntroPopupPresenter*> m_self;
};

class NewThingIntroPresenterFactory final : public INewThingIntroPresenterFactory,
                                            public INewThingIntroPopupViewFactory {
public:
    using Interfaces = std::tuple<INewThingIntroPresenterFactory, INewThingIntroPopupViewFactory>;
    using Dependencies =
        std::tuple<std::shared_ptr<UI::IPopupStack>,
                   std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<NewThingIntroConfiguration>>>;

    // A null loader or adapter is taken from the service locator at each Create.
    NewThingIntroPresenterFactory(
        std::shared_ptr<UI::IPopupStack> popupStack,
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<NewThingIntroConfiguration>>
            configDataProvider,
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader = nullptr,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter = nullptr);

    // Reads the configuration of the moment; InvalidOperationException without a loader or adapter.
    std::shared_ptr<INewThingIntroPopupPresenter> Create() override;
    // A view on the popup stack, initialised and hidden; null (logged) when none can be made.
    INewThingIntroPopupView* CreateAndInit() override;

private:
    NewThingIntroPopupView* CreateView();

    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<NewThingIntroConfiguration>>
        m_configDataProvider;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_loader;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
};

}  // namespace Brask::Tezra::Saga
