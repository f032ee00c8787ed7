// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the music needs besides the player: the music file, and whether a
// sound server answers.
#include "front/musik.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <pulse/pulseaudio.h>

namespace kavrisu {

QStringList FolderMusik() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

QString TulisBerkasMusik(const QString& sumber, const QStringList& folderCalon) {
    QFile asal(sumber);
    if (!asal.open(QIODevice::ReadOnly)) return {};
    const QByteArray isi = asal.readAll();
    if (asal.error() != QFileDevice::NoError) return {};

    for (const QString& folder : folderCalon) {
        if (folder.isEmpty() || !QDir().mkpath(folder)) continue;
        const QString jalur = QDir(folder).filePath(QLatin1String(NamaBerkasMusik));
        const QFileInfo lama(jalur);
        if (lama.exists()) {
            if (!lama.isFile()) continue; // a folder of that name is not ours to remove
            QFile::setPermissions(jalur, QFile::permissions(jalur) | QFileDevice::ReadOwner |
                                             QFileDevice::WriteOwner);
        }
        // Written beside and then renamed over the old copy: an interrupted
        // write never leaves half a track, and a copy another run of the
        // program is still playing stays whole.
        QSaveFile baru(jalur);
        if (!baru.open(QIODevice::WriteOnly)) continue;
        if (baru.write(isi) != isi.size()) {
            baru.cancelWriting();
            continue;
        }
        if (baru.commit()) return jalur;
    }
    return {};
}

bool ServerSuaraMenjawab(int batasMs, bool* diam) {
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) return false;
    pa_context* konteks = pa_context_new(pa_mainloop_get_api(loop), "Kavrisu Classic");
    bool menjawab = false;
    if (konteks != nullptr) {
        // No autospawn: a server is used only when the desktop runs one.
        if (pa_context_connect(konteks, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            QDeadlineTimer batas(batasMs);
            pa_context_state_t k = pa_context_get_state(konteks);
            // Sleeps in poll() between the client's events, 50 ms at most.
            while (PA_CONTEXT_IS_GOOD(k) && k != PA_CONTEXT_READY && !batas.hasExpired()) {
                if (pa_mainloop_prepare(loop, 50000) < 0 || pa_mainloop_poll(loop) < 0 ||
                    pa_mainloop_dispatch(loop) < 0)
                    break;
                k = pa_context_get_state(konteks);
            }
            menjawab = k == PA_CONTEXT_READY;
            if (diam != nullptr) *diam = PA_CONTEXT_IS_GOOD(k) && !menjawab;
            pa_context_disconnect(konteks);
        }
        pa_context_unref(konteks);
    }
    pa_mainloop_free(loop);
    return menjawab;
}

} // namespace kavrisu
