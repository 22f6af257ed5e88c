#pragma once
// Helpers of the HTTP tests: awaiting a task from the test's main thread, and
// a JSON serializer over the record mapping with the game server's wire
// settings (enum names, nulls left out, members matched ignoring case, read
// values replacing the constructor's).

#include <exception>
#include <string>
#include <string_view>

#include "commons/serialization/IJsonSerializer.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"
#include "runtime/tests/TaskTestSupport.h"

namespace Brask::Commons::Testing {

// Runs the main thread's posted work until `task` completes, then gives its
// value or raises its error as awaiting it would.
template <class T>
T AwaitOnMain(const Runtime::Task<T>& task) {
    if (!Runtime::Testing::PumpUntil([&task] { return task.IsCompleted(); }))
        throw Runtime::TimeoutException("the task never completed");
    try {
        task.Wait();
    } catch (const Runtime::AggregateException& aggregate) {
        std::rethrow_exception(aggregate.InnerExceptions().front());
    }
    if constexpr (!std::is_void_v<T>) return task.Result();
}

class WireJsonSerializer final : public System::Serialization::Json::IJsonSerializer {
public:
    WireJsonSerializer() {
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
        if (!json.IsNull()) Runtime::Json::Detail::ReadIntoCore(json.Get(), m_settings, read, value);
    }
    void SerializerSettingsCore(const std::type_info&, void*) override { throw Runtime::NotSupportedException(); }

private:
    Runtime::Json::JsonSettings m_settings;
};

}  // namespace Brask::Commons::Testing
