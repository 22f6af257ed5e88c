/*
 * Supplies the stack behind both adapters: one shares ownership of a stack checked at
 * construction, the other looks it up on every call and throws while there is none.
 */
#include "ui/core/PopupStackAdapter.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::UI {

PopupStackAdapter::PopupStackAdapter(std::shared_ptr<IFullScreenPopupStack> fullScreenPopupStack)
    : m_fullScreenPopupStack(std::move(fullScreenPopupStack)) {
    if (!m_fullScreenPopupStack) throw Runtime::ArgumentNullException("fullScreenPopupStack");
}

IFullScreenPopupStack& PopupStackAdapter::Stack() { return *m_fullScreenPopupStack; }

IFullScreenPopupStack* CurrentFullScreenPopupStack() {
    // The returned pointer carries no ownership, so look it up for each use rather than storing
    // it.
    std::shared_ptr<UICore> core = ::ServiceLocator<UICore>::Service();
    return core ? core->GetFullScreenPopupStack() : nullptr;
}

IFullScreenPopupStack& LazyPopupStackAdapter::Stack() {
    IFullScreenPopupStack* stack = CurrentFullScreenPopupStack();
    if (stack == nullptr) throw Runtime::InvalidOperationException("The UI core is not initialized.");
    return *stack;
}

}  // namespace Brask::Tezra::UI
