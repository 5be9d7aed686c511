/*
 * Tests how a message is composed and sent. ChooseMessageForm picks the form from recipient, topic
 * and text, and BuildMessageQuery escapes the login, password and three message fields into a
 * msg.php query. CheckMessage lists the fields that hold nothing but whitespace. SubmitMessage
 * ties these together against a FakePlatform: it refuses before any request on a failed check or
 * an over-long URL; otherwise it sends one request and maps the reply to Sent or Rejected, showing
 * a prompt on rejection.
 */
#include <gtest/gtest.h>

#include "core/messages/MessageForm.h"
#include "core/messages/MessageSend.h"
#include "core/service/RequestSize.h"
#include "support/Fakes.h"

namespace kgl {
namespace {

// The base address that each recorded request starts with; the length test adds it to the query to
// get the full URL.
constexpr const char* kBase = "http://127.0.0.1:8080/kargolek/";

// View needs both topic and text, whatever the recipient; otherwise a non-empty recipient gives
// Addressed and an empty one gives New.
TEST(ChooseMessageFormTest, TextAndTopicTogetherMeanViewElseTheRecipientDecides) {
    EXPECT_EQ(ChooseMessageForm("", "", ""), MessageForm::New);
    EXPECT_EQ(ChooseMessageForm("", "temat", ""), MessageForm::New);
    EXPECT_EQ(ChooseMessageForm("jan", "", ""), MessageForm::Addressed);
    EXPECT_EQ(ChooseMessageForm("jan", "", "tekst"), MessageForm::Addressed);
    EXPECT_EQ(ChooseMessageForm("jan", "temat", ""), MessageForm::Addressed);
    EXPECT_EQ(ChooseMessageForm("jan", "temat", "tekst"), MessageForm::View);
    EXPECT_EQ(ChooseMessageForm("", "temat", "tekst"), MessageForm::View);
}

// Fields are topic, text, recipient; the body's CR LF goes out as %0d%0a rather than being
// dropped, and the recipient is sent under the key reciver.
TEST(BuildMessageQueryTest, EscapesEveryValueAndKeepsTheBodysCrLf) {
    const MessageFields message{"Oferta & cena", "Dzie\xf1 dobry\r\nZ=1", "firma ab"};
    EXPECT_EQ(BuildMessageQuery("jan", "p&w d", message),
              "msg.php?login=jan&password=p%26w%20d&topic=Oferta%20%26%20cena"
              "&text=Dzie%f1%20dobry%0d%0aZ%3d1&reciver=firma%20ab");
}

TEST(CheckMessageTest, RecipientAndBodyMustHoldSomething) {
    struct Case {
        MessageFields message;
        std::vector<MessageField> fields;
    };
    // Whitespace alone, CR LF and tabs included, counts as empty; the topic is never checked, and
    // the recipient's problem is listed before the text's.
    const Case cases[] = {
        {{"t", "tekst", "ola"}, {}},
        {{"", "tekst", "ola"}, {}},  // a topic may stay empty
        {{"t", "", "ola"}, {MessageField::Text}},
        {{"t", " \r\n\t", "ola"}, {MessageField::Text}},
        {{"t", "tekst", ""}, {MessageField::Recipient}},
        {{"t", "tekst", "  "}, {MessageField::Recipient}},
        {{"", "", ""}, {MessageField::Recipient, MessageField::Text}},
    };
    for (const Case& c : cases) {
        std::vector<MessageField> fields;
        for (const MessageProblem& problem : CheckMessage(c.message))
            fields.push_back(problem.field);
        EXPECT_EQ(fields, c.fields) << c.message.text << "|" << c.message.recipient;
    }
}

// Both problems are shown in one prompt joined by CR LF, and no request goes out.
TEST(SubmitMessageTest, AnEmptyMessageIsRefusedUnsentWithEveryMissingField) {
    test::FakePlatform fake;
    EXPECT_EQ(SubmitMessage({"t", "", " "}, fake.SignedIn("jan", "pw")), SendResult::Refused);
    EXPECT_TRUE(fake.transport.requests.empty());
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_EQ(fake.prompter.shown[0].text, std::string(kNoRecipientText) + "\r\n" + kNoMessageText);
}

TEST(SubmitMessageTest, SendsOneRequestAndTellsARejection) {
    // Each reply gets a fresh fake, so the request and prompt counts belong to one submission.
    for (const char* reply : {"OK\n", "WRONG_PW\n"}) {
        test::FakePlatform fake;
        fake.transport.replies.push_back(reply);
        const bool taken = reply == std::string("OK\n");
        EXPECT_EQ(SubmitMessage({"t", "a\r\nb", "ola"}, fake.SignedIn("jan", "pw")),
                  taken ? SendResult::Sent : SendResult::Rejected);
        ASSERT_EQ(fake.transport.requests.size(), 1u);
        EXPECT_EQ(
            fake.transport.requests[0],
            std::string(kBase) + "msg.php?login=jan&password=pw&topic=t&text=a%0d%0ab&reciver=ola");
        if (taken) {
            EXPECT_TRUE(fake.prompter.shown.empty());
        } else {
            ASSERT_EQ(fake.prompter.shown.size(), 1u);
            EXPECT_EQ(fake.prompter.shown[0].text, kMessageNotSentText);
        }
    }
}

// ERROR is told apart from other rejections, and the prompt names an unknown recipient.
TEST(SubmitMessageTest, AnErrorReplyMeansTheRecipientIsUnknown) {
    test::FakePlatform fake;
    fake.transport.replies.push_back("ERROR\n");
    EXPECT_EQ(SubmitMessage({"t", "tekst", "nikt-taki"}, fake.SignedIn("jan", "pw")),
              SendResult::Rejected);
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_EQ(fake.prompter.shown[0].text, kUnknownRecipientText);
}

TEST(SubmitMessageTest, RefusesAMessageLongerThanOneRequestInsteadOfCuttingIt) {
    // The URL of the same message with an empty text; kMaxRequestUrl minus its size is the room
    // left for the body, one byte per plain letter.
    const std::string fixed = std::string(kBase) + BuildMessageQuery("jan", "pw", {"t", "", "ola"});
    MessageFields fits{"t", std::string(kMaxRequestUrl - fixed.size(), 'x'), "ola"};
    test::FakePlatform fake;
    fake.transport.replies.push_back("OK\n");
    EXPECT_EQ(SubmitMessage(fits, fake.SignedIn("jan", "pw")), SendResult::Sent);
    EXPECT_EQ(fake.transport.requests.at(0).size(), kMaxRequestUrl);

    // One byte more, or a Polish letter that escaping makes three bytes long, is too much.
    for (const char* extra : {"x", "\xb3"}) {
        // One byte over the limit; replacing the last byte with the non-ASCII one makes it three
        // over, since escaping turns that byte into three.
        MessageFields tooLong{"t", std::string(kMaxRequestUrl - fixed.size() - 1, 'x') + "yy",
                              "ola"};
        tooLong.text.back() = extra[0];
        test::FakePlatform refused;
        EXPECT_EQ(SubmitMessage(tooLong, refused.SignedIn("jan", "pw")), SendResult::Refused);
        EXPECT_TRUE(refused.transport.requests.empty());
        ASSERT_EQ(refused.prompter.shown.size(), 1u);
        EXPECT_EQ(refused.prompter.shown[0].text, kMessageTooLongText);
    }
}

}  // namespace
}  // namespace kgl
