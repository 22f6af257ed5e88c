#pragma once
// The JSON form of the engine's vectors and rotations in level data (tower
// assets and level definitions): objects of the number members "x", "y"
// ("z"; rotations also "w"). Missing members read as 0, other members are
// ignored, a value of another shape raises the record mapping's error.
// Found by argument lookup wherever the record mapping meets these types, so
// every source that maps a level record includes this header.

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Runtime::Json {
class JsonReader;
class JsonWriter;
}  // namespace Runtime::Json

namespace Engine {

void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out, const Vector2& value);
void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, Vector2& value);
void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out, const Vector3& value);
void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, Vector3& value);
void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out, const Quaternion& value);
void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, Quaternion& value);

}  // namespace Engine

namespace Runtime::Json {
struct JsonSettings;
}

namespace Brask::Tezra::Level {

// The settings level text is written and read with: enumerations as numbers,
// pretty printed with "\r\n" line ends.
const Runtime::Json::JsonSettings& LevelJsonSettings();

}  // namespace Brask::Tezra::Level
