#include "quvlogo/startup_options.h"

#include "core/logo_format.h"
#include "quvlogo/app_style.h"
#include "quvlogo/band_dialog.h"
#include "quvlogo/help_context.h"
#include "quvlogo/main_window.h"
#include "quvlogo/palette_editor.h"
#include "widgets/quv_spin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>

StartupOptions::StartupOptions(MainWindow* mainForm)
    // No title bar, so no close button, and no caption cut to a dot in a narrow bar: the window
    // sits docked against the main window, which moves it.
    : QWidget(mainForm, Qt::Tool | Qt::FramelessWindowHint), m_main(mainForm)
{
    setObjectName(QStringLiteral("StartupTools"));
    setWindowTitle(tr("Startup Options"));
    setFont(quv::ApplicationFont());
    setFixedSize(106, 197);

    HelpPanel = new QFrame(this);
    HelpPanel->setObjectName(QStringLiteral("HelpPanel"));
    HelpPanel->setGeometry(0, 0, 106, 197);
    // The border a window manager would draw.
    HelpPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);

    NumToAnimateLabel = new QLabel(tr("Colors to Animate"), HelpPanel);
    NumToAnimateLabel->setObjectName(QStringLiteral("NumToAnimateLabel"));
    NumToAnimateLabel->move(9, 5);
    NumToAnimateLabel->adjustSize();

    NumToAnimate = new SpinEdit(HelpPanel);
    NumToAnimate->setObjectName(QStringLiteral("NumToAnimate"));
    NumToAnimate->setGeometry(24, 18, 56, 21);
    NumToAnimate->setMinValue(0);
    NumToAnimate->setMaxValue(256);
    NumToAnimate->setMaxLength(3);
    NumToAnimate->setValue(0);

    Reverse = new QCheckBox(tr("Reverse"), HelpPanel);
    Reverse->setObjectName(QStringLiteral("Reverse"));
    Reverse->setGeometry(24, 43, 65, 17);

    NoLoop = new QCheckBox(tr("No Loop"), HelpPanel);
    NoLoop->setObjectName(QStringLiteral("NoLoop"));
    NoLoop->setGeometry(24, 59, 65, 17);

    btnAnimate = new QPushButton(tr("Test Animation"), HelpPanel);
    btnAnimate->setObjectName(QStringLiteral("btnAnimate"));
    btnAnimate->setGeometry(8, 81, 90, 21);
    btnAnimate->setDefault(true);
    btnAnimate->setAutoDefault(true);

    btnPal = new QPushButton(tr("Adjust Palette"), HelpPanel);
    btnPal->setObjectName(QStringLiteral("btnPal"));
    btnPal->setGeometry(8, 109, 90, 20);
    // Enter on a focused button presses it; elsewhere it presses the default button.
    btnPal->setAutoDefault(true);

    MaskDivider = new QFrame(HelpPanel);
    MaskDivider->setObjectName(QStringLiteral("MaskDivider"));
    MaskDivider->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    MaskDivider->setGeometry(8, 135, 90, 2);

    btnMask = new QPushButton(tr("Apply Logo Mask"), HelpPanel);
    btnMask->setObjectName(QStringLiteral("btnMask"));
    btnMask->setGeometry(8, 144, 90, 20);
    btnMask->setAutoDefault(true);

    btnBand = new QPushButton(tr("Band..."), HelpPanel);
    btnBand->setObjectName(QStringLiteral("btnBand"));
    btnBand->setGeometry(8, 170, 90, 20);
    btnBand->setAutoDefault(true);

    DockTimer = new QTimer(this);
    DockTimer->setObjectName(QStringLiteral("DockTimer"));
    DockTimer->setInterval(200);

    m_main->contextHelp().attachWhatsThis(NumToAnimate, quv::kHelpColorsToAnimate);
    m_main->contextHelp().attachWhatsThis(Reverse, quv::kHelpReverse);
    m_main->contextHelp().attachWhatsThis(NoLoop, quv::kHelpNoLoop);
    m_main->contextHelp().attachWhatsThis(btnAnimate, quv::kHelpTestAnimation);
    m_main->contextHelp().attachWhatsThis(btnPal, quv::kHelpAdjustPalette);
    m_main->contextHelp().attachWhatsThis(btnMask, quv::kHelpApplyMask);
    m_main->contextHelp().attachWhatsThis(btnBand, quv::kHelpBand);
    m_main->contextHelp().addWindow(this, true);

    connect(DockTimer, &QTimer::timeout, this, &StartupOptions::DockTimerTimer);
    connect(NumToAnimate, &QLineEdit::textChanged, this, &StartupOptions::NumToAnimateChange);
    connect(NumToAnimate, &SpinEdit::Exit, this, &StartupOptions::NumToAnimateExit);
    connect(Reverse, &QCheckBox::toggled, this, &StartupOptions::ReverseClick);
    connect(NoLoop, &QCheckBox::toggled, this, &StartupOptions::NoLoopClick);
    connect(btnAnimate, &QPushButton::clicked, this, &StartupOptions::btnAnimateClick);
    connect(btnPal, &QPushButton::clicked, this, &StartupOptions::btnPalClick);
    connect(btnMask, &QPushButton::clicked, this, &StartupOptions::btnMaskClick);
    connect(btnBand, &QPushButton::clicked, this, &StartupOptions::btnBandClick);
}

void StartupOptions::dock()
{
    // Flush against the main window's right side.
    const QRect frame = m_main->frameGeometry();
    move(frame.left() + frame.width(), frame.top());
}

void StartupOptions::UpdateAnimStart()
{
    // The value may be typed beyond the range; only 0 to 256 gives a table index.
    const int v = std::clamp(NumToAnimate->Value(), 0, 256);
    btnAnimate->setEnabled(v != 0);
    m_main->document().setColorsToAnimate(v);
}

