/*
 * Converts four engine math types to and from JSON objects of float members. For a type known only
 * at run time, StagebindJsonConverter compares the type index with each supported type, unwraps or
 * wraps the Object, and leaves the members to the static functions for that type. Every float
 * passes through Put or Get, which keeps number conversion and missing-member errors the same for
 * all four. Supporting another type means extending CanConvert, WriteJson and ReadJson together.
 */
#include "bootstrap/commons/json/StagebindJsonConverter.h"

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Commons::Json {

namespace {

using Dictionary = nlohmann::ordered_json;
using Brask::Commons::System::Collections::Object;

// ordered_json keeps insertion order, so the order of the Put calls is the member order in the
// output.
void Put(Dictionary& dictionary, const char* key, float value) { dictionary[key] = ::Runtime::Json::ToJson(value); }

// A value that is not an object, such as an array or null, raises the same KeyNotFoundException as
// an object without the key.
float Get(const Dictionary& dictionary, const char* key) {
    if (dictionary.is_object()) {
        auto found = dictionary.find(key);
        if (found != dictionary.end()) return ::Runtime::Json::FromJson<float>(*found);
    }
    throw ::Runtime::KeyNotFoundException(std::string("The given key '") + key +
                                          "' was not present in the dictionary.");
}

// The short name, without the namespace.
std::string NameOf(std::type_index type) {
    const std::string fullName = Object::SafeTypeName(type);
    // "Engine.Vector3" gives "Vector3". Without a dot, rfind returns npos and npos + 1 wraps to 0,
    // so the whole name is kept.
    return fullName.substr(fullName.rfind('.') + 1);
}

// T and `type` must name the same type, since `type` only supplies the name in the error. The
// returned reference outlives the local `typed`, so it relies on `value` to keep the T alive.
template <class T>
const T& Held(const Object& value, std::type_index type) {
    auto typed = value.As<T>();
    if (!typed) throw ::Runtime::InvalidCastException("The value is not a " + NameOf(type) + ".");
    return *typed;
}

}  // namespace

Dictionary JsonDictionaryProvider::GetDictionaryFromVector3(const Engine::Vector3& value) {
    Dictionary dictionary = Dictionary::object();
    Put(dictionary, "x", value.x);
    Put(dictionary, "y", value.y);
    Put(dictionary, "z", value.z);
    return dictionary;
}

Dictionary JsonDictionaryProvider::GetDictionaryFromVector2(const Engine::Vector2& value) {
    Dictionary dictionary = Dictionary::object();
    Put(dictionary, "x", value.x);
    Put(dictionary, "y", value.y);
    return dictionary;
}

Dictionary JsonDictionaryProvider::GetDictionaryFromQuaternion(const Engine::Quaternion& value) {
    Dictionary dictionary = Dictionary::object();
    Put(dictionary, "x", value.x);
    Put(dictionary, "y", value.y);
    Put(dictionary, "z", value.z);
    Put(dictionary, "w", value.w);
    return dictionary;
}

Dictionary JsonDictionaryProvider::GetDictionaryFromColor(const Engine::Color& value) {
    Dictionary dictionary = Dictionary::object();
    Put(dictionary, "r", value.r);
    Put(dictionary, "g", value.g);
    Put(dictionary, "b", value.b);
    Put(dictionary, "a", value.a);
    return dictionary;
}

Engine::Vector3 JsonConverterExtensions::GetVector3FromDictionary(const Dictionary& dictionary) {
    // Separate statements fix the order of the reads, so with several members missing the
    // exception names the first. As constructor arguments their order would be unspecified.
    const float x = Get(dictionary, "x");
    const float y = Get(dictionary, "y");
    const float z = Get(dictionary, "z");
    return Engine::Vector3(x, y, z);
}

Engine::Vector2 JsonConverterExtensions::GetVector2FromDictionary(const Dictionary& dictionary) {
    const float x = Get(dictionary, "x");
    const float y = Get(dictionary, "y");
    return Engine::Vector2(x, y);
}

Engine::Quaternion JsonConverterExtensions::GetQuaternionFromDictionary(const Dictionary& dictionary) {
    const float x = Get(dictionary, "x");
    const float y = Get(dictionary, "y");
    const float z = Get(dictionary, "z");
    // The four components are passed on as read, with no normalisation here.
    const float w = Get(dictionary, "w");
    return Engine::Quaternion(x, y, z, w);
}

Engine::Color JsonConverterExtensions::GetColorFromDictionary(const Dictionary& dictionary) {
    const float r = Get(dictionary, "r");
    const float g = Get(dictionary, "g");
    const float b = Get(dictionary, "b");
    // Alpha is required like the rest: an object with only r, g and b throws instead of counting
    // as opaque.
    const float a = Get(dictionary, "a");
    return Engine::Color(r, g, b, a);
}

bool StagebindJsonConverter::CanConvert(std::type_index type) const {
    return type == typeid(Engine::Vector3) || type == typeid(Engine::Vector2) || type == typeid(Engine::Quaternion) ||
           type == typeid(Engine::Color);
}

// `type` alone picks the branch; Held then checks that the Object really holds that type and
// raises InvalidCastException if not.
Dictionary StagebindJsonConverter::WriteJson(std::type_index type, const Object& value) const {
    if (type == typeid(Engine::Vector3)) {
        return JsonDictionaryProvider::GetDictionaryFromVector3(Held<Engine::Vector3>(value, type));
    }
    if (type == typeid(Engine::Vector2)) {
        return JsonDictionaryProvider::GetDictionaryFromVector2(Held<Engine::Vector2>(value, type));
    }
    if (type == typeid(Engine::Quaternion)) {
        return JsonDictionaryProvider::GetDictionaryFromQuaternion(Held<Engine::Quaternion>(value, type));
    }
    if (type == typeid(Engine::Color)) {
        return JsonDictionaryProvider::GetDictionaryFromColor(Held<Engine::Color>(value, type));
    }
    throw ::Runtime::Exception("Can not write type: " + NameOf(type));
}

// The JSON does not say which type it stands for, so `type` decides: {"x":1,"y":2,"z":3} read as a
// Vector2 gives (1, 2) and ignores z, while as a Quaternion it fails on the missing w.
Object StagebindJsonConverter::ReadJson(std::type_index type, const Dictionary& value) const {
    if (type == typeid(Engine::Vector3)) {
        return Object::From(
            std::make_shared<Engine::Vector3>(JsonConverterExtensions::GetVector3FromDictionary(value)));
    }
    if (type == typeid(Engine::Vector2)) {
        return Object::From(
            std::make_shared<Engine::Vector2>(JsonConverterExtensions::GetVector2FromDictionary(value)));
    }
    if (type == typeid(Engine::Quaternion)) {
        return Object::From(
            std::make_shared<Engine::Quaternion>(JsonConverterExtensions::GetQuaternionFromDictionary(value)));
    }
    if (type == typeid(Engine::Color)) {
        return Object::From(std::make_shared<Engine::Color>(JsonConverterExtensions::GetColorFromDictionary(value)));
    }
    throw ::Runtime::Exception("Can not read type: " + NameOf(type));
}

}  // namespace Brask::Tezra::Commons::Json
