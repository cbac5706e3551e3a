// The band dialog.
#include "quvlogo/band_dialog.h"

#include "core/logo_band.h"
#include "core/logo_format.h"
#include "quvlogo/band_editor.h"
#include "quvlogo/help_context.h"
#include "quvlogo/logo_preview.h"
#include "quvlogo/window_services.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

BandDialog::BandDialog(const quv::WindowServices& services, QWidget* parent)
    : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("bandDialog"));
    setWindowTitle(tr("Band"));
    m_introLabel = new QLabel(tr("The animated colours take a gradient through the colours "
                                 "below; the band's pixels take them so that they flow."),
                              this);
    m_introLabel->setObjectName(QStringLiteral("introLabel"));
    m_introLabel->setWordWrap(true);
    m_bandEditor = new BandEditor(services.dialogs, false, this);
    m_preview = new LogoPreview(this);
    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName(QStringLiteral("problemLabel"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));

    auto* columns = new QHBoxLayout;
    columns->addWidget(m_bandEditor, 0, Qt::AlignTop);
    columns->addWidget(m_preview, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_introLabel);
    layout->addLayout(columns);
    layout->addWidget(m_problemLabel);
    layout->addWidget(m_buttons);

    m_bandEditor->attachHelp(services.help, quv::kHelpBand);
    // The editor's own controls already got the band help from attachHelp, so only the dialog's
    // other widgets are given it here.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control != m_bandEditor && !m_bandEditor->isAncestorOf(control))
            services.help.attachWhatsThis(control, quv::kHelpBand);
    }
    quv::ContextHelp::setContext(this, quv::kHelpBand);
    services.help.addWindow(this, false);

    connect(m_bandEditor, &BandEditor::changed, this, &BandDialog::updatePreview);
    // Picking runs in a loop: the editor asks to pick, the preview passes the picked colour to the
    // editor as its recolour key, and the end of picking redraws the preview with the band again.
    connect(m_bandEditor, &BandEditor::pickRequested, this, &BandDialog::startPicking);
    connect(m_preview, &LogoPreview::colorPicked, m_bandEditor, &BandEditor::setRecolourKey);
    connect(m_preview, &LogoPreview::pickingEnded, this, &BandDialog::updatePreview);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BandDialog::updatePreview()
{
    // A logo shorter than kBitmapPartSize leaves the preview as it was; the copy below writes
    // animStart into the byte at kAnimStartOffset.
    if (m_logo.size() < quv::kBitmapPartSize)
        return;
    quv::Bytes banded = m_logo;
    banded[quv::kAnimStartOffset] = m_animStart;
    // While a colour is picked, the logo shows its own colours, without the band.
    if (m_preview->isPicking()) {
        m_preview->setLogo(std::move(banded));
        return;
    }
    // The editor is built without its No band entry, and kindOf never selects kNone, so settings()
    // holds a value here.
    const std::optional<quv::BandSettings> band = m_bandEditor->settings();
    // An empty reason clears the problem line and enables OK; any other text disables OK, and run
    // then returns nothing even if the dialog is accepted.
    const char* why = quv::BandSettingsError(*band, m_animStart);
    m_problemLabel->setText(QString::fromUtf8(why));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(*why == '\0');
    quv::ApplyBand(banded, m_animStart, *band);
    // The label shows how many more pixels cycle after the band than before it, e.g. 1200 cycling
    // after minus 200 before shows 1000.
    if (band->kind == quv::BandKind::Recolour)
        m_bandEditor->showRecolouredPixels(quv::CyclingPixelCount(banded, m_animStart) -
                                           quv::CyclingPixelCount(m_logo, m_animStart));
    m_preview->setLogo(std::move(banded));
}

bool BandDialog::askAboutTheBand()
{
    // With no band found the dialog goes straight on. Yes takes the old band out of m_logo and
    // moves the editor to its place, No keeps it, and Cancel or closing the box stops the dialog.
    const std::optional<quv::BandSettings> found = quv::FindBand(m_logo, m_animStart);
    if (!found)
        return true;
    const QMessageBox::StandardButton answer = m_services.dialogs.message(
        parentWidget(), QMessageBox::Question, tr("Band"),
        tr("This logo already has a band. Replace it?\n\nYes takes the old band out and lays "
           "the new one in its place; No lays the new band beside it."),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        quv::ClearBand(m_logo, *found);
        m_bandEditor->setPlace(*found);
    }
    return answer == QMessageBox::Yes || answer == QMessageBox::No;
}

std::optional<quv::Bytes> BandDialog::run(quv::Bytes logo, std::uint8_t animStart)
{
    m_logo = std::move(logo);
    m_animStart = animStart;
    if (!askAboutTheBand())
        return std::nullopt;
    updatePreview();
    // The introduction keeps to one line where the screen has room for it.
    if (const QScreen* screen = this->screen()) {
        const QMargins margins = layout()->contentsMargins();
        const int room = screen->availableGeometry().width() - margins.left() - margins.right() - 2;
        m_introLabel->setMinimumWidth(std::min(
            room, m_introLabel->fontMetrics().horizontalAdvance(m_introLabel->text()) + 1));
    }
    m_preview->shrinkToFitScreen();
    const bool accepted = exec() == QDialog::Accepted;
    // The animation is stopped whatever button closed the dialog.
    m_preview->stopAnimation();
    if (!accepted || !m_buttons->button(QDialogButtonBox::Ok)->isEnabled())
        return std::nullopt;
    // A pick still running is cancelled before the preview's logo is taken as the result.
    m_preview->cancelPicking();
    return m_preview->logo();
}

void BandDialog::startPicking()
{
    // The preview must be picking before updatePreview runs, so that it shows the logo's own
    // colours rather than the band.
    m_preview->startPicking();
    updatePreview();
}
