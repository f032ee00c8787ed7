// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/sway.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace kavrisu {

namespace {

// sway's command socket: "i3-ipc", the payload's length and the message
// type (native byte order), then the payload; the answer comes the same way.
enum : std::uint32_t { PesanPerintah = 0, PesanPohon = 4 };

// Opens and connects in the constructor. On any failure fd_ stays at -1, Terbuka is false, and
// Tanya returns nullopt. The class cannot be copied because it owns the descriptor and closes it
// on destruction.
class SoketSway {
public:
    explicit SoketSway(const QByteArray& jalur) {
        sockaddr_un alamat{};
        // sun_path must hold the path and a terminating zero. alamat is zeroed, so the memcpy
        // below leaves that zero in place; a path as long as the buffer is refused.
        if (jalur.isEmpty() || jalur.size() >= static_cast<qsizetype>(sizeof alamat.sun_path))
            return;
        // SOCK_CLOEXEC keeps the descriptor out of any program this process later execs.
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        // A compositor that stops answering never holds the window thread.
        const timeval batas{0, 500 * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &batas, sizeof batas);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &batas, sizeof batas);
        alamat.sun_family = AF_UNIX;
        std::memcpy(alamat.sun_path, jalur.constData(), static_cast<std::size_t>(jalur.size()));
        // On a failed connect the descriptor is closed at once, so Terbuka reports false.
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&alamat), sizeof alamat) != 0) Tutup();
    }
    ~SoketSway() { Tutup(); }
    SoketSway(const SoketSway&) = delete;
    SoketSway& operator=(const SoketSway&) = delete;

    bool Terbuka() const { return fd_ >= 0; }

    // Sends one request, then reads one reply. The header is 14 bytes: 6 of "i3-ipc", then a
    // 4-byte length at offset 6, then a 4-byte type that is not checked. Payload text that is not
    // valid JSON gives a null document rather than nullopt.
    std::optional<QJsonDocument> Tanya(std::uint32_t jenis, const QByteArray& isi) {
        if (fd_ < 0) return std::nullopt;
        QByteArray pesan("i3-ipc");
        // Length and type are copied in host byte order, as sway's socket expects.
        const auto panjang = static_cast<std::uint32_t>(isi.size());
        pesan.append(reinterpret_cast<const char*>(&panjang), sizeof panjang);
        pesan.append(reinterpret_cast<const char*>(&jenis), sizeof jenis);
        pesan.append(isi);
        if (!Tulis(pesan)) return std::nullopt;
        // Baca returns an empty array on a timeout, an error or an early close, which fails the
        // size check.
        QByteArray kepala = Baca(14);
        if (kepala.size() != 14 || !kepala.startsWith("i3-ipc")) return std::nullopt;
        std::uint32_t ukuran = 0;
        std::memcpy(&ukuran, kepala.constData() + 6, sizeof ukuran);
        // Refuses payloads above 64 MiB (67108864 bytes) before allocating for them.
        if (ukuran > (64U << 20)) return std::nullopt;
        const QByteArray jawaban = Baca(static_cast<qsizetype>(ukuran));
        if (jawaban.size() != static_cast<qsizetype>(ukuran)) return std::nullopt;
        return QJsonDocument::fromJson(jawaban);
    }

private:
    // Setting fd_ to -1 makes a second call, such as the destructor after a failed connect, do
    // nothing.
    void Tutup() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool Tulis(const QByteArray& data) {
        qsizetype terkirim = 0;
        while (terkirim < data.size()) {
            const ssize_t n =
                ::send(fd_, data.constData() + terkirim,
                       static_cast<std::size_t>(data.size() - terkirim), MSG_NOSIGNAL);
            // A result of 0 or less is an error, the 500 ms send timeout, or a closed peer.
            // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE.
            if (n <= 0) return false;
            terkirim += n;
        }
        return true;
    }
    // Qt::Uninitialized skips zero-filling, since every byte is written before the data is
    // returned. A short read returns empty, never partial data.
    QByteArray Baca(qsizetype ukuran) {
        QByteArray data(ukuran, Qt::Uninitialized);
        qsizetype diterima = 0;
        while (diterima < ukuran) {
            const ssize_t n =
                ::recv(fd_, data.data() + diterima, static_cast<std::size_t>(ukuran - diterima), 0);
            if (n <= 0) return {};
            diterima += n;
        }
        return data;
    }

    // -1 means no open connection.
    int fd_ = -1;
};

// A window of this process in sway's tree, found by its client size and, on
// X11, its window: its container's number, whether it floats, where its
// container lies and where its client area lies inside that.
struct WadahSway {
    // Stays -1 until Cari finds the window.
    qint64 id = -1;
    bool mengambang = false;
    QRect wadah;
    // Taken from window_rect, which Cari reads as the client area's offset inside the container
    // rect.
    QPoint dalam;
};

