#pragma once
// Reads one entry of a map from keys to JSON texts, falling back to a given
// default (with a warning) when the key is absent. Errors of the reader for a
// present key reach the caller.
//
// Threads: as the deserializer and the logger allow.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bootstrap/commons/json/IDeserializer.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Serialization {

class MappedObjectDeserializer {
public:
    MappedObjectDeserializer(std::shared_ptr<IDeserializer> deserializer, std::shared_ptr<Logging::IDebugLogger> logger)
        : m_deserializer(std::move(deserializer)), m_logger(std::move(logger)) {}

    // `data` maps texts to JSON texts (std::map, std::unordered_map, ...).
    template <class T, class Map>
    T Deserialize(const Map& data, const std::string& key, std::string_view errorContext, T defaultValue) {
        auto found = data.find(key);
        if (found != data.end()) return m_deserializer->Deserialize<T>(found->second);
        m_logger->LogWarning(MissingKeyMessage(key, errorContext), {});
        return defaultValue;
    }

private:
    static std::string MissingKeyMessage(std::string_view key, std::string_view errorContext);

    std::shared_ptr<IDeserializer> m_deserializer;
    std::shared_ptr<Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Commons::Serialization
