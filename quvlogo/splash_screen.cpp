#include "quvlogo/splash_screen.h"

#include "quvlogo/app_style.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <quv_version.h>

QString FileVersionText()
{
    return QString::fromLatin1(quv::kVersion);
}

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(275, 104);
    auto* panel = new QFrame(this);
    panel->setGeometry(0, 0, 275, 104);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    panel->setAutoFillBackground(true);
    QPalette silver = panel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(silver);

    Picture = new QLabel(panel);
    Picture->setGeometry(17, 13, 35, 36);
    Picture->setPixmap(quv::ProgramPixmap(QSize(35, 36)));

    Title = new QLabel(tr("Animated Logo Utility"), panel);
    Title->move(61, 17);
    Title->setFont(quv::TitleFont());
    Title->adjustSize();

    VersionLabel = new QLabel(panel);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setGeometry(2, 44, 270, 22);
    VersionLabel->setAlignment(Qt::AlignCenter);

    Notice = new QLabel(quv::NoticeText(), panel);
    Notice->setGeometry(2, 78, 270, 20);
    Notice->setAlignment(Qt::AlignCenter);

    FormCreate();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashScreen::FormCreate()
{
    VersionLabel->setText(tr("Version ") + FileVersionText());
}