// Keys that are absent read as 0.
QRect Kotak(const QJsonObject& o) {
    return {o.value(QLatin1String("x")).toInt(), o.value(QLatin1String("y")).toInt(),
            o.value(QLatin1String("width")).toInt(), o.value(QLatin1String("height")).toInt()};
}

// Searches depth first, through nodes before floating_nodes. A match needs this process's pid and
// a window_rect equal in size to the widget, and on X11 also the X window id. On Wayland, two
// same-sized windows of the process cannot be told apart, and the first one reached wins.
bool Cari(const QJsonObject& simpul, const QWidget& jendela, bool mengambang, WadahSway& hasil) {
    const QRect isi = Kotak(simpul.value(QLatin1String("window_rect")).toObject());
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    if (simpul.value(QLatin1String("pid")).toInteger() == ::getpid() &&
        isi.size() == jendela.size() &&
        (!x11 || simpul.value(QLatin1String("window")).toInteger() ==
                     static_cast<qint64>(jendela.internalWinId()))) {
        hasil.id = simpul.value(QLatin1String("id")).toInteger();
        hasil.mengambang = mengambang;
        hasil.wadah = Kotak(simpul.value(QLatin1String("rect")).toObject());
        hasil.dalam = isi.topLeft();
        return true;
    }
    for (const char* daftar : {"nodes", "floating_nodes"}) {
        // Once a branch is entered through floating_nodes, every node below it is marked floating.
        // For example, a window inside a workspace's floating_nodes keeps the flag all the way
        // down.
        const bool ambang = mengambang || std::strcmp(daftar, "floating_nodes") == 0;
        for (const QJsonValue anak : simpul.value(QLatin1String(daftar)).toArray())
            if (Cari(anak.toObject(), jendela, ambang, hasil)) return true;
    }
    return false;
}

} // namespace

bool TempatkanDiSway(const QWidget& jendela, QPoint tempat, const QWidget* induk) {
    const QByteArray jalur = qgetenv("SWAYSOCK");
    // A window that is not shown is not in sway's tree yet.
    if (jalur.isEmpty() || !jendela.isVisible()) return false;
    SoketSway soket(jalur);
    if (!soket.Terbuka()) return false;
    // Message type 4 asks for the whole tree and needs no payload.
    const std::optional<QJsonDocument> pohon = soket.Tanya(PesanPohon, {});
    if (!pohon) return false;
    WadahSway ini;
    // Only floating containers are moved; a tiled window returns false.
    if (!Cari(pohon->object(), jendela, false, ini) || !ini.mengambang) return false;
    if (induk != nullptr) {
        WadahSway atas;
        if (!Cari(pohon->object(), *induk, false, atas)) return false;
        // The owner's client area on screen is its container corner plus the client offset. For an
        // owner at (566,229) that is 552 by 398, the centre is (841,427), so a 200 by 100 window
        // goes to (741,377).
        const QRect isiInduk(atas.wadah.topLeft() + atas.dalam, induk->size());
        tempat = isiInduk.center() - QPoint(jendela.width() / 2, jendela.height() / 2);
    }
    // Moved by the distance still to go: the container's own corner lies
    // above its title bar, which the tree does not give.
    const QPoint jarak = tempat - (ini.wadah.topLeft() + ini.dalam);
    // Already in place: no command is sent.
    if (jarak.isNull()) return true;
    // sway's move takes a direction word and an unsigned distance, so -30 on x becomes "move left
    // 30 px".
    const auto langkah = [](int n, const char* minus, const char* plus) {
        return QByteArrayLiteral("move ") + (n < 0 ? minus : plus) + ' ' +
               QByteArray::number(n < 0 ? -n : n) + QByteArrayLiteral(" px");
    };
    // For container 42 and a distance of (-30, 15), this builds "[con_id=42] move left 30 px, move
    // down 15 px". A zero part still gives a "right 0" or "down 0" step.
    const QByteArray perintah = QByteArrayLiteral("[con_id=") + QByteArray::number(ini.id) +
                                QByteArrayLiteral("] ") + langkah(jarak.x(), "left", "right") +
                                QByteArrayLiteral(", ") + langkah(jarak.y(), "up", "down");
    // Message type 0 runs the commands. The reply is an array with one result object per command.
    const std::optional<QJsonDocument> jawaban = soket.Tanya(PesanPerintah, perintah);
    if (!jawaban) return false;
    // Any result without a true success fails the whole call. A reply that is not an array yields
    // no entries and counts as success.
    for (const QJsonValue v : jawaban->array())
        if (!v.toObject().value(QLatin1String("success")).toBool()) return false;
    return true;
}

} // namespace kavrisu
