// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, run as a child process: help and version
// without a display, bad options and arguments, no reachable display, and
// Qt's own options still taken: on platforms that need no display, and
// -display naming a private X server ("@X@" in a row), where Xvfb exists;
// the platform chosen quietly; an unknown platform and an X server that
// takes the connection and never answers ("@DIAM@") and an unknown style
// refused in one line;
// a limit of processes ("@NPROC=N" in a row's environment) that leaves no
// thread to start for the program's X check or for Qt: one line, status 1.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int TetapJalan = -1; // the game starts and keeps running

class TesBarisPerintah : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void statusDanCetakan_data();
    void statusDanCetakan();

private:
    QProcess xvfb_;
    QString layarX_;  // ":N" of the private X server, empty without one
    QTcpServer diam_; // accepts X connections and never answers
    QString layarDiam_;
};

// A private Xvfb on a free display number (as the end-to-end tests pick it).
void TesBarisPerintah::initTestCase() {
    // The kernel completes the connections; nobody ever reads them.
    for (int coba = 0; coba < 20 && layarDiam_.isEmpty(); ++coba) {
        const int n = 100 + QRandomGenerator::global()->bounded(800);
        if (diam_.listen(QHostAddress::LocalHost, static_cast<quint16>(6000 + n)))
            layarDiam_ = QStringLiteral("127.0.0.1:%1").arg(n);
    }
    diam_.pauseAccepting();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) return;
    for (int coba = 0; coba < 20 && layarX_.isEmpty(); ++coba) {
        const int n = 200 + QRandomGenerator::global()->bounded(700);
        const QString soket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) || QFile::exists(soket))
            continue;
        xvfb_.start(program, {QStringLiteral(":%1").arg(n), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!xvfb_.waitForStarted()) return;
        QDeadlineTimer batas(10000);
        while (!QFile::exists(soket) && xvfb_.state() == QProcess::Running && !batas.hasExpired())
            QTest::qWait(50);
        if (QFile::exists(soket) && xvfb_.state() == QProcess::Running)
            layarX_ = QStringLiteral(":%1").arg(n);
        else
            xvfb_.waitForFinished(); // the number was taken meanwhile: another one
    }
}

void TesBarisPerintah::cleanupTestCase() {
    if (xvfb_.state() == QProcess::NotRunning) return;
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
    xvfb_.waitForFinished();
}

