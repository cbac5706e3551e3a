// The controls of a flowing band.
#include "quvlogo/band_editor.h"

#include "core/logo_format.h"
#include "platform/message_number.h"
#include "quvlogo/context_help.h"
#include "widgets/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace {

// These values are the item data of the kind box, so taking out the No band entry shifts no
// choice; the code always looks them up by data, never by index.
enum KindChoice
{
    kNone,
    kHorizontal,
    kVertical,
    kRecolour
};

QColor toColor(quv::Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

quv::Rgb toRgb(const QColor& c)
{
    // QColor components lie in 0 to 255, so the casts keep them whole.
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

// A button that shows a colour; focused, a frame of the highlight colour shows around it.
class ColourSwatch : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QToolButton::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        // A 2-pixel pen on a rectangle inset by 1 keeps the frame inside the button, drawn over
        // the button's normal painting.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

void paintSwatch(QToolButton* button, const QColor& color)
{
    QPixmap pixmap(button->iconSize());
    pixmap.fill(color);
    // Shrinking the rectangle by one pixel keeps its right and bottom edges inside the pixmap, so
    // the outline shows on all four sides.
    QPainter(&pixmap).drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    button->setIcon(QIcon(pixmap));
    button->setToolTip(color.name());
}

int kindOf(quv::BandKind kind)
{
    // Horizontal and any other value fall through to kHorizontal, so this never yields kNone.
    switch (kind) {
    case quv::BandKind::Vertical:
        return kVertical;
    case quv::BandKind::Recolour:
        return kRecolour;
    case quv::BandKind::Horizontal:
        break;
    }
    return kHorizontal;
}

} // namespace

BandEditor::BandEditor(quv::Dialogs& dialogs, bool offerNone, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("bandEditor"));
    m_kindBox = new QComboBox(this);
    m_kindBox->setObjectName(QStringLiteral("kindBox"));
    m_kindBox->addItem(tr("No band"), kNone);
    m_kindBox->addItem(tr("Horizontal band"), kHorizontal);
    m_kindBox->addItem(tr("Vertical band"), kVertical);
    m_kindBox->addItem(tr("Recolour by brightness"), kRecolour);
    // Without No band, kNone can't be chosen and settings() never returns nothing.
    if (!offerNone)
        m_kindBox->removeItem(0);
    m_kindBox->setCurrentIndex(m_kindBox->findData(kHorizontal));

    m_placeRow = new QWidget(this);
    auto* place = new QHBoxLayout(m_placeRow);
    place->setContentsMargins(0, 0, 0, 0);
    m_startLabel = new QLabel(m_placeRow);
    m_startSpin = new QSpinBox(m_placeRow);
    m_startSpin->setObjectName(QStringLiteral("startSpin"));
    m_startLabel->setBuddy(m_startSpin);
    m_sizeLabel = new QLabel(m_placeRow);
    m_sizeSpin = new QSpinBox(m_placeRow);
    m_sizeSpin->setObjectName(QStringLiteral("sizeSpin"));
    m_sizeLabel->setBuddy(m_sizeSpin);
    m_sizeSpin->setRange(1, quv::kLogoHeight);
    m_sizeSpin->setValue(20);
    m_startSpin->setRange(0, quv::kLogoHeight - 1);
    // The default band of 20 rows ends on the last row, start plus size equalling kLogoHeight,
    // which is the edge case onSizeChanged keeps.
    m_startSpin->setValue(quv::kLogoHeight - 20);
    place->addWidget(m_startLabel);
    place->addWidget(m_startSpin);
    place->addWidget(m_sizeLabel);
    place->addWidget(m_sizeSpin);
    place->addStretch();

    m_recolourRow = new QWidget(this);
    auto* recolour = new QHBoxLayout(m_recolourRow);
    recolour->setContentsMargins(0, 0, 0, 0);
    m_keyButton = newSwatch(m_recolourRow, toColor(m_key));
    m_keyButton->setObjectName(QStringLiteral("keyButton"));
    m_pickButton = new QPushButton(m_recolourRow);
    m_pickButton->setObjectName(QStringLiteral("pickButton"));
    m_pickButton->setText(tr("Pick"));
    m_pickButton->setToolTip(tr("Pick the colour from the preview"));
    m_toleranceSpin = new QSpinBox(m_recolourRow);
    m_toleranceSpin->setObjectName(QStringLiteral("toleranceSpin"));
    m_toleranceSpin->setRange(0, 255);
    m_toleranceSpin->setValue(48);
    m_pixelCountLabel = new QLabel(m_recolourRow);
    m_pixelCountLabel->setObjectName(QStringLiteral("pixelCountLabel"));
    auto* nearLabel = new QLabel(tr("Colours &near"), m_recolourRow);
    nearLabel->setBuddy(m_keyButton);
    auto* withinLabel = new QLabel(tr("wi&thin"), m_recolourRow);
    withinLabel->setBuddy(m_toleranceSpin);
    recolour->addWidget(nearLabel);
    recolour->addWidget(m_keyButton);
    recolour->addWidget(m_pickButton);
    recolour->addWidget(withinLabel);
    recolour->addWidget(m_toleranceSpin);
    recolour->addWidget(m_pixelCountLabel);
    recolour->addStretch();

    m_stopsLabel = new QLabel(tr("C&olours:"), this);
    m_stopsRow = new QWidget(this);
    m_stopsLayout = new QHBoxLayout(m_stopsRow);
    m_stopsLayout->setContentsMargins(0, 0, 0, 0);
    m_addStopButton = new QToolButton(m_stopsRow);
    m_addStopButton->setObjectName(QStringLiteral("addStopButton"));
    m_addStopButton->setText(QStringLiteral("+"));
    m_addStopButton->setToolTip(tr("Add a colour"));
    m_removeStopButton = new QToolButton(m_stopsRow);
    m_removeStopButton->setObjectName(QStringLiteral("removeStopButton"));
    m_removeStopButton->setText(QStringLiteral("-"));
    m_removeStopButton->setToolTip(tr("Remove the last colour"));

    m_repeatSpin = new QSpinBox(this);
    m_repeatSpin->setObjectName(QStringLiteral("repeatSpin"));
    m_repeatSpin->setRange(1, 255);
    m_reverseFlowCheck = new QCheckBox(tr("Flo&w the other way"), this);
    m_reverseFlowCheck->setObjectName(QStringLiteral("reverseFlowCheck"));

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("&Band:"), m_kindBox);
    form->addRow(QString(), m_placeRow);
    form->addRow(QString(), m_recolourRow);
    form->addRow(m_stopsLabel, m_stopsRow);
    form->addRow(tr("&Repeat:"), m_repeatSpin);
    form->addRow(QString(), m_reverseFlowCheck);
    // The signals are connected only after these two calls, so setting up the ranges and start
    // here doesn't run onSizeChanged or the spins' changed links.
    rebuildStops();
    onKindChanged();

    connect(m_kindBox, &QComboBox::currentIndexChanged, this, &BandEditor::onKindChanged);
    connect(m_sizeSpin, &QSpinBox::valueChanged, this, &BandEditor::onSizeChanged);
    for (QSpinBox* spin : {m_startSpin, m_repeatSpin, m_toleranceSpin})
        connect(spin, &QSpinBox::valueChanged, this, &BandEditor::changed);
    connect(m_reverseFlowCheck, &QCheckBox::toggled, this, &BandEditor::changed);
    connect(m_keyButton, &QToolButton::clicked, this, &BandEditor::chooseKey);
    connect(m_pickButton, &QPushButton::clicked, this, &BandEditor::pickRequested);
    connect(m_addStopButton, &QToolButton::clicked, this, [this] {
        // A new stop starts as a copy of the last colour; the add button is enabled only below
        // kMaxBandStops.
        m_stops.push_back(m_stops.back());
        rebuildStops();
        emit changed();
    });
    connect(m_removeStopButton, &QToolButton::clicked, this, [this] {
        // The remove button is enabled only above kMinBandStops, which rebuildStops enforces after
        // every change.
        m_stops.pop_back();
        rebuildStops();
        emit changed();
    });
}

