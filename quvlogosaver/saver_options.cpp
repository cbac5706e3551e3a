// The options dialog: its layout, the settings read in the background and what changed written,
// and the list's rules.
#include "quvlogosaver/saver_options.h"

#include "platform/drive_map.h"
#include "platform/file_io.h"
#include "saver_engine/listed_logo.h"
#include "saver_engine/logo_tools.h"
#include "saver_engine/saver_settings.h"
#include "widgets/quv_spin.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <cmath>

using namespace quv;

namespace {

constexpr int kItemHeight = 15;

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
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case Glyph::Add:
        painter.fillRect(5, 1, 2, 10, QColor(0, 128, 0));
        painter.fillRect(1, 5, 10, 2, QColor(0, 128, 0));
        break;
    case Glyph::Delete:
        painter.setPen(QPen(QColor(192, 0, 0), 2));
        painter.drawLine(2, 2, 10, 10);
        painter.drawLine(10, 2, 2, 10);
        break;
    case Glyph::Up:
    case Glyph::Down: {
        // A triangle with its tip at the top or the bottom.
        const int tip = glyph == Glyph::Up ? 2 : 10;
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
    button->setIcon(QIcon::fromTheme(themeIcon, fallbackGlyph(glyph)));
    button->setIconSize(QSize(12, 12));
    button->setAutoDefault(false);
    return button;
}

QGroupBox* groupBox(const QString& title, const QString& name, const QRect& geometry,
                    QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

// The slider that fills a delay's group box, in steps of 5 ms.
StepSlider* delaySlider(QGroupBox* group, const QString& name, const SettingRange& range, int value)
{
    auto* slider = new StepSlider(Qt::Horizontal, group);
    slider->setObjectName(name);
    slider->setGeometry(6, 18, 159, 26);
    slider->setRange(range.low, range.high);
    slider->setIncrement(5);
    slider->setValue(value);
    group->setFocusProxy(slider);
    return slider;
}

} // namespace

void PaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    emit OnPaint(painter);
}

StepSlider::StepSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // A drag or the wheel has put the position where it belongs.
        if (action == SliderMove || action == SliderNoAction)
            return;
        // A step has already moved the position by one step; put it on the neighbouring multiple.
        setSliderPosition(steppedPosition(value(), action, Increment(), minimum(), maximum()));
    });
}

void StepSlider::setIncrement(int increment)
{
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
            return value;
        }
    }
    return std::clamp(position, minimum, maximum);
}

