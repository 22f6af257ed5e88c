/*
 * Turns typed configurations into stored items and back. A read fetches the item by key and lets
 * the serializer fill the caller's value through the type-erased read function; a write builds a
 * new item and hands it to the repository.
 */
#include "commons/blueprints/ConfigHandler.h"

#include <utility>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Commons::Blueprints::Configuration {

ReadOnlyConfigHandler::ReadOnlyConfigHandler(
    std::shared_ptr<IReadOnlyConfigRepository> configRepository,
    std::shared_ptr<System::Serialization::Json::IJsonSerializer> jsonSerializer)
    : m_repository(std::move(configRepository)), m_jsonSerializer(std::move(jsonSerializer)) {
    if (!m_repository) throw Runtime::ArgumentNullException("configRepository");
    if (!m_jsonSerializer) throw Runtime::ArgumentNullException("jsonSerializer");
}

std::shared_ptr<System::Collections::Generic::IEqualityComparer<>> ReadOnlyConfigHandler::EqualityComparer() {
    return m_repository->EqualityComparer();
}

bool ReadOnlyConfigHandler::ReadCore(const std::string& configKey, ::Runtime::Json::Detail::ReadFn read, void* value) {
    const std::shared_ptr<ConfigItem> item = m_repository->Get(configKey);
    // An absent key gives false and leaves the caller's value untouched.
    if (!item) return false;
    m_jsonSerializer->DeserializeValueCore(item->Value, read, value);
    return true;
}

// The repository is copied into the base and moved only afterwards. Bases are initialised before
// members, so the base's null check covers m_configRepository too.
ConfigHandler::ConfigHandler(std::shared_ptr<IConfigRepository> configRepository,
                             std::shared_ptr<System::Serialization::Json::IJsonSerializer> jsonSerializer)
    : ReadOnlyConfigHandler(configRepository, std::move(jsonSerializer)),
      m_configRepository(std::move(configRepository)) {}

void ConfigHandler::DeleteCore(const std::string& configKey) { m_configRepository->Delete(configKey); }

void ConfigHandler::WriteCore(const std::string& configKey, ::Runtime::Json::Detail::WriteFn write, const void* value) {
    auto item = std::make_shared<ConfigItem>();
    item->SetId(configKey);
    // Serialised to text and parsed back, so the item holds a JSON tree independent of the
    // caller's object.
    item->Value =
        JsonSerializer()->Deserialize<Runtime::Json::JsonValue>(JsonSerializer()->SerializeCore(write, value));
    // The lookup chooses the call: a stored key is updated, a new one created.
    if (m_configRepository->Get(configKey)) {
        m_configRepository->Update(item);
    } else {
        m_configRepository->Create(item);
    }
}

}  // namespace Brask::Commons::Blueprints::Configuration
