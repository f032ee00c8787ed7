// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/baris_perintah.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef KAVRISU_XCB
#include <xcb/xcb.h>
#endif

#ifndef KAVRISU_VERSION
#define KAVRISU_VERSION "0"
#endif

namespace kavrisu {
namespace {

const char* const NamaProgram = "kavrisu";

void Cetak(FILE* ke, const QString& teks) {
    const QByteArray b = teks.toLocal8Bit();
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), ke);
    std::fflush(ke);
}

// Qt's own options, which QGuiApplication, QApplication and the X11 plug-in
// take off the command line; accepted here and left out of the help text.
const char* const OpsiQtDenganNilai[] = {"platform",
                                         "platformpluginpath",
                                         "platformtheme",
                                         "plugin",
                                         "qwindowgeometry",
                                         "geometry",
                                         "qwindowicon",
                                         "icon",
                                         "qwindowtitle",
                                         "title",
                                         "session",
                                         "display",
                                         "name",
                                         "visual",
                                         "style",
                                         "stylesheet",
                                         "qmljsdebugger"};
const char* const OpsiQtTanpaNilai[] = {"reverse", "widgetcount", "testability",
                                        "nograb",  "dograb",      "sync"};

void TambahOpsiQt(QCommandLineParser& p) {
    for (const char* n : OpsiQtDenganNilai) {
        QCommandLineOption o(QString::fromLatin1(n), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
    for (const char* n : OpsiQtTanpaNilai) {
        QCommandLineOption o(QString::fromLatin1(n));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
}

bool OpsiQtDenganNilaiBernama(const QString& nama) {
    for (const char* n : OpsiQtDenganNilai)
        if (nama == QLatin1String(n)) return true;
    return false;
}

// Qt reads the value of its options from the next argument; only -style,
// -stylesheet and -qmljsdebugger also take "=value". Returns a Qt option
// given as "-name=value" that Qt would silently ignore, or an empty string.
QString OpsiQtDenganSamaDengan(const QStringList& argumen) {
    for (qsizetype i = 1; i < argumen.size(); ++i) {
        const QString& a = argumen.at(i);
        if (a == QLatin1String("--")) break;
        if (!a.startsWith(u'-')) continue;
        QString nama = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype sama = nama.indexOf(u'=');
        if (sama < 0) {
            if (OpsiQtDenganNilaiBernama(nama)) ++i; // its value
            continue;
        }
        nama.truncate(sama);
        if (OpsiQtDenganNilaiBernama(nama) && nama != QLatin1String("style") &&
            nama != QLatin1String("stylesheet") && nama != QLatin1String("qmljsdebugger"))
            return a.left(a.indexOf(u'='));
    }
    return {};
}

// A Unix socket at JALUR accepts a connection.
bool SoketMenjawab(const QByteArray& jalur) {
    sockaddr_un alamat{};
    if (jalur.isEmpty() || static_cast<size_t>(jalur.size()) >= sizeof alamat.sun_path)
        return false;
    alamat.sun_family = AF_UNIX;
    std::memcpy(alamat.sun_path, jalur.constData(), static_cast<size_t>(jalur.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    const bool ok = ::connect(s, reinterpret_cast<const sockaddr*>(&alamat), sizeof alamat) == 0;
    ::close(s);
    return ok;
}

// An X server at NAMA (empty: none named) accepts us, authorisation included.
bool XBisaDibuka(const QByteArray& nama) {
    if (nama.isEmpty()) return false;
#ifdef KAVRISU_XCB
    xcb_connection_t* c = xcb_connect(nama.constData(), nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return ok;
#else
    return true;
#endif
}

// The compositor's socket named by WAYLAND_DISPLAY (relative to
// XDG_RUNTIME_DIR) answers.
bool WaylandBisaDibuka() {
    QByteArray nama = qgetenv("WAYLAND_DISPLAY");
    if (nama.isEmpty()) nama = "wayland-0"; // the compositor's usual name
    if (nama.startsWith('/')) return SoketMenjawab(nama);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && SoketMenjawab(runtime + '/' + nama);
}

// The platforms Qt would try, in its order: the -platform option, else
// QT_QPA_PLATFORM, else Wayland and X11 as the session offers them.
QStringList PilihanPlatform(const QCommandLineParser& p) {
    QString daftar = p.value(QStringLiteral("platform"));
    if (daftar.isEmpty()) daftar = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (daftar.isEmpty()) {
        QStringList bawaan;
        if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
            qgetenv("XDG_SESSION_TYPE") == "wayland")
            bawaan << QStringLiteral("wayland");
        bawaan << QStringLiteral("xcb");
        return bawaan;
    }
    QStringList hasil;
    for (const QString& s : daftar.split(u';', Qt::SkipEmptyParts)) hasil << s.section(u':', 0, 0);
    return hasil;
}

// Empty when one of the platforms can show windows, else the line to print.
QString MasalahLayar(const QCommandLineParser& p) {
    QByteArray x11 = p.value(QStringLiteral("display")).toLocal8Bit();
    if (x11.isEmpty()) x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QStringList dicoba;
    for (const QString& platform : PilihanPlatform(p)) {
        if (platform == QLatin1String("xcb")) {
            if (XBisaDibuka(x11)) return {};
            if (!x11.isEmpty())
                dicoba << QStringLiteral("the X display \"%1\"").arg(QString::fromLocal8Bit(x11));
        } else if (platform.startsWith(QLatin1String("wayland"))) {
            if (WaylandBisaDibuka()) return {};
            if (!wayland.isEmpty())
                dicoba << QStringLiteral("the Wayland display \"%1\"")
                              .arg(QString::fromLocal8Bit(wayland));
        } else {
            return {}; // offscreen, minimal, vnc, eglfs, ...: no display server needed
        }
    }
    if (dicoba.isEmpty())
        return QStringLiteral(
                   "%1: no graphical display to open (DISPLAY and WAYLAND_DISPLAY are not "
                   "set); start the game from a desktop session\n")
            .arg(QLatin1String(NamaProgram));
    return QStringLiteral("%1: cannot open %2; start the game from a desktop session\n")
        .arg(QLatin1String(NamaProgram), dicoba.join(QLatin1String(" or ")));
}

} // namespace

int BacaBarisPerintah(int argc, char** argv) {
    QStringList argumen;
    for (int i = 0; i < argc; ++i) argumen << QString::fromLocal8Bit(argv[i]);
    if (argumen.isEmpty()) argumen << QLatin1String(NamaProgram);

    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.setApplicationDescription(
        QStringLiteral("Kavrisu Classic: Reversi against the computer, with an Indonesian "
                       "interface.\nThe game opens on its title window; all play is by mouse.\n"
                       "Qt's standard options (-platform, -display, -style, -reverse, ...) "
                       "are accepted;\nsee kavrisu(6)."));
    const QCommandLineOption bantuan({QStringLiteral("h"), QStringLiteral("help")},
                                     QStringLiteral("Show this help and exit."));
    const QCommandLineOption versi({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
    p.addOption(bantuan);
    p.addOption(versi);
    TambahOpsiQt(p);

    if (const QString o = OpsiQtDenganSamaDengan(argumen); !o.isEmpty()) {
        Cetak(stderr, QStringLiteral("%1: give the value of '%2' as the next argument. Try '%1 "
                                     "--help'.\n")
                          .arg(QLatin1String(NamaProgram), o));
        return 2;
    }
    if (!p.parse(argumen)) {
        Cetak(stderr, QStringLiteral("%1: %2 Try '%1 --help'.\n")
                          .arg(QLatin1String(NamaProgram), p.errorText()));
        return 2;
    }
    if (p.isSet(bantuan)) {
        // The usage line names the program as it was started; the parser
        // takes that from an application object, which needs no display.
        int n = argc;
        const QCoreApplication inti(n, argv);
        Cetak(stdout, p.helpText());
        return 0;
    }
    if (p.isSet(versi)) {
        Cetak(stdout,
              QStringLiteral("Kavrisu Classic " KAVRISU_VERSION "\n"
                             "Copyright (C) 2026 The Kavrisu Classic developers\n"
                             "License GPL-3.0-or-later <https://gnu.org/licenses/gpl.html>.\n"
                             "This is free software: you are free to change and "
                             "redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n"));
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        Cetak(stderr, QStringLiteral("%1: unexpected argument '%2'. Try '%1 --help'.\n")
                          .arg(QLatin1String(NamaProgram), p.positionalArguments().constFirst()));
        return 2;
    }
    const QString masalah = MasalahLayar(p);
    if (!masalah.isEmpty()) {
        Cetak(stderr, masalah);
        return 1;
    }
    return -1;
}

} // namespace kavrisu
