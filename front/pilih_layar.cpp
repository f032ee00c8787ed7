// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the display: the X check with its thread, the Wayland socket and
// the installed platform plug-ins.
#include "front/pilih_layar.h"

#include "front/baris_perintah.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPluginLoader>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#ifdef KAVRISU_XCB
#include <xcb/xcb.h>
#endif

namespace kavrisu {
namespace {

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

// TanpaBenang: no thread could be started to try.
enum class JawabanX { Terbuka, Ditolak, Diam, TanpaBenang };

// How long an X server may take to accept us before it counts as silent.
constexpr std::chrono::seconds BatasJawabanX{5};

// An X server at NAMA (empty: none named) accepts us, authorisation
// included. The connection is made on a thread of its own, so that a server
// that takes the connection and never answers cannot hold the start. Where
// that thread cannot be started (the limit of processes reached), Qt could
// not start the one it reads X events on either: SEBAB gets the reason.
JawabanX CobaX(const QByteArray& nama, QString& sebab) {
    if (nama.isEmpty()) return JawabanX::Ditolak;
#ifdef KAVRISU_XCB
    auto janji = std::make_shared<std::promise<bool>>();
    std::future<bool> hasil = janji->get_future();
    std::thread benang;
    try {
        benang = std::thread([janji, nama] {
            xcb_connection_t* c = xcb_connect(nama.constData(), nullptr);
            const bool ok = xcb_connection_has_error(c) == 0;
            xcb_disconnect(c);
            janji->set_value(ok);
        });
    } catch (const std::system_error& e) {
        sebab = QString::fromLocal8Bit(e.code().message());
        return JawabanX::TanpaBenang;
    }
    // A silent server keeps the thread waiting; the program ends meanwhile.
    // One that answered has its thread ended before Qt starts its own.
    if (hasil.wait_for(BatasJawabanX) != std::future_status::ready) {
        benang.detach();
        return JawabanX::Diam;
    }
    benang.join();
    return hasil.get() ? JawabanX::Terbuka : JawabanX::Ditolak;
#else
    (void)sebab;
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
QStringList PlatformTerpasang(const OpsiLayar& opsi) {
    QStringList folder;
    if (!opsi.folderPlugin.isEmpty()) folder << opsi.folderPlugin;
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
QList<PlatformPengguna> PlatformPilihanPengguna(const OpsiLayar& opsi, bool& dariOpsi) {
    QString daftar = opsi.platform;
    dariOpsi = !daftar.isEmpty();
    if (daftar.isEmpty()) daftar = qEnvironmentVariable("QT_QPA_PLATFORM");
    QList<PlatformPengguna> hasil;
    for (const QString& s : daftar.split(u';', Qt::SkipEmptyParts))
        if (const QString n = s.section(u':', 0, 0).trimmed().toLower(); !n.isEmpty())
            hasil.append({n, s});
    return hasil;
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
            return BarisProgram(
                QStringLiteral("no graphical display to open (DISPLAY and "
                               "WAYLAND_DISPLAY are not set); start the game from a "
                               "desktop session"));
        QString teks = gagal.join(QLatin1String(" and "));
        teks.replace(QLatin1String(" and cannot open "), QLatin1String(" or "));
        return BarisProgram(teks + QStringLiteral("; start the game from a desktop session"));
    }
};

} // namespace

QString PilihPlatform(const OpsiLayar& opsi) {
    QByteArray x11 = opsi.display.toLocal8Bit();
    if (x11.isEmpty()) x11 = qgetenv("DISPLAY");
    // The installed plug-ins are read (each plug-in file opened) only when
    // a choice depends on them, not on the usual start on X.
    std::optional<QStringList> terpasangDibaca;
    const auto terpasang = [&]() -> const QStringList& {
        if (!terpasangDibaca) terpasangDibaca = PlatformTerpasang(opsi);
        return *terpasangDibaca;
    };
    const auto ada = [&terpasang](const QString& n) {
        // Where no plug-in can be listed (an unusual installation), Qt decides.
        return terpasang().isEmpty() || terpasang().contains(n);
    };
    Percobaan coba;

    bool dariOpsi = false;
    const QList<PlatformPengguna> pilihan = PlatformPilihanPengguna(opsi, dariOpsi);
    if (!pilihan.isEmpty()) {
        QList<PlatformPengguna> dikenal;
        QStringList semua;
        for (const PlatformPengguna& n : pilihan) {
            semua << n.nama;
            if (ada(n.nama)) dikenal << n;
        }
        if (dikenal.isEmpty())
            return BarisProgram(QStringLiteral("no Qt platform plug-in \"%1\" (installed: %2)")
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
                QString sebab;
                const JawabanX j = CobaX(x11, sebab);
                if (j == JawabanX::Terbuka) return pakai(n);
                if (j == JawabanX::TanpaBenang) return PesanTanpaBenang(sebab);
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

    QString sebab;
    const JawabanX j = CobaX(x11, sebab);
    if (j == JawabanX::TanpaBenang) return PesanTanpaBenang(sebab);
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

} // namespace kavrisu
