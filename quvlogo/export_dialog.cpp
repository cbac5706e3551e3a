// The Export Animation dialog of QuvLogo.
#include "quvlogo/export_dialog.h"

#include "core/animation_frames.h"
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "platform/file_name.h"
#include "quvlogo/main_window.h"
#include "quvlogo/startup_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace {

const QString kFilter = QStringLiteral("GIF Animations|*.gif|PNG Pictures|*.png");

// The sizes offered by name; the last entry takes the two spin boxes.
struct NamedSize
{
    const char* label;
    int width;
    int height;
};
const NamedSize kSizes[] = {
    {QT_TRANSLATE_NOOP("ExportDialog", "640 x 480 (a 4:3 screen)"), 640, 480},
    {QT_TRANSLATE_NOOP("ExportDialog", "320 x 400 (stored pixels)"), 320, 400},
    {QT_TRANSLATE_NOOP("ExportDialog", "Other size"), 0, 0},
};

const std::pair<quv::AnimationMode, const char*> kModes[] = {
    {quv::AnimationMode::Loop, QT_TRANSLATE_NOOP("ExportDialog", "Loop")},
    {quv::AnimationMode::NoLoop, QT_TRANSLATE_NOOP("ExportDialog", "No Loop (back and forth)")},
    {quv::AnimationMode::Reverse, QT_TRANSLATE_NOOP("ExportDialog", "Reverse")},
    {quv::AnimationMode::Saver, QT_TRANSLATE_NOOP("ExportDialog", "As the screen saver plays it")},
};

QSpinBox* spinBox(int low, int high, int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

} // namespace

ExportDialog::ExportDialog(quv::Dialogs& dialogs, quv::Bytes logo, const QString& suggestedPath,
                           QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_logo(std::move(logo))
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Export Animation"));

    fileEdit = new QLineEdit(suggestedPath, this);
    btnBrowse = new QPushButton(tr("&Browse..."), this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdit, 1);
    fileRow->addWidget(btnBrowse);

    sizeBox = new QComboBox(this);
    for (const NamedSize& size : kSizes)
        sizeBox->addItem(tr(size.label));
    widthSpin = spinBox(1, quv::kMaxExportSide, 640, this);
    heightSpin = spinBox(1, quv::kMaxExportSide, 480, this);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeBox, 1);
    sizeRow->addWidget(widthSpin);
    sizeRow->addWidget(new QLabel(QStringLiteral("x"), this));
    sizeRow->addWidget(heightSpin);

    modeBox = new QComboBox(this);
    for (const auto& [mode, label] : kModes)
        modeBox->addItem(tr(label), int(mode));
    const std::uint8_t animStart = quv::readU8(m_logo, quv::kAnimStartOffset);
    modeBox->setCurrentIndex(
        int(quv::DefaultAnimationMode(animStart, quv::readU8(m_logo, quv::kNoLoopOffset))));

    delaySpin = spinBox(quv::kMinExportDelayMs, 10000, 50, this);
    delaySpin->setSingleStep(10);
    delaySpin->setSuffix(tr(" ms"));
    framesSpin = spinBox(0, quv::kMaxExportFrames, 0, this);
    framesSpin->setSpecialValueText(tr("One period"));
    tickSpin = spinBox(0, 1'000'000, 0, this);
    framesNote = new QLabel(this);

    auto* form = new QFormLayout;
    // A row of several controls gets its label by hand, so that its shortcut has a buddy.
    const auto labelFor = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    form->addRow(labelFor(tr("&File:"), fileEdit), fileRow);
    form->addRow(labelFor(tr("&Size:"), sizeBox), sizeRow);
    form->addRow(tr("&Colours run:"), modeBox);
    form->addRow(tr("&Delay per frame:"), delaySpin);
    form->addRow(tr("F&rames:"), framesSpin);
    form->addRow(tr("PNG: frame &number:"), tickSpin);
    form->addRow(QString(), framesNote);

    buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    btnExport = buttons->addButton(tr("&Export"), QDialogButtonBox::AcceptRole);
    btnExport->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnBrowse, &QPushButton::clicked, this, &ExportDialog::btnBrowseClick);
    connect(btnExport, &QPushButton::clicked, this, &ExportDialog::btnExportClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fileEdit, &QLineEdit::textChanged, this, &ExportDialog::updateControls);
    connect(sizeBox, &QComboBox::currentIndexChanged, this, &ExportDialog::updateControls);
    connect(modeBox, &QComboBox::currentIndexChanged, this, &ExportDialog::updateControls);
    updateControls();
}

quv::Bytes ExportDialog::LogoOf(const MainWindow& form)
{
    // The logo as a save would write it: the stored colours, not the frame a test animation
    // shows, with the cycling settings of the window.
    quv::Bytes logo = form.document().fileBytes();
    logo.resize(std::min<std::size_t>(logo.size(), quv::kBitmapPartSize));
    return logo;
}

QString ExportDialog::ChosenPath() const
{
    QString path = fileEdit->text().trimmed();
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".gif");
    return path;
}

