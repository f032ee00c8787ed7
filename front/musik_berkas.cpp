// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music file and the folders it may go to. Paths stay the bytes the
// system gives from end to end: a folder whose name is not UTF-8 (a home
// folder named in Latin-1, say) is written to as it is, or not at all.
#include "front/musik.h"

#include "resources/sumber_daya.h"

#include <QFile>
#include <QRandomGenerator>
#include <QResource>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrisu {

namespace {

// The folder of the cache's files, below the user's cache folder.
constexpr char FolderCache[] = "/KavrisuProject";

// The folder of the running program, from the link the system keeps to it.
QByteArray FolderProgram() {
    QByteArray jalur(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", jalur.data(), static_cast<size_t>(PATH_MAX));
    if (n <= 0 || n >= PATH_MAX) return {};
    jalur.truncate(n);
    const qsizetype garis = jalur.lastIndexOf('/');
    if (garis < 0) return {};
    return garis == 0 ? QByteArray("/") : jalur.left(garis);
}

// Whether PATH names an existing folder.
bool AdaFolder(const QByteArray& jalur) {
    struct stat info {};
    return ::stat(jalur.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes FOLDER and the missing folders above it, as mkdir -p does.
bool BuatFolder(QByteArray folder) {
    while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    if (folder.isEmpty() || AdaFolder(folder)) return !folder.isEmpty();
    if (const qsizetype garis = folder.lastIndexOf('/');
        garis > 0 && !BuatFolder(folder.left(garis)))
        return false;
    return (::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST) && AdaFolder(folder);
}

// The name of a temporary music file: "." NamaBerkasMusik "." and 1 to 13
// of 0-9 a-z (a 64-bit number in base 36).
QByteArray NamaSementara() {
    return QByteArray(".") + NamaBerkasMusik + '.' +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}
bool NamaSementaraKah(const char* nama) {
    const std::size_t awal = std::strlen(NamaBerkasMusik) + 2;
    if (nama[0] != '.' || std::strncmp(nama + 1, NamaBerkasMusik, awal - 2) != 0 ||
        nama[awal - 1] != '.')
        return false;
    const char* ekor = nama + awal;
    const std::size_t n = std::strlen(ekor);
    if (n < 1 || n > 13) return false;
    for (const char* c = ekor; *c != '\0'; ++c)
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z'))) return false;
    return true;
}

// NAMA in the folder DIR is still the file open as FD (not removed, nor
// replaced by something else).
bool MasihBerkasItu(int dir, const char* nama, int fd) {
    struct stat diNama {
    }, terbuka{};
    return ::fstatat(dir, nama, &diNama, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &terbuka) == 0 &&
           diNama.st_dev == terbuka.st_dev && diNama.st_ino == terbuka.st_ino;
}

// Removes from the folder DIR the temporary music files that a copy of the
// program left when it was killed before renaming one: entries of their name
// that are regular files of this user and that nobody holds locked. A copy
// holds its temporary file locked from creation to rename (TulisGanti), so
// that one writing at this moment keeps its file; the lock of a killed copy
// went with it. Nothing is opened through a link: the entry is looked at, and
// removed, in the folder's descriptor, only while it is still the file
// checked and locked.
void BuangSisa(int dir) {
    const int salinan = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (salinan < 0) return;
    DIR* daftar = ::fdopendir(salinan);
    if (daftar == nullptr) {
        ::close(salinan);
        return;
    }
    while (const dirent* e = ::readdir(daftar)) {
        if (!NamaSementaraKah(e->d_name)) continue;
        struct stat info {};
        if (::fstatat(dir, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        const int fd =
            ::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && MasihBerkasItu(dir, e->d_name, fd))
            ::unlinkat(dir, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(daftar);
}

// Writes `isi` as a new file of a name of its own in the folder DIR and
// renames it over NamaBerkasMusik: an interrupted write never leaves half a
// track, a copy another run of the program is still playing stays whole, and
// whatever had that name (a read-only file too) is replaced without being
// opened. The file is held locked until it has its name (see BuangSisa).
bool TulisGanti(int dir, QByteArrayView isi) {
    QByteArray sementara;
    int fd = -1;
    for (int coba = 0; coba < 8 && fd < 0; ++coba) {
        sementara = NamaSementara();
        // O_EXCL: never an existing file, nor a link planted under that name.
        fd = ::openat(dir, sementara.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return false;
            continue;
        }
        // A copy starting in the instant before the lock may have taken the
        // new file for a leftover and removed it: then another name.
        if (::flock(fd, LOCK_EX) != 0 || !MasihBerkasItu(dir, sementara.constData(), fd)) {
            ::close(fd);
            fd = -1;
        }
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
    // The lock stays with a second descriptor while the first is closed (on
    // a network folder close reports a write that failed) and the file renamed.
    const int penahan = ::dup(fd);
    const bool utuh = ::close(fd) == 0 && ditulis == isi.size() && penahan >= 0;
    const bool ok = utuh && ::renameat(dir, sementara.constData(), dir, NamaBerkasMusik) == 0;
    if (!ok) ::unlinkat(dir, sementara.constData(), 0);
    if (penahan >= 0) ::close(penahan);
    return ok;
}

bool TulisKeFolder(QByteArrayView isi, const QByteArray& folder) {
    if (folder.isEmpty() || !BuatFolder(folder)) return false;
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    // Only a regular file of that name is ours to replace: a symbolic link
    // (dangling or not), a folder or anything else is left as it is, and so
    // is what a link points to.
    struct stat info {};
    const bool bebas = ::fstatat(dir, NamaBerkasMusik, &info, AT_SYMLINK_NOFOLLOW) == 0
                           ? S_ISREG(info.st_mode)
                           : errno == ENOENT;
    const bool ok = bebas && TulisGanti(dir, isi);
    ::close(dir);
    return ok;
}

QByteArray TulisKeFolder(QByteArrayView isi, const QByteArrayList& folderCalon) {
    // Leftovers of a killed run go from every folder that exists, also from
    // those after the one the file goes to.
    for (const QByteArray& folder : folderCalon) {
        if (folder.isEmpty()) continue;
        if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            dir >= 0) {
            BuangSisa(dir);
            ::close(dir);
        }
    }
    for (const QByteArray& folder : folderCalon) {
        if (TulisKeFolder(isi, folder)) {
            QByteArray jalur = folder;
            if (!jalur.endsWith('/')) jalur += '/';
            return jalur + NamaBerkasMusik;
        }
    }
    return {};
}

} // namespace

QByteArrayList FolderMusik() {
    QByteArrayList folder{FolderProgram()};
    // XDG_CACHE_HOME counts only as an absolute path; without it, the cache
    // folder in the home folder, where there is one.
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const QByteArray rumah = qgetenv("HOME");
    if (cache.startsWith('/'))
        folder << cache + FolderCache;
    else if (rumah.startsWith('/') && AdaFolder(rumah))
        folder << rumah + "/.cache" + FolderCache;
    folder.removeAll(QByteArray());
    return folder;
}

QByteArray TulisBerkasMusik(const QString& sumber, const QByteArrayList& folderCalon) {
    // A track stored uncompressed in the program is written straight from
    // the program's own copy; it is played from the file, so the pages that
    // writing read are given back afterwards.
    if (const QResource r(sumber); r.isValid() && r.data() != nullptr &&
                                   r.compressionAlgorithm() == QResource::NoCompression) {
        const QByteArrayView isi(r.data(), r.size());
        QByteArray jalur = TulisKeFolder(isi, folderCalon);
        LepasHalaman(r.data(), r.size());
        return jalur;
    }
    QFile asal(sumber);
    if (!asal.open(QIODevice::ReadOnly)) return {};
    const QByteArray isi = asal.readAll();
    if (asal.error() != QFileDevice::NoError) return {};
    return TulisKeFolder(isi, folderCalon);
}

} // namespace kavrisu
