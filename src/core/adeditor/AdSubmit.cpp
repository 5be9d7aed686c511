#include "adeditor/AdSubmit.h"

#include "adeditor/AdDates.h"
#include "adeditor/AdQuery.h"
#include "platform/Prompter.h"

namespace kgl {

SendResult SubmitAd(const AdForm& form, const std::string& login, const std::string& password,
                    const std::string& baseAddress, Transport& transport, Prompter& prompter) {
    switch (CheckValidity(form.date_from, form.date_to)) {
        case ValidityCheck::EndBeforeStart:
            prompter.ShowMessage(kEndBeforeStartText, kAdErrorCaption, MessageIcon::Information);
            return SendResult::Refused;
        case ValidityCheck::TooLong:
            prompter.ShowMessage(kTooLongValidityText, kAdErrorCaption, MessageIcon::Information);
            return SendResult::Refused;
        case ValidityCheck::Ok:
            break;
    }

    // Cutting the request would drop its end, the id with it, and turn a change into a new ad.
    const Notice rejected{form.id == 0 ? kAdNotAddedText : kAdNotChangedText, "Błąd",
                          MessageIcon::Error};
    return SubmitRequest(baseAddress, BuildAddQuery(form, login, password),
                         {{kAdTooLargeText, kAdErrorCaption, MessageIcon::Information}, rejected},
                         transport, prompter);
}

}  // namespace kgl