SaverOptions::SaverOptions(Services services)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(tr("Options for Quv Logo Saver"));
    QFont font(QStringLiteral("Arial"), 9);
    setFont(font);
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    black.setColor(QPalette::Text, Qt::black);
    setPalette(black);
    setFixedSize(333, 313);

    LogoSizeGroup =
        groupBox(tr("Logo &Size"), QStringLiteral("LogoSizeGroup"), {183, 8, 144, 105}, this);
    LogoSize = new StepSlider(Qt::Vertical, LogoSizeGroup);
    LogoSize->setObjectName(QStringLiteral("LogoSize"));
    LogoSize->setGeometry(2, 18, 29, 79);
    LogoSize->setRange(kDialogLimits.logoSize.low, kDialogLimits.logoSize.high);
    LogoSize->setIncrement(1);
    LogoSize->setValue(DialogSettings().logoSize);
    LogoSize->setTickPosition(QSlider::TicksRight);
    LogoSizeGroup->setFocusProxy(LogoSize);
    ExampleSize = new PaintBox(LogoSizeGroup);
    ExampleSize->setObjectName(QStringLiteral("ExampleSize"));
    ExampleSize->setGeometry(38, 19, 99, 78);

    MovementGroup =
        groupBox(tr("&Movement Delay"), QStringLiteral("MovementGroup"), {6, 8, 171, 49}, this);
    Movement = delaySlider(MovementGroup, QStringLiteral("Movement"), kDialogLimits.movementDelay,
                           DialogSettings().movementDelay);

    AnimationGroup =
        groupBox(tr("A&nimation Delay"), QStringLiteral("AnimationGroup"), {6, 64, 171, 49}, this);
    Animation = delaySlider(AnimationGroup, QStringLiteral("Animation"),
                            kDialogLimits.animationDelay, DialogSettings().animationDelay);

    LogosGroup = groupBox(tr("&Logos"), QStringLiteral("LogosGroup"), {6, 117, 321, 156}, this);
    LogoList = new QListWidget(LogosGroup);
    LogoList->setObjectName(QStringLiteral("LogoList"));
    LogoList->setGeometry(8, 16, 241, 94);
    LogoList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LogoList->setUniformItemSizes(true);
    LogoList->setFont(font);
    LogoList->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(kItemHeight));
    LogosGroup->setFocusProxy(LogoList);
    // Over the list while the settings are read.
    ReadingLabel = new QLabel(this);
    ReadingLabel->setObjectName(QStringLiteral("ReadingLabel"));
    ReadingLabel->setGeometry(LogosGroup->geometry().topLeft().x() + 8,
                              LogosGroup->geometry().topLeft().y() + 16, 241, 94);
    ReadingLabel->setAlignment(Qt::AlignCenter);
    ReadingLabel->setWordWrap(true);
    ReadingLabel->setFrameShape(QFrame::StyledPanel);
    ReadingLabel->setAutoFillBackground(true);
    ReadingLabel->setBackgroundRole(QPalette::Base);
    ReadingLabel->hide();

    btnAdd = glyphButton(tr("&Add"), QStringLiteral("btnAdd"), QStringLiteral("list-add"),
                         Glyph::Add, LogosGroup);
    btnAdd->setGeometry(256, 17, 58, 21);
    btnDel = glyphButton(tr("&Del"), QStringLiteral("btnDel"), QStringLiteral("list-remove"),
                         Glyph::Delete, LogosGroup);
    btnDel->setGeometry(256, 41, 58, 21);
    btnUp = glyphButton(tr("&Up"), QStringLiteral("btnUp"), QStringLiteral("go-up"), Glyph::Up,
                        LogosGroup);
    btnUp->setGeometry(256, 65, 58, 21);
    btnDown = glyphButton(tr("Do&wn"), QStringLiteral("btnDown"), QStringLiteral("go-down"),
                          Glyph::Down, LogosGroup);
    btnDown->setGeometry(256, 89, 58, 21);

    ChangeSecondsLabel = new QLabel(tr("Seconds &Between Logo Change"), LogosGroup);
    ChangeSecondsLabel->setObjectName(QStringLiteral("ChangeSecondsLabel"));
    ChangeSecondsLabel->setGeometry(8, 116, 100, 34);
    ChangeSecondsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ChangeSecondsLabel->setWordWrap(true);
    ChangeSeconds = new SpinEdit(LogosGroup);
    ChangeSeconds->setObjectName(QStringLiteral("ChangeSeconds"));
    ChangeSeconds->setGeometry(114, 120, 55, 23);
    ChangeSeconds->setMinValue(5);
    ChangeSeconds->setMaxValue(6000);
    ChangeSeconds->setIncrement(5);
    ChangeSeconds->setMaxLength(4);
    ChangeSeconds->setValue(DialogSettings().changeSeconds);
    ChangeSecondsLabel->setBuddy(ChangeSeconds);
    RandomOrder = new QCheckBox(tr("Random Order"), LogosGroup);
    RandomOrder->setObjectName(QStringLiteral("RandomOrder"));
    RandomOrder->setGeometry(185, 123, 120, 17);

    butOK = new QPushButton(tr("&OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setGeometry(64, 281, 75, 25);
    butOK->setDefault(true);
    butCancel = new QPushButton(tr("&Cancel"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setGeometry(184, 281, 75, 25);
    butCancel->setAutoDefault(false);

    OpenDialog.caption = tr("Select Logo File to Add");
    OpenDialog.filter = tr("Logo Files|*.sys;*.bmp|All Files|*.*");

    connect(LogoSize, &QSlider::valueChanged, this, &SaverOptions::LogoSizeChange);
    connect(ExampleSize, &PaintBox::OnPaint, this, &SaverOptions::ExampleSizePaint);
    connect(LogoList, &QListWidget::itemSelectionChanged, this, &SaverOptions::LogoListClick);
    connect(LogoList, &QListWidget::itemDoubleClicked, this, &SaverOptions::LogoListDblClick);
    connect(btnAdd, &QPushButton::clicked, this, &SaverOptions::btnAddClick);
    connect(btnDel, &QPushButton::clicked, this, &SaverOptions::btnDelClick);
    connect(btnUp, &QPushButton::clicked, this, &SaverOptions::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &SaverOptions::btnDownClick);
    connect(butOK, &QPushButton::clicked, this, &SaverOptions::butOKClick);
    connect(butCancel, &QPushButton::clicked, this, &SaverOptions::butCancelClick);

    if (const QScreen* display = screen())
        move(display->geometry().center() - rect().center());
    CreateParams();
    FormCreate();
}

SaverOptions::~SaverOptions()
{
    if (m_reader.joinable())
        m_reader.join();
    FormClose();
}

void SaverOptions::CreateParams()
{
    const std::uint64_t owner = m_services.ParentWindow;
    if (owner == 0)
        return;
    winId();
    m_services.platform.setTransientFor(windowHandle(), owner);
    m_services.platform.enableWindow(m_services.platform.parentOf(owner), false);
}

void SaverOptions::FormCreate()
{
    // A settings file may be large and its folder slow: the dialog shows meanwhile and says so.
    setSettingsEnabled(false);
    ReadingLabel->setText(tr("Reading the settings from %1...")
                              .arg(QDir::toNativeSeparators(m_services.settings.filePath())));
    ReadingLabel->show();
    ReadingLabel->raise();
    m_reader = std::thread([this, store = m_services.settings] {
        ReadResult read;
        // Read once, with the drive map for the folder that Add opens first.
        const SettingsStore settings = store.snapshot(
            {saverSettingsKey(), saverLogosKey(), DriveMap::drivesKey()}, &read.error);
        read.settings = readDialogSettings(settings, &read.error);
        read.driveC = DriveMap(settings).toHostPath(QStringLiteral("C:\\")).path;
        QMetaObject::invokeMethod(
            this, [this, read] { showSettings(read); }, Qt::QueuedConnection);
    });
}

void SaverOptions::setSettingsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{LogoSizeGroup, MovementGroup,
                                                            AnimationGroup, LogosGroup, butOK})
        control->setEnabled(enabled);
}

void SaverOptions::showSettings(const ReadResult& read)
{
    if (m_reader.joinable())
        m_reader.join();
    const DialogSettings& settings = read.settings;
    LogoSize->setValue(settings.logoSize);
    Movement->setValue(settings.movementDelay);
    Animation->setValue(settings.animationDelay);
    ChangeSeconds->setValue(settings.changeSeconds);
    RandomOrder->setChecked(settings.randomOrder);
    LogoList->addItems(settings.logos);
    OpenDialog.folder = read.driveC;
    // What the controls show, which OK compares with what they show then.
    m_shown = chosenSettings();
    ReadingLabel->hide();
    setSettingsEnabled(true);
    ExampleSize->update();
    UpdateButtons();
    m_settingsRead = true;
    emit SettingsRead();
    if (!read.error.isEmpty())
        m_services.dialogs.reportError(this, read.error);
}

void SaverOptions::FormClose()
{
    const std::uint64_t owner = m_services.ParentWindow;
    if (owner == 0 || m_ownerReleased)
        return;
    m_ownerReleased = true;
    m_services.platform.enableWindow(m_services.platform.parentOf(owner), true);
    m_services.platform.bringToFront(owner);
}

void SaverOptions::done(int result)
{
    FormClose();
    QDialog::done(result);
}

QRect SaverOptions::ExampleFrame(const QRect& inner, int logoSize)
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
    left += (w - ww) / 2;
    return rectFromEdges(left, top, left + ww, top + hh);
}

