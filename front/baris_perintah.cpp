// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/baris_perintah.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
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

enum class JawabanX { Terbuka, Ditolak, Diam };

// How long an X server may take to accept us before it counts as silent.
constexpr std::chrono::seconds BatasJawabanX{5};

// An X server at NAMA (empty: none named) accepts us, authorisation
// included. The connection is made on a thread of its own, so that a server
// that takes the connection and never answers cannot hold the start.
JawabanX CobaX(const QByteArray& nama) {
    if (nama.isEmpty()) return JawabanX::Ditolak;
#ifdef KAVRISU_XCB
    auto janji = std::make_shared<std::promise<bool>>();
    std::future<bool> hasil = janji->get_future();
    std::thread([janji, nama] {
        xcb_connection_t* c = xcb_connect(nama.constData(), nullptr);
        const bool ok = xcb_connection_has_error(c) == 0;
        xcb_disconnect(c);
        janji->set_value(ok);
    }).detach();
    // A silent server keeps the thread waiting; the program ends meanwhile.
    if (hasil.wait_for(BatasJawabanX) != std::future_status::ready) return JawabanX::Diam;
    return hasil.get() ? JawabanX::Terbuka : JawabanX::Ditolak;
#else
    return JawabanX::Terbuka;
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

// The platform plug-ins Qt can load, by the names they answer to (in lower
// case), read from the plug-ins' metadata without loading them, in the
// folders Qt searches.
QStringList PlatformTerpasang(const QCommandLineParser& p) {
    QStringList folder;
    if (const QString jalur = p.value(QStringLiteral("platformpluginpath")); !jalur.isEmpty())
        folder << jalur;
    for (const QString& jalur :
         qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folder << jalur;
    for (const QString& jalur : QCoreApplication::libraryPaths())
        folder << jalur + QStringLiteral("/platforms");
    QStringList nama;
    for (const QString& f : folder) {
        const QDir dir(f);
        for (const QString& berkas : dir.entryList(QDir::Files)) {
            const QJsonArray kunci = QPluginLoader(dir.filePath(berkas))
                                         .metaData()
                                         .value(QLatin1String("MetaData"))
                                         .toObject()
                                         .value(QLatin1String("Keys"))
                                         .toArray();
            for (const auto& k : kunci)
                if (const QString n = k.toString().toLower(); !n.isEmpty() && !nama.contains(n))
                    nama << n;
        }
    }
    nama.sort();
    return nama;
}

// The platforms the user named: the -platform option, else QT_QPA_PLATFORM
// (Qt tries a list "a;b" in order). Each entry as given, with the name
// before its ":arguments" in lower case.
struct PlatformPengguna {
    QString nama;
    QString entri;
};
QList<PlatformPengguna> PlatformPilihanPengguna(const QCommandLineParser& p, bool& dariOpsi) {
    QString daftar = p.value(QStringLiteral("platform"));
    dariOpsi = !daftar.isEmpty();
    if (daftar.isEmpty()) daftar = qEnvironmentVariable("QT_QPA_PLATFORM");
    QList<PlatformPengguna> hasil;
    for (const QString& s : daftar.split(u';', Qt::SkipEmptyParts))
        if (const QString n = s.section(u':', 0, 0).trimmed().toLower(); !n.isEmpty())
            hasil.append({n, s});
    return hasil;
}

QString Baris(const QString& teks) {
    return QStringLiteral("%1: %2\n").arg(QLatin1String(NamaProgram), teks);
}

// What became of trying the displays, for the one line that says so.
struct Percobaan {
    QStringList gagal;

    void X(const QByteArray& nama, JawabanX jawaban) {
        if (nama.isEmpty()) return;
        const QString n = QString::fromLocal8Bit(nama);
        gagal << (jawaban == JawabanX::Diam
                      ? QStringLiteral("the X display \"%1\" did not answer within %2 s")
                            .arg(n)
                            .arg(BatasJawabanX.count())
                      : QStringLiteral("cannot open the X display \"%1\"").arg(n));
    }
    void Wayland(bool adaPlugin) {
        const QByteArray nama = qgetenv("WAYLAND_DISPLAY");
        if (nama.isEmpty() && adaPlugin) return;
        const QString n = QString::fromLocal8Bit(nama.isEmpty() ? "wayland-0" : nama);
        gagal << (adaPlugin ? QStringLiteral("cannot open the Wayland display \"%1\"").arg(n)
                            : QStringLiteral("the Wayland display \"%1\" needs Qt's Wayland "
                                             "plug-in, which is not installed")
                                  .arg(n));
    }
    QString Pesan() const {
        if (gagal.isEmpty())
            return Baris(QStringLiteral("no graphical display to open (DISPLAY and "
                                        "WAYLAND_DISPLAY are not set); start the game from a "
                                        "desktop session"));
        QString teks = gagal.join(QLatin1String(" and "));
        teks.replace(QLatin1String(" and cannot open "), QLatin1String(" or "));
        return Baris(teks + QStringLiteral("; start the game from a desktop session"));
    }
};

// Chooses the platform before any application object exists, and checks
// that it can show windows. The user's choice (-platform, QT_QPA_PLATFORM)
// is kept; an unknown plug-in name is refused here rather than by Qt's
// abort. Without a choice an X display that answers (Xwayland included) is
// taken, where windows keep their places and fade; else a Wayland
// compositor natively. The choice is handed to Qt through QT_QPA_PLATFORM,
// so Qt tries nothing else and prints nothing. Returns an empty string, or
// the line to print.
QString PilihPlatform(const QCommandLineParser& p) {
    QByteArray x11 = p.value(QStringLiteral("display")).toLocal8Bit();
    if (x11.isEmpty()) x11 = qgetenv("DISPLAY");
    // The installed plug-ins are read (each plug-in file opened) only when
    // a choice depends on them, not on the usual start on X.
    std::optional<QStringList> terpasangDibaca;
    const auto terpasang = [&]() -> const QStringList& {
        if (!terpasangDibaca) terpasangDibaca = PlatformTerpasang(p);
        return *terpasangDibaca;
    };
    const auto ada = [&terpasang](const QString& n) {
        // Where no plug-in can be listed (an unusual installation), Qt decides.
        return terpasang().isEmpty() || terpasang().contains(n);
    };
    Percobaan coba;

    bool dariOpsi = false;
    const QList<PlatformPengguna> pilihan = PlatformPilihanPengguna(p, dariOpsi);
    if (!pilihan.isEmpty()) {
        QList<PlatformPengguna> dikenal;
        QStringList semua;
        for (const PlatformPengguna& n : pilihan) {
            semua << n.nama;
            if (ada(n.nama)) dikenal << n;
        }
        if (dikenal.isEmpty())
            return Baris(QStringLiteral("no Qt platform plug-in \"%1\" (installed: %2)")
                             .arg(semua.join(u';'), terpasang().join(QLatin1String(", "))));
        // Of a list in QT_QPA_PLATFORM, the first entry that works is handed
        // on alone, so that Qt does not try (and report) the others first.
        const auto pakai = [dariOpsi, &pilihan](const PlatformPengguna& n) {
            if (!dariOpsi && pilihan.size() > 1)
                ::setenv("QT_QPA_PLATFORM", n.entri.toLocal8Bit().constData(), 1);
            return QString();
        };
        for (const PlatformPengguna& n : dikenal) {
            if (n.nama == QLatin1String("xcb")) {
                const JawabanX j = CobaX(x11);
                if (j == JawabanX::Terbuka) return pakai(n);
                coba.X(x11, j);
            } else if (n.nama.startsWith(QLatin1String("wayland"))) {
                if (WaylandBisaDibuka()) return pakai(n);
                if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) coba.Wayland(true);
            } else {
                // offscreen, minimal, vnc, eglfs, ...: no display server needed
                return pakai(n);
            }
        }
        return coba.Pesan();
    }

    const JawabanX j = CobaX(x11);
    if (j == JawabanX::Terbuka) {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        return {};
    }
    coba.X(x11, j);
    if (WaylandBisaDibuka()) {
        if (ada(QStringLiteral("wayland"))) {
            ::setenv("QT_QPA_PLATFORM", "wayland", 1);
            return {};
        }
        coba.Wayland(false);
    } else if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        coba.Wayland(true);
    }
    return coba.Pesan();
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
    const QString masalah = PilihPlatform(p);
    if (!masalah.isEmpty()) {
        Cetak(stderr, masalah);
        return 1;
    }
    return -1;
}

} // namespace kavrisu
