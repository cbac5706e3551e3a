// The palette editor: the logo's 256 colours as a 16 by 16 grid in which entries are moved,
// swapped, copied, recoloured and faded; Apply writes them back and renumbers the pixels so
// that the picture keeps its look.
#pragma once

#include "core/palette_edit.h"
#include "quvlogo/window_services.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class TestAnimation;

namespace quv {
class LogoDocument;
}

// The owner-drawn grid: 16 by 16 cells of 15 pixels with one-pixel lines, a current cell moved
// by clicks, drags and the arrow keys.
class PaletteGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCell = 15;
    static constexpr int kPitch = kCell + 1;

    explicit PaletteGrid(QWidget* parent = nullptr);

    int column() const { return m_col; }
    int row() const { return m_row; }
    // Makes a cell current, as a click on it does.
    void setCurrent(int col, int row);
    // The cell under a point of the grid, if any.
    bool cellAt(const QPoint& point, int& col, int& row) const;
    QRect cellRect(int col, int row) const;

    // Draws one cell; set by the window that owns the colours.
    std::function<void(QPainter&, int col, int row, const QRect&)> drawCell;

signals:
    void cellSelected(int col, int row);
    void mousePressed(Qt::MouseButton button, const QPoint& position);
    void mouseReleased(Qt::MouseButton button, const QPoint& position);
    void doubleClicked();
    // The menu asked for from the keyboard.
    void menuKeyPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int m_col = 0;
    int m_row = 0;
};

class PaletteEditor : public QDialog
{
    Q_OBJECT

public:
    // Edits the colours of `document`, and stops `animation` before it applies them.
    PaletteEditor(quv::LogoDocument& document, quv::WindowServices& services,
                  TestAnimation& animation, QWidget* owner);

    // The working colours and where each came from, as the grid shows them.
    quv::PaletteGrid& workingColors() { return m_colors; }
    // The entry a drag started at or a right-click left behind, and whether it still counts.
    int anchorEntry() const { return m_anchorRow * 16 + m_anchorCol; }
    bool hasAnchor() const { return m_anchorSet; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void loadColors();
    void drawCell(QPainter& painter, int col, int row, const QRect& rect);
    void showStatus(int col, int row);
    void onCellSelected(int col, int row);
    void onGridPressed(Qt::MouseButton button, const QPoint& position);
    void onGridReleased(Qt::MouseButton button, const QPoint& position);
    void onGridDoubleClicked();
    void editColor();
    void copyColor();
    void swapColors();
    void fadeColors();
    void showHelp();
    void apply();
    int currentEntry() const { return m_grid->row() * 16 + m_grid->column(); }
    void openMenu(const QPoint& globalPosition);

    quv::LogoDocument& m_document;
    quv::WindowServices m_services;
    TestAnimation& m_animation;
    quv::PaletteGrid m_colors;
    int m_anchorCol = 0;
    int m_anchorRow = 0;
    bool m_anchorSet = false;

    PaletteGrid* m_grid;
    QWidget* m_statusBar;
    std::array<QLabel*, 4> m_statusPanels;
    QPushButton* m_applyButton;
    QPushButton* m_cancelButton;
    QProgressBar* m_progressBar;
    QMenu* m_colorMenu;
    QAction* m_editAction;
    QAction* m_copyAction;
    QAction* m_swapAction;
    QAction* m_fadeAction;
};
