#include "core/adeditor/AdSubmit.h"

#include "core/adeditor/AdQuery.h"
#include "core/platform/Prompter.h"
#include "core/service/ServiceSession.h"

namespace kgl {

SendResult SubmitAd(const AdForm& form, std::time_t now, ServiceSession& session) {
    const std::vector<AdProblem> problems = CheckAdForm(form, now);
    if (!problems.empty()) {
        session.prompter().ShowMessage(AdProblemsText(problems), kAdErrorCaption,
                                       MessageIcon::Information);
        return SendResult::Refused;
    }

    // Cutting the request would drop its end, the id with it, and turn a change into a new ad.
    const Notice rejected{form.id == 0 ? kAdNotAddedText : kAdNotChangedText, "Błąd",
                          MessageIcon::Error};
    const Credentials& account = session.credentials();
    return session.Submit(BuildAddQuery(form, account.login, account.password),
                          {{kAdTooLargeText, kAdErrorCaption, MessageIcon::Information}, rejected});
}

}  // namespace kgl
