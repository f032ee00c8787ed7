// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// kavrisu-qt-floor: the least a Qt Widgets program does to show a window of
// the title window's size with one label and one button. bench/run starts it
// beside the game to give the floor of Qt's own start on this machine.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Kavrisu Classic"));
    w.setFixedSize(311, 310);
    w.move(249, 229);
    auto* label = new QLabel(QStringLiteral("Kavrisu Classic"), &w);
    label->setGeometry(16, 16, 280, 24);
    auto* tombol = new QPushButton(QStringLiteral("Mulai"), &w);
    tombol->setGeometry(16, 56, 120, 32);
    w.show();
    return QApplication::exec();
}
