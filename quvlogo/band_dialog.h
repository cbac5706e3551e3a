// The band dialog of the tools window: lays a flowing band into the current logo's cycling
// entries, with the logo animating as it will.
#pragma once

#include "core/byte_io.h"
#include "quvlogo/window_services.h"

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLabel;
class BandEditor;
class LogoPreview;

class BandDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BandDialog(const quv::WindowServices& services, QWidget* parent = nullptr);

    // Shows the dialog for `logo` (its stored colours) cycling from `animStart`; the logo with
    // the band laid in, or nothing on Cancel. A logo that shows a band already is asked about
    // first: replaced, its band's pixels take entry 0 and the new band starts in its place.
    std::optional<quv::Bytes> run(quv::Bytes logo, std::uint8_t animStart);

    void updatePreview();

private:
    // Whether to go on; may take the band out of m_logo.
    bool askAboutTheBand();
    void startPicking();

    quv::WindowServices m_services;
    quv::Bytes m_logo;
    std::uint8_t m_animStart = 0;
    QLabel* m_introLabel;
    BandEditor* m_bandEditor;
    LogoPreview* m_preview;
    QLabel* m_problemLabel;
    QDialogButtonBox* m_buttons;
};
