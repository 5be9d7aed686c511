/*
 * Qt Test checks for CMyComboBox. SetEntries must show byte-string entries sorted for a Polish
 * reader, while SelectedEntry still returns the original bytes. SetLocked(true) must make the
 * widget ignore the mouse and the keyboard without greying it or changing its palette. An unlocked
 * combo must open its popup on a click. The widget tests parent the combo to a shown window and
 * wait until it is exposed, because clicks and key events only reach a visible widget.
 */
#include <QListView>
#include <QPalette>
#include <QTest>

#include "gui/adeditor/CMyComboBox.h"

using kgl::CMyComboBox;

namespace {

// Windows-1250: "Łódź" sorts after "Lublin" and before "Opole" for a Polish reader.
const std::vector<std::string> kEntries = {"Opole", "\xa3\xf3\x64\x9f", "Lublin", "Bia\xb3ystok"};

}  // namespace

class CMyComboBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesAreShownInPolishOrderAndKeepTheirBytes() {
        CMyComboBox combo;
        combo.SetEntries(kEntries);
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.itemText(0), QStringLiteral("Białystok"));
        QCOMPARE(combo.itemText(1), QStringLiteral("Lublin"));
        QCOMPARE(combo.itemText(2), QStringLiteral("Łódź"));
        QCOMPARE(combo.itemText(3), QStringLiteral("Opole"));
        // Setting entries leaves nothing chosen, so SelectedEntry returns null rather than the
        // first item.
        QCOMPARE(combo.currentIndex(), -1);
        QVERIFY(combo.SelectedEntry() == nullptr);
        combo.setCurrentIndex(2);
        // Display index 2 maps back to kEntries[1], which shows that sorting keeps each item
        // linked to its stored bytes.
        QCOMPARE(*combo.SelectedEntry(), std::string("\xa3\xf3\x64\x9f"));
    }

    void lockedComboIgnoresTheMouseAndTheKeys() {
        QWidget window;
        auto* combo = new CMyComboBox(&window);
        combo->SetEntries(kEntries);
        combo->setCurrentIndex(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Captured before locking, so the later comparison proves that locking changes no colours.
        const QPalette before = combo->palette();
        combo->SetLocked(true);

        QTest::mouseClick(combo, Qt::LeftButton);
        QTest::mouseDClick(combo, Qt::LeftButton);
        // Neither a click nor a double-click opened the popup or changed the choice.
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentIndex(), 1);

        combo->setFocus();
        // Unlocked, these keys would step through the items, jump to the ends, open the list
        // (Space, F4) or jump to an entry by its first letter (O).
        for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home,
                        Qt::Key_Right, Qt::Key_Space, Qt::Key_F4, Qt::Key_O})
            QTest::keyClick(combo, Qt::Key(key));
        // Alt+Down and typed text are the remaining keyboard ways to open the list or search the
        // items.
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClicks(combo, QStringLiteral("Bo"));
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentIndex(), 1);

        // Unlocked, the same keys move it again.
        combo->SetLocked(false);
        QTest::keyClick(combo, Qt::Key_Down);
        // Down moves from 1 to 2, which proves that the earlier keys were blocked by the lock and
        // not simply ineffective.
        QCOMPARE(combo->currentIndex(), 2);
        combo->SetLocked(true);

        // Locked, the list keeps its look: enabled, black on white.
        QVERIFY(combo->isEnabled());
        QCOMPARE(combo->palette(), before);
        QCOMPARE(combo->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
        QCOMPARE(combo->palette().color(QPalette::Active, QPalette::Button), QColor(Qt::white));
    }

    void unlockedComboOpensOnAClick() {
        QWidget window;
        auto* combo = new CMyComboBox(&window);
        combo->SetEntries(kEntries);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(combo, Qt::LeftButton);
        // Polls, because the popup may become visible only after the click event has returned.
        QTRY_VERIFY(combo->view()->isVisible());
        // Closes the popup before the window and combo are destroyed.
        combo->hidePopup();
    }
};

QTEST_MAIN(CMyComboBoxTest)
#include "CMyComboBoxTest.moc"
