// The Export Animation dialog of QuvLogo.
#include "quvlogo/export_dialog.h"

#include "core/animation_frames.h"
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "platform/file_name.h"
#include "quvlogo/help_context.h"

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

// Pairs of description and pattern separated by '|'; browse counts the pairs from one, picking 1
// for GIF and 2 for PNG.
const QString kFilter = QStringLiteral("GIF Animations|*.gif|PNG Pictures|*.png");

// The sizes offered by name; the last entry takes the two spin boxes.
struct NamedSize
{
    const char* label;
    int width;
    int height;
};
// A width or height of 0 marks the entry whose size comes from the spin boxes: settings reads each
// zero side from its spin box, and updateControls tests only the width.
const NamedSize kSizes[] = {
    {QT_TRANSLATE_NOOP("ExportDialog", "640 x 480 (a 4:3 screen)"), 640, 480},
    {QT_TRANSLATE_NOOP("ExportDialog", "320 x 400 (stored pixels)"), 320, 400},
    {QT_TRANSLATE_NOOP("ExportDialog", "Other size"), 0, 0},
};

// The constructor selects a row by the integer value of the default mode, so each row sits at the
// index equal to its mode's value; settings reads the mode back from the item's data, not its
// index.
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

// Builds the form, names every control for lookup by object name, attaches help and runs
// updateControls once, so that the enabled states and the frames note match the first choices.
ExportDialog::ExportDialog(quv::WindowServices& services, const quv::Bytes& logoFile,
                           const QString& suggestedPath, QWidget* parent)
    : QDialog(parent), m_dialogs(services.dialogs),
      // The stored colours, not the frame a test animation shows, with the cycling settings as
      // a save writes them; the information after the bitmap plays no part.
      m_logo(logoFile.begin(),
             logoFile.begin() + std::min<std::size_t>(logoFile.size(), quv::kBitmapPartSize))
{
    setObjectName(QStringLiteral("exportDialog"));
    setWindowTitle(tr("Export Animation"));

    m_fileEdit = new QLineEdit(suggestedPath, this);
    m_browseButton = new QPushButton(tr("&Browse..."), this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileEdit, 1);
    fileRow->addWidget(m_browseButton);

    m_sizeBox = new QComboBox(this);
    for (const NamedSize& size : kSizes)
        m_sizeBox->addItem(tr(size.label));
    m_widthSpin = spinBox(1, quv::kMaxExportSide, 640, this);
    m_heightSpin = spinBox(1, quv::kMaxExportSide, 480, this);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_sizeBox, 1);
    sizeRow->addWidget(m_widthSpin);
    sizeRow->addWidget(new QLabel(QStringLiteral("x"), this));
    sizeRow->addWidget(m_heightSpin);

    m_modeBox = new QComboBox(this);
    for (const auto& [mode, label] : kModes)
        m_modeBox->addItem(tr(label), int(mode));
    // The default mode comes from two bytes of the stored logo: the animation start and the
    // no-loop flag.
    const std::uint8_t animStart = quv::readU8(m_logo, quv::kAnimStartOffset);
    m_modeBox->setCurrentIndex(
        int(quv::DefaultAnimationMode(animStart, quv::readU8(m_logo, quv::kNoLoopOffset))));

    m_delaySpin = spinBox(quv::kMinExportDelayMs, 10000, 50, this);
    m_delaySpin->setSingleStep(10);
    m_delaySpin->setSuffix(tr(" ms"));
    // A value of 0 is shown as "One period" and leaves the frames field of the settings unset.
    m_framesSpin = spinBox(0, quv::kMaxExportFrames, 0, this);
    m_framesSpin->setSpecialValueText(tr("One period"));
    // The frame number written to a PNG; it is enabled only when the chosen format is not GIF.
    m_tickSpin = spinBox(0, 1'000'000, 0, this);
    m_framesNote = new QLabel(this);

    auto* form = new QFormLayout;
    // A row of several controls gets its label by hand, so that its shortcut has a buddy.
    const auto labelFor = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    form->addRow(labelFor(tr("&File:"), m_fileEdit), fileRow);
    form->addRow(labelFor(tr("&Size:"), m_sizeBox), sizeRow);
    form->addRow(tr("&Colours run:"), m_modeBox);
    form->addRow(tr("&Delay per frame:"), m_delaySpin);
    form->addRow(tr("F&rames:"), m_framesSpin);
    form->addRow(tr("PNG: frame &number:"), m_tickSpin);
    form->addRow(QString(), m_framesNote);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_exportButton = m_buttons->addButton(tr("&Export"), QDialogButtonBox::AcceptRole);
    m_exportButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    // The dialog takes its size hint and cannot be resized by the user; it refits when the note's
    // text changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_browseButton, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(m_exportButton, &QPushButton::clicked, this, &ExportDialog::exportAndClose);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Width, height, delay, frames and tick changes need no update: only the path, the named size
    // and the mode change the enabled states or the period.
    connect(m_fileEdit, &QLineEdit::textChanged, this, &ExportDialog::updateControls);
    connect(m_sizeBox, &QComboBox::currentIndexChanged, this, &ExportDialog::updateControls);
    connect(m_modeBox, &QComboBox::currentIndexChanged, this, &ExportDialog::updateControls);
    for (auto [member, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {m_fileEdit, "fileEdit"},
             {m_browseButton, "browseButton"},
             {m_sizeBox, "sizeBox"},
             {m_widthSpin, "widthSpin"},
             {m_heightSpin, "heightSpin"},
             {m_modeBox, "modeBox"},
             {m_delaySpin, "delaySpin"},
             {m_framesSpin, "framesSpin"},
             {m_tickSpin, "tickSpin"},
             {m_framesNote, "framesNote"},
             {m_buttons, "buttons"},
             {m_exportButton, "exportButton"},
         })
        member->setObjectName(QLatin1String(name));
    // updateControls must run once here, because the signals above fire only on later changes.
    attachHelp(services.help);
    updateControls();
}

