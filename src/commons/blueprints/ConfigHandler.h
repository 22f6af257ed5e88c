#pragma once
// The configuration handlers over configuration repositories: the
// read-only one reads typed configurations, ConfigHandler also writes them
// (see IConfigHandler.h for both contracts).
//
// Threads: no state of their own; as the repository allows.

#include <memory>
#include <string>
#include <tuple>

#include "commons/blueprints/IConfigHandler.h"
#include "commons/blueprints/IConfigRepository.h"
#include "commons/serialization/IJsonSerializer.h"

namespace Brask::Commons::Blueprints::Configuration {

class ReadOnlyConfigHandler : public virtual IReadOnlyConfigHandler {
public:
    using Interfaces = std::tuple<IReadOnlyConfigHandler>;

    ReadOnlyConfigHandler(std::shared_ptr<IReadOnlyConfigRepository> configRepository,
                          std::shared_ptr<System::Serialization::Json::IJsonSerializer> jsonSerializer);

    std::shared_ptr<System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override;
    // The item's value converted by the serializer's object-to-type
    // conversion.
    bool ReadCore(const std::string& configKey, ::Runtime::Json::Detail::ReadFn read, void* value) override;

protected:
    const std::shared_ptr<System::Serialization::Json::IJsonSerializer>& JsonSerializer() const {
        return m_jsonSerializer;
    }

private:
    std::shared_ptr<IReadOnlyConfigRepository> m_repository;
    std::shared_ptr<System::Serialization::Json::IJsonSerializer> m_jsonSerializer;
};

class ConfigHandler : public ReadOnlyConfigHandler, public virtual IConfigHandler {
public:
    using Interfaces = std::tuple<IConfigHandler, IReadOnlyConfigHandler>;

    ConfigHandler(std::shared_ptr<IConfigRepository> configRepository,
                  std::shared_ptr<System::Serialization::Json::IJsonSerializer> jsonSerializer);

    void DeleteCore(const std::string& configKey) override;
    void WriteCore(const std::string& configKey, ::Runtime::Json::Detail::WriteFn write, const void* value) override;

private:
    std::shared_ptr<IConfigRepository> m_configRepository;
};

}  // namespace Brask::Commons::Blueprints::Configuration
