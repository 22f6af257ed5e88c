/*
 * Builds the shown and closed records for one live event's popup from the event, entry point and
 * source fixed at construction. Both records take kind, id and header key from the event at the
 * time of the call; they differ in how they carry the source and in the status that only the
 * closed record adds.
 */
#include "events/core/analytics/LiveEventPopupDataProvider.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "server/model/events/Event.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::Events {

LiveEventPopupDataProvider::LiveEventPopupDataProvider(LiveEventPtr liveEvent, std::string entryPoint,
                                                       std::optional<Analytics::PopupSource> source)
    : m_liveEvent(std::move(liveEvent)), m_entryPoint(std::move(entryPoint)), m_source(source) {}

std::string LiveEventPopupDataProvider::Description() const {
    std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration> configuration;
    // The event fills the out parameter, which is read only once the call has reported success.
    if (!m_liveEvent->TryGetConfiguration(*m_liveEvent, configuration)) return "";
    return configuration->HeaderLocalizationKey();
}

Analytics::PopupShownContext LiveEventPopupDataProvider::GetPopupShownData(
    std::optional<Analytics::PopupMetadata> metadata) const {
    Analytics::PopupShownContext context;
    context.Context = ::Runtime::EnumToString(m_liveEvent->Type);
    context.Details = m_liveEvent->Id().ToString();
    context.Description = Description();
    context.EntryPoint = m_entryPoint;
    // The source stays an optional enum here, whereas the closed record below carries its name as
    // text.
    context.Source = m_source;
    context.Metadata = std::move(metadata);
    return context;
}

Analytics::PopupClosedContext LiveEventPopupDataProvider::GetPopupClosedData(
    PopupInteraction popupInteraction, std::optional<Analytics::PopupMetadata> metadata) const {
    // The parameter is this method's own copy, so its list can be moved out and extended without
    // touching the caller's.
    Analytics::PopupMetadata fields = metadata ? std::move(*metadata) : Analytics::PopupMetadata{};
    // A status given by the caller wins: with "status" already present, popupInteraction is
    // ignored, otherwise Error, for example, adds the pair "status", "Error".
    const bool hasStatus = std::any_of(fields.begin(), fields.end(),
                                       [](const auto& entry) { return entry.first == POPUP_EVENT_STATUS_FIELD; });
    if (!hasStatus) fields.emplace_back(POPUP_EVENT_STATUS_FIELD, ::Runtime::EnumToString(popupInteraction));

    Analytics::PopupClosedContext context;
    context.Context = ::Runtime::EnumToString(m_liveEvent->Type);
    context.Details = m_liveEvent->Id().ToString();
    context.Description = Description();
    context.EntryPoint = m_entryPoint;
    context.Source = m_source ? ::Runtime::EnumToString(*m_source) : std::string();
    context.Metadata = std::move(fields);
    return context;
}

}  // namespace Brask::Tezra::Events
