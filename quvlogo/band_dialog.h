// The band dialog of the tools window: lays a flowing band into the current logo's cycling
// entries, with the logo animating as it will.
#pragma once

#include "core/byte_io.h"

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLabel;
class BandEditor;
class LogoPreview;

namespace quv {
class Dialogs;
}

class BandDialog : public QDialog
{
    Q_OBJECT

public:
    BandDialog(quv::Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the dialog for `logo` (its stored colours) cycling from `animStart`; the logo with
    // the band laid in, or nothing on Cancel.
    std::optional<quv::Bytes> Execute(quv::Bytes logo, std::uint8_t animStart);

    BandEditor* Band;
    LogoPreview* Preview;
    QLabel* Problem;
    QDialogButtonBox* Buttons;

    void UpdatePreview();

private:
    quv::Bytes m_logo;
    std::uint8_t m_animStart = 0;
};
