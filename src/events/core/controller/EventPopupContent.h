#pragma once
// Which live events bring a popup: the packaged map from event kind to the content template of the
// generic event popup, and the kinds whose events bring a popup of their own. Also the packaged
// table of notification messages per event kind.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Events {

struct EventItem {
    GameServer::Common::Models::Events::EventType m_eventType =
        GameServer::Common::Models::Events::EventType::FeatherFrenzyEvent;
    // The name of the object template that fills the popup's body.
    std::string ContentTemplate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventType", s.m_eventType);
        v("ContentTemplate", s.ContentTemplate);
    }
};
TEZRA_JSON_RECORD(EventItem);

struct EventPopupContentMap {
    static constexpr const char* ASSET_NAME = "EventPopupContentMap";

    std::vector<EventItem> m_eventItems;
    std::vector<GameServer::Common::Models::Events::EventType> m_customPopupEventItems;

    const std::vector<GameServer::Common::Models::Events::EventType>& CustomPopupEventItems() const {
        return m_customPopupEventItems;
    }
    // The template of the first item of the event's kind.
    std::optional<std::string> GetEventContent(const GameServer::Common::Models::Events::Event& event) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventItems", s.m_eventItems);
        v("CustomPopupEventItems", s.m_customPopupEventItems);
    }
};
TEZRA_JSON_RECORD(EventPopupContentMap);

// Loads the map when made; a missing or unreadable map counts as empty, with one error line.
class EventPopupContentTemplateProvider {
public:
    EventPopupContentTemplateProvider(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> resourceLoader,
                                      std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);

    std::optional<std::string> GetTemplate(const GameServer::Common::Models::Events::Event& event) const;
    bool HasCustomTemplate(GameServer::Common::Models::Events::EventType eventType) const;

private:
    EventPopupContentMap m_eventPopupContentMap;
};

struct EventNotificationDataRow {
    GameServer::Common::Models::Events::EventType EventType =
        GameServer::Common::Models::Events::EventType::FeatherFrenzyEvent;
    std::optional<std::string> MessageKey;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventType", s.EventType);
        v("MessageKey", s.MessageKey);
    }
};
TEZRA_JSON_RECORD(EventNotificationDataRow);

struct EventNotificationDataMap {
    static constexpr const char* ASSET_NAME = "EventNotificationDataMap";

    std::vector<EventNotificationDataRow> Rows;

    // The localised message of the first row of the kind; the key itself (or the empty text) when
    // it cannot be localised or the row has none; none without a row.
    std::optional<std::string> GetNotificationMessageForEvent(
        GameServer::Common::Models::Events::EventType eventType) const;

    // None when the asset is missing or unreadable.
    static std::shared_ptr<const EventNotificationDataMap> Load(Brask::Frameworks::Assets::IAssetLoader& assetLoader);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Rows", s.Rows);
    }
};
TEZRA_JSON_RECORD(EventNotificationDataMap);

}  // namespace Brask::Tezra::Events
