// The game screen.
#pragma once

#include <QWidget>

namespace kavrisu {

class Main : public QWidget {
    Q_OBJECT
public:
    explicit Main(QWidget* parent = nullptr);
};

} // namespace kavrisu