std::optional<quv::BandSettings> BandEditor::settings() const
{
    const int kind = m_kindBox->currentData().toInt();
    if (kind == kNone)
        return std::nullopt;
    // Every field is filled whatever the kind: a recolour band still carries start and size, and a
    // row or column band still carries the key and tolerance.
    quv::BandSettings band;
    band.kind = kind == kVertical   ? quv::BandKind::Vertical
                : kind == kRecolour ? quv::BandKind::Recolour
                                    : quv::BandKind::Horizontal;
    band.start = m_startSpin->value();
    band.size = m_sizeSpin->value();
    band.reverseFlow = m_reverseFlowCheck->isChecked();
    band.stops = m_stops;
    band.repeat = m_repeatSpin->value();
    band.key = m_key;
    band.tolerance = m_toleranceSpin->value();
    return band;
}

void BandEditor::setStops(const std::vector<quv::Rgb>& stops)
{
    m_stops = stops;
    rebuildStops();
    emit changed();
}

void BandEditor::setPlace(const quv::BandSettings& band)
{
    {
        // With the kind box blocked, onKindChanged runs once by hand instead of through its
        // signal.
        const QSignalBlocker block(m_kindBox);
        m_kindBox->setCurrentIndex(m_kindBox->findData(kindOf(band.kind)));
        onKindChanged();
    }
    // Both spins are blocked so onSizeChanged doesn't move the start; m_size is then brought in
    // line by hand, since that handler doesn't run.
    const QSignalBlocker blockStart(m_startSpin);
    const QSignalBlocker blockSize(m_sizeSpin);
    m_sizeSpin->setValue(band.size);
    m_startSpin->setValue(band.start);
    m_size = m_sizeSpin->value();
    emit changed();
}