void TesBarisPerintah::statusDanCetakan_data() {
    QTest::addColumn<QStringList>("argumen");
    // NAME=VALUE sets a variable for the child.
    QTest::addColumn<QStringList>("lingkungan");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stdoutPola");
    QTest::addColumn<QString>("stderrPola");

    // The help names both ways to play and lists the keys after the options.
    const QString help =
        QStringLiteral("^Usage: \\S*kavrisu \\[options\\]\\n(.*\\n)*.*mouse, or with the "
                       "keyboard\\n(.*\\n)*Options:\\n(.*\\n)*.*-h, --help.*\\n.*--version(.*\\n)*"
                       "Keys:\\n(.*\\n)*  Arrow keys .*\\n.*Board: move the square cursor\\.\\n"
                       "(.*\\n)*  I \\(held\\) .*\\n(.*\\n)*  S  .*\\n");
    const QString versi =
        QStringLiteral("^Kavrisu Classic " KAVRISU_VERSION "\\n(.*\\n)*.*GPL-3.0-or-later");
    const QStringList tanpaLayar;
    const QStringList offscreen{QStringLiteral("QT_QPA_PLATFORM=offscreen")};

    QTest::newRow("--help") << QStringList{"--help"} << tanpaLayar << 0 << help << "";
    QTest::newRow("-h") << QStringList{"-h"} << tanpaLayar << 0 << help << "";
    QTest::newRow("--help after Qt options")
        << QStringList{"-platform", "xcb", "-display", ":0", "--help"} << tanpaLayar << 0 << help
        << "";
    QTest::newRow("--version") << QStringList{"--version"} << tanpaLayar << 0 << versi << "";
    QTest::newRow("-v") << QStringList{"-v"} << tanpaLayar << 0 << versi << "";
    QTest::newRow("--version with a dead display")
        << QStringList{"--version"} << QStringList{"DISPLAY=:4999"} << 0 << versi << "";

    QTest::newRow("unknown long option")
        << QStringList{"--fullscreen"} << offscreen << 2 << ""
        << "^kavrisu: Unknown option 'fullscreen'\\. Try 'kavrisu --help'\\.\\n$";
    QTest::newRow("unknown single-dash option") << QStringList{"-x"} << tanpaLayar << 2 << ""
                                                << "^kavrisu: Unknown option 'x'.*\\n$";
    QTest::newRow("Qt option without its value") << QStringList{"-style"} << offscreen << 2 << ""
                                                 << "^kavrisu: Missing value after '-style'.*\\n$";
    QTest::newRow("Qt option with =value that Qt would ignore")
        << QStringList{"--platform=offscreen"} << tanpaLayar << 2 << ""
        << "^kavrisu: give the value of '--platform' as the next argument\\. Try 'kavrisu "
           "--help'\\.\\n$";
    QTest::newRow("stray argument") << QStringList{"game.txt"} << offscreen << 2 << ""
                                    << "^kavrisu: unexpected argument 'game.txt'.*\\n$";
    QTest::newRow("--version with an argument")
        << QStringList{"--version", "extra"} << tanpaLayar << 2 << ""
        << "^kavrisu: unexpected argument 'extra'\\. Try 'kavrisu --help'\\.\\n$";
    QTest::newRow("--help with an argument")
        << QStringList{"--help", "extra"} << tanpaLayar << 0 << help << "";

    QTest::newRow("no display set")
        << QStringList{} << tanpaLayar << 1 << ""
        << "^kavrisu: no graphical display to open \\(DISPLAY and WAYLAND_DISPLAY are not "
           "set\\); start the game from a desktop session\\n$";
    QTest::newRow("DISPLAY that cannot be opened")
        << QStringList{} << QStringList{"DISPLAY=:4999"} << 1 << ""
        << "^kavrisu: cannot open the X display \":4999\"; start .*\\n$";
    QTest::newRow("-display that cannot be opened")
        << QStringList{"-display", ":4998"} << tanpaLayar << 1 << ""
        << "^kavrisu: cannot open the X display \":4998\"; .*\\n$";
    QTest::newRow("-platform xcb without a display")
        << QStringList{"-platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << 1 << ""
        << "^kavrisu: no graphical display to open .*\\n$";
    QTest::newRow("Wayland socket and DISPLAY both dead")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=nowhere-0", "DISPLAY=:4999"} << 1 << ""
        << "^kavrisu: cannot open the X display \":4999\" or the Wayland display "
           "\"nowhere-0\"; .*\\n$";
    QTest::newRow("X display that never answers")
        << QStringList{} << QStringList{"DISPLAY=@DIAM@"} << 1 << ""
        << "^kavrisu: the X display \"127\\.0\\.0\\.1:\\d+\" did not answer within \\d+ s; "
           "start the game from a desktop session\\n$";
    // One process (the program itself): its X check cannot start a thread.
    // Two: the check can, Qt cannot start both the thread it reads X events
    // on and its D-Bus thread.
    const QString tanpaBenang =
        QStringLiteral("^kavrisu: cannot start a thread \\(Resource temporarily unavailable\\); "
                       "too many processes are running\\n$");
    QTest::newRow("no thread for the X check")
        << QStringList{} << QStringList{"DISPLAY=@X@", "@NPROC=1"} << 1 << "" << tanpaBenang;
    QTest::newRow("no thread for Qt")
        << QStringList{} << QStringList{"DISPLAY=@X@", "@NPROC=2"} << 1 << "" << tanpaBenang;
    const QString tidakAda =
        QStringLiteral("^kavrisu: no Qt platform plug-in \"%1\" \\(installed: .*xcb.*\\)\\n$");
    QTest::newRow("QT_QPA_PLATFORM names no plug-in")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=bogus", "DISPLAY=@X@"} << 1 << ""
        << tidakAda.arg(QStringLiteral("bogus"));
    QTest::newRow("-platform names no plug-in")
        << QStringList{"-platform", "bogus"} << QStringList{"DISPLAY=@X@"} << 1 << ""
        << tidakAda.arg(QStringLiteral("bogus"));
    // Styles as platforms: one line naming the installed ones; the default
    // style, quietly, for a desktop's QT_STYLE_OVERRIDE that names none.
    const QString gayaTidakAda =
        QStringLiteral("^kavrisu: no Qt style \"%1\" \\(installed: .*fusion.*\\)\\n$");
    QTest::newRow("-style names no style")
        << QStringList{"-style", "bogus"} << QStringList{"DISPLAY=@X@"} << 1 << ""
        << gayaTidakAda.arg(QStringLiteral("bogus"));
    QTest::newRow("-style=name names no style") << QStringList{"-style=Bogus"} << offscreen << 1
                                                << "" << gayaTidakAda.arg(QStringLiteral("Bogus"));

    const QStringList opsiQt{"-platform",
                             "offscreen",
                             "-reverse",
                             "-style",
                             "Fusion",
                             "-qwindowtitle",
                             "Kavrisu Classic",
                             "--qwindowgeometry",
                             "+10+10",
                             "-stylesheet=",
                             "--"};
    // Qt remarks on the empty style sheet.
    QTest::newRow("-platform offscreen with Qt options") << opsiQt << tanpaLayar << TetapJalan << ""
                                                         << "QCss";
    QTest::newRow("-display names a live X server")
        << QStringList{"-display", "@X@"} << tanpaLayar << TetapJalan << ""
        << "";
    QTest::newRow("-display wins over a dead DISPLAY")
        << QStringList{"-display", "@X@", "-platform", "xcb"} << QStringList{"DISPLAY=:4999"}
        << TetapJalan << ""
        << "";
    // The platform chosen without a word: a stale Wayland socket name,
    // GNOME's Wayland session, a list whose first entry is dead.
    QTest::newRow("stale WAYLAND_DISPLAY beside a live X display")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=gone-0", "DISPLAY=@X@"} << TetapJalan << ""
        << "";
    QTest::newRow("GNOME's Wayland session with Xwayland")
        << QStringList{}
        << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=GNOME",
                       "WAYLAND_DISPLAY=gone-0", "DISPLAY=@X@"}
        << TetapJalan << ""
        << "";
    QTest::newRow("QT_QPA_PLATFORM list with a dead Wayland first")
        << QStringList{}
        << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=gone-0", "DISPLAY=@X@"}
        << TetapJalan << ""
        << "";
    QTest::newRow("-style in another case")
        << QStringList{"-style", "fUsIoN"} << offscreen << TetapJalan << ""
        << "";
    QTest::newRow("QT_STYLE_OVERRIDE names no style")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen", "QT_STYLE_OVERRIDE=bogus"}
        << TetapJalan << ""
        << "";
    QTest::newRow("QT_QPA_PLATFORM=minimal with -style=")
        << QStringList{"-style=Fusion"} << QStringList{"QT_QPA_PLATFORM=minimal"} << TetapJalan
        << ""
        << "";
}

