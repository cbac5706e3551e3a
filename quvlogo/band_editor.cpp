// The controls of a flowing band.
#include "quvlogo/band_editor.h"

#include "core/logo_format.h"
#include "widgets/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace {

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
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

void paintSwatch(QToolButton* button, const QColor& color)
{
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #444; "
                                         "min-width: 18px; min-height: 18px; }")
                              .arg(color.name()));
    button->setToolTip(color.name());
}

} // namespace

BandEditor::BandEditor(quv::Dialogs& dialogs, bool offerNone, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs)
{
    BandKind = new QComboBox(this);
    BandKind->setObjectName(QStringLiteral("BandKind"));
    BandKind->addItem(tr("No band"), kNone);
    BandKind->addItem(tr("Horizontal band"), kHorizontal);
    BandKind->addItem(tr("Vertical band"), kVertical);
    BandKind->addItem(tr("Recolour by brightness"), kRecolour);
    if (!offerNone)
        BandKind->removeItem(0);
    BandKind->setCurrentIndex(BandKind->findData(kHorizontal));

    m_placeRow = new QWidget(this);
    auto* place = new QHBoxLayout(m_placeRow);
    place->setContentsMargins(0, 0, 0, 0);
    m_startLabel = new QLabel(m_placeRow);
    BandStart = new QSpinBox(m_placeRow);
    BandStart->setObjectName(QStringLiteral("BandStart"));
    m_sizeLabel = new QLabel(m_placeRow);
    BandSize = new QSpinBox(m_placeRow);
    BandSize->setObjectName(QStringLiteral("BandSize"));
    BandSize->setRange(1, quv::kLogoHeight);
    BandSize->setValue(20);
    BandStart->setRange(0, quv::kLogoHeight - 1);
    BandStart->setValue(quv::kLogoHeight - 20);
    place->addWidget(m_startLabel);
    place->addWidget(BandStart);
    place->addWidget(m_sizeLabel);
    place->addWidget(BandSize);

    m_recolourRow = new QWidget(this);
    auto* recolour = new QHBoxLayout(m_recolourRow);
    recolour->setContentsMargins(0, 0, 0, 0);
    RecolourKey = new QToolButton(m_recolourRow);
    RecolourKey->setObjectName(QStringLiteral("RecolourKey"));
    paintSwatch(RecolourKey, toColor(m_key));
    Tolerance = new QSpinBox(m_recolourRow);
    Tolerance->setObjectName(QStringLiteral("Tolerance"));
    Tolerance->setRange(0, 255);
    Tolerance->setValue(48);
    recolour->addWidget(new QLabel(tr("Colours near"), m_recolourRow));
    recolour->addWidget(RecolourKey);
    recolour->addWidget(new QLabel(tr("within"), m_recolourRow));
    recolour->addWidget(Tolerance);
    recolour->addStretch();

    auto* stops = new QWidget(this);
    m_stopRow = new QHBoxLayout(stops);
    m_stopRow->setContentsMargins(0, 0, 0, 0);
    AddStop = new QToolButton(stops);
    AddStop->setObjectName(QStringLiteral("AddStop"));
    AddStop->setText(QStringLiteral("+"));
    AddStop->setToolTip(tr("Add a colour"));
    RemoveStop = new QToolButton(stops);
    RemoveStop->setObjectName(QStringLiteral("RemoveStop"));
    RemoveStop->setText(QStringLiteral("-"));
    RemoveStop->setToolTip(tr("Remove the last colour"));

    Repeat = new QSpinBox(this);
    Repeat->setObjectName(QStringLiteral("Repeat"));
    Repeat->setRange(1, 255);
    ReverseFlow = new QCheckBox(tr("Flow the other way"), this);
    ReverseFlow->setObjectName(QStringLiteral("ReverseFlow"));

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("Band:"), BandKind);
    form->addRow(QString(), m_placeRow);
    form->addRow(QString(), m_recolourRow);
    form->addRow(tr("Colours:"), stops);
    form->addRow(tr("Repeat:"), Repeat);
    form->addRow(QString(), ReverseFlow);
    rebuildStops();
    kindChanged();

    connect(BandKind, &QComboBox::currentIndexChanged, this, &BandEditor::kindChanged);
    connect(BandSize, &QSpinBox::valueChanged, this, &BandEditor::sizeChanged);
    for (QSpinBox* spin : {BandStart, Repeat, Tolerance})
        connect(spin, &QSpinBox::valueChanged, this, &BandEditor::changed);
    connect(ReverseFlow, &QCheckBox::toggled, this, &BandEditor::changed);
    connect(RecolourKey, &QToolButton::clicked, this, &BandEditor::chooseKey);
    connect(AddStop, &QToolButton::clicked, this, [this] {
        m_stops.push_back(m_stops.back());
        rebuildStops();
        emit changed();
    });
    connect(RemoveStop, &QToolButton::clicked, this, [this] {
        m_stops.pop_back();
        rebuildStops();
        emit changed();
    });
}

