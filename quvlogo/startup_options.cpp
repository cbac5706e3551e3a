#include "quvlogo/startup_options.h"

#include "core/logo_format.h"
#include "document/logo_document.h"
#include "quvlogo/app_style.h"
#include "quvlogo/help_context.h"
#include "quvlogo/test_animation.h"
#include "quvlogo/window_services.h"
#include "widgets/quv_spin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The value may be typed beyond the range; only 0 to 256 gives a table index.
int clampedCount(SpinEdit* edit)
{
    return std::clamp(edit->value(), 0, 256);
}

} // namespace

StartupOptions::StartupOptions(quv::LogoDocument& document, quv::WindowServices& services,
                               TestAnimation& animation, QWidget* dockTarget)
    // No title bar, so no close button, and no caption cut to a dot in a narrow bar: the window
    // sits docked against the main window, and follows it.
    : QWidget(dockTarget, Qt::Tool | Qt::FramelessWindowHint), m_document(document),
      m_animation(animation)
{
    setObjectName(QStringLiteral("startupOptions"));
    setWindowTitle(tr("Startup Options"));
    setFont(quv::ApplicationFont());
    createControls();

    quv::ContextHelp& help = services.help;
    help.attachWhatsThis(m_countEdit, quv::kHelpColorsToAnimate);
    help.attachWhatsThis(m_reverseBox, quv::kHelpReverse);
    help.attachWhatsThis(m_noLoopBox, quv::kHelpNoLoop);
    help.attachWhatsThis(m_animateButton, quv::kHelpTestAnimation);
    help.attachWhatsThis(m_paletteButton, quv::kHelpAdjustPalette);
    help.attachWhatsThis(m_maskButton, quv::kHelpApplyMask);
    help.attachWhatsThis(m_bandButton, quv::kHelpBand);
    help.addWindow(this, true);

    connect(m_countEdit, &QLineEdit::textChanged, this, &StartupOptions::onCountEdited);
    connect(m_countEdit, &SpinEdit::exited, this, &StartupOptions::onCountLeft);
    connect(m_reverseBox, &QCheckBox::toggled, this, &StartupOptions::onReverseToggled);
    connect(m_noLoopBox, &QCheckBox::toggled, this, &StartupOptions::onNoLoopToggled);
    connect(m_animateButton, &QPushButton::clicked, &m_animation, &TestAnimation::toggle);
    connect(m_paletteButton, &QPushButton::clicked, this, &StartupOptions::paletteRequested);
    connect(m_maskButton, &QPushButton::clicked, this, &StartupOptions::maskRequested);
    connect(m_bandButton, &QPushButton::clicked, this, &StartupOptions::bandRequested);
    connect(&m_document, &quv::LogoDocument::changed, this, &StartupOptions::showSettings);
    connect(&m_animation, &TestAnimation::runningChanged, this, &StartupOptions::showRunning);
    connect(&m_animation, &TestAnimation::directionChanged, this, &StartupOptions::showDirection);
    dockTarget->installEventFilter(this);
    showSettings();
    layout()->activate();
}

void StartupOptions::createControls()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    // The border a window manager would draw.
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSizeConstraint(QLayout::SetFixedSize);
    fill->addWidget(m_panel);

    m_countLabel = new QLabel(tr("Colors to Animate"), m_panel);
    m_countLabel->setObjectName(QStringLiteral("countLabel"));
    m_countEdit = new SpinEdit(m_panel);
    m_countEdit->setObjectName(QStringLiteral("countEdit"));
    m_countEdit->setMinValue(0);
    m_countEdit->setMaxValue(256);
    m_countEdit->setMaxLength(3);
    m_countEdit->setValue(0);
    m_countEdit->setFixedWidth(m_countEdit->fontMetrics().horizontalAdvance(u'0') * 4 + 32);
    m_countLabel->setBuddy(m_countEdit);

    m_reverseBox = new QCheckBox(tr("Reverse"), m_panel);
    m_reverseBox->setObjectName(QStringLiteral("reverseBox"));
    m_noLoopBox = new QCheckBox(tr("No Loop"), m_panel);
    m_noLoopBox->setObjectName(QStringLiteral("noLoopBox"));

    const auto makeButton = [this](const QString& text, const QString& name) {
        auto* button = new QPushButton(text, m_panel);
        button->setObjectName(name);
        // Enter on a focused button presses it; elsewhere it presses the default button.
        button->setAutoDefault(true);
        return button;
    };
    m_animateButton = makeButton(tr("Test Animation"), QStringLiteral("animateButton"));
    m_animateButton->setDefault(true);
    m_paletteButton = makeButton(tr("Adjust Palette"), QStringLiteral("paletteButton"));
    m_maskDivider = new QFrame(m_panel);
    m_maskDivider->setObjectName(QStringLiteral("maskDivider"));
    m_maskDivider->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    m_maskButton = makeButton(tr("Apply Logo Mask"), QStringLiteral("maskButton"));
    m_bandButton = makeButton(tr("Band..."), QStringLiteral("bandButton"));

    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(6, 5, 5, 7);
    column->setSpacing(3);
    column->addWidget(m_countLabel, 0, Qt::AlignHCenter);
    column->addWidget(m_countEdit, 0, Qt::AlignHCenter);
    // The boxes line up under the edit.
    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(16, 0, 0, 0);
    boxes->setSpacing(0);
    boxes->addWidget(m_reverseBox);
    boxes->addWidget(m_noLoopBox);
    column->addLayout(boxes);
    column->addWidget(m_animateButton);
    column->addSpacing(2);
    column->addWidget(m_paletteButton);
    column->addWidget(m_maskDivider);
    column->addWidget(m_maskButton);
    column->addWidget(m_bandButton);
}

