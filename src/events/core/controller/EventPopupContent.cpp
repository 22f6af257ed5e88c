/*
 * Looks up per-kind popup templates and notification messages in two maps read from JSON text
 * assets. Both maps load through LoadJsonAsset, which folds a missing asset and a failed parse
 * into one empty result. The template provider then carries on with an empty map, while
 * EventNotificationDataMap::Load passes the failure on as null. Lookups go through the rows in
 * order and the first row of the kind decides.
 */
#include "events/core/controller/EventPopupContent.h"

#include <algorithm>
#include <exception>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Models::Events::Event;
using GameServer::Common::Models::Events::EventType;

TEZRA_JSON_RECORD_IMPL(EventItem)
TEZRA_JSON_RECORD_IMPL(EventPopupContentMap)
TEZRA_JSON_RECORD_IMPL(EventNotificationDataRow)
TEZRA_JSON_RECORD_IMPL(EventNotificationDataMap)

namespace {

template <class T>
std::optional<T> LoadJsonAsset(Brask::Frameworks::Assets::IAssetLoader& loader, const std::string& name) {
    // Outside the try block, so an exception thrown by the loader itself reaches the caller; only
    // errors in reading the text become nullopt.
    auto asset = loader.Load<Brask::Frameworks::Assets::TextAsset>(name);
    if (!asset) return std::nullopt;
    try {
        return Runtime::Json::Deserialize<T>(asset->Text());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Nullopt means no item for this kind, which is different from an item whose template is empty.
std::optional<std::string> EventPopupContentMap::GetEventContent(const Event& event) const {
    for (const EventItem& item : m_eventItems)
        if (item.m_eventType == event.Type) return item.ContentTemplate;
    return std::nullopt;
}

EventPopupContentTemplateProvider::EventPopupContentTemplateProvider(
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> resourceLoader,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger) {
    // A null loader is treated like a missing asset. Construction still succeeds, and the map
    // keeps its default content.
    std::optional<EventPopupContentMap> map =
        resourceLoader ? LoadJsonAsset<EventPopupContentMap>(*resourceLoader, EventPopupContentMap::ASSET_NAME)
                       : std::nullopt;
    if (map) {
        m_eventPopupContentMap = std::move(*map);
    } else if (logger) {
        logger->LogError(std::string("The event popup content map \"") + EventPopupContentMap::ASSET_NAME +
                         "\" is missing or unreadable; no event has popup content.");
    }
}

std::optional<std::string> EventPopupContentTemplateProvider::GetTemplate(const Event& event) const {
    return m_eventPopupContentMap.GetEventContent(event);
}

// Searches a separate list of kinds, not the template items, so a true answer does not promise
// that GetTemplate finds something.
bool EventPopupContentTemplateProvider::HasCustomTemplate(EventType eventType) const {
    const auto& custom = m_eventPopupContentMap.CustomPopupEventItems();
    return std::find(custom.begin(), custom.end(), eventType) != custom.end();
}

std::optional<std::string> EventNotificationDataMap::GetNotificationMessageForEvent(EventType eventType) const {
    for (const EventNotificationDataRow& row : Rows) {
        if (row.EventType != eventType) continue;
        // A row without a key, or with an empty one, gives an empty string and ends the search, so
        // a later row of the same kind is not tried. Nullopt is kept for kinds with no row at all.
        if (!row.MessageKey || row.MessageKey->empty()) return row.MessageKey.value_or(std::string());
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // Without a localization service the raw key is returned, so the caller still gets some
        // text.
        return localization ? localization->Get(*row.MessageKey) : *row.MessageKey;
    }
    return std::nullopt;
}

// Gives null on failure and logs nothing, unlike the template provider, so the caller has to check
// the result. The map is shared as const, so its holders can't change it for one another.
std::shared_ptr<const EventNotificationDataMap> EventNotificationDataMap::Load(
    Brask::Frameworks::Assets::IAssetLoader& assetLoader) {
    std::optional<EventNotificationDataMap> map = LoadJsonAsset<EventNotificationDataMap>(assetLoader, ASSET_NAME);
    return map ? std::make_shared<const EventNotificationDataMap>(std::move(*map)) : nullptr;
}

}  // namespace Brask::Tezra::Events
