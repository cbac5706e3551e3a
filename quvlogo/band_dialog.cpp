// The band dialog.
#include "quvlogo/band_dialog.h"

#include "core/logo_band.h"
#include "core/logo_format.h"
#include "quvlogo/band_editor.h"
#include "quvlogo/logo_preview.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

BandDialog::BandDialog(quv::Dialogs& dialogs, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BandDlg"));
    setWindowTitle(tr("Band"));
    Band = new BandEditor(dialogs, false, this);
    Preview = new LogoPreview(this);
    Problem = new QLabel(this);
    Problem->setStyleSheet(QStringLiteral("color: #a00000"));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* columns = new QHBoxLayout;
    columns->addWidget(Band, 0, Qt::AlignTop);
    columns->addWidget(Preview, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The animated colours take a gradient through the colours "
                                    "below; the band's pixels take them so that they flow."),
                                 this));
    layout->addLayout(columns);
    layout->addWidget(Problem);
    layout->addWidget(Buttons);

    connect(Band, &BandEditor::changed, this, &BandDialog::UpdatePreview);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BandDialog::UpdatePreview()
{
    quv::Bytes banded = m_logo;
    const quv::BandSettings band = Band->Settings().value_or(quv::BandSettings{});
    const char* why = quv::BandSettingsError(band, m_animStart);
    Problem->setText(QString::fromUtf8(why));
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(*why == '\0');
    quv::ApplyBand(banded, m_animStart, band);
    banded[quv::kAnimStartOffset] = m_animStart;
    Preview->setLogo(std::move(banded));
}

std::optional<quv::Bytes> BandDialog::Execute(quv::Bytes logo, std::uint8_t animStart)
{
    m_logo = std::move(logo);
    m_animStart = animStart;
    UpdatePreview();
    const bool accepted = exec() == QDialog::Accepted;
    Preview->AnimationTimer->stop();
    if (!accepted || !Buttons->button(QDialogButtonBox::Ok)->isEnabled())
        return std::nullopt;
    quv::Bytes banded = Preview->Logo();
    return banded;
}
