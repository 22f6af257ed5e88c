#pragma once
// The type a typed HTTP call reads its answer into, carried by value through
// the clients' virtual operations (which cannot be templates). The typed
// templates of IHttpClientAsync and IHttpClient make one with Of<T>() and
// take the T back out of the std::any the client answers.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "commons/net/IResponse.h"
#include "commons/serialization/IJsonSerializer.h"
#include "runtime/net/Fwd.h"

namespace Brask::Commons::System::Net::Http {

namespace ResponseTypeDetail {

template <class T>
struct Pointee {
    using Type = void;
};
template <class U>
struct Pointee<std::shared_ptr<U>> {
    using Type = U;
};
template <class U>
struct Pointee<std::optional<U>> {
    using Type = U;
};

}  // namespace ResponseTypeDetail

class ResponseType {
public:
    using ResponsePtr = std::shared_ptr<Runtime::Net::HttpResponseMessage>;

    template <class T>
    static ResponseType Of() {
        static_assert(std::is_copy_constructible_v<T>, "a response type is copied out of the task");
        ResponseType type;
        type.m_default = [] { return std::any(T{}); };
        if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
            type.m_isByteArray = true;
        } else {
            type.m_read = [](Serialization::Json::IJsonSerializer& serializer, std::string_view text) {
                return std::any(serializer.Deserialize<T>(text));
            };
        }
        using Inner = typename ResponseTypeDetail::Pointee<T>::Type;
        if constexpr (std::is_base_of_v<IResponse, T>) {
            type.m_attach = [](std::any& value, const ResponsePtr& response) {
                std::any_cast<T&>(value).SetHttpResponseMessage(response);
            };
        } else if constexpr (std::is_base_of_v<IResponse, Inner>) {
            type.m_attach = [](std::any& value, const ResponsePtr& response) {
                T& held = std::any_cast<T&>(value);
                if (held) held->SetHttpResponseMessage(response);
            };
        }
        return type;
    }

    // T's default value (an empty record, zero, an empty pointer).
    std::any DefaultValue() const { return m_default(); }
    // A byte array is the body's bytes as they came, never JSON.
    bool IsByteArray() const noexcept { return m_isByteArray; }
    // The T that `serializer` reads from `text`.
    std::any Read(Serialization::Json::IJsonSerializer& serializer, std::string_view text) const {
        return m_read(serializer, text);
    }
    // Hands `response` to a value that keeps it (IResponse); others are left alone.
    void Attach(std::any& value, const ResponsePtr& response) const {
        if (m_attach != nullptr) m_attach(value, response);
    }

private:
    ResponseType() = default;

    std::any (*m_default)() = nullptr;
    std::any (*m_read)(Serialization::Json::IJsonSerializer&, std::string_view) = nullptr;
    void (*m_attach)(std::any&, const ResponsePtr&) = nullptr;
    bool m_isByteArray = false;
};

}  // namespace Brask::Commons::System::Net::Http
