#include "main_window.h"

namespace kavrisu {

Main::Main(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Kavrisu Classic"));
}

} // namespace kavrisu
