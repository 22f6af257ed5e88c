#pragma once
// The option picker: a presenter holding the selection rules over a view that
// lists the options and reports the centred row. Option 0 is the prompt at the
// top of the list; it counts as a choice only when the presenter was built to
// accept it. The result completes at most once: with the confirmed index, or
// cancelled by close. A presenter terminated (its view destroyed) while the
// result is pending cancels it, so that no caller waits for ever.
//
// The view lists the options in an infinite list whose snapping component
// reports the centred row; a drag start means the options are scrolling, a
// centred row that they stopped on that row's option.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "runtime/Event.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/IGridCenterAfterMomentum.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace Brask::Tezra::UI {

class IGenericOptionSelectionView {
public:
    using OperationHandler = std::function<std::shared_ptr<UIOperation>()>;
    virtual ~IGenericOptionSelectionView() = default;
    // Handlers go by the token Add gives.
    virtual int32_t AddSelectedOptionConfirmed(OperationHandler handler) = 0;
    virtual void RemoveSelectedOptionConfirmed(int32_t token) = 0;
    virtual int32_t AddCloseRequested(OperationHandler handler) = 0;
    virtual void RemoveCloseRequested(int32_t token) = 0;
    virtual int32_t AddSelectedOptionChanged(std::function<void(int32_t)> handler) = 0;
    virtual void RemoveSelectedOptionChanged(int32_t token) = 0;
    virtual int32_t AddIsScrollingOptionsChanged(std::function<void(bool)> handler) = 0;
    virtual void RemoveIsScrollingOptionsChanged(int32_t token) = 0;
    virtual void SetHeader(const std::string& header) = 0;
    virtual void SetOptions(const std::vector<std::string>& optionNames) = 0;
    virtual void SetConfirmButtonEnabled(bool isEnabled) = 0;
};

class IGenericOptionSelectionPresenter {
public:
    virtual ~IGenericOptionSelectionPresenter() = default;
    virtual void Initialize(IGenericOptionSelectionView& view) = 0;
    virtual void Terminate(IGenericOptionSelectionView& view) = 0;
    virtual Runtime::Task<int32_t> GetResultAsync() = 0;
};

class GenericOptionSelectionPresenter final : public IGenericOptionSelectionPresenter {
public:
    static constexpr int32_t DEFAULT_OPTION_INDEX = 0;

    GenericOptionSelectionPresenter(std::string header, std::vector<std::string> displayedOptions,
                                    bool isDefaultOptionValid = false);

    void Initialize(IGenericOptionSelectionView& view) override;
    void Terminate(IGenericOptionSelectionView& view) override;
    Runtime::Task<int32_t> GetResultAsync() override { return m_taskCompletionSource.Task(); }

    bool IsCurrentSelectedOptionValid() const;
    void SetSelectedOptionByIndex(int32_t index);
    void ScrollingOptionsChanged(bool isScrolling);
    // InvalidOperationException for an invalid selection.
    std::shared_ptr<UIOperation> SelectedOptionConfirmed();
    std::shared_ptr<UIOperation> CloseRequested();

private:
    std::string m_header;
    std::vector<std::string> m_displayedOptions;
    bool m_isDefaultOptionValid;
    Runtime::TaskCompletionSource<int32_t> m_taskCompletionSource;
    IGenericOptionSelectionView* m_view = nullptr;
    std::optional<int32_t> m_selectedOptionIndex;
    std::vector<int32_t> m_tokens;
};

class GenericOptionSelectionItemData : public Widgets::BaseInfiniteElementData {
public:
    std::string OptionName;
};

// One row of the picker: shows its option's name and carries its index.
class GUIGenericOptionSelectionItemView : public Widgets::InfiniteItemBehavior {
public:
    void Refresh(const std::shared_ptr<Widgets::BaseInfiniteElementData>& data) override;
    void SetItemText(Engine::Widgets::Label* label) { m_itemText = Engine::Ref<Engine::Widgets::Label>(label); }

    int32_t Index = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Widgets::InfiniteItemBehavior::SceneFields(v, s);
        v("m_itemText", s.m_itemText);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_itemText;
};

class GUIGenericOptionSelectionView : public Engine::Behaviour, public IGenericOptionSelectionView {
public:
    // Binds the buttons on the layer, listens to the snapping component and
    // the scroll view's drag starts, and hands itself to the presenter.
    void Init(std::shared_ptr<UIInteractionLayer> interactionLayer, std::shared_ptr<UICoordinator> uiCoordinator,
              std::shared_ptr<IGenericOptionSelectionPresenter> presenter);

