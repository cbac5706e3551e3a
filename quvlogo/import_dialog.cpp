// The picture import dialog and the offer of an import where a load refuses a file.
#include "quvlogo/import_dialog.h"

#include "core/bitmap_check.h"
#include "core/logo_format.h"
#include "platform/file_name.h"
#include "quvlogo/band_editor.h"
#include "quvlogo/logo_preview.h"
#include "quvlogo/main_window.h"
#include "widgets/dialogs.h"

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

ImportDialog::ImportDialog(quv::Dialogs& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("ImportDlg"));
    setWindowTitle(tr("Import Picture"));

    Note = new QLabel(this);
    Note->setWordWrap(true);
    PlacementBox = new QComboBox(this);
    PlacementBox->setObjectName(QStringLiteral("PlacementBox"));
    PlacementBox->addItem(tr("Fit: keep proportions, margins"), int(quv::Placement::Fit));
    PlacementBox->addItem(tr("Fill: keep proportions, crop"), int(quv::Placement::Fill));
    PlacementBox->addItem(tr("Stretch"), int(quv::Placement::Stretch));
    BackgroundButton = new QToolButton(this);
    BackgroundButton->setObjectName(QStringLiteral("BackgroundButton"));
    Dither = new QSlider(Qt::Horizontal, this);
    Dither->setObjectName(QStringLiteral("Dither"));
    Dither->setRange(0, 100);
    Dither->setValue(100);
    ColorsToAnimate = new QSpinBox(this);
    ColorsToAnimate->setObjectName(QStringLiteral("ColorsToAnimate"));
    ColorsToAnimate->setRange(0, 256);
    ColorsToAnimate->setValue(20);
    NoLoop = new QCheckBox(tr("No Loop"), this);
    NoLoop->setObjectName(QStringLiteral("NoLoop"));
    Band = new BandEditor(dialogs, true, this);
    Preview = new LogoPreview(this);
    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("Problem"));
    Problem->setStyleSheet(QStringLiteral("color: #a00000"));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(tr("&Import"));

    auto* form = new QFormLayout;
    form->addRow(tr("Placement:"), PlacementBox);
    form->addRow(tr("Background:"), BackgroundButton);
    form->addRow(tr("Dithering:"), Dither);
    form->addRow(tr("Colors to Animate:"), ColorsToAnimate);
    form->addRow(QString(), NoLoop);
    form->addRow(Band);
    auto* columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addWidget(Preview, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Note);
    layout->addLayout(columns);
    layout->addWidget(Problem);
    layout->addWidget(Buttons);

    PreviewTimer = new QTimer(this);
    PreviewTimer->setSingleShot(true);
    PreviewTimer->setInterval(0);
    connect(PreviewTimer, &QTimer::timeout, this, &ImportDialog::UpdatePreview);
    const auto later = [this] { PreviewTimer->start(); };
    connect(PlacementBox, &QComboBox::currentIndexChanged, this, later);
    connect(Dither, &QSlider::valueChanged, this, later);
    connect(ColorsToAnimate, &QSpinBox::valueChanged, this, later);
    connect(NoLoop, &QCheckBox::toggled, this, later);
    connect(Band, &BandEditor::changed, this, later);
    connect(BackgroundButton, &QToolButton::clicked, this, &ImportDialog::chooseBackground);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    BackgroundButton->setText(m_background.name());
}

quv::ImportSettings ImportDialog::Settings() const
{
    quv::ImportSettings settings;
    settings.placement = quv::Placement(PlacementBox->currentData().toInt());
    settings.background = m_background;
    settings.dither = Dither->value() / 100.0;
    settings.colorsToAnimate = ColorsToAnimate->value();
    settings.noLoop = NoLoop->isChecked();
    settings.band = Band->Settings();
    return settings;
}

void ImportDialog::UpdatePreview()
{
    quv::ImportSettings settings = Settings();
    settings.speed = quv::kPreviewSpeed;
    QString error;
    quv::Bytes logo = quv::ImportPicture(m_picture, settings, &error);
    Problem->setText(error);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(error.isEmpty());
    if (!logo.empty())
        Preview->setLogo(std::move(logo));
}

std::optional<quv::Bytes> ImportDialog::Execute(const quv::ReducedPicture& picture,
                                              const QString& note)
{
    m_picture = picture;
    Note->setText(note);
    UpdatePreview();
    const bool accepted = exec() == QDialog::Accepted;
    Preview->AnimationTimer->stop();
    if (!accepted)
        return std::nullopt;
    // The preview is made quickly; the logo itself takes the quantiser's time for quality.
    quv::Bytes logo = quv::ImportPicture(m_picture, Settings());
    if (logo.empty())
        return std::nullopt;
    return logo;
}

void ImportDialog::chooseBackground()
{
    if (const std::optional<QColor> color = m_dialogs.chooseColor(this, m_background)) {
        m_background = *color;
        BackgroundButton->setText(m_background.name());
        PreviewTimer->start();
    }
}

bool OfferPictureImport(MainWindow& main, const QString& path)
{
    QFile file;
    QString error;
    quv::Bytes prefix(quv::kCheckedPrefixSize);
    if (!quv::openForReading(file, path, error))
        return false;
    prefix.resize(std::size_t(std::max<qint64>(
        0, file.read(reinterpret_cast<char*>(prefix.data()), qint64(prefix.size())))));
    const quv::CheckResult check = quv::CheckBitmap(prefix);
    if (!quv::RefusalOffersImport(check.code, prefix) || !quv::IsReadablePicture(path))
        return false;
    const QString name = QFileInfo(path).fileName();
    const quv::PictureRead picture = quv::ReadPicture(path);
    if (!picture.ok()) {
        // A bitmap (even a short one) that Qt cannot decode either keeps its own reason.
        if (check.code != quv::kNotABitmap ||
            (prefix.size() >= 2 && prefix[0] == 'B' && prefix[1] == 'M'))
            return false;
        main.dialogs().message(
            &main, QMessageBox::Warning, QObject::tr("Quv Animated Logo Utility"),
            QObject::tr("Invalid File Format") + u'\n' + picture.error, QMessageBox::Ok);
        return true;
    }
    ImportDialog dialog(main.dialogs(), &main);
    const std::optional<quv::Bytes> logo = dialog.Execute(
        picture.picture,
        QObject::tr("%1 is not a 256-colour bitmap (%2). QuvLogo can turn it into a logo: the "
                    "picture takes the colours below the animated ones, and a band flows in "
                    "those.")
            .arg(name, QString::fromStdString(check.reason)));
    if (logo)
        main.ApplyImportedLogo(*logo, name);
    return true;
}
