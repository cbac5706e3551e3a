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
    void paintRequested(QPainter& painter);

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

    int increment() const { return singleStep(); }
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
        std::uint64_t parentWindow = 0;
    };

    // Shows at once and reads the settings in the background: until they are read, the list
    // says so and only Cancel works.
    explicit SaverOptions(Services services);
    // The owner's parent is enabled again also when the dialog was never closed.
    ~SaverOptions() override;

    // The red frame of the size preview inside the bevelled box's inner rectangle.
    static QRect sizePreviewFrame(const QRect& inner, int logoSize);

    QStringList logos() const;
    // What Add asks the file dialog for: caption, filter and the folder it opens first.
    const quv::FileDialogRequest& addLogoRequest() const { return m_addLogoRequest; }

    void done(int result) override;

signals:
    // The settings have been read into the controls.
    void settingsRead();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void addLogo();
    void deleteLogos();
    void moveUp();
    void moveDown();
    void removeSelectedLogo();
    void updateButtons();
    void save();

private:
    // What the background read found: the settings, the reason a list ended early, and the
    // folder of drive C:.
    struct ReadResult
    {
        quv::DialogSettings settings;
        QString error;
        QString driveC;
    };

    void createControls();
    void createLayout();
    void holdOwner();
    void releaseOwner();
    void startReading();
    void showSettings(const ReadResult& read);
    // Over the list, while the settings are read.
    void placeReadingLabel();
    void paintSizePreview(QPainter& painter);
    // Everything but Cancel, which works while the settings are read.
    void setSettingsEnabled(bool enabled);
    quv::DialogSettings chosenSettings() const;
    // The reason a file cannot go on the list; empty when it can.
    QString addRefusal(const QString& path) const;
    int selectedCount() const;
    int selectedRow() const;
    void moveSelected(int delta);

    QGroupBox* m_logoSizeGroup = nullptr;
    StepSlider* m_logoSize = nullptr;
    PaintBox* m_sizePreview = nullptr;
    QGroupBox* m_movementGroup = nullptr;
    StepSlider* m_movementDelay = nullptr;
    QGroupBox* m_animationGroup = nullptr;
    StepSlider* m_animationDelay = nullptr;
    QGroupBox* m_logosGroup = nullptr;
    QListWidget* m_logoList = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_upButton = nullptr;
    QPushButton* m_downButton = nullptr;
    QLabel* m_readingLabel = nullptr;
    QLabel* m_changeSecondsLabel = nullptr;
    SpinEdit* m_changeSeconds = nullptr;
    QCheckBox* m_randomOrder = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    quv::FileDialogRequest m_addLogoRequest;

    Services m_services;
    bool m_ownerReleased = false;
    // The settings as read and shown, against which OK finds what the user changed.
    quv::DialogSettings m_shown;
    bool m_settingsRead = false;
    std::thread m_reader;
};
