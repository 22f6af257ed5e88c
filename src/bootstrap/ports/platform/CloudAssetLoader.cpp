/*
 * Parses the whole text as a generic JSON value just to test for null, before any record is read.
 */
#include "bootstrap/ports/platform/CloudAssetLoader.h"

#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Platform {

bool ICloudAssetLoader::ReadsAsJsonNull(const std::string& text) {
    return Runtime::Json::Deserialize<Runtime::Json::JsonValue>(text).IsNull();
}

}  // namespace Brask::Tezra::Platform
