// The import of a picture that is not a 256-colour bitmap: placement, background, dithering,
// cycling colours and band, with a live animated preview of the logo it makes.
#pragma once

#include "core/byte_io.h"
#include "picture_import/picture_import.h"
#include "quvlogo/window_services.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;
class BandEditor;
class LogoPreview;

namespace quv {

// A logo made of a picture, and the name of the picture's file.
struct ImportedLogo
{
    Bytes logo;
    QString pictureName;
};

// What became of a file that a load refused: whether the import was offered (and any refusal
// already said), and the logo made when the user imported it.
struct ImportOffer
{
    bool offered = false;
    std::optional<ImportedLogo> imported;
};

} // namespace quv

class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImportDialog(const quv::WindowServices& services, QWidget* parent = nullptr);

    // Shows the dialog for `picture`, with `note` saying why it is offered; the logo made with
    // the chosen settings, or nothing on Cancel.
    std::optional<quv::Bytes> run(const quv::ReducedPicture& picture, const QString& note);

    quv::ImportSettings settings() const;
    // Makes the preview now, instead of once the pending events are handled.
    void updatePreview();

private:
    void createControls();
    void layOut();
    void attachHelp();
    void chooseBackground();
    void startPicking();
    void showRecolouredPixels(const quv::Bytes& logo);

    quv::WindowServices m_services;
    // The parts of the picture each placement shows, no larger than the logo: what the preview
    // and the import need, whatever the picture's size.
    quv::ReducedPicture m_picture;
    QColor m_background = Qt::black;
    QLabel* m_noteLabel;
    QComboBox* m_placementBox;
    QPushButton* m_backgroundButton;
    QSlider* m_ditherSlider;
    QSpinBox* m_colorsToAnimateSpin;
    QCheckBox* m_noLoopCheck;
    BandEditor* m_bandEditor;
    LogoPreview* m_preview;
    QLabel* m_problemLabel;
    QDialogButtonBox* m_buttons;
    // Coalesces changes: the preview is made once the pending events are handled.
    QTimer* m_previewTimer;
};

// Offers the import when `path` was refused for its depth or for not being a bitmap and Qt can
// read it as a picture. Not offered: the refusal stands, and the caller says it.
quv::ImportOffer OfferPictureImport(const quv::WindowServices& services, QWidget* parent,
                                    const QString& path);
