/*
 * Keeps the held contexts in one vector, matched by the address of their TypeInfo, so a lookup is
 * a linear walk and the vector's order is the order readers see.
 */
#include <algorithm>

#include "analytics/context/IAnalyticsContextService.h"

namespace Brask::Tezra::Analytics {

std::shared_ptr<void> AnalyticsContextService::GetContextOf(const Runtime::TypeInfo& type) const {
    for (const auto& held : m_contexts)
        if (held.Type == &type) return held.Object;
    return nullptr;
}

void AnalyticsContextService::SetContextOf(HeldAnalyticsContext context) {
    for (auto& held : m_contexts) {
        if (held.Type == context.Type) {
            held = std::move(context);
            return;
        }
    }
    m_contexts.push_back(std::move(context));
}

// Later entries keep their order; a type set again afterwards goes to the end.
void AnalyticsContextService::ClearContextOf(const Runtime::TypeInfo& type) {
    std::erase_if(m_contexts, [&](const HeldAnalyticsContext& held) { return held.Type == &type; });
}

}  // namespace Brask::Tezra::Analytics
