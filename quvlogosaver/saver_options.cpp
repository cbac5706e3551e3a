// The options dialog: its controls and layout, the settings read in the background and what changed
// written, and the list's rules.
#include "quvlogosaver/saver_options.h"

#include "platform/drive_map.h"
#include "platform/file_io.h"
#include "saver_engine/listed_logo.h"
#include "saver_engine/logo_tools.h"
#include "saver_engine/saver_settings.h"
#include "widgets/quv_spin.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

using namespace quv;

namespace {

// The list's size in average characters and lines of the font.
constexpr int kLogoListChars = 36;
// Together with kLogoListChars, this sets LogoListWidget::sizeHint.
constexpr int kLogoListRows = 6;
// The margins and spacing of the dialog's layouts, tighter than the style's.
constexpr int kSpacing = 6;

// Selects which fallback picture fallbackGlyph paints for a button.
enum class Glyph
{
    Add,
    Delete,
    Up,
    Down
};

// Drawn when the icon theme has no such icon.
QIcon fallbackGlyph(Glyph glyph)
{
    // 12 by 12 pixels, the same icon size that glyphButton sets.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case Glyph::Add:
        // A plus sign: two green bars, 2 pixels thick, crossing at the centre.
        painter.fillRect(5, 1, 2, 10, QColor(0, 128, 0));
        painter.fillRect(1, 5, 10, 2, QColor(0, 128, 0));
        break;
    case Glyph::Delete:
        // A red X drawn with a 2-pixel pen.
        painter.setPen(QPen(QColor(192, 0, 0), 2));
        painter.drawLine(2, 2, 10, 10);
        painter.drawLine(10, 2, 2, 10);
        break;
    case Glyph::Up:
    case Glyph::Down: {
        // A triangle with its tip at the top or the bottom.
        const int tip = glyph == Glyph::Up ? 2 : 10;
        // For Up, the tip is at (6,2) and the base runs along y 9 from x 1 to 11. Down mirrors
        // this, with the base at y 3 and the tip at y 10.
        const int base = glyph == Glyph::Up ? 9 : 3;
        QPainterPath path;
        path.moveTo(6, tip);
        path.lineTo(11, base);
        path.lineTo(1, base);
        painter.fillPath(path, QColor(0, 0, 128));
        break;
    }
    }
    painter.end();
    return QIcon(pixmap);
}

QPushButton* glyphButton(const QString& text, const QString& name, const QString& themeIcon,
                         Glyph glyph, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // The theme icon is preferred; the drawn glyph appears only when the theme has no icon of that
    // name.
    button->setIcon(QIcon::fromTheme(themeIcon, fallbackGlyph(glyph)));
    button->setIconSize(QSize(12, 12));
    // Without auto-default, focusing one of these buttons never takes Return away from OK.
    button->setAutoDefault(false);
    return button;
}

// The layout of a group box: its title already stands above it.
template <typename Layout> Layout* tightLayout(QWidget* parent)
{
    auto* layout = new Layout(parent);
    // No top margin, because the group's title already sits above. The bottom margin is half the
    // spacing, that is 3 pixels.
    layout->setContentsMargins(kSpacing, 0, kSpacing, kSpacing / 2);
    layout->setSpacing(kSpacing);
    return layout;
}

QGroupBox* groupBox(const QString& title, const QString& name, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

// The slider that fills a delay's group box, in steps of 5 ms.
StepSlider* delaySlider(QGroupBox* group, const QString& name, const SettingRange& range, int value)
{
    auto* slider = new StepSlider(Qt::Horizontal, group);
    slider->setObjectName(name);
    slider->setRange(range.low, range.high);
    // StepSlider sets both single and page step to 5, and snaps each step onto a multiple of 5.
    slider->setIncrement(5);
    slider->setValue(value);
    // The focus proxy lets the group's mnemonic and focus land on the slider; createLayout also
    // finds the slider through it.
    group->setFocusProxy(slider);
    return slider;
}

// The list of logos: room for about six names, more by scrolling.
class LogoListWidget : public QListWidget
{
public:
    using QListWidget::QListWidget;

    QSize sizeHint() const override
    {
        // The frame is counted twice, once for each side.
        const int frame = 2 * frameWidth();
        return {fontMetrics().averageCharWidth() * kLogoListChars + frame,
                fontMetrics().height() * kLogoListRows + frame};
    }
};

} // namespace

void PaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The painter exists only for this call, so connected slots must draw before they return; a
    // direct connection runs them inside it.
    emit paintRequested(painter);
}

StepSlider::StepSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    // When actionTriggered arrives, value() still holds the value from before the action, so the
    // position set here replaces the one the action computed.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // A drag or the wheel has put the position where it belongs.
        if (action == SliderMove || action == SliderNoAction)
            return;
        // A step has already moved the position by one step; put it on the neighbouring multiple.
        setSliderPosition(steppedPosition(value(), action, increment(), minimum(), maximum()));
    });
}

void StepSlider::setIncrement(int increment)
{
    // Page keys move by the same amount as the arrows.
    setSingleStep(increment);
    setPageStep(increment);
}

int StepSlider::steppedPosition(int value, int action, int increment, int minimum, int maximum)
{
    int position = value;
    if (increment > 0) {
        // Floor and ceiling divisions that hold for negative values too.
        const int below = int(std::floor(double(value) / increment)) * increment;
        const int above = int(std::ceil(double(value) / increment)) * increment;
        switch (action) {
        case SliderSingleStepAdd:
        case SliderPageStepAdd:
            // A value already on a multiple moves a whole step; any other value goes to the next
            // multiple. For example, 12 goes to 15, and 15 goes to 20.
            position = (above == value ? value + increment : above);
            break;
        case SliderSingleStepSub:
        case SliderPageStepSub:
            position = (below == value ? value - increment : below);
            break;
        case SliderToMinimum:
            position = minimum;
            break;
        case SliderToMaximum:
            position = maximum;
            break;
        default:
            // Other actions return the value unchanged, without clamping.
            return value;
        }
    }
    // The result is kept inside the range, so 20 on a slider ending at 18 becomes 18. An increment
    // of zero or less skips the snapping, and only the clamp applies.
    return std::clamp(position, minimum, maximum);
}

