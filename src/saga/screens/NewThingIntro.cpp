/*
 * Shows an illustrated intro for a level and lets the caller wait until it is closed. The factory
 * hands a presenter the configuration and a function that makes the view; the presenter looks up
 * the level, makes or reuses the view, loads the step asset, fills the steps and shows the popup.
 * Presenter and view share a completion source for each showing, which the OK button or the view's
 * destruction completes. WaitUntilClosedAsync waits on that source, so it needs a showing started
 * by TryInitializeViewAsync first.
 */
#include "saga/screens/NewThingIntro.h"

#include <exception>
#include <string_view>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::Saga {

namespace {

// The top-level object of the JSON text, used only while parsing; its steps are moved into the
// asset.
struct IntroFile {
    std::vector<NewThingIntroStep> Steps;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Steps", s.Steps);
    }
};

constexpr const char* kNewThingIntroLogTag = "[NewThingIntro] ";

}  // namespace

NewThingIntroAsset::NewThingIntroAsset(std::string name, std::vector<uint8_t> bytes,
                                       std::vector<NewThingIntroStep> steps)
    : Asset(std::move(name), std::move(bytes)), m_steps(std::move(steps)) {}

std::shared_ptr<NewThingIntroAsset> NewThingIntroAsset::Create(std::string name, std::vector<uint8_t> bytes) {
    // Parsed before bytes is moved into the asset, since the text view points into that buffer.
    auto file = Runtime::Json::Deserialize<IntroFile>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return std::make_shared<NewThingIntroAsset>(std::move(name), std::move(bytes), std::move(file.Steps));
}

// --- view ---

void NewThingIntroPopupView::Bind(UI::GUI::Button* okButton, Engine::Widgets::Label* title,
                                  std::vector<std::pair<Engine::GameObject*, Engine::Widgets::Label*>> steps) {
    m_okButton = okButton;
    m_titleLabel = title;
    // Tables of pointers to the separate fields let the loop assign them by index: steps[0] fills
    // step 1. A fourth pair is ignored, and with two pairs the fields of step 3 keep what they
    // had.
    Engine::Ref<Engine::GameObject>* containers[] = {&m_step1Container, &m_step2Container, &m_step3Container};
    Engine::Ref<Engine::Widgets::Label>* labels[] = {&m_step1Label, &m_step2Label, &m_step3Label};
    for (size_t i = 0; i < steps.size() && i < static_cast<size_t>(kStepCount); ++i) {
        *containers[i] = steps[i].first;
        *labels[i] = steps[i].second;
    }
}

void NewThingIntroPopupView::SetupTitle(const std::string& title) {
    if (auto* label = m_titleLabel.Get()) label->SetText(title);
}

Engine::GameObject* NewThingIntroPopupView::GetContainerForStep(int32_t step) const {
    // Steps count from 1 here, unlike the pairs given to Bind, which count from 0.
    switch (step) {
        case 1:
            return m_step1Container.Get();
        case 2:
            return m_step2Container.Get();
        case 3:
            return m_step3Container.Get();
        default:
            return nullptr;
    }
}

Engine::Widgets::Label* NewThingIntroPopupView::GetLabelForStep(int32_t step) const {
    switch (step) {
        case 1:
            return m_step1Label.Get();
        case 2:
            return m_step2Label.Get();
        case 3:
            return m_step3Label.Get();
        default:
            return nullptr;
    }
}

void NewThingIntroPopupView::SetStep(int32_t step, Engine::GameObject* visual, const std::string& text) {
    // Checked before anything is touched, so a wrong number leaves the view and the visual as they
    // were.
    if (step < 1 || step > kStepCount) {
        throw Runtime::ArgumentOutOfRangeException("step",
                                                   "The intro has steps 1 to 3, not " + std::to_string(step) + ".");
    }
    // A step may have no visual; its text is still written below.
    if (visual != nullptr) {
        if (Engine::GameObject* container = GetContainerForStep(step)) {
            visual->Transform()->SetParent(container->Transform(), false);
        }
        // The pose is set after parenting because it is relative to the parent. Without a
        // container the visual keeps its present parent but gets the same local pose.
        visual->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        visual->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
        visual->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Adds to the list without replacing: a second call for the same step leaves the earlier
        // visual in place beside the new one.
        m_stepObjects.emplace_back(visual);
    }
    if (Engine::Widgets::Label* label = GetLabelForStep(step)) label->SetText(text);
}

