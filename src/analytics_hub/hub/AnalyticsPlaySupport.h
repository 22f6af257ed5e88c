#pragma once
// Small text and metadata helpers the hub's play and purchase handlers share.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "game/orchestration/runs/Metadata.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Analytics::Hub::PlaySupport {

inline std::string BoolText(bool value) { return value ? "True" : "False"; }

// The integer under `key`; 0 when it is missing or of another kind.
inline int32_t MetadataInt(const GameStates::Metadata& metadata, const std::string& key) {
    const auto* value = GameStates::TryGetMetadata<int32_t>(metadata, key);
    return value ? *value : 0;
}

// The value under `key` as text (a text, an integer, a flag or a GUID); none otherwise.
inline std::optional<std::string> MetadataText(const GameStates::Metadata& metadata, const std::string& key) {
    auto found = metadata.find(key);
    if (found == metadata.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    if (const auto* number = std::get_if<int32_t>(&found->second)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&found->second)) return BoolText(*flag);
    if (const auto* guid = std::get_if<Runtime::Guid>(&found->second)) return guid->ToString();
    return std::nullopt;
}

// Inside a catch block: an event that is dropped on failure says so in the log.
inline void LogDropped(const std::shared_ptr<Commons::Logging::IDebugLogger>& logger, const char* what) {
    if (!logger) return;
    logger->LogWarning("[Analytics] {0} dropped", std::vector<Runtime::FormatArg>{std::string(what)});
    logger->LogException(std::current_exception());
}

}  // namespace Brask::Tezra::Analytics::Hub::PlaySupport