void SaverOptions::ExampleSizePaint(QPainter& painter)
{
    QRect r = ExampleSize->rect();
    DrawBevel(painter, r, 2, palette());
    painter.fillRect(r, Qt::black);
    const QRect frame = ExampleFrame(r, LogoSize->value());
    painter.setPen(Qt::red);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel frame along the rectangle's inner edge.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void SaverOptions::LogoSizeChange()
{
    ExampleSize->update();
}

int SaverOptions::selectedCount() const
{
    return int(LogoList->selectedItems().size());
}

int SaverOptions::selectedRow() const
{
    const QList<QListWidgetItem*> selected = LogoList->selectedItems();
    return selected.size() == 1 ? LogoList->row(selected.first()) : -1;
}

void SaverOptions::UpdateButtons()
{
    const int count = selectedCount();
    const int row = selectedRow();
    btnDel->setEnabled(count > 0);
    btnUp->setEnabled(count == 1 && row > 0);
    btnDown->setEnabled(count == 1 && row < LogoList->count() - 1);
}

void SaverOptions::btnAddClick()
{
    const QString path = m_services.dialogs.openFile(this, OpenDialog);
    if (path.isEmpty())
        return;
    if (const QString refusal = addRefusal(path); !refusal.isEmpty()) {
        m_services.dialogs.message(this, QMessageBox::Warning, tr("Quv Logo Saver"), refusal,
                                   QMessageBox::Ok);
        return;
    }
    LogoList->addItem(path);
}

QString SaverOptions::addRefusal(const QString& path) const
{
    const QString name = QDir::toNativeSeparators(path);
    // Opened read only to learn the size: a logo that may not be written can still be listed,
    // and a file of another size is refused unread.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("%1 cannot be added: %2").arg(name, file.errorString());
    const qint64 size = file.size();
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

void SaverOptions::btnDelClick()
{
    for (int row = 0; row < LogoList->count();) {
        if (LogoList->item(row)->isSelected())
            delete LogoList->takeItem(row);
        else
            ++row;
    }
    UpdateButtons();
}

void SaverOptions::moveSelected(int delta)
{
    const int row = selectedRow();
    const int target = row + delta;
    if (row >= 0 && target >= 0 && target < LogoList->count()) {
        QListWidgetItem* item = LogoList->takeItem(row);
        LogoList->insertItem(target, item);
        LogoList->clearSelection();
        item->setSelected(true);
        LogoList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
    UpdateButtons();
}

void SaverOptions::btnUpClick()
{
    moveSelected(-1);
}

void SaverOptions::btnDownClick()
{
    moveSelected(+1);
}

void SaverOptions::LogoListClick()
{
    UpdateButtons();
}

void SaverOptions::LogoListDblClick()
{
    if (const int row = selectedRow(); row >= 0)
        delete LogoList->takeItem(row);
    UpdateButtons();
}

QStringList SaverOptions::logos() const
{
    QStringList paths;
    for (int row = 0; row < LogoList->count(); ++row)
        paths << LogoList->item(row)->text();
    return paths;
}

DialogSettings SaverOptions::chosenSettings() const
{
    DialogSettings settings;
    settings.logoSize = LogoSize->value();
    settings.movementDelay = Movement->value();
    settings.animationDelay = Animation->value();
    settings.changeSeconds = ChangeSeconds->Value();
    settings.randomOrder = RandomOrder->isChecked();
    settings.logos = logos();
    return settings;
}

void SaverOptions::butOKClick()
{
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
    accept();
}

void SaverOptions::butCancelClick()
{
    reject();
}
