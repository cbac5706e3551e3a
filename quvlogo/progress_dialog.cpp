// The small progress window of the long conversion steps: a raised panel with the step's name
// above its bar, centred on the screen.
#include "quvlogo/progress_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The bar's width in the widths of an average character of the window's font.
constexpr int kBarCharacters = 25;

} // namespace

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("progressDialog"));
    setWindowTitle(tr("Progress"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);

    m_textLabel = new QLabel(tr("Progress"), frame);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setAlignment(Qt::AlignCenter);

    m_progressBar = new QProgressBar(frame);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setMinimumWidth(fontMetrics().averageCharWidth() * kBarCharacters);
    // A thin bar, a little taller than a line of text.
    m_progressBar->setMaximumHeight(fontMetrics().height() + 4);

    auto* inFrame = new QVBoxLayout(frame);
    const int gap = fontMetrics().height() / 3;
    inFrame->setContentsMargins(gap * 2, gap, gap * 2, gap * 2);
    inFrame->setSpacing(0);
    inFrame->addWidget(m_textLabel);
    inFrame->addWidget(m_progressBar);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(frame);
    all->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ProgressDialog::start(const QString& text)
{
    m_progressBar->setValue(0);
    m_textLabel->setText(text);
    show();
    QApplication::processEvents();
}

void ProgressDialog::setPercent(double percent)
{
    m_progressBar->setValue(static_cast<int>(percent));
}

void ProgressDialog::step()
{
    m_progressBar->setValue(std::min(m_progressBar->value() + 10, 100));
}

namespace quv {

DialogProgress::DialogProgress() = default;

DialogProgress::~DialogProgress() = default;

void DialogProgress::show(const std::string& text)
{
    m_dialog.reset();
    m_dialog = std::make_unique<ProgressDialog>();
    m_dialog->start(QString::fromStdString(text));
}

void DialogProgress::position(int percent)
{
    if (m_dialog)
        m_dialog->setPercent(percent);
}

void DialogProgress::step()
{
    if (m_dialog)
        m_dialog->step();
}

void DialogProgress::hide()
{
    m_dialog.reset();
}

} // namespace quv
