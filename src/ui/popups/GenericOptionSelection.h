#pragma once
// The option picker: a presenter holding the selection rules over a view that
// lists the options and reports the centred row. Option 0 is the prompt at the
// top of the list; it counts as a choice only when the presenter was built to
// accept it. The result completes at most once: with the confirmed index, or
// cancelled by close. A presenter terminated (its view destroyed) while the
// result is pending cancels it, so that no caller waits for ever.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/GUIPopup.h"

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

class GUIGenericOptionSelectionPopup : public GUIPopup {
public:
    struct InitContext : GUIPopup::InitContextBase {
        std::shared_ptr<IGenericOptionSelectionPresenter> Presenter;
    };
};

}  // namespace Brask::Tezra::UI