void NewThingIntroPopupView::SetOkButtonClickHandler(std::function<Runtime::Task<void>()> handler) {
    UI::GUI::Button* button = m_okButton.Get();
    // Without a button the handler is dropped, and only the view's destruction can then end the
    // presenter's wait.
    if (button == nullptr) return;
    // The interaction layer and coordinator belong to the popup, so Initialize should have run
    // before; otherwise both are passed as null.
    button->SetClickAsyncDelegate(m_popupView ? m_popupView->GetInteractionLayer() : nullptr, std::move(handler),
                                  m_popupView ? m_popupView->GetUICoordinator() : nullptr);
}

Runtime::Task<void> NewThingIntroPopupView::BackAfterTweenAsync() {
    // Not a coroutine, so this exception reaches the caller directly, before there is a task to
    // await.
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The intro view has no popup to close.");
    return m_popupView->BackAfterTweenAsync();
}

Runtime::Task<void> NewThingIntroPopupView::ShowAsync() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The intro view has no popup to show.");
    // Input is switched on before the popup starts to show; without a UICore this step is skipped.
    if (auto core = ::ServiceLocator<UI::UICore>::Service()) core->EnableUserInput(true);
    Runtime::Task<bool> showing = m_popupView->ShowAsync();
    // The popup's bool result is dropped: the task ends in the same way for either value.
    co_await showing;
}

void NewThingIntroPopupView::OnDestroy() {
    // Runs the handler from a local, so the function stays alive even if the handler sets another
    // one on the view meanwhile.
    if (auto destroyed = std::move(m_destroyed)) destroyed();
}

// --- presenter ---

