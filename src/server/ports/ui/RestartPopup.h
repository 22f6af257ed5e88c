#pragma once
// What the restart prompt needs of the UI: the restart popup's view, made and initialised on the
// UI core's full-screen popup stack (without an init context), which the player cannot dismiss.
// The shell's RestartApplicationPopupView is the view (the composition root adapts the UI's popup
// stack). Main thread only.

#include <memory>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {

class IRestartApplicationPopupView {
public:
    virtual ~IRestartApplicationPopupView() = default;
    // Completes once the popup has opened.
    virtual Runtime::Task<void> Show() = 0;
};

class IRestartApplicationPopupStack {
public:
    virtual ~IRestartApplicationPopupStack() = default;
    virtual std::shared_ptr<IRestartApplicationPopupView> CreateAndInit() = 0;
};

}  // namespace Brask::Tezra::UI