void BandEditor::setRecolourKey(const QColor& color)
{
    m_key = toRgb(color);
    paintSwatch(m_keyButton, toColor(m_key));
    emit changed();
}

void BandEditor::showRecolouredPixels(qint64 count)
{
    m_pixelCountLabel->setText(tr("%1 pixels").arg(quv::messageNumber(count)));
}

void BandEditor::attachHelp(quv::ContextHelp& help, int context)
{
    // Colour stops added later take it too.
    m_help = &help;
    // Kept so that newSwatch can give help to the stop swatches that rebuildStops makes later.
    m_helpContext = context;
    for (QWidget* control : findChildren<QWidget*>())
        help.attachWhatsThis(control, context);
    quv::ContextHelp::setContext(this, context);
}

bool BandEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only swatches made by newSwatch have this filter installed, and only key presses are
    // handled; other events pass on.
    auto* swatch = qobject_cast<QToolButton*>(watched);
    if (!swatch || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        swatch->click();
        return true;
    }
    // The arrows step along the colour stops.
    const int index = m_stopButtons.indexOf(swatch);
    // The key swatch isn't in m_stopButtons, so its index is -1 and the arrows pass on. At either
    // end value() yields nullptr: focus stays put, but the key is still consumed.
    const int step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    if (index < 0 || step == 0)
        return QWidget::eventFilter(watched, event);
    if (QToolButton* next = m_stopButtons.value(index + step))
        next->setFocus(Qt::TabFocusReason);
    return true;
}

QToolButton* BandEditor::newSwatch(QWidget* parent, const QColor& color)
{
    auto* swatch = new ColourSwatch(parent);
    // Strong focus lets Tab and clicks reach the swatch, so the focus frame and the arrow keys
    // work.
    swatch->setFocusPolicy(Qt::StrongFocus);
    swatch->setIconSize(QSize(18, 18));
    swatch->installEventFilter(this);
    paintSwatch(swatch, color);
    // Swatches made before attachHelp get their help when attachHelp walks all children.
    if (m_help)
        m_help->attachWhatsThis(swatch, m_helpContext);
    return swatch;
}

