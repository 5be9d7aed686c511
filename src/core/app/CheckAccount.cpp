#include "core/app/CheckAccount.h"

#include <algorithm>
#include <optional>

#include "core/app/AppData.h"
#include "core/app/PollPeriod.h"
#include "core/platform/Prompter.h"
#include "core/service/QueryEscape.h"
#include "core/service/ReplyLines.h"
#include "core/service/ServiceSession.h"
#include "core/store/KeyValue.h"

namespace kgl {
namespace {

constexpr int kProgramVersion = 104;

// Status words, client id, poll period, banner flag.
constexpr int kReplyLines = 4;

}  // namespace

AccountCheckResult CheckAccount(AppData& app, ServiceSession& session, const std::string& login,
                                const std::string& password) {
    const std::string query = "passchk.php?login=" + EscapeQueryValue(login) +
                              "&password=" + EscapeQueryValue(password) +
                              "&version=" + std::to_string(kProgramVersion);
    const std::optional<std::string> reply = session.Request(query);
    if (!reply)
        return AccountCheckResult::ConnectionError;

    // A reply cut short on the way may still read as one: "30" of a period "30000", a banner
    // flag lost. Only one whose lines came with their line ends is used; the banner flag, a
    // single digit, may end the reply without one, as the last line of a text may.
    const std::vector<ReplyLine> lines = CutReplyLines(*reply, kReplyLines);
    if (!std::all_of(lines.begin(), lines.end() - 1,
                     [](const ReplyLine& line) { return line.endedByLineFeed; }) ||
        (lines.back().text.empty() && !lines.back().endedByLineFeed))
        return AccountCheckResult::IncompleteReply;

    const char* status = lines[0].text.c_str();
    app.client_id = ToInt(lines[1].text.c_str());
    app.poll_period = ToInt(lines[2].text.c_str());
    app.show_banner = ToInt(lines[3].text.c_str());
    if (app.poll_period <= 0)
        return AccountCheckResult::ConnectionError;
    app.poll_period = BoundedPollPeriod(app.poll_period);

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
