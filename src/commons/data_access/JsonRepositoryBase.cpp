#include "commons/data_access/JsonRepositoryBase.h"

#include <typeindex>

#include "runtime/TypeRegistry.h"
#include "runtime/json/JsonException.h"

namespace Brask::Commons::System::DataAccess::Json {

namespace {

const Runtime::TypeInfo& InfoOf(const std::type_info& type, Runtime::TypeInfo& fallback) {
    if (const Runtime::TypeInfo* known = Runtime::TypeRegistry::Find(std::type_index(type))) return *known;
    return fallback;
}

}  // namespace

std::string JsonRepositoryDetail::ShortTypeName(const std::type_info& type) {
    Runtime::TypeInfo fallback{std::type_index(type)};
    return InfoOf(type, fallback).Name();
}

std::string JsonRepositoryDetail::FullTypeName(const std::type_info& type) {
    Runtime::TypeInfo fallback{std::type_index(type)};
    return InfoOf(type, fallback).FullName();
}

std::string JsonRepositoryDetail::ContextSuffix(const std::optional<std::string>& context) {
    if (!context || context->empty()) return std::string();
    return "." + *context;
}

void JsonRepositoryDetail::ThrowReadOnly(const std::string& repositoryName) {
    throw Runtime::NotSupportedException("Repository '" + repositoryName + "' is read only.");
}

void JsonRepositoryDetail::ThrowNotFound(const std::string& path) {
    throw Runtime::FileNotFoundException("Can not find json repository " + path + ".");
}

void JsonRepositoryDetail::ThrowNoList(const std::string& name) {
    throw Runtime::Json::JsonException("The file of json repository " + name + " holds no list of records.", "");
}

void JsonRepositoryDetail::ThrowDuplicate(const std::string& id) {
    throw DataAccessException(Runtime::Format("Item with id '{0}' already exists in repository.", id));
}

void JsonRepositoryDetail::ThrowSecondTransaction() {
    throw DataAccessException("Only one active transaction per thread is allowed.");
}

void JsonRepositoryDetail::ThrowNoMatch() {
    throw Runtime::InvalidOperationException("Sequence contains no matching element");
}

void JsonRepositoryDetail::ThrowMoreThanOneMatch() {
    throw Runtime::InvalidOperationException("Sequence contains more than one matching element");
}

void JsonRepositoryDetail::ThrowWriteFailed(const std::string& operation, const std::string& what,
                                            std::exception_ptr failure) {
    throw DataAccessException("Cannot " + operation + " " + what + ".", std::move(failure));
}

}  // namespace Brask::Commons::System::DataAccess::Json
