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

QtMessageHandler penanganQt = nullptr;

// Qt's messages go on to Qt's own handler, with two exceptions. A thread
// Qt cannot start (the limit of processes reached) leaves it waiting for
// that thread for ever, or deaf to the X server: the program ends at once
// with one line and status 1 instead. Qt's remark that the session's
// runtime folder is open to other users is about the session, not the
// game, and is left out.
void SaringPesanQt(QtMsgType jenis, const QMessageLogContext& konteks, const QString& pesan) {
    static const QLatin1String gagalBenang("QThread::start: Thread creation error");
    if (pesan.startsWith(gagalBenang)) {
        QString sebab = pesan.mid(gagalBenang.size()).trimmed();
        if (sebab.startsWith(u'(') && sebab.endsWith(u')')) sebab = sebab.mid(1, sebab.size() - 2);
        const QByteArray baris = kavrisu::PesanTanpaBenang(sebab).toLocal8Bit();
        [[maybe_unused]] const auto n =
            ::write(STDERR_FILENO, baris.constData(), static_cast<size_t>(baris.size()));
        ::_exit(1);
    }
    if (pesan.startsWith(QLatin1String("QStandardPaths: wrong permissions on runtime directory")))
        return;
    penanganQt(jenis, konteks, pesan);
}

} // namespace

int main(int argc, char** argv) {
    if (const int status = kavrisu::BacaBarisPerintah(argc, argv); status >= 0) return status;
    penanganQt = qInstallMessageHandler(SaringPesanQt);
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
