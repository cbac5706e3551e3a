// The saver's options dialog: logo size with a preview of the logo's rectangle, the two delays,
// the seconds between logo changes, random order, and the list of logo files. It shows the values
// the saver runs with and writes only what the user changed.
#pragma once

#include "platform/settings_store.h"
#include "quvlogosaver/saver_platform.h"
#include "saver_engine/saver_settings.h"
#include "widgets/dialogs.h"

#include <QDialog>
#include <QSlider>
#include <cstdint>
#include <thread>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class SpinEdit;

// A box that its owner paints.
class PaintBox : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    void OnPaint(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A slider whose arrow keys and track clicks step to the neighbouring multiple of its
// increment; dragging and the wheel give any whole value.
class StepSlider : public QSlider
{
    Q_OBJECT

public:
    StepSlider(Qt::Orientation orientation, QWidget* parent);

    int Increment() const { return singleStep(); }
    void setIncrement(int increment);

    // The position a step action leads to from value, within minimum..maximum.
    static int steppedPosition(int value, int action, int increment, int minimum, int maximum);
};

class SaverOptions : public QDialog
{
    Q_OBJECT

public:
    struct Services
    {
        quv::SettingsStore settings;
        quv::Dialogs& dialogs;
        quv::SaverPlatform& platform;
        // The owner window from the command line; 0 for none.
        std::uint64_t ParentWindow = 0;
    };

    // Shows at once and reads the settings in the background: until they are read, the list
    // says so and only Cancel works.
    explicit SaverOptions(Services services);
    // The owner's parent is enabled again also when the dialog was never closed.
    ~SaverOptions() override;

    QGroupBox* LogoSizeGroup;
    StepSlider* LogoSize;
    PaintBox* ExampleSize;
    QGroupBox* MovementGroup;
    StepSlider* Movement;
    QGroupBox* AnimationGroup;
    StepSlider* Animation;
    QGroupBox* LogosGroup;
    QListWidget* LogoList;
    QPushButton* btnAdd;
    QPushButton* btnDel;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QLabel* ReadingLabel;
    QLabel* ChangeSecondsLabel;
    SpinEdit* ChangeSeconds;
    QCheckBox* RandomOrder;
    QPushButton* butOK;
    QPushButton* butCancel;
    quv::FileDialogRequest OpenDialog;

    // The red frame of the size preview inside the bevelled box's inner rectangle.
    static QRect ExampleFrame(const QRect& inner, int logoSize);

    // Handlers.
    void CreateParams();
    void FormCreate();
    void FormClose();
    void ExampleSizePaint(QPainter& painter);
    void LogoSizeChange();
    void UpdateButtons();
    void btnAddClick();
    void btnDelClick();
    void btnUpClick();
    void btnDownClick();
    void LogoListClick();
    void LogoListDblClick();
    void butOKClick();
    void butCancelClick();

    QStringList logos() const;

    void done(int result) override;

signals:
    // The settings have been read into the controls.
    void SettingsRead();

private:
    // What the background read found: the settings, the reason a list ended early, and the
    // folder of drive C:.
    struct ReadResult
    {
        quv::DialogSettings settings;
        QString error;
        QString driveC;
    };

    void showSettings(const ReadResult& read);
    // Everything but Cancel, which works while the settings are read.
    void setSettingsEnabled(bool enabled);
    quv::DialogSettings chosenSettings() const;
    // The reason a file cannot go on the list; empty when it can.
    QString addRefusal(const QString& path) const;
    int selectedCount() const;
    int selectedRow() const;
    void moveSelected(int delta);

    Services m_services;
    bool m_ownerReleased = false;
    // The settings as read and shown, against which OK finds what the user changed.
    quv::DialogSettings m_shown;
    bool m_settingsRead = false;
    std::thread m_reader;
};
