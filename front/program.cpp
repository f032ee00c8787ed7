// Kavrisu Classic: starts on the title window; its Mulai command opens the
// game screen once and later only brings it forward.
#include <QApplication>

#include "depan.h"
#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KavrisuProject"));

    kavrisu::Depan depan;
    kavrisu::Main* main = nullptr;
    depan.bukaMain = [&main] {
        if (main == nullptr) main = new kavrisu::Main;
        main->show();
        main->raise();
        main->activateWindow();
    };
    depan.show();
    return QApplication::exec();
}
