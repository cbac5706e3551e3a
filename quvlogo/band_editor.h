// The controls of a flowing band: where it shows, its colour stops, how often they repeat and
// which way they flow. Shared by the import dialog and the band dialog.
#pragma once

#include "core/logo_band.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace quv {
class Dialogs;
class ContextHelp;
} // namespace quv

class BandEditor : public QWidget
{
    Q_OBJECT

public:
    // With `offerNone`, the first choice lays no band.
    BandEditor(quv::Dialogs& dialogs, bool offerNone, QWidget* parent = nullptr);

    // The band as set, or nothing when "No band" is chosen.
    std::optional<quv::BandSettings> settings() const;
    void setStops(const std::vector<quv::Rgb>& stops);
    const std::vector<quv::Rgb>& stops() const { return m_stops; }
    // Places the band where `band` lies (its kind, first row or column and size).
    void setPlace(const quv::BandSettings& band);
    // The recolouring's colour, as picked from the preview.
    void setRecolourKey(const QColor& color);
    // How many pixels the recolouring takes, shown beside its colour.
    void showRecolouredPixels(qint64 count);
    // Gives every control the help context `context`.
    void attachHelp(quv::ContextHelp& help, int context);

signals:
    void changed();
    // The user wants the recolouring's colour picked from the preview.
    void pickRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onKindChanged();
    void onSizeChanged(int size);
    void rebuildStops();
    void chooseStop(int index);
    void chooseKey();
    QToolButton* newSwatch(QWidget* parent, const QColor& color);

    quv::Dialogs& m_dialogs;
    quv::ContextHelp* m_help = nullptr;
    int m_helpContext = 0;
    std::vector<quv::Rgb> m_stops = quv::DefaultBandStops();
    quv::Rgb m_key{40, 80, 200};
    int m_size = 20;
    QComboBox* m_kindBox;
    QWidget* m_placeRow;
    QLabel* m_startLabel;
    QSpinBox* m_startSpin;
    QLabel* m_sizeLabel;
    QSpinBox* m_sizeSpin;
    QWidget* m_recolourRow;
    QToolButton* m_keyButton;
    QPushButton* m_pickButton;
    QSpinBox* m_toleranceSpin;
    QLabel* m_pixelCountLabel;
    QLabel* m_stopsLabel;
    QWidget* m_stopsRow;
    QHBoxLayout* m_stopsLayout;
    QList<QToolButton*> m_stopButtons;
    QToolButton* m_addStopButton;
    QToolButton* m_removeStopButton;
    QSpinBox* m_repeatSpin;
    QCheckBox* m_reverseFlowCheck;
};
