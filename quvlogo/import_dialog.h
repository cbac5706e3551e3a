// The import of a picture that is not a 256-colour bitmap: placement, background, dithering,
// cycling colours and band, with a live animated preview of the logo it makes.
#pragma once

#include "core/byte_io.h"
#include "picture_import/picture_import.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;
class BandEditor;
class LogoPreview;
class MainWindow;

namespace quv {
class Dialogs;
}

class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    ImportDialog(quv::Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the dialog for `picture`, with `note` saying why it is offered; the logo made with
    // the chosen settings, or nothing on Cancel.
    std::optional<quv::Bytes> Execute(const quv::ReducedPicture& picture, const QString& note);

    QLabel* Note;
    QComboBox* PlacementBox;
    QToolButton* BackgroundButton;
    QSlider* Dither;
    QSpinBox* ColorsToAnimate;
    QCheckBox* NoLoop;
    BandEditor* Band;
    LogoPreview* Preview;
    QLabel* Problem;
    QDialogButtonBox* Buttons;
    // Coalesces changes: the preview is made once the pending events are handled.
    QTimer* PreviewTimer;

    quv::ImportSettings Settings() const;
    // Makes the preview now.
    void UpdatePreview();

private:
    void chooseBackground();

    quv::Dialogs& m_dialogs;
    // The parts of the picture each placement shows, no larger than the logo: what the preview
    // and the import need, whatever the picture's size.
    quv::ReducedPicture m_picture;
    QColor m_background = Qt::black;
};

// Offers the import when `path` was refused for its depth or for not being a bitmap and Qt can
// read it as a picture; true when the offer was made (whatever the user chose), false when
// the refusal stands.
bool OfferPictureImport(MainWindow& main, const QString& path);
