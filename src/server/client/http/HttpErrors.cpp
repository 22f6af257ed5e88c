/*
 * Supplies the error record's JSON code and turns a captured exception into its message text.
 */
#include "server/client/http/HttpErrors.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Online {

TEZRA_JSON_RECORD_IMPL(DetailedErrorResponse)

std::string IHttpResponseFactory::MessageOf(const std::exception_ptr& error) {
    // The pointer must not be null: std::rethrow_exception requires a captured exception.
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& exception) {
        return exception.Message();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace Brask::Tezra::Online
