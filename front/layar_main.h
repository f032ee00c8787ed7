// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game screen as the top of the program opens it from the title window's
// Mulai: made once, with its fade, and later only brought forward.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace kavrisu {

class Main;

// The game screen with its fade-in set up first; its load then runs, which
// ends by showing it.
Main* BuatMain();

// Opens the game screen: the first Buka makes it with `buat`; later ones show
// the same screen again and bring it forward, untouched.
class PembukaMain : public QObject {
    Q_OBJECT
public:
    explicit PembukaMain(std::function<QWidget*()> buat, QObject* parent = nullptr)
        : QObject(parent), buat_(std::move(buat)) {}

    void Buka();

private:
    std::function<QWidget*()> buat_;
    QPointer<QWidget> main_;
};

} // namespace kavrisu
