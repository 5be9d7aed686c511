/*
 * Checks kgl::FromCp1250 and kgl::ToCp1250 on the same letters in both directions, and how each
 * treats characters it cannot map or an embedded NUL.
 */
#include <QTest>

#include "desktop/TextCodec.h"

class TextCodecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPolishLetterCrossesBothWays() {
        // The bytes and the text hold the same letters in the same order, so one pair checks both
        // directions.
        const std::string bytes =
            "\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf";
        const QString text = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
        QCOMPARE(kgl::FromCp1250(bytes), text);
        QCOMPARE(kgl::ToCp1250(text), bytes);
    }

    void unknownCharactersBecomeQuestionMarks() {
        // The literal is split because "\x80b" would read b as a further hex digit. Only the
        // character that has no byte in the code page becomes '?'.
        QCOMPARE(kgl::ToCp1250(QStringLiteral("a€b中")), std::string("a\x80"
                                                                     "b?"));
        // The explicit length 3 keeps the embedded NUL, which decoding passes through instead of
        // stopping at it.
        QCOMPARE(kgl::FromCp1250(std::string_view("a\0b", 3)), QString::fromUtf16(u"a\0b", 3));
    }
};

QTEST_MAIN(TextCodecTest)
#include "TextCodecTest.moc"