bool StartupOptions::TestRunning() const
{
    return m_main->DoAnimation->isActive() || !NumToAnimate->isEnabled();
}

void StartupOptions::ShowSettings()
{
    const quv::LogoDocument& document = m_main->document();
    const QScopedValueRollback<bool> showing(m_showing, true);
    // A count typed beyond the range, or 256 for 0, stays as typed while it means the same.
    if (quv::AnimStartForCount(std::clamp(NumToAnimate->Value(), 0, 256)) != document.animStart() ||
        NumToAnimate->text().isEmpty()) {
        NumToAnimate->setValue(quv::AnimatedColorCount(document.animStart() & 0xFF));
    }
    btnAnimate->setEnabled(NumToAnimate->Value() != 0);
    NoLoop->setChecked(document.noLoop());
    if (!TestRunning())
        Reverse->setChecked(document.reverse());
}

void StartupOptions::ShowDirection(bool reverse)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    Reverse->setChecked(reverse);
}

void StartupOptions::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void StartupOptions::FormShow()
{
    dock();
    DockTimer->start();
}

void StartupOptions::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void StartupOptions::FormHide()
{
    DockTimer->stop();
}

bool StartupOptions::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QWidget::event(event);
}

void StartupOptions::closeEvent(QCloseEvent* event)
{
    // The user cannot close it (the window manager's close, Alt+F4); the main window hides it.
    event->ignore();
}

void StartupOptions::keyPressEvent(QKeyEvent* event)
{
    // Enter anywhere in the window presses the default button, as in a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (btnAnimate->isEnabled())
            btnAnimate->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StartupOptions::FormDeactivate()
{
    UpdateAnimStart();
}

void StartupOptions::DockTimerTimer()
{
    if (!isVisible()) {
        DockTimer->stop();
        return;
    }
    dock();
    UpdateAnimStart();
}

void StartupOptions::NumToAnimateExit()
{
    // A test that starts disables the field and so takes the focus from it (Enter typed into
    // it): that exit must not stop the test it started.
    if (NumToAnimate->isEnabled())
        m_main->StopAnimation();
    UpdateAnimStart();
}

void StartupOptions::NumToAnimateChange()
{
    // The count reaches the document when the field is left or on the next dock tick.
}

void StartupOptions::ReverseClick()
{
    if (m_showing)
        return;
    // During a test the box shows the direction on show; a click turns it and the setting.
    quv::LogoDocument& document = m_main->document();
    document.setReverse(TestRunning() ? !document.reverse() : Reverse->isChecked());
}

void StartupOptions::NoLoopClick()
{
    if (!m_showing)
        m_main->document().setNoLoop(NoLoop->isChecked());
}

void StartupOptions::btnAnimateClick()
{
    // A count typed just before, as with Enter in the field, is the one the test plays.
    if (NumToAnimate->isEnabled()) {
        UpdateAnimStart();
        if (!btnAnimate->isEnabled())
            return;
    }
    if (NumToAnimate->isEnabled() && NoLoop->isChecked()) {
        m_main->StopAnimation();
        // A No Loop test starts forward; the setting stays.
        ShowDirection(false);
    }
    NoLoopCountdown = NumToAnimate->Value();
    QTimer* timer = m_main->DoAnimation;
    if (timer->isActive())
        timer->stop();
    else
        timer->start();
    NumToAnimate->setEnabled(!timer->isActive());
    btnPal->setEnabled(!timer->isActive());
    btnAnimate->setText(NumToAnimate->isEnabled() ? tr("Test Animation") : tr("Stop Animation"));
    // The last frame stays on show; the box shows the setting again.
    if (!timer->isActive())
        ShowDirection(m_main->document().reverse());
}

void StartupOptions::btnPalClick()
{
    if (!m_main->LogoLoaded())
        return;
    m_main->StopAnimation();
    if (PaletteEditor* palette = m_main->PaletteForm())
        palette->exec();
}

void StartupOptions::btnMaskClick()
{
    if (!m_main->LogoLoaded())
        return;
    const QString path = m_main->ChooseFileToOpen();
    if (path.isEmpty())
        return;
    m_main->RememberLoadFolder(path);
    // The mask meets the stored colours, not a frame of a running test.
    m_main->StopAnimation();
    LoadMask(path);
    m_main->StopAnimation();
}

void StartupOptions::LoadMask(const QString& path)
{
    const QString caption = QStringLiteral("Quv Animated Logo Utility");
    quv::Bytes mask;
    QString error;
    switch (m_main->ReadBitmapFile(path, mask, error)) {
    case MainWindow::ReadResult::Unreadable:
        m_main->dialogs().reportError(m_main, error);
        return;
    case MainWindow::ReadResult::Invalid:
        m_main->dialogs().message(m_main, QMessageBox::Warning, caption,
                                  tr("Invalid File Format") + u'\n' + error, QMessageBox::Ok);
        return;
    case MainWindow::ReadResult::Ok:
        break;
    }
    if (m_main->document().applyMask(mask) == quv::LogoDocument::MaskResult::Invalid) {
        m_main->dialogs().message(m_main, QMessageBox::Warning, caption,
                                  tr("Invalid Mask File Format"), QMessageBox::Ok);
    }
}

void StartupOptions::btnBandClick()
{
    m_main->StopAnimation();
    UpdateAnimStart();
    const auto animStart = std::uint8_t(m_main->document().animStart() & 0xFF);
    BandDialog dialog(m_main->windowServices(), m_main);
    if (std::optional<quv::Bytes> banded = dialog.run(m_main->document().stream(), animStart))
        m_main->ApplyImportedLogo(std::move(*banded), QString());
}
