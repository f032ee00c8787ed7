#include "depan.h"

#include <QPushButton>

namespace kavrisu {

Depan::Depan(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Kavrisu Classic"));
    setGeometry(249, 229, 311, 310);
    auto* mulai = new QPushButton(QStringLiteral("Mulai"), this);
    mulai->setGeometry(72, 200, 81, 25);
    connect(mulai, &QPushButton::clicked, this, [this] {
        if (bukaMain) bukaMain();
    });
}

} // namespace kavrisu
