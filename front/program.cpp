// Kavrisu Classic: starts on the title window; its Mulai command opens the
// game screen once and later only brings it forward.
#include <QApplication>

#include "depan.h"
#include "main_window.h"
#include "musik.h"

int main(int argc, char** argv) {
    kavrisu::DiamkanPesanMultimedia();
    QApplication app(argc, argv);
    // The title of message boxes that name no caption of their own.
    QApplication::setApplicationName(QStringLiteral("KavrisuProject"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kavrisu"));

    kavrisu::Depan depan;
    depan.AturMain([] { return new kavrisu::Main; });
    depan.Muat();
    return QApplication::exec();
}
