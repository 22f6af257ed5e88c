/*
 * Gives repository tests a real directory to work in and a serializer with fixed settings. The
 * folder object owns its directory for its whole life, so a fixture that holds one as a member
 * starts empty and cleans up even after a failed assertion. The serializer passes one settings
 * object to both directions, so text it writes is read back under the same rules.
 */
#pragma once
// Helpers of the repository tests: a fresh folder removed afterwards, whole
// file reads and writes, and a JSON serializer over the record mapping with
// the game server's wire settings (enum names, nulls left out, members
// matched ignoring case, read values replacing the constructor's).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "commons/serialization/IJsonSerializer.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Commons::Testing {

class RepositoryTestFolder {
public:
    RepositoryTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-repos-XXXXXX").string();
        // The pattern holds the real name once this call has succeeded, so m_path is taken from it
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        m_path = pattern;
    }
    ~RepositoryTestFolder() {
        // A failed removal is dropped, since an exception leaving a destructor would end the test
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the same directory when destroyed, while the other object was still
    // using it.
    RepositoryTestFolder(const RepositoryTestFolder&) = delete;
    RepositoryTestFolder& operator=(const RepositoryTestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(std::string_view name) const { return m_path + "/" + std::string(name); }

    bool Exists(std::string_view name) const { return std::filesystem::exists(File(name)); }
    std::string Read(std::string_view name) const {
        // A missing file reads as an empty string, because the stream does not open and yields no
        // characters. Use Exists to tell it from an empty file.
        std::ifstream stream(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    void Write(std::string_view name, std::string_view content) const {
        // The temporary stream closes at the end of the statement, so the content can be read
        // right after. Earlier content is replaced.
        std::ofstream(File(name), std::ios::binary) << content;
    }

private:
    std::string m_path;
};

class WireSettingsSerializer final : public System::Serialization::Json::IJsonSerializer {
public:
    WireSettingsSerializer() {
        m_settings.Nulls = Runtime::Json::JsonNullHandling::Ignore;
        m_settings.Enums = Runtime::Json::JsonEnumHandling::Names;
        m_settings.Members = Runtime::Json::JsonMemberMatching::IgnoreCase;
        m_settings.ObjectCreation = Runtime::Json::JsonObjectCreation::Replace;
        m_settings.ReferenceLoops = Runtime::Json::JsonReferenceLoops::Ignore;
    }
    std::string SerializeCore(Runtime::Json::Detail::WriteFn write, const void* value) override {
        return Runtime::Json::Detail::SerializeCore(m_settings, write, value);
    }
    void DeserializeCore(std::string_view json, Runtime::Json::Detail::ReadFn read, void* value) override {
        Runtime::Json::Detail::DeserializeCore(json, m_settings, read, value);
    }
    void DeserializeValueCore(const Runtime::Json::JsonValue& json, Runtime::Json::Detail::ReadFn read,
                              void* value) override {
        // A JSON null leaves the target as the caller filled it.
        if (json.IsNull()) return;
        // A string is parsed as a JSON document of its own, not read as a string value.
        if (json.Get().is_string()) {
            DeserializeCore(json.Get().get_ref<const nlohmann::ordered_json::string_t&>(), read, value);
            return;
        }
        Runtime::Json::Detail::ReadIntoCore(json.Get(), m_settings, read, value);
    }
    void SerializerSettingsCore(const std::type_info&, void*) override { throw Runtime::NotSupportedException(); }

private:
    Runtime::Json::JsonSettings m_settings;
};

}  // namespace Brask::Commons::Testing
