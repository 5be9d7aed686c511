#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "SecondStart.h"
#include "desktop/DataDirectory.h"
#include "desktop/QtPath.h"
#include "gui/platform/RunKeyAutostart.h"
#include "gui/platform/SingleInstance.h"

using namespace kgl;

namespace {

// A key of the test's own beside the user's real Run key, which is never touched.
QString TestRunKey() {
    return QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\KargolekTest-%1\\Run")
        .arg(QCoreApplication::applicationPid());
}

const QString kMachineKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kargolek");

}  // namespace

// The desktop services whose Windows form differs from Linux's: the Run key, the machine-wide
// data directory in the registry, the single instance over a named pipe.
class WindowsServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() {
        QSettings(TestRunKey(), QSettings::NativeFormat).remove(QString());
        QSettings(kMachineKey, QSettings::NativeFormat).remove(QStringLiteral("dir"));
    }

    void theRunKeyStartsTheProgramOfTheDataDirectoryQuoted() {
        QTemporaryDir data;
        const QString program = QDir(data.path()).filePath("Kargolek.exe");
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        RunKeyAutostart autostart(TestRunKey());

        autostart.Register(ToPath(data.path()));
        QCOMPARE(autostart.Entry(), "\"" + QDir::toNativeSeparators(program) + "\"");

        autostart.Unregister();
        QCOMPARE(autostart.Entry(), QString());
        autostart.Unregister();  // a missing entry is no error
    }

    void anInstalledProgramIsStartedFromWhereItIs() {
        QTemporaryDir data;
        RunKeyAutostart autostart(TestRunKey());
        autostart.Register(ToPath(data.path()));
        QCOMPARE(autostart.Entry(),
                 "\"" + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + "\"");
    }

    void theMachineWideDataDirectoryComesFromTheRegistry() {
        QTemporaryDir program;
        QSettings machine(kMachineKey, QSettings::NativeFormat);
        machine.setValue(QStringLiteral("dir"), QStringLiteral("D:\\Dane\\Kargolek – łódź"));
        machine.sync();
        QCOMPARE(MachineDataDirectory(), QStringLiteral("D:\\Dane\\Kargolek – łódź"));
        QCOMPARE(FindDataDirectory({program.path(), {}, {}}),
                 QStringLiteral("D:\\Dane\\Kargolek – łódź"));

        // A value that is not a text counts as absent.
        machine.setValue(QStringLiteral("dir"), 7);
        machine.sync();
        QCOMPARE(MachineDataDirectory(), QString());
    }

    // A second start, in a process of its own as on a desktop, reaches the running instance.
    void aSecondStartBringsTheRunningOneForward() {
        const QString name =
            QStringLiteral("kargolek-test-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(name);
        QVERIFY(first.Listen());
        QSignalSpy requests(&first, &SingleInstance::showRequested);
        QVERIFY(!SingleInstance(name + QStringLiteral("-none")).AskRunningInstanceToShow());
        QProcess second;
        test::StartSecondStart(second, name);
        QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 1, 20000);
        QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
    }
};

QTEST_MAIN(WindowsServicesTest)
#include "WindowsServicesTest.moc"
