// The small progress window of the long conversion steps, and the core's progress through it.
#pragma once

#include "core/progress.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;

class ProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    // Sets the bar to 0 and the text, shows the window and lets pending events run once.
    void start(const QString& text);
    // Sets the bar to `percent`, truncated towards zero.
    void setPercent(double percent);
    // Moves the bar on by a tenth, up to the end.
    void step();

private:
    QLabel* m_textLabel;
    QProgressBar* m_progressBar;
};

namespace quv {

// The core's progress through a window of its own for each long step.
class DialogProgress : public Progress
{
public:
    DialogProgress();
    ~DialogProgress() override;
    DialogProgress(const DialogProgress&) = delete;
    DialogProgress& operator=(const DialogProgress&) = delete;

    void show(const std::string& text) override;
    void position(int percent) override;
    void step() override;
    void hide() override;

    // The window of the step under way, or null between steps.
    ProgressDialog* window() const { return m_dialog.get(); }

private:
    std::unique_ptr<ProgressDialog> m_dialog;
};

} // namespace quv