void StartupOptions::dock()
{
    // Flush against the main window's right side.
    const QRect frame = parentWidget()->frameGeometry();
    move(frame.left() + frame.width(), frame.top());
}

bool StartupOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        dock();
    return QWidget::eventFilter(watched, event);
}

void StartupOptions::showSettings()
{
    updateCommands();
    if (!m_document.isLoaded())
        return;
    const QScopedValueRollback<bool> showing(m_showing, true);
    // A count typed beyond the range, or 256 for 0, stays as typed while it means the same; so
    // does an emptied field while it is being typed into.
    const bool typing =
        m_countEdit->hasFocus() && m_countEdit->text().isEmpty() && m_document.animStart() == 0;
    if (!typing && (quv::AnimStartForCount(clampedCount(m_countEdit)) != m_document.animStart() ||
                    m_countEdit->text().isEmpty())) {
        m_countEdit->setValue(quv::AnimatedColorCount(m_document.animStart() & 0xFF));
    }
    m_noLoopBox->setChecked(m_document.noLoop());
    if (!m_animation.isRunning())
        m_reverseBox->setChecked(m_document.reverse());
    updateCommands();
}

void StartupOptions::updateCommands()
{
    const bool loaded = m_document.isLoaded();
    m_animateButton->setEnabled(loaded && clampedCount(m_countEdit) != 0);
    m_paletteButton->setEnabled(loaded && !m_animation.isRunning());
    m_maskButton->setEnabled(loaded);
    m_bandButton->setEnabled(loaded);
    emit commandsEnabledChanged(m_animateButton->isEnabled(), m_paletteButton->isEnabled(),
                                m_maskButton->isEnabled(), m_bandButton->isEnabled());
}

void StartupOptions::showRunning(bool running)
{
    m_countEdit->setEnabled(!running);
    m_animateButton->setText(running ? tr("Stop Animation") : tr("Test Animation"));
    updateCommands();
}

void StartupOptions::showDirection(bool reverse)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    m_reverseBox->setChecked(reverse);
}

void StartupOptions::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    dock();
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
        if (m_animateButton->isEnabled())
            m_animateButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StartupOptions::onCountEdited()
{
    if (m_showing)
        return;
    // Each change is an edit of the document; the typing of one count merges into one step.
    const int count = clampedCount(m_countEdit);
    m_document.setColorsToAnimate(count);
    // The same count as before (typed beyond the range) leaves the document as it was.
    updateCommands();
}

void StartupOptions::onCountLeft()
{
    // A test that starts disables the field and so takes the focus from it (Enter typed into
    // it): that exit must not stop the test it started.
    if (!m_animation.isRunning())
        m_animation.stop();
    // The field shows the count as the document keeps it.
    showSettings();
}

void StartupOptions::onReverseToggled(bool checked)
{
    if (m_showing)
        return;
    // During a test the box shows the direction on show; a click turns it and the setting.
    if (m_animation.isRunning()) {
        m_animation.setReverse(checked);
        m_document.setReverse(!m_document.reverse());
    } else {
        m_document.setReverse(checked);
    }
}

void StartupOptions::onNoLoopToggled(bool checked)
{
    if (!m_showing)
        m_document.setNoLoop(checked);
}
