#pragma once
// The JSON form of engine vectors, quaternions and colours in level
// definitions: an object of float members, in this order,
//
//     Vector3 "x" "y" "z"    Vector2 "x" "y"    Quaternion "x" "y" "z" "w"    Color "r" "g" "b" "a"
//
// JsonDictionaryProvider writes those objects, JsonConverterExtensions reads
// them (a member that is missing raises KeyNotFoundException; members are
// read with the record mapping's float conversion, so a value of another
// shape raises JsonException), and StagebindJsonConverter picks the one for
// a type known only at run time.
//
// Threads: no state; any thread.

#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "commons/collections/Object.h"

namespace Engine {
struct Vector2;
struct Vector3;
struct Quaternion;
struct Color;
}  // namespace Engine

namespace Brask::Tezra::Commons::Json {

class JsonDictionaryProvider {
public:
    JsonDictionaryProvider() = delete;
    static nlohmann::ordered_json GetDictionaryFromVector3(const Engine::Vector3& value);
    static nlohmann::ordered_json GetDictionaryFromVector2(const Engine::Vector2& value);
    static nlohmann::ordered_json GetDictionaryFromQuaternion(const Engine::Quaternion& value);
    static nlohmann::ordered_json GetDictionaryFromColor(const Engine::Color& value);
};

class JsonConverterExtensions {
public:
    JsonConverterExtensions() = delete;
    static Engine::Vector3 GetVector3FromDictionary(const nlohmann::ordered_json& dictionary);
    static Engine::Vector2 GetVector2FromDictionary(const nlohmann::ordered_json& dictionary);
    static Engine::Quaternion GetQuaternionFromDictionary(const nlohmann::ordered_json& dictionary);
    static Engine::Color GetColorFromDictionary(const nlohmann::ordered_json& dictionary);
};

class StagebindJsonConverter {
public:
    // True for Engine::Vector3, Vector2, Quaternion and Color.
    bool CanConvert(std::type_index type) const;
    // `value` holds a value of `type`; another type raises
    // Runtime::Exception "Can not write type: " + the type's name.
    nlohmann::ordered_json WriteJson(std::type_index type,
                                     const Brask::Commons::System::Collections::Object& value) const;
    // A new value of `type`; another type raises Runtime::Exception
    // "Can not read type: " + the type's name.
    Brask::Commons::System::Collections::Object ReadJson(std::type_index type,
                                                         const nlohmann::ordered_json& value) const;
};

}  // namespace Brask::Tezra::Commons::Json