void BandEditor::onKindChanged()
{
    const int kind = m_kindBox->currentData().toInt();
    const bool vertical = kind == kVertical;
    m_placeRow->setVisible(kind == kHorizontal || vertical);
    m_recolourRow->setVisible(kind == kRecolour);
    m_startLabel->setText(vertical ? tr("&First column") : tr("&First row"));
    m_sizeLabel->setText(vertical ? tr("Column&s") : tr("Row&s"));
    m_reverseFlowCheck->setText(kind == kRecolour ? tr("Flo&w from light to dark")
                                : vertical        ? tr("Flo&w bottom to top")
                                                  : tr("Flo&w right to left"));
    {
        // A horizontal band starts at the bottom rows, a vertical one at the left columns.
        const QSignalBlocker blockStart(m_startSpin);
        const QSignalBlocker blockSize(m_sizeSpin);
        // setRange may clamp the size, e.g. a size past the new axis length becomes that length.
        // The start then goes to 0 for a vertical band, or to length minus size for a horizontal
        // one so that the band touches the bottom; m_size is synced while both spins are blocked.
        const int length = vertical ? quv::kLogoWidth : quv::kLogoHeight;
        m_sizeSpin->setRange(1, length);
        m_startSpin->setRange(0, length - 1);
        m_startSpin->setValue(vertical ? 0 : length - m_sizeSpin->value());
        m_size = m_sizeSpin->value();
    }
    emit changed();
}

void BandEditor::onSizeChanged(int size)
{
    // A band at the far edge stays there as it grows or shrinks.
    const int length =
        m_kindBox->currentData().toInt() == kVertical ? quv::kLogoWidth : quv::kLogoHeight;
    // m_size still holds the old size, so this tests whether the band touched the far edge before
    // the change. For example, on a 400-pixel axis with start 380 and size 20, a new size of 30
    // moves the start to 370.
    if (m_startSpin->value() + m_size == length) {
        const QSignalBlocker block(m_startSpin);
        m_startSpin->setValue(length - size);
    }
    m_size = size;
    emit changed();
}

void BandEditor::rebuildStops()
{
    // All stop swatches are deleted and made again, each click lambda capturing its own index.
    qDeleteAll(m_stopButtons);
    m_stopButtons.clear();
    for (int i = 0; i < int(m_stops.size()); ++i) {
        QToolButton* button = newSwatch(m_stopsRow, toColor(m_stops[std::size_t(i)]));
        button->setObjectName(QStringLiteral("stop%1").arg(i));
        connect(button, &QToolButton::clicked, this, [this, i] { chooseStop(i); });
        // Inserting at i puts the swatches ahead of the add and remove buttons, which are appended
        // only on the first call, followed by a stretch.
        m_stopsLayout->insertWidget(i, button);
        m_stopButtons << button;
    }
    if (m_stopsLayout->indexOf(m_addStopButton) < 0) {
        m_stopsLayout->addWidget(m_addStopButton);
        m_stopsLayout->addWidget(m_removeStopButton);
        m_stopsLayout->addStretch();
    }
    // The swatches come first in the Tab order, then the buttons after them.
    for (int i = 1; i < m_stopButtons.size(); ++i)
        setTabOrder(m_stopButtons[i - 1], m_stopButtons[i]);
    if (!m_stopButtons.isEmpty()) {
        setTabOrder(m_stopButtons.last(), m_addStopButton);
        // The label of the colours leads to the first of them.
        m_stopsLabel->setBuddy(m_stopButtons.first());
    }
    m_addStopButton->setEnabled(int(m_stops.size()) < quv::kMaxBandStops);
    m_removeStopButton->setEnabled(int(m_stops.size()) > quv::kMinBandStops);
}

void BandEditor::chooseStop(int index)
{
    // A cancelled colour dialog leaves the stop unchanged; otherwise only that swatch is
    // repainted, with no rebuild.
    if (const std::optional<QColor> color =
            m_dialogs.chooseColor(this, toColor(m_stops[std::size_t(index)]))) {
        m_stops[std::size_t(index)] = toRgb(*color);
        paintSwatch(m_stopButtons[index], *color);
        emit changed();
    }
}

void BandEditor::chooseKey()
{
    // setRecolourKey does the repaint and the changed signal, the same path the preview's picked
    // colour takes.
    if (const std::optional<QColor> color = m_dialogs.chooseColor(this, toColor(m_key)))
        setRecolourKey(*color);
}