void ExportDialog::attachHelp(quv::ContextHelp& help)
{
    // One topic explains the whole dialog: F1 opens it, a right-click offers it.
    quv::ContextHelp::setContext(this, quv::kHelpExportAnimation);
    help.attachEditMenu(m_fileEdit, quv::kHelpExportAnimation);
    for (QWidget* control :
         QList<QWidget*>{m_browseButton, m_sizeBox, m_modeBox, m_framesNote, m_exportButton})
        help.attachWhatsThis(control, quv::kHelpExportAnimation);
    help.addWindow(this, false);
}

// Trims spaces and appends .gif to a name that has no suffix, while an empty field stays empty.
// Example: "logo" gives "logo.gif" and "logo.png" stays as it is.
QString ExportDialog::chosenPath() const
{
    QString path = m_fileEdit->text().trimmed();
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".gif");
    return path;
}

quv::ExportSettings ExportDialog::settings() const
{
    quv::ExportSettings s;
    // An unrecognised suffix counts as GIF here, so the controls follow GIF while such a name is
    // typed; exportNow still refuses that path.
    s.format = quv::ExportFormatOf(chosenPath()).value_or(quv::ExportFormat::Gif);
    // currentIndex is -1 on an empty box, and max clamps it to the first entry.
    const NamedSize& named = kSizes[std::max(m_sizeBox->currentIndex(), 0)];
    s.width = named.width ? named.width : m_widthSpin->value();
    s.height = named.height ? named.height : m_heightSpin->value();
    s.mode = static_cast<quv::AnimationMode>(m_modeBox->currentData().toInt());
    s.delayMs = m_delaySpin->value();
    if (m_framesSpin->value() > 0)
        s.frames = m_framesSpin->value();
    s.ticks = m_tickSpin->value();
    return s;
}

void ExportDialog::updateControls()
{
    const quv::ExportSettings s = settings();
    // other is true only for the "Other size" row; a named row writes its size into the disabled
    // spin boxes, so switching to "Other size" starts from that size.
    const bool other = kSizes[std::max(m_sizeBox->currentIndex(), 0)].width == 0;
    m_widthSpin->setEnabled(other);
    m_heightSpin->setEnabled(other);
    if (!other) {
        m_widthSpin->setValue(s.width);
        m_heightSpin->setValue(s.height);
    }
    const bool gif = s.format == quv::ExportFormat::Gif;
    m_delaySpin->setEnabled(gif);
    m_framesSpin->setEnabled(gif);
    m_tickSpin->setEnabled(!gif);
    // The frame tables are built from the copy starting at the palette offset (empty when the copy
    // is shorter) for the chosen mode, and their count is one period.
    const std::size_t period =
        quv::AnimationFrameTables(quv::ByteView(m_logo).subspan(
                                      std::min<std::size_t>(m_logo.size(), quv::kPaletteOffset)),
                                  quv::readU8(m_logo, quv::kAnimStartOffset),
                                  quv::readU8(m_logo, quv::kNoLoopOffset), *s.mode)
            .size();
    // %n picks the plural form; example: a period of 16 gives "One period: 16 frames.", and a
    // period of 1 gives the no-cycling text.
    m_framesNote->setText(period == 1 ? tr("Nothing cycles: the picture has one frame.")
                                      : tr("One period: %n frames.", nullptr, int(period)));
}

