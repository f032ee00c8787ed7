// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kavrisu Classic: starts on the title window; its Mulai command opens the
// game screen once and later only brings it forward.
#include <QApplication>
#include <QByteArray>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "display/main_window.h"
#include "display/persiapan.h"
#include "front/baris_perintah.h"
#include "front/depan.h"
#include "front/layar_main.h"
#include "front/pudar.h"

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

} // namespace

int main(int argc, char** argv) {
    if (const int status = kavrisu::BacaBarisPerintah(argc, argv); status >= 0) return status;
    // The title window's pictures are decoded on a thread of their own
    // while Qt connects to the display.
    kavrisu::MulaiPersiapan(kavrisu::Depan::GambarDipakai());
    SiapkanFolderRuntime();
    QApplication app(argc, argv);
    // The title of message boxes that name no caption of their own.
    QApplication::setApplicationName(QStringLiteral("KavrisuProject"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kavrisu"));

    // The two ways the program ends: the title window's fade-out reaching
    // zero, and the game screen's close box or Keluar. Both leave the event
    // loop at once; nothing of the game runs after that.
    const auto akhiri = [] { QCoreApplication::exit(0); };
    std::unique_ptr<kavrisu::Main> layarMain; // made by the first Mulai
    kavrisu::Depan depan;
    QObject::connect(&depan.Fade(), &kavrisu::Pemudar::Habis, &app, akhiri);
    // The title window's Mulai opens the game screen, made the first time.
    kavrisu::PembukaMain pembuka([&app, &layarMain, akhiri] {
        layarMain.reset(kavrisu::BuatMain());
        QObject::connect(layarMain.get(), &kavrisu::Main::TutupDiminta, &app, akhiri);
        return layarMain.get();
    });
    QObject::connect(&depan, &kavrisu::Depan::MulaiDiminta, &pembuka, &kavrisu::PembukaMain::Buka);
    depan.Muat();
    return QApplication::exec();
}
