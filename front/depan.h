// The title window.
#pragma once

#include <QWidget>
#include <functional>

namespace kavrisu {

class Depan : public QWidget {
    Q_OBJECT
public:
    explicit Depan(QWidget* parent = nullptr);

    // Opens the game screen (creating it the first time); set by the program.
    std::function<void()> bukaMain;
};

} // namespace kavrisu
