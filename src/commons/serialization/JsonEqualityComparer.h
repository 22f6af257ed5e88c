#pragma once
// Compares values of T by their JSON texts under the serializer's settings:
// two values are equal exactly when their texts compare equal with the
// configured string comparison, so member order and the settings take part.
// A polymorphic T is written as its run-time kind through T's kind table
// (see runtime/json/JsonKinds.h), without a type member; a value of a kind
// the table lacks raises the serializer's JsonException. The source that
// instantiates the comparer for a polymorphic T includes
// "runtime/json/JsonRecord.h", which maps the pointer form.
//
// Threads: no state of its own; as thread-safe as the serializer, provided
// the shared config is not changed while comparing.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "commons/collections/DefaultEqualityComparer.h"
#include "commons/serialization/IJsonSerializer.h"
#include "commons/serialization/JsonEqualityComparerConfig.h"
#include "commons/system/HashCodeGenerator.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Commons::System::Serialization::Json {

template <class T>
class JsonEqualityComparer : public Collections::Generic::DefaultEqualityComparer<T> {
    using Base = Collections::Generic::DefaultEqualityComparer<T>;

public:
    using Base::Equals;
    using Base::GetHashCode;

    // A null config is replaced by one with the defaults.
    explicit JsonEqualityComparer(std::shared_ptr<IJsonSerializer> serializer,
                                  std::shared_ptr<JsonEqualityComparerConfig> config = nullptr)
        : m_serializer(std::move(serializer)),
          m_config(config ? std::move(config) : std::make_shared<JsonEqualityComparerConfig>()) {}

    bool TypesEquals(const Collections::Object& x, const Collections::Object& y) const override {
        if (m_config->IgnoreObjectTypes) return true;
        return Base::TypesEquals(x, y);
    }

    bool IsEqual(const T& x, const T& y) const override {
        return ::Runtime::Equals(Text(x), Text(y), m_config->StringComparison);
    }

    int32_t GetHashCode(const T& obj) const override { return HashCodeGenerator::Hash(Text(obj)).GetHashCode(); }

private:
    std::string Text(const T& value) const {
        if constexpr (std::is_polymorphic_v<T>) {
            // A non-owning pointer, so that the mapping writes the value's own kind.
            return m_serializer->Serialize(std::shared_ptr<const T>(std::shared_ptr<const T>(), &value));
        } else {
            return m_serializer->Serialize(value);
        }
    }

    std::shared_ptr<IJsonSerializer> m_serializer;
    std::shared_ptr<JsonEqualityComparerConfig> m_config;
};

}  // namespace Brask::Commons::System::Serialization::Json