void ExportDialog::browse()
{
    quv::FileDialogRequest request;
    request.caption = tr("Export Animation");
    request.filter = kFilter;
    request.filterIndex = quv::ExportFormatOf(chosenPath()) == quv::ExportFormat::Png ? 2 : 1;
    const QFileInfo current(chosenPath());
    request.folder = current.absolutePath();
    request.fileName = current.fileName();
    request.defaultSuffix = QStringLiteral("gif");
    request.confirmOverwrite = true;
    // The save dialog already confirmed any overwrite, so the path as chosenPath reads it is
    // remembered and exportNow will not ask again; typing another name afterwards makes it ask.
    if (const QString path = m_dialogs.saveFile(this, request); !path.isEmpty()) {
        m_fileEdit->setText(QDir::toNativeSeparators(path));
        m_confirmedPath = chosenPath();
    }
}

void ExportDialog::exportAndClose()
{
    if (exportNow())
        accept();
}

bool ExportDialog::exportNow()
{
    const QString path = chosenPath();
    const auto warn = [this](const QString& text) {
        m_dialogs.message(this, QMessageBox::Warning, tr("Export Animation"), text,
                          QMessageBox::Ok);
    };
    // A path with no recognised format stops here and nothing is written.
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
    // Settings are read once on the GUI thread; the worker uses this copy and its own copy of the
    // logo, never the widgets.
    const quv::ExportSettings chosen = settings();

    // The work runs in a thread of its own; this loop keeps the progress window alive.
    QProgressDialog progress(tr("Writing %1...").arg(QFileInfo(path).fileName()), tr("Cancel"), 0,
                             0, this);
    progress.setWindowTitle(tr("Export Animation"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoReset(false);
    // These atomics are the state shared with the worker while it runs: the callback writes
    // progress and reads the cancel flag, and returning false asks the export to stop.
    std::atomic<bool> cancelled{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    const quv::Bytes logo = m_logo;
    // The lambda captures locals by reference; worker->wait() below runs before they go out of
    // scope. m_result is written by the worker and read only after that wait.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        m_result = quv::ExportLogoAnimation(logo, path, chosen, [&](int frames, int all) {
            done = frames;
            total = all;
            return !cancelled;
        });
    }));
    // A local event loop keeps the GUI and the window-modal progress dialog responsive while the
    // thread runs, and it quits when the thread finishes.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    // A value set again at the minimum would restart the delay before the window shows.
    connect(&poll, &QTimer::timeout, &progress, [&] {
        if (progress.wasCanceled())
            cancelled = true;
        // A maximum of 0 with a value of 0 shows a busy indicator until the exporter reports a
        // total.
        if (total != progress.maximum())
            progress.setMaximum(total);
        if (done != progress.value() && done > 0)
            progress.setValue(done);
    });
    // Cancel is caught both by this signal and by polling wasCanceled, and either one sets the
    // flag the callback reads.
    connect(&progress, &QProgressDialog::canceled, &progress, [&] { cancelled = true; });
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // setValue(0) starts the minimum-duration timer, so the window appears only if the export
    // takes longer than 400 ms.
    progress.setValue(0);
    worker->start();
    poll.start();
    loop.exec();
    // The loop quits when the thread finishes, so wait returns promptly and m_result is complete
    // when read below.
    worker->wait();
    poll.stop();
    progress.close();

    // Written lets exportAndClose accept the dialog; Cancelled keeps the dialog open with no
    // message; Refused and Failed fall through to a warning with the exporter's error text.
    switch (m_result.status) {
    case quv::ExportResult::Written:
        m_dialogs.message(this, QMessageBox::Information, tr("Export Animation"),
                          (chosen.format == quv::ExportFormat::Png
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
