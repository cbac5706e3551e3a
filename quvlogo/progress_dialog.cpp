#include "quvlogo/progress_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("ProgressDlg"));
    setWindowTitle(tr("Progress"));
    setFixedSize(168, 46);

    Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Frame->setGeometry(0, 0, 168, 46);

    Desc = new QLabel(tr("Progress"), this);
    Desc->setObjectName(QStringLiteral("Desc"));
    Desc->setGeometry(0, 5, 169, 17);
    Desc->setAlignment(Qt::AlignCenter);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(9, 22, 150, 16);
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ProgressShow(ProgressDialog* dialog, const QString& text)
{
    dialog->Progress->setValue(0);
    dialog->Desc->setText(text);
    dialog->show();
    QApplication::processEvents();
}

void ProgressPosition(ProgressDialog* dialog, double percent)
{
    dialog->Progress->setValue(static_cast<int>(percent));
}

void ProgressStep(ProgressDialog* dialog)
{
    dialog->Progress->setValue(std::min(dialog->Progress->value() + 10, 100));
}

namespace quv {

DialogProgress::DialogProgress() = default;

DialogProgress::~DialogProgress() = default;

void DialogProgress::show(const std::string& text)
{
    m_dialog.reset();
    m_dialog = std::make_unique<ProgressDialog>();
    ProgressShow(m_dialog.get(), QString::fromStdString(text));
}

void DialogProgress::position(int percent)
{
    if (m_dialog)
        ProgressPosition(m_dialog.get(), percent);
}

void DialogProgress::step()
{
    if (m_dialog)
        ProgressStep(m_dialog.get());
}

void DialogProgress::hide()
{
    m_dialog.reset();
}

} // namespace quv
