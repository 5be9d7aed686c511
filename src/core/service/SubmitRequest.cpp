/*
 * Sorts a submission's reply by looking for the scripts' words anywhere in it. The account's own
 * refusals always get the rejected notice, even if a caller-specific error notice is given.
 */
#include "core/service/SubmitRequest.h"

namespace kgl {

namespace {

bool Contains(std::string_view reply, std::string_view word) {
    return reply.find(word) != std::string_view::npos;
}

bool RefusesTheAccount(std::string_view reply) {
    return Contains(reply, "WRONG_PW") || Contains(reply, "BLOCKED");
}

}  // namespace

bool IsServiceRefusal(std::string_view reply) {
    // This is a substring test, so for example "NO_ERRORS" also counts as a refusal.
    return Contains(reply, "ERROR") || RefusesTheAccount(reply);
}

const Notice& RefusalNotice(std::string_view reply, const SubmitNotices& notices) {
    // A reply holding both "ERROR" and "BLOCKED" gets `rejected`.
    if (notices.error && !RefusesTheAccount(reply))
        return *notices.error;
    return notices.rejected;
}

}  // namespace kgl
