#pragma once
// What the writer and the reader share: the settings of the call and the
// path of the value being visited, which every error names.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "runtime/json/JsonFwd.h"

namespace Runtime::Json {

class JsonVisitor {
public:
    const JsonSettings& Settings() const { return m_settings; }
    // "Items[2].Amount"; "" at the root.
    std::string Path() const;
    [[noreturn]] void Fail(std::string message, std::exception_ptr inner = nullptr) const;

    // A key or an index of the path; the key text must outlive the segment.
    void PushKey(std::string_view key) { m_path.push_back({key.data(), key.size(), 0}); }
    void PushIndex(size_t index) { m_path.push_back({nullptr, 0, index}); }
    void PopPath() { m_path.pop_back(); }

protected:
    explicit JsonVisitor(const JsonSettings& settings) : m_settings(settings) {}

private:
    struct Segment {
        const char* key;  // null for an index
        size_t length;
        size_t index;
    };

    const JsonSettings& m_settings;
    std::vector<Segment> m_path;
};

namespace Detail {
// The readable name of a type, for messages.
std::string TypeName(const std::type_info& type);
}  // namespace Detail

}  // namespace Runtime::Json
