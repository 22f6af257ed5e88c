/*
 * Maps a window event to its handler list, using the enum value as the array index.
 */
#include "ui/windows/WindowEventProxy.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::UI::Windows {

const WindowHandlerList& WindowEventProxy::Handlers(WindowEvent event) const {
    // A negative value wraps to a huge size_t, so one comparison rejects both ends; Closed, 6, is
    // the last index accepted.
    auto index = static_cast<size_t>(event);
    if (index >= m_lists.size()) throw Runtime::ArgumentOutOfRangeException("event");
    return m_lists[index];
}

WindowHandlerList& WindowEventProxy::Handlers(WindowEvent event) {
    return const_cast<WindowHandlerList&>(static_cast<const WindowEventProxy&>(*this).Handlers(event));
}

}  // namespace Brask::Tezra::UI::Windows
