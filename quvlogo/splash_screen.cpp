// The splash: a raised silver panel with the program's icon and name, its version and notice.
#include "quvlogo/splash_screen.h"

#include "quvlogo/app_style.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The icon's size in pixels, requested from the program's pixmap so the picture comes at that
// size.
const QSize kIconSize(35, 36);

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splashScreen"));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    // Autofill makes the panel paint its own Window colour, so the silver set below shows behind
    // the labels.
    panel->setAutoFillBackground(true);
    QPalette silver = panel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(silver);

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(quv::ProgramPixmap(kIconSize));

    auto* title = new QLabel(tr("Animated Logo Utility"), panel);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(quv::TitleFont());

    auto* version = new QLabel(tr("Version ") + quv::FileVersionText(), panel);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setAlignment(Qt::AlignCenter);

    auto* notice = new QLabel(quv::NoticeText(), panel);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setAlignment(Qt::AlignCenter);

    // Every margin and spacing derives from half the font's line height, so the layout scales with
    // the font; e.g. a 16-pixel line gives a gap of 8, side margins of 16, a top margin of 12 and
    // a bottom margin of 8.
    const int gap = fontMetrics().height() / 2;
    auto* heading = new QHBoxLayout;
    heading->setSpacing(gap);
    heading->addWidget(picture);
    heading->addWidget(title);
    // The stretch keeps the icon and title together at the left of the heading row.
    heading->addStretch();

    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(gap * 2, gap + gap / 2, gap * 2, gap);
    rows->setSpacing(gap);
    rows->addLayout(heading);
    rows->addWidget(version);
    rows->addWidget(notice);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(panel);
    // With SetFixedSize the window takes the layout's size hint and cannot be resized.
    all->setSizeConstraint(QLayout::SetFixedSize);

    // The size must be final before centring, since the move below subtracts rect()'s centre.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