SaverOptions::SaverOptions(Services services)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_services(std::move(services))
{
    setObjectName(QStringLiteral("SaverOptions"));
    setWindowTitle(tr("Options for Quv Logo Saver"));
    // Labels and text are forced to black, whatever the palette.
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    black.setColor(QPalette::Text, Qt::black);
    setPalette(black);
    // The controls must exist before createLayout places them and before the connects below use
    // them.
    createControls();
    createLayout();

    m_addLogoRequest.caption = tr("Select Logo File to Add");
    m_addLogoRequest.filter = tr("Logo Files|*.sys;*.bmp|All Files|*.*");

    connect(m_logoSize, &QSlider::valueChanged, m_sizePreview, qOverload<>(&QWidget::update));
    connect(m_sizePreview, &PaintBox::paintRequested, this, &SaverOptions::paintSizePreview);
    connect(m_logoList, &QListWidget::itemSelectionChanged, this, &SaverOptions::updateButtons);
    // A double click removes a logo only when it is the single selected one; see
    // removeSelectedLogo.
    connect(m_logoList, &QListWidget::itemDoubleClicked, this, &SaverOptions::removeSelectedLogo);
    connect(m_addButton, &QPushButton::clicked, this, &SaverOptions::addLogo);
    connect(m_deleteButton, &QPushButton::clicked, this, &SaverOptions::deleteLogos);
    connect(m_upButton, &QPushButton::clicked, this, &SaverOptions::moveUp);
    connect(m_downButton, &QPushButton::clicked, this, &SaverOptions::moveDown);
    connect(m_okButton, &QPushButton::clicked, this, &SaverOptions::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Sized first, so rect() is final when the dialog is centred on its screen.
    adjustSize();
    if (const QScreen* display = screen())
        move(display->geometry().center() - rect().center());
    // The owner is held before reading starts, so the owner window is already disabled while the
    // settings load.
    holdOwner();
    startReading();
}

SaverOptions::~SaverOptions()
{
    // The reader thread must end before the members it was started with go away. A queued
    // showSettings still pending is dropped with the dialog, because the dialog is its context
    // object.
    if (m_reader.joinable())
        m_reader.join();
    // m_ownerReleased makes this a no-op when done has already released the owner.
    releaseOwner();
}

void SaverOptions::createControls()
{
    m_logoSizeGroup = groupBox(tr("Logo &Size"), QStringLiteral("logoSizeGroup"), this);
    m_logoSize = new StepSlider(Qt::Vertical, m_logoSizeGroup);
    m_logoSize->setObjectName(QStringLiteral("logoSize"));
    m_logoSize->setRange(kDialogLimits.logoSize.low, kDialogLimits.logoSize.high);
    m_logoSize->setIncrement(1);
    // Defaults fill the controls until showSettings replaces them with the settings read.
    m_logoSize->setValue(DialogSettings().logoSize);
    m_logoSize->setTickPosition(QSlider::TicksRight);
    m_logoSizeGroup->setFocusProxy(m_logoSize);
    m_sizePreview = new PaintBox(m_logoSizeGroup);
    m_sizePreview->setObjectName(QStringLiteral("sizePreview"));
    // A screen's proportions, small: sizePreviewFrame rounds within these pixels.
    m_sizePreview->setFixedSize(99, 78);

    m_movementGroup = groupBox(tr("&Movement Delay"), QStringLiteral("movementGroup"), this);
    m_movementDelay = delaySlider(m_movementGroup, QStringLiteral("movementDelay"),
                                  kDialogLimits.movementDelay, DialogSettings().movementDelay);
    m_animationGroup = groupBox(tr("A&nimation Delay"), QStringLiteral("animationGroup"), this);
    m_animationDelay = delaySlider(m_animationGroup, QStringLiteral("animationDelay"),
                                   kDialogLimits.animationDelay, DialogSettings().animationDelay);

    m_logosGroup = groupBox(tr("&Logos"), QStringLiteral("logosGroup"), this);
    m_logoList = new LogoListWidget(m_logosGroup);
    m_logoList->setObjectName(QStringLiteral("logoList"));
    m_logoList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_logoList->setUniformItemSizes(true);
    m_logosGroup->setFocusProxy(m_logoList);
    // A child of the dialog, not of the disabled box, so that it reads as plain text.
    m_readingLabel = new QLabel(this);
    m_readingLabel->setObjectName(QStringLiteral("readingLabel"));
    m_readingLabel->setAlignment(Qt::AlignCenter);
    m_readingLabel->setWordWrap(true);
    m_readingLabel->setFrameShape(QFrame::StyledPanel);
    m_readingLabel->setAutoFillBackground(true);
    m_readingLabel->setBackgroundRole(QPalette::Base);
    m_readingLabel->hide();

    m_addButton = glyphButton(tr("&Add"), QStringLiteral("addButton"), QStringLiteral("list-add"),
                              Glyph::Add, m_logosGroup);
    m_deleteButton = glyphButton(tr("&Del"), QStringLiteral("deleteButton"),
                                 QStringLiteral("list-remove"), Glyph::Delete, m_logosGroup);
    m_upButton = glyphButton(tr("&Up"), QStringLiteral("upButton"), QStringLiteral("go-up"),
                             Glyph::Up, m_logosGroup);
    m_downButton = glyphButton(tr("Do&wn"), QStringLiteral("downButton"), QStringLiteral("go-down"),
                               Glyph::Down, m_logosGroup);

    m_changeSecondsLabel = new QLabel(tr("Seconds &Between Logo Change"), m_logosGroup);
    m_changeSecondsLabel->setObjectName(QStringLiteral("changeSecondsLabel"));
    m_changeSecondsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_changeSecondsLabel->setWordWrap(true);
    m_changeSeconds = new SpinEdit(m_logosGroup);
    m_changeSeconds->setObjectName(QStringLiteral("changeSeconds"));
    // From 5 to 6000 in steps of 5. Four characters fit the largest value.
    m_changeSeconds->setMinValue(5);
    m_changeSeconds->setMaxValue(6000);
    m_changeSeconds->setIncrement(5);
    m_changeSeconds->setMaxLength(4);
    m_changeSeconds->setValue(DialogSettings().changeSeconds);
    // Room for its four digits and the spin button.
    m_changeSeconds->setMaximumWidth(
        m_changeSeconds->fontMetrics().horizontalAdvance(QStringLiteral("0000")) +
        m_changeSeconds->spinButton()->sizeHint().width() + 2 * kSpacing);
    m_changeSecondsLabel->setBuddy(m_changeSeconds);
    m_randomOrder = new QCheckBox(tr("Random Order"), m_logosGroup);
    m_randomOrder->setObjectName(QStringLiteral("randomOrder"));

    m_okButton = new QPushButton(tr("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK answers Return anywhere in the dialog.
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
}

void SaverOptions::createLayout()
{
    auto* sizeLayout = tightLayout<QHBoxLayout>(m_logoSizeGroup);
    sizeLayout->addWidget(m_logoSize);
    sizeLayout->addWidget(m_sizePreview, 0, Qt::AlignTop);
    for (QGroupBox* group : {m_movementGroup, m_animationGroup}) {
        auto* delayLayout = tightLayout<QVBoxLayout>(group);
        // The focus proxy is the slider that delaySlider made for this group.
        delayLayout->addWidget(group->focusProxy());
    }
    auto* delays = new QVBoxLayout;
    delays->setSpacing(kSpacing);
    delays->addWidget(m_movementGroup);
    delays->addWidget(m_animationGroup);
    auto* top = new QHBoxLayout;
    top->setSpacing(kSpacing);
    // The delays column takes any spare width, and the size group keeps its own width.
    top->addLayout(delays, 1);
    top->addWidget(m_logoSizeGroup);

    auto* listButtons = new QVBoxLayout;
    listButtons->setSpacing(kSpacing / 2);
    for (QPushButton* button : {m_addButton, m_deleteButton, m_upButton, m_downButton})
        listButtons->addWidget(button);
    listButtons->addStretch();
    auto* logosLayout = tightLayout<QGridLayout>(m_logosGroup);
    // The list spans columns 0 to 2, with the buttons in column 3. Below them come the label, the
    // spin box, and the check box across columns 2 and 3. Only column 2 stretches.
    logosLayout->addWidget(m_logoList, 0, 0, 1, 3);
    logosLayout->addLayout(listButtons, 0, 3);
    logosLayout->addWidget(m_changeSecondsLabel, 1, 0);
    logosLayout->addWidget(m_changeSeconds, 1, 1);
    logosLayout->addWidget(m_randomOrder, 1, 2, 1, 2);
    logosLayout->setColumnStretch(2, 1);

    // OK and Cancel in this order on every desktop, in the middle.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    // The gap between the buttons is half of OK's width.
    buttons->addSpacing(m_okButton->sizeHint().width() / 2);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    layout->setSpacing(kSpacing);
    layout->addLayout(top);
    layout->addWidget(m_logosGroup);
    layout->addLayout(buttons);
    // The dialog keeps the size its contents ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The reading label lies over the list without being its child, so it is moved whenever the
    // list or its group moves or resizes.
    m_logoList->installEventFilter(this);
    m_logosGroup->installEventFilter(this);
}

bool SaverOptions::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_logoList || watched == m_logosGroup) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeReadingLabel();
    return QDialog::eventFilter(watched, event);
}

void SaverOptions::placeReadingLabel()
{
    // The label is a child of the dialog and the list sits inside the group box, so the list's
    // origin is mapped into dialog coordinates.
    m_readingLabel->setGeometry(QRect(m_logoList->mapTo(this, QPoint(0, 0)), m_logoList->size()));
}

void SaverOptions::holdOwner()
{
    const std::uint64_t owner = m_services.parentWindow;
    // A parentWindow of 0 means there is no owner, and the dialog stands alone.
    if (owner == 0)
        return;
    // Creates the native window, so windowHandle is valid for setTransientFor.
    winId();
    m_services.platform.setTransientFor(windowHandle(), owner);
    // The owner's parent stays disabled until releaseOwner turns it back on.
    m_services.platform.enableWindow(m_services.platform.parentOf(owner), false);
}

void SaverOptions::startReading()
{
    // A settings file may be large and its folder slow: the dialog shows meanwhile and says so.
    setSettingsEnabled(false);
    m_readingLabel->setText(tr("Reading the settings from %1...")
                                .arg(QDir::toNativeSeparators(m_services.settings.filePath())));
    placeReadingLabel();
    m_readingLabel->show();
    m_readingLabel->raise();
    // The store is copied into the thread, so the worker never touches m_services; every control
    // is touched later, on the GUI thread.
    m_reader = std::thread([this, store = m_services.settings] {
        ReadResult read;
        // Read once, with the drive map for the folder that Add opens first.
        const SettingsStore settings = store.snapshot(
            {saverSettingsKey(), saverLogosKey(), DriveMap::drivesKey()}, &read.error);
        read.settings = readDialogSettings(settings, &read.error);
        read.driveC = DriveMap(settings).toHostPath(QStringLiteral("C:\\")).path;
        // The result goes back by value through the dialog's event queue, so showSettings runs on
        // the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, read] { showSettings(read); }, Qt::QueuedConnection);
    });
}

void SaverOptions::setSettingsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_logoSizeGroup, m_movementGroup, m_animationGroup, m_logosGroup, m_okButton})
        control->setEnabled(enabled);
}

