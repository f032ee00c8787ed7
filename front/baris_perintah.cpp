// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: help, version, usage errors and the -style check; the
// display is chosen in front/pilih_layar.cpp.
#include "front/baris_perintah.h"

#include "front/pilih_layar.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

#ifndef KAVRISU_VERSION
#define KAVRISU_VERSION "0"
#endif

namespace kavrisu {
namespace {

const char* const NamaProgram = "kavrisu";

// The keys, after the options in the help text; kavrisu(6) and the README
// give the same list.
const char* const TeksTombol =
    "\nKeys:\n"
    "  Tab, Shift+Tab          Next or previous control of a window.\n"
    "  Space, Return           Press the focused control.\n"
    "  Arrow keys              Colour dialog: choose Hitam or Putih.\n"
    "                          Board: move the square cursor.\n"
    "  Return, Space (board)   Play the square under the cursor.\n"
    "  I (held)                Game screen: the board before the last move;\n"
    "                          a screen reader says what that move changed.\n"
    "  S                       Game screen: a screen reader says the score and\n"
    "                          whose turn it is.\n"
    "  Return, Escape          Colour dialog and message boxes: the default\n"
    "                          button; Kembali, Cancel or No.\n";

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

// The styles QApplication can make, by the names it knows them by (in lower
// case): its own and those of the installed style plug-ins, read from the
// plug-ins' metadata.
QStringList GayaTerpasang() {
    QStringList nama;
    for (const QString& k : QStyleFactory::keys()) nama << k.toLower();
    nama.sort();
    nama.removeDuplicates();
    return nama;
}

// The style the user named: -style names an installed style, or the start
// ends with the line returned (as for an unknown platform). An unknown style
// in QT_STYLE_OVERRIDE, a setting of the whole desktop, is dropped quietly
// and Qt takes its default. Nothing is read unless a style is named.
QString PilihGaya(const QCommandLineParser& p) {
    const QString gaya = p.value(QStringLiteral("style"));
    const QString timpa = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (gaya.isEmpty() && timpa.isEmpty()) return {};
    const QStringList ada = GayaTerpasang();
    if (!gaya.isEmpty() && !ada.contains(gaya.toLower()))
        return BarisProgram(QStringLiteral("no Qt style \"%1\" (installed: %2)")
                                .arg(gaya, ada.join(QLatin1String(", "))));
    if (!timpa.isEmpty() && !ada.contains(timpa.toLower())) qunsetenv("QT_STYLE_OVERRIDE");
    return {};
}

} // namespace

QString BarisProgram(const QString& teks) {
    return QStringLiteral("%1: %2\n").arg(QLatin1String(NamaProgram), teks);
}

QString PesanTanpaBenang(const QString& sebab) {
    return BarisProgram(
        QStringLiteral("cannot start a thread (%1); too many processes are running").arg(sebab));
}

int BacaBarisPerintah(int argc, char** argv) {
    QStringList argumen;
    for (int i = 0; i < argc; ++i) argumen << QString::fromLocal8Bit(argv[i]);
    if (argumen.isEmpty()) argumen << QLatin1String(NamaProgram);

    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.setApplicationDescription(
        QStringLiteral("Kavrisu Classic: Reversi against the computer, with an Indonesian "
                       "interface.\nThe game opens on its title window. Play with the mouse, "
                       "or with the keyboard\nalone (keys below) and a screen reader.\n"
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
        Cetak(stdout, p.helpText() + QLatin1String(TeksTombol));
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        Cetak(stderr, QStringLiteral("%1: unexpected argument '%2'. Try '%1 --help'.\n")
                          .arg(QLatin1String(NamaProgram), p.positionalArguments().constFirst()));
        return 2;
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
    QString masalah = PilihGaya(p);
    if (masalah.isEmpty())
        masalah =
            PilihPlatform({p.value(QStringLiteral("platform")), p.value(QStringLiteral("display")),
                           p.value(QStringLiteral("platformpluginpath"))});
    if (!masalah.isEmpty()) {
        Cetak(stderr, masalah);
        return 1;
    }
    return -1;
}

} // namespace kavrisu