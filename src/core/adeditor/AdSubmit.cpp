#include "core/adeditor/AdSubmit.h"

#include "core/adeditor/AdDates.h"
#include "core/adeditor/AdQuery.h"
#include "core/platform/Prompter.h"
#include "core/service/ServiceSession.h"

namespace kgl {

SendResult SubmitAd(const AdForm& form, ServiceSession& session) {
    Prompter& prompter = session.prompter();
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
    const Credentials& account = session.credentials();
    return session.Submit(BuildAddQuery(form, account.login, account.password),
                          {{kAdTooLargeText, kAdErrorCaption, MessageIcon::Information}, rejected});
}

}  // namespace kgl