void SaverOptions::showSettings(const ReadResult& read)
{
    // The thread has already posted this call, so only its return is left to wait for.
    if (m_reader.joinable())
        m_reader.join();
    const DialogSettings& settings = read.settings;
    m_logoSize->setValue(settings.logoSize);
    m_movementDelay->setValue(settings.movementDelay);
    m_animationDelay->setValue(settings.animationDelay);
    m_changeSeconds->setValue(settings.changeSeconds);
    m_randomOrder->setChecked(settings.randomOrder);
    // Logos are appended, and this runs once per dialog, so the list starts empty.
    m_logoList->addItems(settings.logos);
    m_addLogoRequest.folder = read.driveC;
    // What the controls show, which OK compares with what they show then.
    m_shown = chosenSettings();
    m_readingLabel->hide();
    setSettingsEnabled(true);
    m_sizePreview->update();
    updateButtons();
    // From here save can write.
    m_settingsRead = true;
    emit settingsRead();
    // A read error is reported only after the controls show what could be read.
    if (!read.error.isEmpty())
        m_services.dialogs.reportError(this, read.error);
}

void SaverOptions::releaseOwner()
{
    const std::uint64_t owner = m_services.parentWindow;
    if (owner == 0 || m_ownerReleased)
        return;
    // Set first, so done and the destructor release the owner only once between them.
    m_ownerReleased = true;
    // Turns the parent back on, which holdOwner had disabled, and raises the owner.
    m_services.platform.enableWindow(m_services.platform.parentOf(owner), true);
    m_services.platform.bringToFront(owner);
}

