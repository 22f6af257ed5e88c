/*
 * Turns an event into an icon name and an icon name into display settings. IconNameProviderFactory
 * picks the provider by the event's kind: the feather swap looks into the event's configuration,
 * other kinds use the enum name. The resulting name is the key that EventIconSettingRepository
 * searches for, so the names in the settings must match exactly.
 */
#include "events/core/controller/EventIcons.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/controller/EventConversion.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Events {

namespace Models = GameServer::Common::Models::Events;

TEZRA_JSON_RECORD_IMPL(EventIconVector)
TEZRA_JSON_RECORD_IMPL(EventIconSettings)
TEZRA_JSON_RECORD_IMPL(EventIconSettingCollection)

std::string DefaultIconNameProvider::GetIconNameByEvent(const Models::Event& event) {
    return Runtime::EnumToString(event.Type);
}

// Uses the kind given at construction, as there is no event to ask here.
std::vector<std::string> DefaultIconNameProvider::GetAllIconNames() { return {Runtime::EnumToString(m_eventType)}; }

std::string FeatherSwapIconNameProvider::GetIconNameByEvent(const Models::Event& event) {
    if (!m_eventConverter) return NORMAL_ICON_NAME;
    // The rainbow flag is in the typed configuration, which only the converter can get from the
    // plain event. An event without a configuration gets the normal icon.
    auto typed = m_eventConverter->ConvertEvent<Models::FeatherSwapEventConfiguration>(event);
    std::shared_ptr<Models::FeatherSwapEventConfiguration> configuration = typed->Configuration();
    return configuration && configuration->IsRainbowFeather ? RAINBOW_ICON_NAME : NORMAL_ICON_NAME;
}

// Lists both names even without a converter. A name added to GetIconNameByEvent has to be added
// here too.
std::vector<std::string> FeatherSwapIconNameProvider::GetAllIconNames() {
    return {NORMAL_ICON_NAME, RAINBOW_ICON_NAME};
}

// The converter is looked up once, here; a provider made before one is registered keeps answering
// the normal icon.
std::shared_ptr<IIconNameProvider> IconNameProviderFactory::Create(Models::EventType eventType) {
    if (eventType == Models::EventType::FeatherSwapEvent)
        return std::make_shared<FeatherSwapIconNameProvider>(::ServiceLocator<IEventConverter>::Service());
    return std::make_shared<DefaultIconNameProvider>(eventType);
}

EventIconSettingRepository::EventIconSettingRepository(EventIconSettingCollection settingCollection,
                                                       std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_settingCollection(std::move(settingCollection)), m_logger(std::move(logger)) {}

// Scans in list order and hands out a copy, so changes a caller makes do not reach the collection.
// A name that isn't found gives nullopt, which callers must handle.
std::optional<EventIconSettings> EventIconSettingRepository::Load(const std::string& iconName) {
    for (const EventIconSettings& settings : m_settingCollection.Settings)
        if (settings.IconName == iconName) return settings;
    if (m_logger)
        m_logger->LogError("Can't find event button settings with icon name '" + iconName +
                           "''.Please add it to EventIconSettingCollection asset.");
    return std::nullopt;
}

}  // namespace Brask::Tezra::Events