quv::ExportSettings ExportDialog::Settings() const
{
    quv::ExportSettings s;
    s.format = quv::ExportFormatOf(ChosenPath()).value_or(quv::ExportFormat::Gif);
    const NamedSize& named = kSizes[std::max(sizeBox->currentIndex(), 0)];
    s.width = named.width ? named.width : widthSpin->value();
    s.height = named.height ? named.height : heightSpin->value();
    s.mode = static_cast<quv::AnimationMode>(modeBox->currentData().toInt());
    s.delayMs = delaySpin->value();
    if (framesSpin->value() > 0)
        s.frames = framesSpin->value();
    s.ticks = tickSpin->value();
    return s;
}

void ExportDialog::updateControls()
{
    const quv::ExportSettings s = Settings();
    const bool other = kSizes[std::max(sizeBox->currentIndex(), 0)].width == 0;
    widthSpin->setEnabled(other);
    heightSpin->setEnabled(other);
    if (!other) {
        widthSpin->setValue(s.width);
        heightSpin->setValue(s.height);
    }
    const bool gif = s.format == quv::ExportFormat::Gif;
    delaySpin->setEnabled(gif);
    framesSpin->setEnabled(gif);
    tickSpin->setEnabled(!gif);
    const std::size_t period =
        quv::AnimationFrameTables(quv::ByteView(m_logo).subspan(
                                      std::min<std::size_t>(m_logo.size(), quv::kPaletteOffset)),
                                  quv::readU8(m_logo, quv::kAnimStartOffset),
                                  quv::readU8(m_logo, quv::kNoLoopOffset), *s.mode)
            .size();
    framesNote->setText(period == 1 ? tr("Nothing cycles: the picture has one frame.")
                                    : tr("One period: %n frames.", nullptr, int(period)));
}

void ExportDialog::btnBrowseClick()
{
    quv::FileDialogRequest request;
    request.caption = tr("Export Animation");
    request.filter = kFilter;
    request.filterIndex = quv::ExportFormatOf(ChosenPath()) == quv::ExportFormat::Png ? 2 : 1;
    const QFileInfo current(ChosenPath());
    request.folder = current.absolutePath();
    request.fileName = current.fileName();
    request.defaultSuffix = QStringLiteral("gif");
    request.confirmOverwrite = true;
    if (const QString path = m_dialogs.saveFile(this, request); !path.isEmpty()) {
        fileEdit->setText(QDir::toNativeSeparators(path));
        m_confirmedPath = ChosenPath();
    }
}

void ExportDialog::btnExportClick()
{
    if (ExportNow())
        accept();
}

bool ExportDialog::ExportNow()
{
    const QString path = ChosenPath();
    const auto warn = [this](const QString& text) {
        m_dialogs.message(this, QMessageBox::Warning, tr("Export Animation"), text,
                          QMessageBox::Ok);
    };
    if (!quv::ExportFormatOf(path)) {
        warn(tr("Name a file ending in .gif for the animation, or in .png for one frame."));
        return false;
    }
    // A name typed over an existing file is asked about, as the save dialog asks.
    if (path != m_confirmedPath && quv::pathExists(path) &&
        m_dialogs.message(this, QMessageBox::Warning, tr("Export Animation"),
                          tr("%1 already exists.\nDo you want to replace it?")
                              .arg(QDir::toNativeSeparators(path)),
                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    const quv::ExportSettings settings = Settings();

    // The work runs in a thread of its own; this loop keeps the progress window alive.
    QProgressDialog progress(tr("Writing %1...").arg(QFileInfo(path).fileName()), tr("Cancel"), 0,
                             0, this);
    progress.setWindowTitle(tr("Export Animation"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoReset(false);
    std::atomic<bool> cancelled{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    const quv::Bytes logo = m_logo;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        m_result = quv::ExportLogoAnimation(logo, path, settings, [&](int frames, int all) {
            done = frames;
            total = all;
            return !cancelled;
        });
    }));
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    // A value set again at the minimum would restart the delay before the window shows.
    connect(&poll, &QTimer::timeout, &progress, [&] {
        if (progress.wasCanceled())
            cancelled = true;
        if (total != progress.maximum())
            progress.setMaximum(total);
        if (done != progress.value() && done > 0)
            progress.setValue(done);
    });
    connect(&progress, &QProgressDialog::canceled, &progress, [&] { cancelled = true; });
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    progress.setValue(0);
    worker->start();
    poll.start();
    loop.exec();
    worker->wait();
    poll.stop();
    progress.close();

    switch (m_result.status) {
    case quv::ExportResult::Written:
        m_dialogs.message(this, QMessageBox::Information, tr("Export Animation"),
                          (settings.format == quv::ExportFormat::Png
                               ? tr("One frame of the animation was written to %1.")
                               : tr("The animation was written to %1."))
                              .arg(QDir::toNativeSeparators(path)),
                          QMessageBox::Ok);
        return true;
    case quv::ExportResult::Cancelled:
        return false;
    case quv::ExportResult::Refused:
    case quv::ExportResult::Failed:
        break;
    }
    warn(tr("The animation was not exported.\n%1").arg(m_result.error));
    return false;
}
