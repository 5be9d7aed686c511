/*
 * Tests ReadCompanyFile, which parses key=value lines into a CompanyProfile with a status, and
 * LoadCompanyProfile, which downloads company.kgl, reads it and reports a missing profile or a
 * failed download in a box. They also test BuildCompanyQuery and SaveCompanyProfile, which send
 * the edited profile once, and FindProfileListEntry, which picks a list entry for a stored value.
 * The fake session's base URL is the kBase these tests compare against.
 */
#include <gtest/gtest.h>

#include "core/company/CompanyFile.h"
#include "core/company/CompanyLists.h"
#include "core/company/CompanyService.h"
#include "core/service/RequestSize.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

constexpr const char* kBase = "http://127.0.0.1:8080/kargolek/";
using Status = CompanyReply::Status;

// Each call overwrites the same company.kgl in dir and parses it.
CompanyReply Read(const test::TempDir& dir, const std::string& bytes) {
    test::WriteBytes(dir / "company.kgl", bytes);
    return ReadCompanyFile(dir / "company.kgl");
}

// Keys match in any order and a trailing CR is dropped ("nip=123\r" gives "123"). A line without
// '=' is skipped, and bytes are kept as given, without code page conversion.
TEST(ReadCompanyFileTest, FillsEveryFieldByItsKeyInAnyOrder) {
    test::TempDir dir;
    const CompanyReply reply =
        Read(dir,
             "nip=123\r\nwww=www.a.pl\nstreet=Długa 1\ncity=Łódź\nemail=a@b.pl\nfax=2\n"
             "zipcode=90-001\nmobile=600\nstate=\xb3odzkie\ncountry=Polska\nphone=42\n"
             "contact=Jan\nshortname=AB\nfullname=AB sp. z o.o.\ncard=17\nno separator\n");
    ASSERT_EQ(reply.status, Status::Loaded);
    const CompanyProfile& p = reply.profile;
    EXPECT_EQ(p.fullname, "AB sp. z o.o.");
    EXPECT_EQ(p.shortname, "AB");
    EXPECT_EQ(p.contact, "Jan");
    EXPECT_EQ(p.phone, "42");
    EXPECT_EQ(p.country, "Polska");
    EXPECT_EQ(p.state, "\xb3odzkie");
    EXPECT_EQ(p.mobile, "600");
    EXPECT_EQ(p.zipcode, "90-001");
    EXPECT_EQ(p.fax, "2");
    EXPECT_EQ(p.city, "Łódź");
    EXPECT_EQ(p.email, "a@b.pl");
    EXPECT_EQ(p.street, "Długa 1");
    EXPECT_EQ(p.www, "www.a.pl");
    EXPECT_EQ(p.nip, "123");
}

TEST(ReadCompanyFileTest, AKeyFillsEveryNameItOccursInAndTheLastLineWins) {
    test::TempDir dir;
    // "name" occurs in both fullname and shortname, so it sets both, and the later fullname=Y
    // overrides one of them. The value starts after the first '=', giving "2=3". A bare "city"
    // sets nothing.
    const CompanyReply reply = Read(dir, "name=X\nfullname=Y\nphone=1\nphone=2=3\ncity\n");
    ASSERT_EQ(reply.status, Status::Loaded);
    EXPECT_EQ(reply.profile.fullname, "Y");
    EXPECT_EQ(reply.profile.shortname, "X");
    EXPECT_EQ(reply.profile.phone, "2=3");
    EXPECT_EQ(reply.profile.city, "");
}

TEST(ReadCompanyFileTest, AKeyInsideErrorMeansNoProfile) {
    test::TempDir dir;
    // "err" occurs inside "error", so either line yields NoProfile whatever its order. The
    // fullname read earlier is not kept.
    for (const char* bytes : {"error=1\nfullname=X\n", "fullname=X\nerr=\n"}) {
        const CompanyReply reply = Read(dir, bytes);
        EXPECT_EQ(reply.status, Status::NoProfile) << bytes;
        EXPECT_EQ(reply.profile.fullname, "") << bytes;
    }
}

// An empty key occurs in every name and so names none: a line "=…" sets no field, nor is it
// "error".
TEST(ReadCompanyFileTest, AnEmptyKeyNamesNothing) {
    test::TempDir dir;
    const CompanyReply reply = Read(dir, "fullname=X\n=1\n=Y\r=Z\n");
    ASSERT_EQ(reply.status, Status::Loaded);
    EXPECT_EQ(reply.profile.fullname, "X");
    EXPECT_EQ(reply.profile.nip, "");
}

TEST(ReadCompanyFileTest, EmptyOrMissingFile) {
    test::TempDir dir;
    // An empty file is a loaded profile with every field empty, and a missing file is Unreadable.
    EXPECT_EQ(Read(dir, "").status, Status::Loaded);
    EXPECT_EQ(ReadCompanyFile(dir / "none.kgl").status, Status::Unreadable);
}

TEST(LoadCompanyProfileTest, DownloadsTheLoginsProfileAndDeletesTheCopy) {
    test::TempDir dir;
    test::FakePlatform fake;
    fake.transport.downloads.push_back("fullname=Firma\ncountry=Polska\n");
    // The login's space is escaped as %20. The profile arrives only through a download, with no
    // plain request, and the downloaded copy is deleted once read.
    const auto profile = LoadCompanyProfile("jan k", dir.path(), fake.session);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->fullname, "Firma");
    EXPECT_EQ(fake.transport.downloadUrls,
              std::vector<std::string>{std::string(kBase) + "company.php?login=jan%20k"});
    EXPECT_FALSE(std::filesystem::exists(dir / "company.kgl"));
    EXPECT_TRUE(fake.prompter.shown.empty());
    EXPECT_TRUE(fake.transport.requests.empty());
}