std::optional<quv::BandSettings> BandEditor::Settings() const
{
    const int kind = BandKind->currentData().toInt();
    if (kind == kNone)
        return std::nullopt;
    quv::BandSettings band;
    band.kind = kind == kVertical   ? quv::BandKind::Vertical
                : kind == kRecolour ? quv::BandKind::Recolour
                                    : quv::BandKind::Horizontal;
    band.start = BandStart->value();
    band.size = BandSize->value();
    band.reverseFlow = ReverseFlow->isChecked();
    band.stops = m_stops;
    band.repeat = Repeat->value();
    band.key = m_key;
    band.tolerance = Tolerance->value();
    return band;
}

void BandEditor::setStops(const std::vector<quv::Rgb>& stops)
{
    m_stops = stops;
    rebuildStops();
    emit changed();
}

QToolButton* BandEditor::StopButton(int index) const
{
    return m_stopButtons.value(index);
}

void BandEditor::kindChanged()
{
    const int kind = BandKind->currentData().toInt();
    const bool vertical = kind == kVertical;
    m_placeRow->setVisible(kind == kHorizontal || vertical);
    m_recolourRow->setVisible(kind == kRecolour);
    m_startLabel->setText(vertical ? tr("First column") : tr("First row"));
    m_sizeLabel->setText(vertical ? tr("Columns") : tr("Rows"));
    ReverseFlow->setText(kind == kRecolour ? tr("Flow from light to dark")
                         : vertical        ? tr("Flow bottom to top")
                                           : tr("Flow right to left"));
    {
        // A horizontal band starts at the bottom rows, a vertical one at the left columns.
        const QSignalBlocker blockStart(BandStart);
        const QSignalBlocker blockSize(BandSize);
        const int length = vertical ? quv::kLogoWidth : quv::kLogoHeight;
        BandSize->setRange(1, length);
        BandStart->setRange(0, length - 1);
        BandStart->setValue(vertical ? 0 : length - BandSize->value());
        m_size = BandSize->value();
    }
    emit changed();
}

void BandEditor::sizeChanged(int size)
{
    // A band at the far edge stays there as it grows or shrinks.
    const int length =
        BandKind->currentData().toInt() == kVertical ? quv::kLogoWidth : quv::kLogoHeight;
    if (BandStart->value() + m_size == length) {
        const QSignalBlocker block(BandStart);
        BandStart->setValue(length - size);
    }
    m_size = size;
    emit changed();
}

void BandEditor::rebuildStops()
{
    qDeleteAll(m_stopButtons);
    m_stopButtons.clear();
    for (int i = 0; i < int(m_stops.size()); ++i) {
        auto* button = new QToolButton(m_stopRow->parentWidget());
        button->setObjectName(QStringLiteral("Stop%1").arg(i));
        paintSwatch(button, toColor(m_stops[std::size_t(i)]));
        connect(button, &QToolButton::clicked, this, [this, i] { chooseStop(i); });
        m_stopRow->insertWidget(i, button);
        m_stopButtons << button;
    }
    if (m_stopRow->indexOf(AddStop) < 0) {
        m_stopRow->addWidget(AddStop);
        m_stopRow->addWidget(RemoveStop);
        m_stopRow->addStretch();
    }
    AddStop->setEnabled(int(m_stops.size()) < quv::kMaxBandStops);
    RemoveStop->setEnabled(int(m_stops.size()) > quv::kMinBandStops);
}

void BandEditor::chooseStop(int index)
{
    if (const std::optional<QColor> color =
            m_dialogs.chooseColor(this, toColor(m_stops[std::size_t(index)]))) {
        m_stops[std::size_t(index)] = toRgb(*color);
        paintSwatch(m_stopButtons[index], *color);
        emit changed();
    }
}

void BandEditor::chooseKey()
{
    if (const std::optional<QColor> color = m_dialogs.chooseColor(this, toColor(m_key))) {
        m_key = toRgb(*color);
        paintSwatch(RecolourKey, *color);
        emit changed();
    }
}
