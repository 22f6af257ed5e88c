/*
 * Collects event names in a fixed-size queue and joins them into one text on request. Initialize
 * must come first: names logged before it are dropped, and the content is then empty.
 */
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics {

void AnalyticsMetadataCollector::Initialize(int32_t limit) { m_queue.emplace(limit); }

void AnalyticsMetadataCollector::LogEvent(const std::string& name) {
    if (m_queue) m_queue->Enqueue(name);
}

std::string AnalyticsMetadataCollector::GetContent() const {
    std::string content;
    if (!m_queue) return content;
    for (const auto& name : *m_queue) content += name + "\n";
    return content;
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics
