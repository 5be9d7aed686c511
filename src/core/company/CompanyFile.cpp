#include "company/CompanyFile.h"

#include <array>
#include <string>

#include "store/KeyValue.h"
#include "store/LineReader.h"

namespace kgl {

namespace {

struct NamedField {
    const char* name;
    std::string CompanyProfile::*field;
};

// In the order the names are tested.
constexpr std::array<NamedField, 14> kFields{{
    {"fullname", &CompanyProfile::fullname},
    {"shortname", &CompanyProfile::shortname},
    {"contact", &CompanyProfile::contact},
    {"phone", &CompanyProfile::phone},
    {"country", &CompanyProfile::country},
    {"state", &CompanyProfile::state},
    {"mobile", &CompanyProfile::mobile},
    {"zipcode", &CompanyProfile::zipcode},
    {"fax", &CompanyProfile::fax},
    {"city", &CompanyProfile::city},
    {"email", &CompanyProfile::email},
    {"street", &CompanyProfile::street},
    {"www", &CompanyProfile::www},
    {"nip", &CompanyProfile::nip},
}};

}  // namespace

CompanyReply ReadCompanyFile(const std::filesystem::path& file) {
    CompanyReply reply;
    LineReader reader(file, LineReader::Mode::Text);
    if (!reader.IsOpen())
        return reply;

    std::string line;
    char key[kLineBuffer];
    char value[kLineBuffer];
    while (reader.ReadLine(line)) {
        if (SplitKeyValue(line.c_str(), key, value, '=') != 0)
            continue;
        if (ContainsWord("error", key)) {
            reply.status = CompanyReply::Status::NoProfile;
            reply.profile = {};
            return reply;
        }
        for (const NamedField& named : kFields) {
            if (ContainsWord(named.name, key))
                reply.profile.*named.field = value;
        }
    }
    reply.status = CompanyReply::Status::Loaded;
    return reply;
}

}  // namespace kgl