    int32_t AddSelectedOptionConfirmed(OperationHandler handler) override;
    void RemoveSelectedOptionConfirmed(int32_t token) override;
    int32_t AddCloseRequested(OperationHandler handler) override;
    void RemoveCloseRequested(int32_t token) override;
    int32_t AddSelectedOptionChanged(std::function<void(int32_t)> handler) override;
    void RemoveSelectedOptionChanged(int32_t token) override;
    int32_t AddIsScrollingOptionsChanged(std::function<void(bool)> handler) override;
    void RemoveIsScrollingOptionsChanged(int32_t token) override;
    void SetHeader(const std::string& header) override;
    void SetOptions(const std::vector<std::string>& optionNames) override;
    void SetConfirmButtonEnabled(bool isEnabled) override;

    // The snapping component on that object, or null.
    Widgets::IGridCenterAfterMomentum* GridCenteredChild() const;
    void SetGridCenteredChild(Engine::GameObject* object) {
        m_gridCenteredChild = Engine::Ref<Engine::GameObject>(object);
    }
    void SetListPopulator(Widgets::InfiniteListPopulator* list) {
        m_listPopolator = Engine::Ref<Widgets::InfiniteListPopulator>(list);
    }
    void SetButtons(GUI::AnimatedButton* confirm, GUI::AnimatedButton* close) {
        m_confirmButton = Engine::Ref<GUI::AnimatedButton>(confirm);
        m_closeButton = Engine::Ref<GUI::AnimatedButton>(close);
    }
    void SetScrollView(Engine::Widgets::ScrollView* view) {
        m_scrollView = Engine::Ref<Engine::Widgets::ScrollView>(view);
    }
    void SetHeaderLabel(Engine::Widgets::Label* label) { m_header = Engine::Ref<Engine::Widgets::Label>(label); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_listPopolator", s.m_listPopolator);
        v("m_confirmButton", s.m_confirmButton);
        v("m_closeButton", s.m_closeButton);
        v("m_scrollView", s.m_scrollView);
        v("m_gridCenteredChild", s.m_gridCenteredChild);
        v("m_header", s.m_header);
    }

protected:
    void OnDestroy() override;

private:
    template <class H>
    using Handlers = std::vector<std::pair<int32_t, H>>;
    template <class H>
    int32_t Add(Handlers<H>& handlers, H handler);
    template <class H>
    static void Remove(Handlers<H>& handlers, int32_t token);
    // The operation of the last handler, or null without one.
    static std::shared_ptr<UIOperation> Raise(const Handlers<OperationHandler>& handlers);
    void RaiseIsScrolling(bool isScrolling);
    void OnCenter(Engine::GameObject* centeredObject);

    Handlers<OperationHandler> m_selectedOptionConfirmed;
    Handlers<OperationHandler> m_closeRequested;
    Handlers<std::function<void(int32_t)>> m_selectedOptionChanged;
    Handlers<std::function<void(bool)>> m_isScrollingOptionsChanged;
    int32_t m_nextToken = 0;
    Engine::Ref<Widgets::InfiniteListPopulator> m_listPopolator;
    Engine::Ref<GUI::AnimatedButton> m_confirmButton;
    Engine::Ref<GUI::AnimatedButton> m_closeButton;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::GameObject> m_gridCenteredChild;
    Engine::Ref<Engine::Widgets::Label> m_header;
    std::shared_ptr<IGenericOptionSelectionPresenter> m_presenter;
    Runtime::Connection m_dragStarted;
};

class GUIGenericOptionSelectionPopup : public GUIPopup {
public:
    struct InitContext : GUIPopup::InitContextBase {
        std::shared_ptr<IGenericOptionSelectionPresenter> Presenter;
    };

    using GUIPopup::Init;
    // Hands the context's presenter to the view with the popup's layer.
    void Init(std::shared_ptr<GUIPopup::InitContextBase> context, FullScreenPopupStack& popupStack,
              std::shared_ptr<UICoordinator> coordinator) override;
    GUIGenericOptionSelectionView* View() const { return m_genericSelectionView.Get(); }
    void SetView(GUIGenericOptionSelectionView* view) {
        m_genericSelectionView = Engine::Ref<GUIGenericOptionSelectionView>(view);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIPopup::SceneFields(v, s);
        v("m_genericSelectionView", s.m_genericSelectionView);
    }

private:
    Engine::Ref<GUIGenericOptionSelectionView> m_genericSelectionView;
};

}  // namespace Brask::Tezra::UI
