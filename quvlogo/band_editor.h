// The controls of a flowing band: where it shows, its colour stops, how often they repeat and
// which way they flow. Shared by the import dialog and the band dialog.
#pragma once

#include "core/logo_band.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QToolButton;

namespace quv {
class Dialogs;
}

class BandEditor : public QWidget
{
    Q_OBJECT

public:
    // With `offerNone`, the first choice lays no band.
    BandEditor(quv::Dialogs& dialogs, bool offerNone, QWidget* parent = nullptr);

    QComboBox* BandKind;
    QSpinBox* BandStart;
    QSpinBox* BandSize;
    QCheckBox* ReverseFlow;
    QSpinBox* Repeat;
    QToolButton* AddStop;
    QToolButton* RemoveStop;
    QToolButton* RecolourKey;
    QSpinBox* Tolerance;

    // The band as set, or nothing when "No band" is chosen.
    std::optional<quv::BandSettings> Settings() const;
    void setStops(const std::vector<quv::Rgb>& stops);
    const std::vector<quv::Rgb>& Stops() const { return m_stops; }
    // The button of stop `index`, which picks its colour when clicked.
    QToolButton* StopButton(int index) const;

signals:
    void changed();

private:
    void kindChanged();
    void sizeChanged(int size);
    void rebuildStops();
    void chooseStop(int index);
    void chooseKey();

    quv::Dialogs& m_dialogs;
    std::vector<quv::Rgb> m_stops = quv::DefaultBandStops();
    quv::Rgb m_key{40, 80, 200};
    int m_size = 20;
    QHBoxLayout* m_stopRow;
    QList<QToolButton*> m_stopButtons;
    QLabel* m_startLabel;
    QLabel* m_sizeLabel;
    QWidget* m_placeRow;
    QWidget* m_recolourRow;
};
