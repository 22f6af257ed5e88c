/*
 * Builds the popup events and hands them to the logger. An event starts in NewFields, where the
 * player-state and session services stamp a fresh field set; the popup's own values follow, then
 * the metadata, then the send. The overloads that take a cost only fill a context struct and call
 * the full overloads, so both forms follow one path.
 */
#include "analytics/core/PopupAnalytics.h"

#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Analytics {

namespace {
// An unset value and "" count as the same, so a caller passing "" as the entry point still gets
// the provider's.
bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
std::string OrEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

// Pairs are set in order, so with {"k","1"} and {"k","2"} the event carries "2".
void SetMetadata(AnalyticsFields& fields, const std::optional<PopupMetadata>& metadata) {
    if (!metadata) return;
    for (const auto& [key, value] : *metadata) fields.Set(key, value);
}
}  // namespace

// Only entryPointProvider may be null; the other three are used unchecked whenever an event is
// built.
PopupAnalytics::PopupAnalytics(std::shared_ptr<IAnalyticsLogger> logger,
                               std::shared_ptr<IPlayerStateAnalytics> playerState,
                               std::shared_ptr<ISessionAnalytics> session,
                               std::shared_ptr<IPopupEntryPointProvider> entryPointProvider)
    : m_logger(std::move(logger)),
      m_playerState(std::move(playerState)),
      m_session(std::move(session)),
      m_entryPointProvider(std::move(entryPointProvider)) {}

AnalyticsFields PopupAnalytics::NewFields() const {
    AnalyticsFields fields;
    m_playerState->SetPlayerState(fields);
    m_session->SetSessionData(fields);
    return fields;
}

std::string PopupAnalytics::EntryPoint(const std::optional<std::string>& given) const {
    if (!IsNullOrEmpty(given)) return *given;
    return m_entryPointProvider ? m_entryPointProvider->Get() : std::string();
}

void PopupAnalytics::LogPopupShown(const PopupShownContext& context) {
    auto fields = NewFields();
    fields.Add("context", OrEmpty(context.Context));
    fields.Add("details", OrEmpty(context.Details));
    fields.Add("description", OrEmpty(context.Description));
    fields.Add("entry_point", EntryPoint(context.EntryPoint));
    // Left out when unset, unlike the texts above, which are sent as "".
    if (context.Source) fields.Add("source", Runtime::EnumToString(*context.Source));
    SetMetadata(fields, context.Metadata);
    m_logger->LogEvent("popup_shown", fields);
}

void PopupAnalytics::LogPopupShown(const std::string& context, int32_t cost) {
    // A cost of 250 gives Details "250"; the entry point stays unset and so comes from the
    // provider.
    LogPopupShown(PopupShownContext{.Context = context, .Details = std::to_string(cost)});
}

void PopupAnalytics::LogPopupClosed(const PopupClosedContext& context) {
    // Checked before NewFields, so a close without an id does not call the stamping services.
    if (IsNullOrEmpty(context.Context)) return;
    auto fields = NewFields();
    fields.Add("context", *context.Context);
    fields.Add("details", OrEmpty(context.Details));
    fields.Add("description", OrEmpty(context.Description));
    fields.Add("status", OrEmpty(context.Status));
    if (!IsNullOrEmpty(context.LastEventId)) fields.Add("last_event_id", *context.LastEventId);
    fields.Add("entry_point", EntryPoint(context.EntryPoint));
    if (!IsNullOrEmpty(context.Source)) fields.Add("source", *context.Source);
    SetMetadata(fields, context.Metadata);
    m_logger->LogEvent("popup_closed", fields);
}

void PopupAnalytics::LogPopupClosed(const std::string& context, int32_t cost, const std::string& status) {
    LogPopupClosed(PopupClosedContext{.Context = context, .Details = std::to_string(cost), .Status = status});
}

std::shared_ptr<IPopupAnalytics> PopupAnalyticsFactory::Create() {
    return std::make_shared<PopupAnalytics>(
        ::ServiceLocator<IAnalyticsLogger>::Service(), ::ServiceLocator<IPlayerStateAnalytics>::Service(),
        ::ServiceLocator<ISessionAnalytics>::Service(), ::ServiceLocator<IPopupEntryPointProvider>::Service());
}

}  // namespace Brask::Tezra::Analytics
