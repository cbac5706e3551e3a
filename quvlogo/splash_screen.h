// The window shown while the program starts: its name, version and notice.
#pragma once

#include <QWidget>

class QLabel;

// The version the build carries, or "2.5.2" for a build that carries none.
QString FileVersionText();

class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);

    QLabel* Picture;
    QLabel* Title;
    QLabel* VersionLabel;
    QLabel* Notice;

private:
    void FormCreate();
};
