#pragma once
// The description of one HTTP request as the commons clients take it, and
// the body it may carry.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/net/Fwd.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/tasks/Cancellation.h"

namespace Brask::Commons::System::Serialization::Json {
class IJsonSerializer;
}

namespace Brask::Commons::System::Net::Http {

// The body of a request: nothing, a body object sent as it is (with its own
// headers), or a value that the client serialises to JSON. A value is held
// (copied) as the type it was given as, and written as that type.
class RequestContent {
public:
    RequestContent() = default;
    RequestContent(std::nullptr_t) {}
    // A null body object is no body.
    RequestContent(std::shared_ptr<Runtime::Net::HttpContent> body) : m_body(std::move(body)) {}

    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, RequestContent> &&
                 !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t> &&
                 !std::is_convertible_v<T, std::shared_ptr<Runtime::Net::HttpContent>>)
    RequestContent(T&& value)
        : m_value(std::make_shared<const std::remove_cvref_t<T>>(std::forward<T>(value))),
          m_write(&Runtime::Json::Detail::WriteThunk<std::remove_cvref_t<T>>) {}

    bool HasValue() const noexcept { return m_body != nullptr || m_value != nullptr; }
    explicit operator bool() const noexcept { return HasValue(); }
    // Set when the content is a body object.
    const std::shared_ptr<Runtime::Net::HttpContent>& Body() const noexcept { return m_body; }

    // The JSON text of the value (only for a value, not a body object).
    std::string Serialize(Serialization::Json::IJsonSerializer& serializer) const;

private:
    std::shared_ptr<Runtime::Net::HttpContent> m_body;
    std::shared_ptr<const void> m_value;
    Runtime::Json::Detail::WriteFn m_write = nullptr;
};

// A plain record. Uri is relative to the client's base address or absolute;
// absent and empty are both refused when the request is sent. Headers go
// onto the request's own headers in this order.
struct WebRequest {
    std::optional<std::string> Uri;
    Runtime::Net::HttpMethod Method = Runtime::Net::HttpMethod::Get();
    RequestContent Content;
    Runtime::OrderedDictionary<std::string, std::string> Headers;
    Runtime::CancellationToken CancellationToken;
};

}  // namespace Brask::Commons::System::Net::Http
