// The window shown while the program starts: its name, version and notice.
#pragma once

#include <QWidget>

// The version the build carries, or "2.5.2" for a build that carries none.
QString FileVersionText();

class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);
};