TEST(LoadCompanyProfileTest, NoProfileIsReportedAndTheCopyLeft) {
    test::TempDir dir;
    test::FakePlatform fake;
    fake.transport.downloads.push_back("error=1\n");
    EXPECT_FALSE(LoadCompanyProfile("jan", dir.path(), fake.session));
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_EQ(fake.prompter.shown[0].text, kNoCompanyText);
    EXPECT_EQ(fake.prompter.shown[0].caption, "Błąd");
    EXPECT_EQ(fake.prompter.shown[0].icon, MessageIcon::None);
    // On NoProfile the downloaded copy stays on disk and a single box without an icon is shown.
    EXPECT_TRUE(std::filesystem::exists(dir / "company.kgl"));
}

TEST(LoadCompanyProfileTest, AFailedDownloadNeverReadsAStaleCopy) {
    test::TempDir dir;
    // Left by an earlier opening whose reply was "error".
    test::WriteBytes(dir / "company.kgl", "fullname=Old\n");
    test::FakePlatform fake;
    // A nullopt download stands for a failed one. The earlier copy must be gone afterwards, so
    // "Old" is never read as this login's profile.
    fake.transport.downloads.push_back(std::nullopt);
    EXPECT_FALSE(LoadCompanyProfile("jan", dir.path(), fake.session));
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_EQ(fake.prompter.shown[0].text,
              "Nie udało się pobrać danych firmy z serwera:\r\nPołączenie zostało przerwane "
              "przed końcem odpowiedzi serwera (18).");
    EXPECT_FALSE(std::filesystem::exists(dir / "company.kgl"));
}

TEST(BuildCompanyQueryTest, SendsAllFieldsInOrderEscaped) {
    CompanyProfile p{"A&B",
                     "AB",
                     "Jan Kos",
                     "1",
                     "",
                     "\xb3\xf3"
                     "dzkie",
                     "2",
                     "90-001",
                     "3",
                     "\xa3\xf3"
                     "d\x9f",
                     "a@b.pl",
                     "D\xb3uga 1",
                     "www.a.pl",
                     "9"};
    // Login and password come first, then the fields in the profile's order. The characters '&',
    // '@' and space, and high bytes, are escaped, while '-' and '.' are kept. An empty country
    // still sends "country=".
    EXPECT_EQ(BuildCompanyQuery("jan", "p w", p),
              "edit.company.php?login=jan&password=p%20w&fullname=A%26B&shortname=AB"
              "&contact=Jan%20Kos&phone=1&country=&state=%b3%f3dzkie&mobile=2&zipcode=90-001"
              "&fax=3&city=%a3%f3d%9f&email=a%40b.pl&street=D%b3uga%201&www=www.a.pl&nip=9");
}

TEST(SaveCompanyProfileTest, SendsOnceTellsARejectionOrRefusesWhatIsTooLong) {
    CompanyProfile p;
    p.nip = "9";
    // "OK\n" counts as Sent with no box and "ERROR\n" as Rejected with one box. Each sends exactly
    // one request.
    for (const char* reply : {"OK\n", "ERROR\n"}) {
        test::FakePlatform fake;
        fake.transport.replies.push_back(reply);
        const bool taken = reply == std::string("OK\n");
        EXPECT_EQ(SaveCompanyProfile(p, fake.SignedIn("jan", "pw")),
                  taken ? SendResult::Sent : SendResult::Rejected);
        EXPECT_EQ(fake.transport.requests,
                  std::vector<std::string>{std::string(kBase) + BuildCompanyQuery("jan", "pw", p)});
        EXPECT_EQ(fake.prompter.shown.size(), taken ? 0u : 1u);
        if (!taken) {
            EXPECT_EQ(fake.prompter.shown[0].text, kCompanyNotSavedText);
        }
    }

    // A street of kMaxRequestUrl bytes alone pushes the URL past that bound, so the save is
    // refused before any request and the too-long text is shown.
    p.street.assign(kMaxRequestUrl, 'x');
    test::FakePlatform refused;
    EXPECT_EQ(SaveCompanyProfile(p, refused.SignedIn("jan", "pw")), SendResult::Refused);
    EXPECT_TRUE(refused.transport.requests.empty());
    ASSERT_EQ(refused.prompter.shown.size(), 1u);
    EXPECT_EQ(refused.prompter.shown[0].text, kCompanyTooLongText);
}

}  // namespace
}  // namespace kgl

namespace kgl {
namespace {

TEST(FindProfileListEntryTest, StoredTextRuleButAnEmptyValueSelectsNothing) {
    const std::vector<std::string> states{"---", "Lubelskie", "Mazowieckie",
                                          "\xa3\xf3"
                                          "dzkie"};
    // An empty value selects nothing (-1). Letter case is ignored, as "maz" finding "Mazowieckie"
    // at index 2 shows, and a value matching no entry also gives -1.
    EXPECT_EQ(FindProfileListEntry(states, ""), -1);
    EXPECT_EQ(FindProfileListEntry(states, "maz"), 2);
    EXPECT_EQ(FindProfileListEntry(states,
                                   "\xa3\xf3"
                                   "d"),
              3);
    EXPECT_EQ(FindProfileListEntry(states, "-"), 0);
    EXPECT_EQ(FindProfileListEntry(states, "Opolskie"), -1);
}

}  // namespace
}  // namespace kgl
