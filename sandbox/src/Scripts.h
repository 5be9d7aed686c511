#pragma once

#include <string>

namespace kgl::sandbox {

class Exchange;
class Query;

// The exchange's scripts under "/kargolek/". Each takes the request's query and returns the reply
// body in Windows-1250 bytes. They lock the exchange themselves.
std::string PassChkScript(Exchange& exchange, const Query& query);
std::string InfoScript(Exchange& exchange, const Query& query);
std::string GetDataScript(Exchange& exchange, const Query& query);
std::string AddScript(Exchange& exchange, const Query& query);
std::string DeleteScript(Exchange& exchange, const Query& query);
std::string MsgScript(Exchange& exchange, const Query& query);
std::string CompanyScript(Exchange& exchange, const Query& query);
std::string EditCompanyScript(Exchange& exchange, const Query& query);

// Status words and short replies shared by the scripts.
namespace reply {
inline constexpr const char* kOk = "OK\n";
inline constexpr const char* kError = "ERROR\n";
// delete.php of an ad the exchange does not have (any more): the client takes it as deleted.
inline constexpr const char* kNoSuchAd = "NO_SUCH_AD\n";
inline constexpr const char* kWrongPassword = "WRONG_PW\n";
inline constexpr const char* kBlocked = "BLOCKED\n";
}  // namespace reply

}  // namespace kgl::sandbox