void SaverOptions::done(int result)
{
    // done serves both accept and reject, so the owner is released as soon as the dialog closes,
    // before it is destroyed.
    releaseOwner();
    QDialog::done(result);
}

QRect SaverOptions::sizePreviewFrame(const QRect& inner, int logoSize)
{
    const double divisor = logoSizeDivisor(logoSize);
    // Edges as the rectangle's Left, Top, Right and Bottom; right and bottom lie outside.
    int top = inner.top();
    int left = inner.left();
    const int h = inner.height();
    const int w = inner.width();
    // nearbyint takes halves to the even neighbour.
    const int hh = int(std::nearbyint(h / divisor));
    const int ww = int(std::nearbyint(w / divisor));
    top += (h - hh) / 2;
    // Centred by integer halves: in that example, top moves down by 19 and left moves right by 24.
    left += (w - ww) / 2;
    return rectFromEdges(left, top, left + ww, top + hh);
}

void SaverOptions::paintSizePreview(QPainter& painter)
{
    QRect r = m_sizePreview->rect();
    DrawBevel(painter, r, 2, palette());
    painter.fillRect(r, Qt::black);
    // The frame follows the slider's current value, which may not have been saved yet.
    const QRect frame = sizePreviewFrame(r, m_logoSize->value());
    painter.setPen(Qt::red);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel frame along the rectangle's inner edge.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

int SaverOptions::selectedCount() const
{
    return int(m_logoList->selectedItems().size());
}

int SaverOptions::selectedRow() const
{
    const QList<QListWidgetItem*> selected = m_logoList->selectedItems();
    // Returns -1 unless exactly one item is selected. Up, Down and double-click removal all need a
    // single row.
    return selected.size() == 1 ? m_logoList->row(selected.first()) : -1;
}

void SaverOptions::updateButtons()
{
    const int count = selectedCount();
    const int row = selectedRow();
    m_deleteButton->setEnabled(count > 0);
    // Up stays off for the first row, and Down stays off for the last.
    m_upButton->setEnabled(count == 1 && row > 0);
    m_downButton->setEnabled(count == 1 && row < m_logoList->count() - 1);
}

void SaverOptions::addLogo()
{
    const QString path = m_services.dialogs.openFile(this, m_addLogoRequest);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    if (const QString refusal = addRefusal(path); !refusal.isEmpty()) {
        m_services.dialogs.message(this, QMessageBox::Warning, tr("Quv Logo Saver"), refusal,
                                   QMessageBox::Ok);
        return;
    }
    m_logoList->addItem(path);
}

QString SaverOptions::addRefusal(const QString& path) const
{
    // Returns an empty string when the file may be listed. Otherwise it returns the first refusal
    // in this order: it cannot be opened, its size is wrong, or its content is wrong.
    const QString name = QDir::toNativeSeparators(path);
    // Opened read only to learn the size: a logo that may not be written can still be listed,
    // and a file of another size is refused unread.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("%1 cannot be added: %2").arg(name, file.errorString());
    const qint64 size = file.size();
    // The size is checked before the whole file is read, so a file of the wrong size is never
    // loaded.
    if (!IsListableLogoSize(std::uint64_t(size))) {
        return tr("%1 cannot be added: it is not a boot logo. It has %L2 bytes, and a boot logo "
                  "has from %L3 to %L4.")
            .arg(name)
            .arg(size)
            .arg(kSmallestListedLogo)
            .arg(kLargestListedLogo);
    }
    Bytes data;
    QString error;
    if (!readWholeFile(path, data, error))
        return tr("%1 cannot be added: %2").arg(name, error);
    if (!IsListableLogo(data)) {
        return tr("%1 cannot be added: it is not a boot logo. A boot logo is a bitmap of 4 or 8 "
                  "bits per pixel, and this file does not begin like one. If it is a picture, "
                  "QuvLogo makes a logo of it.")
            .arg(name);
    }
    return {};
}

void SaverOptions::deleteLogos()
{
    // The row advances only when nothing was taken, because taking an item shifts the later rows
    // up by one.
    for (int row = 0; row < m_logoList->count();) {
        if (m_logoList->item(row)->isSelected())
            delete m_logoList->takeItem(row);
        else
            ++row;
    }
    updateButtons();
}

void SaverOptions::moveSelected(int delta)
{
    const int row = selectedRow();
    const int target = row + delta;
    // For example, row 2 with a delta of -1 moves to row 1. A target outside the list changes
    // nothing, but the buttons are still refreshed.
    if (row >= 0 && target >= 0 && target < m_logoList->count()) {
        QListWidgetItem* item = m_logoList->takeItem(row);
        m_logoList->insertItem(target, item);
        // After the move, the moved item is the only one selected. NoUpdate makes it current
        // without touching that selection.
        m_logoList->clearSelection();
        item->setSelected(true);
        m_logoList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
    updateButtons();
}

void SaverOptions::moveUp()
{
    moveSelected(-1);
}

void SaverOptions::moveDown()
{
    moveSelected(+1);
}

void SaverOptions::removeSelectedLogo()
{
    // Only a single selection: a double click into a multiple selection removes nothing.
    if (const int row = selectedRow(); row >= 0)
        delete m_logoList->takeItem(row);
    updateButtons();
}

QStringList SaverOptions::logos() const
{
    QStringList paths;
    // The list's rows in order, which is the order that save writes.
    for (int row = 0; row < m_logoList->count(); ++row)
        paths << m_logoList->item(row)->text();
    return paths;
}

DialogSettings SaverOptions::chosenSettings() const
{
    DialogSettings settings;
    settings.logoSize = m_logoSize->value();
    settings.movementDelay = m_movementDelay->value();
    settings.animationDelay = m_animationDelay->value();
    settings.changeSeconds = m_changeSeconds->value();
    settings.randomOrder = m_randomOrder->isChecked();
    settings.logos = logos();
    return settings;
}

void SaverOptions::save()
{
    // Before the settings have been read, OK does nothing, so defaults never overwrite the stored
    // settings.
    if (!m_settingsRead)
        return;
    QString error;
    // Only what the user changed: what another program wrote meanwhile stays.
    if (!writeDialogSettings(m_services.settings, settingsChanges(m_shown, chosenSettings()),
                             &error)) {
        // The dialog stays open with the choices, to try again or cancel.
        m_services.dialogs.reportError(this,
                                       tr("The options could not be saved.\n\n%1").arg(error));
        return;
    }
    // The dialog closes only after a successful write.
    accept();
}
