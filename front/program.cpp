// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kavrisu Classic: starts on the title window; its Mulai command opens the
// game screen once and later only brings it forward.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "display/persiapan.h"
#include "display/pesan_qt.h"
#include "front/baris_perintah.h"
#include "front/depan.h"
#include "front/jendela_program.h"
#include "front/pustaka_suara.h"

namespace {

// Qt warns on the terminal when the session gives no runtime folder (a
// terminal without a desktop session, CI). Make the same private folder Qt
// would fall back to, quietly.
void SiapkanFolderRuntime() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QByteArray folder = "/tmp/runtime-" + QByteArray::number(::getuid());
    ::mkdir(folder.constData(), 0700);
    struct stat info {};
    if (::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::getuid()) {
        ::chmod(folder.constData(), 0700);
        ::setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
    }
}

// A thread Qt cannot start (the limit of processes reached): the program
// ends at once with one line and status 1.
[[noreturn]] void AkhiriTanpaBenang(const QString& sebab) {
    const QByteArray baris = kavrisu::PesanTanpaBenang(sebab).toLocal8Bit();
    [[maybe_unused]] const auto n =
        ::write(STDERR_FILENO, baris.constData(), static_cast<size_t>(baris.size()));
    ::_exit(1);
}

} // namespace

int main(int argc, char** argv) {
    if (const int status = kavrisu::BacaBarisPerintah(argc, argv); status >= 0) return status;
    kavrisu::PasangPenyaringPesanQt(AkhiriTanpaBenang);
    kavrisu::SiapkanLogSuara();
    // The title window's pictures are decoded on a thread of their own
    // while Qt connects to the display.
    kavrisu::MulaiPersiapan(kavrisu::Depan::GambarDipakai());
    SiapkanFolderRuntime();
    QApplication app(argc, argv);
    // The title of message boxes that name no caption of their own.
    QApplication::setApplicationName(QStringLiteral("KavrisuProject"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kavrisu"));

    kavrisu::JendelaProgram jendela;
    jendela.Muat();
    return QApplication::exec();
}
