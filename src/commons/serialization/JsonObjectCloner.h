#pragma once
// Copies a value by writing it to JSON text and reading the text back, so the
// copy follows the serializer's settings: members it leaves out (nulls under
// the wire settings) come back as a newly made value has them.
//
// Threads: no state after construction; as thread-safe as the serializer.

#include <memory>

#include "commons/serialization/IJsonSerializer.h"
#include "commons/serialization/IObjectCloner.h"

namespace Brask::Commons::System::Serialization::Json {

class JsonObjectCloner : public IObjectCloner {
public:
    using Interfaces = std::tuple<IObjectCloner>;

    explicit JsonObjectCloner(std::shared_ptr<IJsonSerializer> serializer);

    void CloneCore(::Runtime::Json::Detail::WriteFn write, const void* source, ::Runtime::Json::Detail::ReadFn read,
                   void* target) override;

private:
    std::shared_ptr<IJsonSerializer> m_serializer;
};

}  // namespace Brask::Commons::System::Serialization::Json