NewThingIntroPopupPresenter::NewThingIntroPopupPresenter(
    ViewCreator createView, NewThingIntroConfiguration config,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_createView(std::move(createView)),
      m_config(std::move(config)),
      m_loader(std::move(loader)),
      m_localizationAdapter(std::move(localization)),
      m_self(std::make_shared<NewThingIntroPopupPresenter*>(this)) {
    // The checks read the members because the parameters have already been moved from.
    if (!m_createView) throw Runtime::ArgumentNullException("createView");
    if (!m_loader) throw Runtime::ArgumentNullException("loader");
    if (!m_localizationAdapter) throw Runtime::ArgumentNullException("localization");
}

// Clearing the shared cell makes a destroyed handler that is still held somewhere do nothing;
// taking the handler off a living view drops its reference to the cell as well.
NewThingIntroPopupPresenter::~NewThingIntroPopupPresenter() {
    *m_self = nullptr;
    if (m_view != nullptr) m_view->SetDestroyedHandler({});
}

Runtime::Task<bool> NewThingIntroPopupPresenter::TryInitializeViewAsync(int32_t totalLevelNumber) {
    const NewThingData* data = m_config.TryGetNewThingIntroDataForLevel(totalLevelNumber);
    if (data == nullptr) return Runtime::FromResult(false);
    // Passes a copy of the level's data, so the coroutine does not depend on the pointer into the
    // configuration while it is suspended.
    return InitializeAsync(*data);
}

Runtime::Task<bool> NewThingIntroPopupPresenter::InitializeAsync(NewThingData data) {
    // A view that still exists from an earlier showing is used again, and its destroyed handler is
    // already in place.
    if (m_view == nullptr) {
        m_view = m_createView();
        if (m_view == nullptr) throw Runtime::InvalidOperationException("No new-thing intro view could be made.");
        std::shared_ptr<NewThingIntroPopupPresenter*> self = m_self;
        // Captures the cell instead of this, so the handler can tell whether the presenter still
        // exists when the view ends.
        m_view->SetDestroyedHandler([self] {
            NewThingIntroPopupPresenter* presenter = *self;
            if (presenter == nullptr) return;
            // Cleared before the result is set, so code woken by the result already sees that the
            // view is gone.
            presenter->m_view = nullptr;
            if (presenter->m_taskCompletionSource) presenter->m_taskCompletionSource->TrySetResult(false);
        });
    }
    // A showing before this one ends when this one starts.
    if (m_taskCompletionSource) m_taskCompletionSource->TrySetResult(false);
    // Each showing needs its own source, since a completed one cannot be waited on again. It
    // exists before the asset is loaded, so a view destroyed during loading already has something
    // to complete.
    m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    std::exception_ptr failure;
    try {
        // The asset is kept for later showings by this presenter, which then skip the load.
        if (!m_introduceNewThingAsset) {
            auto loading = m_loader->LoadAsync<NewThingIntroAsset>(NewThingIntroAsset::AssetPath);
            std::shared_ptr<NewThingIntroAsset> asset = co_await loading;
            // A missing asset becomes an exception so that it takes the same cleanup path as a
            // load that throws.
            if (!asset) {
                throw Runtime::InvalidOperationException(std::string("No ") + NewThingIntroAsset::AssetPath +
                                                         " asset for the intro of level " +
                                                         std::to_string(data.LevelNumber) + ".");
            }
            // Stored only after the null check, so a failed load is tried again at the next
            // showing.
            m_introduceNewThingAsset = std::move(asset);
        }
        // The load may have suspended, and the view can be destroyed in that time; its handler
        // then set m_view to null.
        if (m_view == nullptr) throw Runtime::InvalidOperationException("The intro view was destroyed.");
        m_view->SetupTitle(m_localizationAdapter->Get(data.Title));
        FillSteps(data);
        INewThingIntroView* view = m_view;
        std::shared_ptr<Runtime::TaskCompletionSource<bool>> completion = m_taskCompletionSource;
        // The captured source is that of this showing, so a click cannot complete a later one. The
        // result is set after the closing task has finished, so waiters resume when the popup has
        // closed. If the view's destruction completed the source first, TrySetResult changes
        // nothing.
        m_view->SetOkButtonClickHandler([view, completion]() -> Runtime::Task<void> {
            Runtime::Task<void> closing = view->BackAfterTweenAsync();
            co_await closing;
            completion->TrySetResult(true);
        });
    } catch (...) {
        // Keeps the exception beyond the catch block, so the cleanup below runs first and the
        // caller still gets the original error.
        failure = std::current_exception();
    }
    if (failure) {
        // A view that will never be shown must not stay behind on the popup stack.
        if (auto* component = dynamic_cast<Engine::Component*>(m_view)) {
            // Destroying the object leads to OnDestroy, whose handler clears m_view and completes
            // the source with false. If the view is already gone, the cast of a null pointer gives
            // null and nothing is destroyed.
            Engine::Object::Destroy(component->GameObject());
        }
        std::rethrow_exception(failure);
    }
    Runtime::Task<void> showing = m_view->ShowAsync();
    co_await showing;
    // True means that the intro was shown, not that it was closed; the caller waits for that with
    // WaitUntilClosedAsync.
    co_return true;
}

void NewThingIntroPopupPresenter::FillSteps(const NewThingData& data) {
    const std::vector<NewThingIntroStep>& steps = m_introduceNewThingAsset->Steps();
    // Counts the steps placed, apart from their index in the asset, so a skipped one leaves no
    // gap. With five steps in the asset, the selection 4, 9, 0 puts 4 in step 1, logs 9, and puts
    // 0 in step 2.
    int32_t placed = 0;
    for (int32_t index : data.StepsSelection) {
        if (index < 0 || static_cast<size_t>(index) >= steps.size()) {
            Engine::Debug::LogError(std::string(kNewThingIntroLogTag) + "Level " + std::to_string(data.LevelNumber) +
                                    " selects step " + std::to_string(index) + " of an asset with " +
                                    std::to_string(steps.size()) + "; it is skipped.");
            continue;
        }
        // Tested after the index check, so only a valid fourth step counts as too many: 0, 1, 2, 3
        // places three, logs once and stops.
        if (placed == NewThingIntroPopupView::kStepCount) {
            Engine::Debug::LogError(std::string(kNewThingIntroLogTag) + "Level " + std::to_string(data.LevelNumber) +
                                    " selects more than three steps; the rest are not shown.");
            break;
        }
        const NewThingIntroStep& step = steps[static_cast<size_t>(index)];
        // Instantiated only after both checks, so a skipped step leaves no stray object in the
        // scene.
        Engine::GameObject* visual = Engine::Templates::Instantiate(step.Template);
        // Raised before the call because SetStep counts from 1.
        ++placed;
        m_view->SetStep(placed, visual, m_localizationAdapter->Get(step.Description));
    }
}

Runtime::Task<void> NewThingIntroPopupPresenter::WaitUntilClosedAsync() {
    if (!m_taskCompletionSource) {
        throw Runtime::InvalidOperationException("The intro was not shown: there is nothing to wait for.");
    }
    // Takes the task of the current showing. If another showing starts meanwhile, InitializeAsync
    // completes this one with false and the wait ends.
    Runtime::Task<bool> closed = m_taskCompletionSource->Task();
    // The value is ignored: OK, destruction and replacement by a newer showing all count as
    // closed.
    co_await closed;
}

// --- factory ---

NewThingIntroPresenterFactory::NewThingIntroPresenterFactory(
    std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<NewThingIntroConfiguration>> configDataProvider,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : m_popupStack(std::move(popupStack)),
      m_configDataProvider(std::move(configDataProvider)),
      m_loader(std::move(loader)),
      m_localizationAdapter(std::move(localizationAdapter)) {
    // Only these two are required here; a null loader or adapter is accepted and resolved in
    // Create.
    if (!m_popupStack) throw Runtime::ArgumentNullException("popupStack");
    if (!m_configDataProvider) throw Runtime::ArgumentNullException("configDataProvider");
}

NewThingIntroPopupView* NewThingIntroPresenterFactory::CreateView() {
    return m_popupStack->CreateAndInit<NewThingIntroPopupView>();
}

std::shared_ptr<INewThingIntroPopupPresenter> NewThingIntroPresenterFactory::Create() {
    // The services found go into locals and not back into the members, so the next Create asks the
    // locator again.
    auto loader = m_loader ? m_loader : ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    auto localization = m_localizationAdapter
                            ? m_localizationAdapter
                            : ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!loader || !localization) {
        throw Runtime::InvalidOperationException("No asset loader or localisation adapter for the new-thing intro.");
    }
    // The view function captures this factory, so the factory must still exist when the presenter
    // first makes its view. No view is made here; that waits until a level turns out to have an
    // intro.
    return std::make_shared<NewThingIntroPopupPresenter>([this]() -> INewThingIntroView* { return CreateView(); },
                                                         m_configDataProvider->GetConfiguration(), std::move(loader),
                                                         std::move(localization));
}

INewThingIntroPopupView* NewThingIntroPresenterFactory::CreateAndInit() {
    try {
        // Only a Runtime::Exception is turned into null; other exceptions pass through. The
        // presenter's path calls CreateView without this catch, so there a failure reaches whoever
        // awaits the initialisation.
        return CreateView();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kNewThingIntroLogTag) + "No intro view could be made: " + error.Message());
        return nullptr;
    }
}

}  // namespace Brask::Tezra::Saga
