// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music file and the folders it may go to.
#include "front/musik.h"

#include "display/persiapan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QResource>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrisu {

QStringList FolderMusik() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

namespace {

// Writes `isi` as a new file of a name of its own in `folder` and renames it
// over `nama`: an interrupted write never leaves half a track, a copy
// another run of the program is still playing stays whole, and whatever
// `nama` was (a read-only file too) is replaced without being opened.
bool TulisGanti(const QByteArray& folder, const QByteArray& nama, QByteArrayView isi) {
    QByteArray sementara;
    int fd = -1;
    for (int coba = 0; coba < 8 && fd < 0; ++coba) {
        sementara = folder + "/." + NamaBerkasMusik + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        // O_EXCL: never an existing file, nor a link planted under that name.
        fd = ::open(sementara.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    qsizetype ditulis = 0;
    while (ditulis < isi.size()) {
        const ssize_t n =
            ::write(fd, isi.data() + ditulis, static_cast<std::size_t>(isi.size() - ditulis));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        ditulis += n;
    }
    const bool utuh = ditulis == isi.size();
    if (::close(fd) == 0 && utuh && ::rename(sementara.constData(), nama.constData()) == 0)
        return true;
    ::unlink(sementara.constData());
    return false;
}

bool TulisKeFolder(QByteArrayView isi, const QStringList& folderCalon, QString& jalurHasil) {
    for (const QString& folder : folderCalon) {
        if (folder.isEmpty() || !QDir().mkpath(folder)) continue;
        const QString jalur = QDir(folder).filePath(QLatin1String(NamaBerkasMusik));
        const QByteArray nama = QFile::encodeName(jalur);
        // Only a regular file of that name is ours to replace: a symbolic
        // link (dangling or not), a folder or anything else is left as it is,
        // and so is what a link points to.
        struct stat info {};
        if (::lstat(nama.constData(), &info) == 0 ? !S_ISREG(info.st_mode) : errno != ENOENT)
            continue;
        if (TulisGanti(QFile::encodeName(QDir(folder).absolutePath()), nama, isi)) {
            jalurHasil = jalur;
            return true;
        }
    }
    return false;
}

} // namespace

QString TulisBerkasMusik(const QString& sumber, const QStringList& folderCalon) {
    QString jalur;
    // A track stored uncompressed in the program is written straight from
    // the program's own copy; it is played from the file, so the pages that
    // writing read are given back afterwards.
    if (const QResource r(sumber); r.isValid() && r.data() != nullptr &&
                                   r.compressionAlgorithm() == QResource::NoCompression) {
        const QByteArrayView isi(r.data(), r.size());
        TulisKeFolder(isi, folderCalon, jalur);
        LepasHalaman(r.data(), r.size());
        return jalur;
    }
    QFile asal(sumber);
    if (!asal.open(QIODevice::ReadOnly)) return {};
    const QByteArray isi = asal.readAll();
    if (asal.error() != QFileDevice::NoError) return {};
    TulisKeFolder(isi, folderCalon, jalur);
    return jalur;
}

} // namespace kavrisu