void TesBarisPerintah::statusDanCetakan() {
    QFETCH(QStringList, argumen);
    QFETCH(QStringList, lingkungan);
    QFETCH(int, status);
    QFETCH(QString, stdoutPola);
    QFETCH(QString, stderrPola);

    // Fills in a server's name; false where the row needs a server that
    // could not be had.
    const auto ganti = [&](const QString& tanda, const QString& layar) {
        if (argumen.filter(tanda).isEmpty() && lingkungan.filter(tanda).isEmpty()) return true;
        argumen.replaceInStrings(tanda, layar);
        lingkungan.replaceInStrings(tanda, layar);
        return !layar.isEmpty();
    };
    if (!ganti(QStringLiteral("@X@"), layarX_)) QSKIP("no Xvfb");
    if (!ganti(QStringLiteral("@DIAM@"), layarDiam_)) QSKIP("no free port for a silent X server");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* n : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(n));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    rlim_t batasProses = 0;
    for (const QString& s : lingkungan) {
        if (s.startsWith(QLatin1String("@NPROC=")))
            batasProses = s.section(u'=', 1).toULong();
        else
            env.insert(s.section(u'=', 0, 0), s.section(u'=', 1));
    }

    if (batasProses > 0) {
        // In a sanitizer build the leak check at the end needs a thread of
        // its own, which the limit refuses.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    }
    QProcess anak;
    anak.setProcessEnvironment(env);
    if (batasProses > 0) {
        // The limit binds every user but root: as root the child runs as a
        // user id no other process has.
        const auto pengguna =
            static_cast<uid_t>(200000 + QRandomGenerator::global()->bounded(100000));
        anak.setChildProcessModifier([batasProses, pengguna] {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setresgid(pengguna, pengguna, pengguna) != 0 ||
                 ::setresuid(pengguna, pengguna, pengguna) != 0))
                ::_exit(125);
            rlimit batas{};
            if (::getrlimit(RLIMIT_NPROC, &batas) != 0) ::_exit(125);
            batas.rlim_cur = batasProses;
            if (::setrlimit(RLIMIT_NPROC, &batas) != 0) ::_exit(125);
        });
    }
    anak.start(QStringLiteral(KAVRISU_PROGRAM), argumen);
    QVERIFY2(anak.waitForStarted(), qPrintable(anak.errorString()));

    if (status == TetapJalan) {
        // A refused command line ends at once; give a loaded machine time.
        const bool berakhir = anak.waitForFinished(3000);
        const QByteArray err = anak.readAllStandardError();
        if (!berakhir) {
            anak.kill();
            anak.waitForFinished();
        }
        QVERIFY2(!berakhir, qPrintable(QStringLiteral("ended with status %1: %2")
                                           .arg(anak.exitCode())
                                           .arg(QString::fromLocal8Bit(err))));
        QVERIFY2(!err.contains("kavrisu:"), err.constData());
        // Quiet unless the row allows Qt's own remarks on the user's options.
        if (stderrPola.isEmpty()) QVERIFY2(err.isEmpty(), err.constData());
        return;
    }

    // Refused within 10 s, also when a display never answers.
    QElapsedTimer jam;
    jam.start();
    QVERIFY(anak.waitForFinished(30000));
    if (batasProses > 0 && anak.exitCode() == 125) QSKIP("cannot run a child as another user");
    QVERIFY2(jam.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(jam.elapsed())));
    const QString out = QString::fromLocal8Bit(anak.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(anak.readAllStandardError());
    QCOMPARE(anak.exitStatus(), QProcess::NormalExit);
    QVERIFY2(anak.exitCode() == status,
             qPrintable(QStringLiteral("status %1, stderr: %2").arg(anak.exitCode()).arg(err)));
    if (stdoutPola.isEmpty()) {
        QVERIFY2(out.isEmpty(), qPrintable(out));
    } else {
        QVERIFY2(QRegularExpression(stdoutPola).match(out).hasMatch(), qPrintable(out));
        QVERIFY2(out.count(u'\n') <= 24, "more than one screen");
    }
    if (stderrPola.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(QRegularExpression(stderrPola).match(err).hasMatch(), qPrintable(err));
}

} // namespace

QTEST_GUILESS_MAIN(TesBarisPerintah)
#include "tst_baris_perintah.moc"
