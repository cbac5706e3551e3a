// The picture import dialog and the offer of an import where a load refuses a file.
#include "quvlogo/import_dialog.h"

#include "core/bitmap_check.h"
#include "core/logo_band.h"
#include "core/logo_format.h"
#include "platform/file_name.h"
#include "quvlogo/band_editor.h"
#include "quvlogo/help_context.h"
#include "quvlogo/logo_preview.h"
#include "quvlogo/window_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ImportDialog::ImportDialog(const quv::WindowServices& services, QWidget* parent)
    : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("importDialog"));
    setWindowTitle(tr("Import Picture"));
    createControls();
    layOut();
    attachHelp();

    // Single-shot with a zero interval, so several changes made in one pass of the event loop
    // restart the same timer and produce a single preview.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setObjectName(QStringLiteral("previewTimer"));
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(0);
    connect(m_previewTimer, &QTimer::timeout, this, &ImportDialog::updatePreview);
    const auto later = [this] { m_previewTimer->start(); };
    connect(m_placementBox, &QComboBox::currentIndexChanged, this, later);
    connect(m_ditherSlider, &QSlider::valueChanged, this, later);
    connect(m_colorsToAnimateSpin, &QSpinBox::valueChanged, this, later);
    connect(m_noLoopCheck, &QCheckBox::toggled, this, later);
    connect(m_bandEditor, &BandEditor::changed, this, later);
    // A pick request switches the preview to picking. The colour picked goes to the band editor as
    // its recolour key, and when picking ends the preview is rebuilt with the band back in.
    connect(m_bandEditor, &BandEditor::pickRequested, this, &ImportDialog::startPicking);
    connect(m_preview, &LogoPreview::colorPicked, m_bandEditor, &BandEditor::setRecolourKey);
    connect(m_preview, &LogoPreview::pickingEnded, this, later);
    connect(m_backgroundButton, &QPushButton::clicked, this, &ImportDialog::chooseBackground);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ImportDialog::createControls()
{
    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    m_noteLabel->setWordWrap(true);
    m_placementBox = new QComboBox(this);
    m_placementBox->setObjectName(QStringLiteral("placementBox"));
    // Each item carries its Placement value as data, which settings() reads back, so the order of
    // the items does not matter.
    m_placementBox->addItem(tr("Fit: keep proportions, margins"), int(quv::Placement::Fit));
    m_placementBox->addItem(tr("Fill: keep proportions, crop"), int(quv::Placement::Fill));
    m_placementBox->addItem(tr("Stretch"), int(quv::Placement::Stretch));
    m_backgroundButton = new QPushButton(this);
    m_backgroundButton->setObjectName(QStringLiteral("backgroundButton"));
    // Shows the background's #rrggbb name; m_background is already black here, because member
    // initialisers run before the constructor body.
    m_backgroundButton->setText(m_background.name());
    m_ditherSlider = new QSlider(Qt::Horizontal, this);
    m_ditherSlider->setObjectName(QStringLiteral("ditherSlider"));
    m_ditherSlider->setRange(0, 100);
    m_ditherSlider->setValue(100);
    m_colorsToAnimateSpin = new QSpinBox(this);
    m_colorsToAnimateSpin->setObjectName(QStringLiteral("colorsToAnimateSpin"));
    m_colorsToAnimateSpin->setRange(0, 256);
    m_colorsToAnimateSpin->setValue(20);
    m_noLoopCheck = new QCheckBox(tr("No &Loop"), this);
    m_noLoopCheck->setObjectName(QStringLiteral("noLoopCheck"));
    m_bandEditor = new BandEditor(m_services.dialogs, true, this);
    m_preview = new LogoPreview(this);
    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName(QStringLiteral("problemLabel"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("&Import"));
}

void ImportDialog::layOut()
{
    auto* form = new QFormLayout;
    // Each label gets its field as buddy, so the label's mnemonic moves focus to that field.
    const auto addRow = [this, form](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    addRow(tr("&Placement:"), m_placementBox);
    addRow(tr("Bac&kground:"), m_backgroundButton);
    addRow(tr("&Dithering:"), m_ditherSlider);
    addRow(tr("Colors to &Animate:"), m_colorsToAnimateSpin);
    form->addRow(QString(), m_noLoopCheck);
    form->addRow(m_bandEditor);
    auto* columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addWidget(m_preview, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_noteLabel);
    layout->addLayout(columns);
    layout->addWidget(m_problemLabel);
    layout->addWidget(m_buttons);
}

void ImportDialog::attachHelp()
{
    quv::ContextHelp& help = m_services.help;
    m_bandEditor->attachHelp(help, quv::kHelpBand);
    // findChildren searches recursively. Every control outside the band editor gets the dialog's
    // topic, while the band editor's children keep the band topic attached just before.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control != m_bandEditor && !m_bandEditor->isAncestorOf(control))
            help.attachWhatsThis(control, quv::kHelpImportPicture);
    }
    quv::ContextHelp::setContext(this, quv::kHelpImportPicture);
    help.addWindow(this, false);
}

quv::ImportSettings ImportDialog::settings() const
{
    quv::ImportSettings settings;
    settings.placement = quv::Placement(m_placementBox->currentData().toInt());
    settings.background = m_background;
    // The slider runs from 0 to 100 and the setting from 0.0 to 1.0; 100, the initial value, gives
    // 1.0.
    settings.dither = m_ditherSlider->value() / 100.0;
    settings.colorsToAnimate = m_colorsToAnimateSpin->value();
    settings.noLoop = m_noLoopCheck->isChecked();
    settings.band = m_bandEditor->settings();
    return settings;
}

void ImportDialog::updatePreview()
{
    quv::ImportSettings settings = this->settings();
    // The preview always uses kPreviewSpeed, whatever speed settings() left in place.
    settings.speed = quv::kPreviewSpeed;
    // While a colour is picked, the picture shows its own colours, without the band.
    if (m_preview->isPicking())
        settings.band.reset();
    QString error;
    quv::Bytes logo = quv::ImportPicture(m_picture, settings, &error);
    // An empty error clears the message and enables Import, while any error disables it. A logo
    // that still comes back with an error is shown all the same.
    m_problemLabel->setText(error);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(error.isEmpty());
    // With no logo, the previous preview stays on show.
    if (logo.empty())
        return;
    // Counted before the logo is moved into the preview.
    showRecolouredPixels(logo);
    m_preview->setLogo(std::move(logo));
}

void ImportDialog::showRecolouredPixels(const quv::Bytes& logo)
{
    const std::optional<quv::BandSettings> band = m_bandEditor->settings();
    // Only a recolour band has pixels to count, and not while picking, because the preview then
    // leaves the band out.
    if (!band || band->kind != quv::BandKind::Recolour || m_preview->isPicking())
        return;
    // No picture pixel of an import takes a cycling entry: those that do are the band's.
    m_bandEditor->showRecolouredPixels(quv::CyclingPixelCount(logo, logo[quv::kAnimStartOffset]));
}

std::optional<quv::Bytes> ImportDialog::run(const quv::ReducedPicture& picture, const QString& note)
{
    // The picture and note are set before the first preview, which is made at once rather than
    // through the timer so the dialog opens with it.
    m_picture = picture;
    m_noteLabel->setText(note);
    updatePreview();
    m_preview->shrinkToFitScreen();
    const bool accepted = exec() == QDialog::Accepted;
    // Stopped once exec returns, whichever button closed the dialog.
    m_preview->stopAnimation();
    if (!accepted)
        return std::nullopt;
    // The preview is made quickly; the logo itself takes the quantiser's time for quality.
    quv::Bytes logo = quv::ImportPicture(m_picture, settings());
    if (logo.empty())
        return std::nullopt;
    return logo;
}

void ImportDialog::chooseBackground()
{
    // Cancelling the colour dialog gives no value and changes nothing.
    if (const std::optional<QColor> color = m_services.dialogs.chooseColor(this, m_background)) {
        m_background = *color;
        m_backgroundButton->setText(m_background.name());
        // Goes through the timer, like the other controls.
        m_previewTimer->start();
    }
}

void ImportDialog::startPicking()
{
    // Picking must be on before the rebuild, since updatePreview checks isPicking to leave the
    // band out.
    m_preview->startPicking();
    updatePreview();
}

quv::ImportOffer OfferPictureImport(const quv::WindowServices& services, QWidget* parent,
                                    const QString& path)
{
    QFile file;
    QString error;
    // Only the first kCheckedPrefixSize bytes are read, and the bitmap check works on this prefix
    // alone.
    quv::Bytes prefix(quv::kCheckedPrefixSize);
    if (!quv::openForReading(file, path, error))
        return {};
    // A read of -1 (failure) is clamped to 0. A short file shrinks the buffer to the bytes read,
    // so a 10-byte file leaves 10.
    prefix.resize(std::size_t(std::max<qint64>(
        0, file.read(reinterpret_cast<char*>(prefix.data()), qint64(prefix.size())))));
    const quv::CheckResult check = quv::CheckBitmap(prefix);
    // The import is offered only when the refusal code allows it and the file is a readable
    // picture; otherwise the empty offer leaves the refusal for the caller to report.
    if (!quv::RefusalOffersImport(check.code, prefix) || !quv::IsReadablePicture(path))
        return {};
    const QString name = QFileInfo(path).fileName();
    const quv::PictureRead picture = quv::ReadPicture(path);
    if (!picture.ok()) {
        // A bitmap (even a short one) that Qt cannot decode either keeps its own reason.
        if (check.code != quv::kNotABitmap ||
            (prefix.size() >= 2 && prefix[0] == 'B' && prefix[1] == 'M'))
            return {};
        services.dialogs.message(
            parent, QMessageBox::Warning, QObject::tr("Quv Animated Logo Utility"),
            QObject::tr("Invalid File Format") + u'\n' + picture.error, QMessageBox::Ok);
        // offered with no logo, so the caller does not report the refusal again after this
        // warning.
        return {.offered = true, .imported = std::nullopt};
    }
    ImportDialog dialog(services, parent);
    std::optional<quv::Bytes> logo = dialog.run(
        picture.picture,
        QObject::tr("%1 is not a 256-colour bitmap (%2). QuvLogo can turn it into a logo: the "
                    "picture takes the colours below the animated ones, and a band flows in "
                    "those.")
            .arg(name, QString::fromStdString(check.reason)));
    // Cancel, or an import that failed after the dialog, still counts as offered.
    if (!logo)
        return {.offered = true, .imported = std::nullopt};
    // The picture's file name travels with the logo.
    return {.offered = true, .imported = quv::ImportedLogo{std::move(*logo), name}};
}
