#pragma once
// Keeps the names of the latest analytics events for crash reports. One shared instance: the
// analytics logger feeds it, the crash metadata provider reads it. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/collections/FixedSizedQueue.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics {

class AnalyticsMetadataCollector {
public:
    // Creates a queue of `limit` names, replacing any earlier one.
    void Initialize(int32_t limit);
    // Appends the name when the queue exists; otherwise does nothing.
    void LogEvent(const std::string& name);
    // The queued names, oldest first, each followed by a line break.
    std::string GetContent() const;

private:
    std::optional<Commons::Collections::FixedSizedQueue<std::string>> m_queue;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics
