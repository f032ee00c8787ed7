// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/kwin.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryFile>
#include <QVariant>
#include <QWidget>
#include <unistd.h>

namespace kavrisu {

namespace {

const QString LayananKWin = QStringLiteral("org.kde.KWin");
// A compositor that stops answering never holds the window thread long.
constexpr int BatasMs = 500;

// The program runs natively on Wayland and KWin answers on the session bus.
// Asked once: the answer does not change while the program runs.
bool DiKWinWayland() {
    static const bool ya = [] {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || bus.interface() == nullptr) return false;
        return bus.interface()->isServiceRegistered(LayananKWin).value();
    }();
    return ya;
}

// A call to KWin's scripting; the answer, or an error message.
QDBusMessage Panggil(const QString& jalur, const QString& antarmuka, const QString& metode,
                     const QVariantList& argumen = {}) {
    QDBusMessage pesan = QDBusMessage::createMethodCall(LayananKWin, jalur, antarmuka, metode);
    pesan.setArguments(argumen);
    return QDBusConnection::sessionBus().call(pesan, QDBus::Block, BatasMs);
}

// The script: the window of this process whose client area has the size
// W x H is moved (its frame, which KWin draws around the client area, with
// it) so that the client area lies at X,Y, or centred over the window of
// this process whose client area has the size IW x IH. A Wayland window's
// buffer is its client area: the frame is KWin's.
QByteArray Naskah(const QWidget& jendela, QPoint tempat, const QWidget* induk) {
    QByteArray s =
        QByteArrayLiteral("var pid = %PID, w = %W, h = %H, x = %X, y = %Y, iw = %IW, ih = %IH;\n"
                          "var daftar = workspace.clientList(), ini = null, induk = null;\n"
                          "for (var i = 0; i < daftar.length; i++) {\n"
                          "    var c = daftar[i], g = c.bufferGeometry;\n"
                          "    if (c.pid != pid) continue;\n"
                          "    if (g.width == w && g.height == h) ini = c;\n"
                          "    else if (g.width == iw && g.height == ih) induk = c;\n"
                          "}\n"
                          "if (ini !== null && ini.moveable) {\n"
                          "    if (induk !== null) {\n"
                          "        var p = induk.bufferGeometry;\n"
                          "        x = p.x + Math.floor((p.width - w) / 2);\n"
                          "        y = p.y + Math.floor((p.height - h) / 2);\n"
                          "    }\n"
                          "    var f = ini.frameGeometry, b = ini.bufferGeometry;\n"
                          "    if (b.x != x || b.y != y)\n"
                          "        ini.frameGeometry = {x: f.x + x - b.x, y: f.y + y - b.y,\n"
                          "                             width: f.width, height: f.height};\n"
                          "}\n");
    s.replace("%PID", QByteArray::number(::getpid()));
    s.replace("%W", QByteArray::number(jendela.width()));
    s.replace("%H", QByteArray::number(jendela.height()));
    s.replace("%X", QByteArray::number(tempat.x()));
    s.replace("%Y", QByteArray::number(tempat.y()));
    s.replace("%IW", QByteArray::number(induk != nullptr ? induk->width() : -1));
    s.replace("%IH", QByteArray::number(induk != nullptr ? induk->height() : -1));
    return s;
}

} // namespace

bool TempatkanDiKWin(const QWidget& jendela, QPoint tempat, const QWidget* induk) {
    if (!jendela.isVisible() || !DiKWinWayland()) return false;
    // KWin reads a script from a file; it is read by the time "run" answers.
    QTemporaryFile berkas(QDir::tempPath() + QStringLiteral("/kavrisu-XXXXXX.js"));
    if (!berkas.open()) return false;
    const QByteArray naskah = Naskah(jendela, tempat, induk);
    if (berkas.write(naskah) != naskah.size() || !berkas.flush()) return false;
    static int nomor = 0;
    const QString nama = QStringLiteral("kavrisu-%1-%2").arg(::getpid()).arg(++nomor);
    const QDBusMessage muat =
        Panggil(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                QStringLiteral("loadScript"), {berkas.fileName(), nama});
    if (muat.type() != QDBusMessage::ReplyMessage || muat.arguments().isEmpty()) return false;
    const int id = muat.arguments().constFirst().toInt();
    bool jalan = false;
    if (id >= 0) {
        const QDBusMessage hasil =
            Panggil(QStringLiteral("/%1").arg(id), QStringLiteral("org.kde.kwin.Script"),
                    QStringLiteral("run"));
        jalan = hasil.type() == QDBusMessage::ReplyMessage;
    }
    Panggil(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
            QStringLiteral("unloadScript"), {nama});
    return jalan;
}

} // namespace kavrisu
