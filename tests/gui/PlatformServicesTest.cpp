/*
 * Tests three desktop services against throwaway folders and sockets: the XDG autostart entry, the
 * choice of data directory and the single-instance socket. initTestCase points XDG_CONFIG_DIRS at
 * a temporary folder held for the whole run, so a test that writes the .conf file there steers
 * MachineDataDirectory and FindDataDirectory. The data-directory tests build program, user and
 * shared folders holding a combo.kgl, then check which folder is chosen and whether the file is
 * copied into it. The single-instance tests start a listener under a name made from the process id
 * and reach it from another process or from a raw socket.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "SecondStart.h"
#include "desktop/DataDirectory.h"
#include "gui/platform/SingleInstance.h"
#include "gui/platform/XdgAutostart.h"

using namespace kgl;

namespace {

// Returns an empty string when the file cannot be opened, so a missing file never equals any
// expected non-empty content.
QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Truncate makes a later write replace earlier content instead of leaving an old tail; a failed
// open is recorded by QVERIFY, which returns from this helper only.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

class PlatformServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(configDirs_.isValid());
        // The machine-wide settings are looked up in the XDG configuration folders.
        qputenv("XDG_CONFIG_DIRS", configDirs_.path().toUtf8());
    }

    // The data folder holds an executable file named after the program, so the entry's Exec line
    // starts that file in double quotes; Unregister then deletes the entry.
    void autostartStartsTheProgramFileOfTheDataDirectory() {
        QTemporaryDir home, data;
        XdgAutostart autostart(home.filePath("autostart"));
        const QString program = QDir(data.path()).filePath("kargolek");
        WriteFile(program, "#!/bin/sh\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        autostart.Register(data.path().toStdString());
        const QString entry = ReadAll(autostart.EntryPath());
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY2(entry.contains("\nExec=\"" + program + "\"\n"), qPrintable(entry));

        autostart.Unregister();
        QVERIFY(!QFileInfo::exists(autostart.EntryPath()));
        autostart.Unregister();  // a missing entry is no error
    }

    // With nothing in the data folder, Exec falls back to the running binary, here the test
    // executable, still double-quoted even though the autostart folder's name holds a dollar sign.
    void autostartWithoutProgramFileStartsTheRunningProgramQuoted() {
        QTemporaryDir home, data;
        XdgAutostart autostart(home.filePath("a$b"));
        autostart.Register(data.path().toStdString());
        const QString entry = ReadAll(autostart.EntryPath());
        QVERIFY2(entry.contains("\nExec=\"" + QCoreApplication::applicationFilePath() + "\"\n"),
                 qPrintable(entry));
    }

    void dataDirectoryFallsBackToTheProgramFolderThenTheUserFolder() {
        QTemporaryDir program, user;
        WriteFile(QDir(program.path()).filePath("combo.kgl"), "Polska\n");
        // The program folder holds combo.kgl and can be written, so it is chosen over the user
        // folder; the third place is left empty.
        QCOMPARE(FindDataDirectory({program.path(), user.filePath("kargolek"), {}}),
                 program.path());

        // An installed program's folder cannot be written: the user's folder, with combo.kgl.
        QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
        // Permission bits do not stop root, so the rest of the test means something only when a
        // write really fails.
        if (QFileInfo(program.path()).isWritable() &&
            QFile(program.filePath("x")).open(QIODevice::WriteOnly)) {
            QSKIP("running as root: every folder is writable");
        }
        const QString userDir = user.filePath("kargolek");
        // The read-only program folder is passed over; the user folder is created and gets a copy
        // of the program folder's combo.kgl.
        QCOMPARE(FindDataDirectory({program.path(), userDir, {}}), userDir);
        QCOMPARE(ReadAll(QDir(userDir).filePath("combo.kgl")), QStringLiteral("Polska\n"));
        QFile::setPermissions(program.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void anInstalledProgramKeepsItsDataInTheUserFolder() {
        // An unpacked tree: bin/ with the program, share/kargolek/ with the shipped dictionaries.
        // The bin folder is writable here, as it is to root: still the user's folder is used.
        QTemporaryDir root, user;
        QVERIFY(QDir(root.path()).mkpath("bin") && QDir(root.path()).mkpath("share/kargolek"));
        WriteFile(root.filePath("share/kargolek/combo.kgl"), "Polska\n");
        const DataDirectoryPlaces places{root.filePath("bin"), user.filePath("Kargolek"),
                                         root.filePath("share/kargolek")};

        // A shared folder holding combo.kgl sends the data to the user folder even though bin is
        // writable; the file is copied there and nothing is written into bin.
        QCOMPARE(FindDataDirectory(places), places.userDirectory);
        QCOMPARE(ReadAll(user.filePath("Kargolek/combo.kgl")), QStringLiteral("Polska\n"));
        QVERIFY(QDir(places.programDirectory).isEmpty());

        // Later starts keep the user's copy as it is.
        WriteFile(user.filePath("Kargolek/combo.kgl"), "Czechy\n");
        // A second call finds combo.kgl already in the user folder and does not copy over it, so
        // the edited content survives.
        QCOMPARE(FindDataDirectory(places), places.userDirectory);
        QCOMPARE(ReadAll(user.filePath("Kargolek/combo.kgl")), QStringLiteral("Czechy\n"));
    }

    void dataDirectoryFromTheMachineWideSettingsComesFirst() {
        QTemporaryDir program;
        // The file sits directly in the XDG_CONFIG_DIRS folder; its dir value is returned as
        // written and outranks the writable program folder.
        WriteFile(configDirs_.filePath("Kargolek.conf"), "[General]\ndir=/srv/kargolek\n");
        QCOMPARE(MachineDataDirectory(), QStringLiteral("/srv/kargolek"));
        QCOMPARE(FindDataDirectory({program.path(), {}, {}}), QStringLiteral("/srv/kargolek"));
    }

    // The administrator's folder gets the installed program's dictionaries, as the user's does,
    // and keeps its own once it has them.
    void theMachineWideDataDirectoryGetsTheShippedDictionaries() {
        QTemporaryDir root, machine;
        QVERIFY(QDir(root.path()).mkpath("bin") && QDir(root.path()).mkpath("share/kargolek"));
        WriteFile(root.filePath("share/kargolek/combo.kgl"), "Polska\n");
        WriteFile(configDirs_.filePath("Kargolek.conf"),
                  "[General]\ndir=" + machine.path().toUtf8() + "\n");
        // No user folder is given, so only the machine-wide setting can supply the answer.
        const DataDirectoryPlaces places{root.filePath("bin"), {}, root.filePath("share/kargolek")};

        QCOMPARE(FindDataDirectory(places), machine.path());
        QCOMPARE(ReadAll(machine.filePath("combo.kgl")), QStringLiteral("Polska\n"));

        WriteFile(machine.filePath("combo.kgl"), "Czechy\n");
        QCOMPARE(FindDataDirectory(places), machine.path());
        QCOMPARE(ReadAll(machine.filePath("combo.kgl")), QStringLiteral("Czechy\n"));
        QFile::remove(configDirs_.filePath("Kargolek.conf"));
    }

    void secondInstanceBringsTheRunningOneForward() {
        const QString name =
            QStringLiteral("kargolek-test-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(name);
        // Nothing listens under this name yet, so asking a running instance to show fails.
        QVERIFY(!first.AskRunningInstanceToShow());
        QVERIFY(first.Listen());
        QWidget window;
        QObject::connect(&first, &SingleInstance::showRequested, &window, &QWidget::show);

        QProcess second;
        test::StartSecondStart(second, name);
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 10000);
        // The child may already have exited; waitForFinished on a process that is not running
        // returns false, hence the state check first.
        QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(SingleInstance::DefaultName() != name);
    }

    void aConnectionWithoutTheRequestShowsNothing() {
        const QString name =
            QStringLiteral("kargolek-probe-%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(name);
        QVERIFY(first.Listen());
        QSignalSpy requests(&first, &SingleInstance::showRequested);
        QLocalSocket probe;
        probe.connectToServer(name);
        QVERIFY(probe.waitForConnected(1000));
        // A line that is not the show request: the listener drops the connection, which
        // QTRY_COMPARE waits for by polling, and emits no showRequested.
        probe.write("hello\n");
        QVERIFY(probe.waitForBytesWritten(1000));
        QTRY_COMPARE(probe.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(requests.count(), 0);
    }

private:
    QTemporaryDir configDirs_;
};

QTEST_MAIN(PlatformServicesTest)
#include "PlatformServicesTest.moc"
