#include "adeditor/AdSubmit.h"

#include "adeditor/AdDates.h"
#include "adeditor/AdQuery.h"
#include "platform/Prompter.h"
#include "platform/Transport.h"

namespace kgl {

namespace {

constexpr std::size_t kReplyBuffer = 1024;

}  // namespace

AdSubmitResult SubmitAd(const AdForm& form, const std::string& login, const std::string& password,
                        const std::string& baseAddress, Transport& transport, Prompter& prompter) {
    switch (CheckValidity(form.date_from, form.date_to)) {
        case ValidityCheck::EndBeforeStart:
            prompter.ShowMessage(kEndBeforeStartText, kAdErrorCaption, MessageIcon::Information);
            return AdSubmitResult::Refused;
        case ValidityCheck::TooLong:
            prompter.ShowMessage(kTooLongValidityText, kAdErrorCaption, MessageIcon::Information);
            return AdSubmitResult::Refused;
        case ValidityCheck::Ok:
            break;
    }

    const std::string path = BuildAddQuery(form, login, password);
    // Cutting the request would drop its end, the id with it, and turn a change into a new ad.
    if (!FitsRequestUrl(baseAddress, path)) {
        prompter.ShowMessage(kAdTooLargeText, kAdErrorCaption, MessageIcon::Information);
        return AdSubmitResult::Refused;
    }

    std::string reply;
    transport.RequestToBuffer(reply, kReplyBuffer, baseAddress, path);
    return AdSubmitResult::Sent;
}

}  // namespace kgl
