#pragma once
// The offline popup: a retry button (the button layout's "Bottom") whose
// handler the caller sets after showing. The back key is ignored while the
// popup opens; afterwards it performs one retry and is then ignored again.
// The synchronous retry closes the popup first; the asynchronous one leaves it
// open for the caller to close.
//
// Main thread only.

#include <string>

#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {

class GUIOfflinePopup : public GUIPopup {
public:
    struct InitContext : GUIPopup::InitContextBase {
        InitContext() { HideBackButton = true; }
        bool HideRetryButton = false;
        std::string RetryButtonTextKey;
        bool AsyncRetry = false;
    };

    using GUIPopup::Init;
    void Init(std::shared_ptr<GUIPopup::InitContextBase> context, FullScreenPopupStack& popupStack,
              std::shared_ptr<UICoordinator> coordinator) override;
    void Show(std::function<void()> onDone = {}) override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    ClickDelegate Retry;
    ClickAsyncDelegate RetryAsync;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIPopup::SceneFields(v, s);
        v("m_popupContainerDepthPosition", s.m_popupContainerDepthPosition);
    }

private:
    std::shared_ptr<UIOperation> OnRetry();
    Runtime::Task<void> OnRetryAsync();

    std::shared_ptr<InitContext> m_initContext;
    float m_popupContainerDepthPosition = 0.0f;
};

}  // namespace Brask::Tezra::UI
