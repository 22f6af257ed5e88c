/*
 * Checks that pass a text through or raise, and conversions of texts to bytes, snake case and
 * GUIDs. The verifying forms narrow to one another: the optional ones deal with absence and then
 * hand the text to the plain VerifyNotEmpty, which alone decides what counts as empty and words
 * the error. The conversions work on the caller's view and return new values, so nothing is kept
 * between calls.
 */
#include "commons/system/StringExtensions.h"

#include "commons/system/GuidExtensions.h"
#include "commons/system/ObjectExtensions.h"
#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"
#include "runtime/text/Utf.h"

namespace Brask::Commons::System {

std::string StringExtensions::VerifyNotEmpty(std::string value, const std::string& paramName) {
    if (value.empty()) throw Runtime::ArgumentException(paramName + " cannot be empty.", paramName);
    return value;
}

std::optional<std::string> StringExtensions::VerifyNotEmpty(std::optional<std::string> value,
                                                            const std::string& paramName) {
    // The dereferenced value is a plain string, so this picks the overload above and does not
    // recurse. An absent text skips the check and is returned still absent.
    if (value) *value = VerifyNotEmpty(std::move(*value), paramName);
    return value;
}

std::string StringExtensions::VerifyNotNullOrEmpty(std::optional<std::string> value, const std::string& paramName) {
    // Absence has to be checked first: VerifyNotNull turns the optional into a plain text, and
    // only then can the empty check run on it.
    return VerifyNotEmpty(ObjectExtensions::VerifyNotNull(std::move(value), paramName), paramName);
}

std::string StringExtensions::VerifyNotNullOrEmpty(std::string value, const std::string& paramName) {
    return VerifyNotEmpty(std::move(value), paramName);
}

std::string StringExtensions::NonNull(const std::optional<std::string>& value) { return value.value_or(std::string()); }

bool StringExtensions::IsNullOrEmpty(const std::optional<std::string>& value) { return !value || value->empty(); }

bool StringExtensions::IsEmpty(const std::optional<std::string>& value) { return value && value->empty(); }

std::vector<uint8_t> StringExtensions::ToByteArray(std::string_view value) {
    return std::vector<uint8_t>(value.begin(), value.end());
}

std::string StringExtensions::ToSnakeCase(std::string_view value) {
    std::string joined;
    // A guess at the room for underscores, one for every four bytes; more of them only make the
    // string grow.
    joined.reserve(value.size() + value.size() / 4);
    const Runtime::CodePoints codePoints(value);
    for (auto it = codePoints.begin(); it != codePoints.end(); ++it) {
        const char32_t c = *it;
        // Letters are judged one UTF-16 unit at a time, as the platform's
        // texts are, so a letter beyond the basic plane is never upper case.
        if (it.Position() > 0 && c <= 0xFFFF && Runtime::IsUpper(c)) joined += '_';
        Runtime::AppendUtf8(joined, c);
    }
    // Lower-casing comes last because the loop needs the original capitals to place the
    // underscores: "PlayerId" becomes "Player_Id" and then "player_id".
    return Runtime::ToLower(joined);
}

Runtime::Guid StringExtensions::AsGuid(std::string_view message) {
    Runtime::Guid parsed;
    if (Runtime::Guid::TryParse(message, parsed)) return parsed;
    return GuidExtensions::Hash(message);
}

}  // namespace Brask::Commons::System
