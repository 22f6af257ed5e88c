/*
 * Replaces the disk, the JSON service and the offline-mode settings of the offline quest queue
 * with objects whose state a test can read and set directly. Files are texts in a map, so a test
 * can plant a file, compare it, or put new queue objects over the same map to play a restart. JSON
 * still goes through the runtime's own record mapping, so the text compared is what that mapping
 * yields.
 */
#pragma once
// In-memory neighbours of the offline quest queue: a file system, the record mapping as the JSON
// serializer, and the offline-mode configuration.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "commons/filesystem/IFileSystem.h"
#include "commons/serialization/IJsonSerializer.h"
#include "runtime/json/JsonFwd.h"
#include "server/client/http/OfflineModeConfiguration.h"

namespace Brask::Tezra::SeasonPass::TestFakes {

class Files final : public ::Brask::Frameworks::FileSystem::IFileSystem {
public:
    void Delete(const std::string& path) override { files.erase(path); }
    void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& content) override {
        // Thrown before the map is touched, so a failed write leaves the earlier content of the
        // path in place.
        if (failWrites) throw std::runtime_error("disk full");
        files[path] = std::string(content.begin(), content.end());
    }
    std::vector<uint8_t> ReadAllBytes(const std::string& path) override {
        // A path that is not in the map throws std::out_of_range, so callers have to ask Exists
        // first.
        const std::string& text = files.at(path);
        return {text.begin(), text.end()};
    }
    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    std::map<std::string, std::string> files;
    bool failWrites = false;
};

class TextJson final : public ::Brask::Commons::System::Serialization::Json::IJsonSerializer {
public:
    std::string SerializeCore(Runtime::Json::Detail::WriteFn write, const void* value) override {
        return Runtime::Json::Detail::SerializeCore({}, write, value);
    }
    void DeserializeCore(std::string_view json, Runtime::Json::Detail::ReadFn read, void* value) override {
        Runtime::Json::Detail::DeserializeCore(json, {}, read, value);
    }
    void DeserializeValueCore(const Runtime::Json::JsonValue&, Runtime::Json::Detail::ReadFn, void*) override {
        // Throws so that a test fails visibly if the queue comes to depend on this call.
        throw std::logic_error("not used");
    }
    void SerializerSettingsCore(const std::type_info&, void*) override { throw std::logic_error("not used"); }
};

// `enabled` is the provider's answer, which the client's own provider gives as true whatever the
// configuration's switch says.
class OfflineMode final : public Backend::Vantor::IOfflineModeConfigurationProvider {
public:
    bool IsOfflineModeEnabled() override { return enabled; }
    Backend::Vantor::OfflineModeConfiguration Get() override { return value; }
    bool enabled = true;
    Backend::Vantor::OfflineModeConfiguration value;
};

}  // namespace Brask::Tezra::SeasonPass::TestFakes
