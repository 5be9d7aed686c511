#include "core/app/CheckAccount.h"

#include "core/app/AppData.h"
#include "core/platform/Prompter.h"
#include "core/service/QueryEscape.h"
#include "core/service/ReplyLines.h"
#include "core/service/ServiceSession.h"
#include "core/store/KeyValue.h"

namespace kgl {
namespace {

constexpr int kProgramVersion = 104;

}  // namespace

AccountCheckResult CheckAccount(AppData& app, ServiceSession& session, const std::string& login,
                                const std::string& password) {
    const std::string query = "passchk.php?login=" + EscapeQueryValue(login) +
                              "&password=" + EscapeQueryValue(password) +
                              "&version=" + std::to_string(kProgramVersion);
    // An unreachable service leaves the reply empty.
    const std::string reply = session.Request(query).value_or("");
    if (reply.size() < 4)
        return AccountCheckResult::ConnectionError;

    const std::vector<ReplyLine> lines = CutReplyLines(reply, 4);
    const char* status = lines[0].text.c_str();
    app.client_id = ToInt(lines[1].text.c_str());
    app.poll_period = ToInt(lines[2].text.c_str());
    app.show_banner = ToInt(lines[3].text.c_str());
    if (app.poll_period <= 0)
        return AccountCheckResult::ConnectionError;

    if (ContainsWord(status, "OLD_VERSION")) {
        session.prompter().ShowMessage("Prosimy o pobranie najnowszej wersji programu.",
                                       "Dostępna nowa wersja", MessageIcon::Information);
    }
    if (ContainsWord(status, "BLOCKED"))
        return AccountCheckResult::Blocked;
    if (ContainsWord(status, "LOGIN_OK")) {
        session.SetCredentials({CutToTextCapacity(login), CutToTextCapacity(password)});
        return AccountCheckResult::LoggedIn;
    }
    if (ContainsWord(status, "WRONG_PW"))
        return AccountCheckResult::WrongPassword;
    return AccountCheckResult::ConnectionError;
}

}  // namespace kgl
