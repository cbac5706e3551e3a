// The window shown while the program starts: its name, version and notice.
#pragma once

#include <QWidget>

class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);
};
