/*
 * Turns a downloaded key=value reply into a CompanyReply. Lines that fail to split or have an
 * empty key are skipped. A key for which ContainsWord("error", key) holds ends the reading with
 * NoProfile and an emptied profile. Any other key fills every member whose table key ContainsWord
 * matches, so later lines override earlier ones.
 */
#include "core/company/CompanyFile.h"

#include <string>

#include "core/company/CompanyFields.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"

namespace kgl {

CompanyReply ReadCompanyFile(const std::filesystem::path& file) {
    CompanyReply reply;
    LineReader reader(file, LineReader::Mode::Text);
    if (!reader.IsOpen())
        return reply;

    std::string line;
    char key[kLineBuffer];
    char value[kLineBuffer];
    while (reader.ReadLine(line)) {
        // An empty key would be found in every name: it names none.
        if (SplitKeyValue(line.c_str(), key, value, '=') != 0 || key[0] == '\0')
            continue;
        if (ContainsWord("error", key)) {
            reply.status = CompanyReply::Status::NoProfile;
            reply.profile = {};
            return reply;
        }
        for (const CompanyField& field : kCompanyFields) {
            if (ContainsWord(field.key, key))
                reply.profile.*field.member = value;
        }
    }
    // A file that opens but holds no usable line still ends here as Loaded, with an empty profile.
    reply.status = CompanyReply::Status::Loaded;
    return reply;
}

}  // namespace kgl
