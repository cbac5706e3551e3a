/*
 * Builds a fixed 275 by 104 splash window: a raised silver panel holding the program's icon, its
 * title, a version line and the notice, centred on the primary screen's available area. Every
 * label is placed by absolute geometry before FormCreate runs, and FormCreate fills Label3, so it
 * needs that label to exist already.
 */
#include "quvlogo/splash_form.h"

#include "quvlogo/app_style.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

QString FileVersionText()
{
#ifdef QUV_VERSION
    // A version given at build time wins; otherwise the fixed text below is shown.
    return QStringLiteral(QUV_VERSION);
#else
    return QStringLiteral("2.5.2");
#endif
}

TSplashForm::TSplashForm(QWidget* parent)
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

    Image1 = new QLabel(panel);
    Image1->setGeometry(17, 13, 35, 36);
    Image1->setPixmap(quv::ProgramPixmap(QSize(35, 36)));

    Label1 = new QLabel(tr("Animated Logo Utility"), panel);
    Label1->move(61, 17);
    Label1->setFont(quv::TitleFont());
    Label1->adjustSize();

    Label3 = new QLabel(panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(2, 44, 270, 22);
    Label3->setAlignment(Qt::AlignCenter);

    Label2 = new QLabel(quv::NoticeText(), panel);
    Label2->setGeometry(2, 78, 270, 20);
    Label2->setAlignment(Qt::AlignCenter);

    FormCreate();
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::FormCreate()
{
    Label3->setText(tr("Version ") + FileVersionText());
}
