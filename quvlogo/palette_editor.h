// The palette editor: the logo's 256 colours as a 16 by 16 grid in which entries are moved,
// swapped, copied, recoloured and faded; Apply writes them back and renumbers the pixels so
// that the picture keeps its look.
#pragma once

#include "core/palette_edit.h"

#include <QDialog>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class MainWindow;

// The owner-drawn grid: 16 by 16 cells of 15 pixels with one-pixel lines, a current cell moved
// by clicks, drags and the arrow keys.
class PaletteGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCell = 15;
    static constexpr int kPitch = kCell + 1;

    explicit PaletteGrid(QWidget* parent = nullptr);

    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Makes a cell current, as a click on it does.
    void setCurrent(int col, int row);
    // The cell under a point of the grid, if any.
    bool cellAt(const QPoint& point, int& col, int& row) const;
    QRect cellRect(int col, int row) const;

    // Draws one cell; set by the window that owns the colours.
    std::function<void(QPainter&, int col, int row, const QRect&)> drawCell;

signals:
    void SelectCell(int col, int row);
    void MouseDown(Qt::MouseButton button, const QPoint& position);
    void MouseUp(Qt::MouseButton button, const QPoint& position);
    void DblClick();
    // The menu asked for from the keyboard.
    void MenuKey();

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
    explicit PaletteEditor(MainWindow* mainForm);

    PaletteGrid* Grid;
    QWidget* Stat;
    std::array<QLabel*, 4> StatPanels;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QProgressBar* Progress;
    QMenu* ColorMenu;
    QAction* EditColor;
    QAction* CopyColor;
    QAction* SwapColors;
    QAction* FadeColors;
    QAction* CancelMenu;
    QAction* PaletteHelp;

    // The working colours and where each came from.
    quv::PaletteGrid Colors;
    int AnchorCol = 0;
    int AnchorRow = 0;
    bool AnchorFlag = false;

    void FormShow();
    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void UpdateStat(int col, int row);
    void GridSelectCell(int col, int row);
    void GridMouseDown(Qt::MouseButton button, const QPoint& position);
    void GridMouseUp(Qt::MouseButton button, const QPoint& position);
    void GridDblClick();
    void EditColorClick();
    void CopyColorClick();
    void SwapColorsClick();
    void FadeColorsClick();
    void PaletteHelpClick();
    void btnApplyClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int currentEntry() const { return Grid->Row() * 16 + Grid->Col(); }
    int anchorEntry() const { return AnchorRow * 16 + AnchorCol; }
    void openMenu(const QPoint& globalPosition);

    MainWindow* m_main;
};
