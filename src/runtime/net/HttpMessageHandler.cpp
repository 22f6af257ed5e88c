/*
 * Forwards sends and disposal from a delegating handler to its inner one.
 */
#include "runtime/net/HttpMessageHandler.h"

#include "runtime/net/HttpMessage.h"

namespace Runtime::Net {

Task<std::shared_ptr<HttpResponseMessage>> DelegatingHandler::SendAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                        CancellationToken cancellationToken) {
    if (!m_innerHandler) {
        // Reported through a faulted task, not thrown here, so the caller meets it on awaiting
        // like other failed sends.
        return FromException<std::shared_ptr<HttpResponseMessage>>(
            std::make_exception_ptr(InvalidOperationException("The inner handler has not been assigned.")));
    }
    return m_innerHandler->SendAsync(std::move(request), std::move(cancellationToken));
}

void DelegatingHandler::Dispose() {
    if (m_disposed) return;
    // Set before the inner call, so a repeated or re-entrant Dispose stops here.
    m_disposed = true;
    if (m_innerHandler) m_innerHandler->Dispose();
}

}  // namespace Runtime::Net
