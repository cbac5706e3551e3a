/*
 * PaletteGrid paints a 16 by 16 grid through a drawCell callback that PaletteEditor supplies, and
 * it keeps a current cell that moves with clicks, left-button drags and the arrow keys. It passes
 * presses, releases, double-clicks and menu keys on as signals. PaletteEditor reloads the
 * document's working colours each time it is shown and paints every cell from them. A left drag
 * between two cells moves an entry, and a right-click opens a menu whose Swap, Copy and Fade act
 * on the anchor entry and the current entry. Apply stops the test animation, writes the colours
 * through the document with the bar over the grid showing progress, then accepts.
 */
#include "quvlogo/palette_editor.h"

#include "core/logo_format.h"
#include "document/logo_document.h"
#include "quvlogo/app_style.h"
#include "quvlogo/help_context.h"
#include "quvlogo/test_animation.h"
#include "quvlogo/window_services.h"
#include "widgets/dialogs.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

PaletteGrid::PaletteGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Sixteen pitches of 16 pixels give a 256-pixel square: each cell is 15 pixels, followed by a
    // one-pixel line.
    setFixedSize(16 * kPitch, 16 * kPitch);
}

QRect PaletteGrid::cellRect(int col, int row) const
{
    // For example, col 2 and row 1 give a cell at (32,16), 15 pixels wide, so x=47 is left as grid
    // line and the next cell starts at x=48.
    return QRect(col * kPitch, row * kPitch, kCell, kCell);
}

bool PaletteGrid::cellAt(const QPoint& point, int& col, int& row) const
{
    // Because the widget is a fixed 256-pixel square, any point inside it gives col and row in
    // 0..15. For a point outside, col and row are left untouched.
    if (!rect().contains(point))
        return false;
    // A grid line belongs to the cell before it.
    col = point.x() / kPitch;
    row = point.y() / kPitch;
    return true;
}

void PaletteGrid::setCurrent(int col, int row)
{
    // Picking the same cell again neither repaints nor emits cellSelected, so a drag inside one
    // cell does not refresh the status panels.
    if (col == m_col && row == m_row)
        return;
    // The rectangle is grown by a pixel on each side so the repaint covers both the focus outline
    // and the inner highlight of the old cell. The second update does the same for the new cell.
    update(cellRect(m_col, m_row).adjusted(-1, -1, 1, 1));
    m_col = col;
    m_row = row;
    update(cellRect(m_col, m_row).adjusted(-1, -1, 1, 1));
    emit cellSelected(col, row);
}

void PaletteGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The Base fill shows through the one-pixel gaps between cells and forms the grid lines.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            // While no callback is set, only the background and the focus outline are painted.
            if (drawCell)
                drawCell(painter, col, row, cellRect(col, row));
        }
    }
    if (hasFocus()) {
        QPen dotted(palette().color(QPalette::Text), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // Shrinking the rectangle by one pixel keeps the dotted outline inside the 15-pixel cell
        // instead of on the grid line.
        painter.drawRect(cellRect(m_col, m_row).adjusted(0, 0, -1, -1));
    }
}

void PaletteGrid::mousePressEvent(QMouseEvent* event)
{
    int col = 0;
    int row = 0;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && cellAt(at, col, row))
        setCurrent(col, row);
    // This is emitted for every button and for points outside any cell; the editor keeps only left
    // presses on a cell as the anchor.
    emit mousePressed(event->button(), at);
}

void PaletteGrid::mouseMoveEvent(QMouseEvent* event)
{
    int col = 0;
    int row = 0;
    // While the left button is held the current cell follows the pointer.
    if (event->buttons() & Qt::LeftButton && cellAt(event->position().toPoint(), col, row))
        setCurrent(col, row);
}

void PaletteGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Releases of every button are passed on; the editor decides between a drop and the menu.
    emit mouseReleased(event->button(), event->position().toPoint());
}

void PaletteGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void PaletteGrid::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys clamp at 0 and 15, so the cursor stops at the edges; setCurrent then ignores
    // a move that did not change the cell.
    int col = m_col;
    int row = m_row;
    switch (event->key()) {
    case Qt::Key_Left:
        col = std::max(col - 1, 0);
        break;
    case Qt::Key_Right:
        col = std::min(col + 1, 15);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, 15);
        break;
    case Qt::Key_F10:
        // Only Shift with no other modifier opens the menu; any other F10 goes to the base class.
        if (event->modifiers() == Qt::ShiftModifier) {
            emit menuKeyPressed();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    case Qt::Key_Menu:
        emit menuKeyPressed();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Only the four arrow keys reach this line; every other case has already returned.
    setCurrent(col, row);
}

void PaletteGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse opens the menu after its release is handled; the keyboard opens it here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit menuKeyPressed();
}

PaletteEditor::PaletteEditor(quv::LogoDocument& document, quv::WindowServices& services,
                             TestAnimation& animation, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_document(document), m_services(services), m_animation(animation)
{
    setObjectName(QStringLiteral("paletteEditor"));
    setWindowTitle(tr("Adjust Palette"));
    setFont(quv::ApplicationFont());
    quv::setOwnerModal(*this, owner);
    createControls();
    // Activating the layout gives the fixed-size dialog its final size before rect() is used to
    // centre it below.
    layout()->activate();

    quv::ContextHelp::setContext(m_grid, quv::kHelpPaletteGrid);
    m_services.help.attachWhatsThis(m_statusBar, quv::kHelpPaletteStatus);
    quv::ContextHelp::setContext(m_applyButton, quv::kHelpPaletteApply);
    quv::ContextHelp::setContext(m_cancelButton, quv::kHelpPaletteCancel);
    m_services.help.addWindow(this, false);

    connect(m_grid, &PaletteGrid::cellSelected, this, &PaletteEditor::onCellSelected);
    connect(m_grid, &PaletteGrid::mousePressed, this, &PaletteEditor::onGridPressed);
    connect(m_grid, &PaletteGrid::mouseReleased, this, &PaletteEditor::onGridReleased);
    connect(m_grid, &PaletteGrid::doubleClicked, this, &PaletteEditor::onGridDoubleClicked);
    connect(m_grid, &PaletteGrid::menuKeyPressed, this, [this] {
        // From the keyboard, the menu opens at the centre of the current cell, mapped to screen
        // coordinates.
        openMenu(m_grid->mapToGlobal(m_grid->cellRect(m_grid->column(), m_grid->row()).center()));
    });
    connect(m_applyButton, &QPushButton::clicked, this, &PaletteEditor::apply);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog is centred on the primary screen's available area, and is not moved when there is
    // no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void PaletteEditor::createControls()
{
    m_grid = new PaletteGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // Painting is routed to the editor because only the editor holds the colours.
    m_grid->drawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
        drawCell(painter, col, row, rect);
    };
    // Apply's progress shows over the grid.
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    // The range 0..100 matches the percent values that BarProgress passes in.
    m_progressBar->setRange(0, 100);
    m_progressBar->hide();

    m_applyButton = new QPushButton(tr("&Apply"), this);
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    m_applyButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    const QStringList titles = {tr("R"), tr("G"), tr("B"), tr("Entry")};
    const QStringList names = {QStringLiteral("redPanel"), QStringLiteral("greenPanel"),
                               QStringLiteral("bluePanel"), QStringLiteral("entryPanel")};
    auto* status = new QHBoxLayout(m_statusBar);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        m_statusPanels[i] = new QLabel(titles[i], m_statusBar);
        m_statusPanels[i]->setObjectName(names[i]);
        m_statusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_statusPanels[i]->setContentsMargins(2, 2, 2, 2);
        // "R:255" fits the narrow panels; the entry and its origins take the rest.
        if (i < 3)
            m_statusPanels[i]->setMinimumWidth(
                std::max(40, fontMetrics().horizontalAdvance(QStringLiteral("R:255 ")) + 4));
        // Only the Entry panel stretches; the R, G and B panels keep their minimum width.
        status->addWidget(m_statusPanels[i], i < 3 ? 0 : 1);
    }

    m_colorMenu = new QMenu(this);
    m_colorMenu->setObjectName(QStringLiteral("colorMenu"));
    const auto addItem = [this](const QString& text, const QString& name, auto slot) {
        // The slot is a PaletteEditor member pointer, so each menu item calls that method on this
        // dialog.
        QAction* action = m_colorMenu->addAction(text, this, slot);
        action->setObjectName(name);
        return action;
    };
    m_editAction = addItem(tr("Edit"), QStringLiteral("editAction"), &PaletteEditor::editColor);
    m_copyAction = addItem(tr("Copy"), QStringLiteral("copyAction"), &PaletteEditor::copyColor);
    m_swapAction = addItem(tr("Swap"), QStringLiteral("swapAction"), &PaletteEditor::swapColors);
    m_fadeAction = addItem(tr("Fade"), QStringLiteral("fadeAction"), &PaletteEditor::fadeColors);
    // Closes the menu, doing nothing.
    m_colorMenu->addAction(tr("Cancel"))->setObjectName(QStringLiteral("cancelMenuAction"));
    m_colorMenu->addSeparator();
    addItem(tr("Help"), QStringLiteral("helpAction"), &PaletteEditor::showHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(2);
    buttons->addWidget(m_applyButton);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch(2);

    auto* body = new QGridLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->setVerticalSpacing(6);
    body->addWidget(m_grid, 0, 0);
    // The bar shares cell (0,0) with the grid and is centred there, so it covers the grid while
    // Apply runs; it stays hidden otherwise.
    body->addWidget(m_progressBar, 0, 0, Qt::AlignCenter);
    body->addLayout(buttons, 1, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // A fixed size constraint makes the dialog exactly as large as its contents and stops the user
    // resizing it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(body);
    column->addWidget(m_statusBar);
}

void PaletteEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Because the colours are reloaded on every show, edits left unapplied in an earlier showing
    // are dropped, and a bar left visible by an earlier Apply is hidden again.
    loadColors();
}

void PaletteEditor::loadColors()
{
    m_colors = quv::LoadPaletteGrid(m_document.stream());
    m_progressBar->hide();
    m_grid->update();
}

void PaletteEditor::drawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    // Red is in the low byte: for example, c = 0x0000FF80 gives R 128, G 255, B 0. Cell col 3, row
    // 2 reads entry 2*16+3 = 35.
    const quv::ColorValue c = m_colors.colors[row * 16 + col];
    painter.fillRect(rect, QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF));
    if (col == m_grid->column() && row == m_grid->row()) {
        painter.setPen(m_grid->palette().color(QPalette::Base));
        painter.setBrush(Qt::NoBrush);
        // The inner outline, in Base colour and inset 2 pixels, marks the current cell even when
        // the grid has no focus.
        painter.drawRect(rect.adjusted(2, 2, -3, -3));
    }
}

void PaletteEditor::showStatus(int col, int row)
{
    const quv::ColorValue c = m_colors.colors[row * 16 + col];
    const int e = row * 16 + col;
    QString suffix;
    if (m_colors.origin[e] != e)
        suffix = QStringLiteral(" (%1)").arg(m_colors.origin[e]);
    if (m_anchorSet && (col != m_anchorCol || row != m_anchorRow))
        suffix += QStringLiteral("    >%1<").arg(m_colors.origin[anchorEntry()]);
    m_statusPanels[0]->setText(QStringLiteral("R:%1").arg(c & 0xFF));
    m_statusPanels[1]->setText(QStringLiteral("G:%1").arg(c >> 8 & 0xFF));
    m_statusPanels[2]->setText(QStringLiteral("B:%1").arg(c >> 16 & 0xFF));
    m_statusPanels[3]->setText(QStringLiteral("Entry:%1").arg(e) + suffix);
}

void PaletteEditor::onCellSelected(int col, int row)
{
    showStatus(col, row);
}

void PaletteEditor::onGridPressed(Qt::MouseButton button, const QPoint& position)
{
    int col = 0;
    int row = 0;
    // Only a left press on a cell records the anchor; the grid has already made that cell current.
    if (button != Qt::LeftButton || !m_grid->cellAt(position, col, row))
        return;
    m_anchorCol = col;
    m_anchorRow = row;
    m_anchorSet = true;
}

void PaletteEditor::onGridReleased(Qt::MouseButton button, const QPoint& position)
{
    int col = 0;
    int row = 0;
    if (!m_grid->cellAt(position, col, row))
        return;
    if (button == Qt::RightButton) {
        // On a right release, the cell that was current becomes the anchor and the released cell
        // becomes current.
        m_anchorCol = m_grid->column();
        m_anchorRow = m_grid->row();
        m_grid->setCurrent(col, row);
        const bool same = col == m_anchorCol && row == m_anchorRow;
        m_anchorSet = !same;
        m_swapAction->setEnabled(!same);
        // Fade is only offered between two different entries whose colours differ, and Swap only
        // between two different entries.
        m_fadeAction->setEnabled(!same &&
                                 m_colors.colors[anchorEntry()] != m_colors.colors[currentEntry()]);
        showStatus(col, row);
        openMenu(m_grid->mapToGlobal(position));
        return;
    }
    // A left release on a cell other than the pressed one is a drop: the anchor entry moves to
    // that cell and the anchor is cleared.
    if (button == Qt::LeftButton && m_anchorSet && (col != m_anchorCol || row != m_anchorRow)) {
        quv::MoveEntry(m_colors, anchorEntry(), row * 16 + col);
        m_anchorSet = false;
        m_grid->update();
    }
    showStatus(col, row);
}

void PaletteEditor::openMenu(const QPoint& globalPosition)
{
    m_colorMenu->popup(globalPosition);
}

void PaletteEditor::onGridDoubleClicked()
{
    editColor();
}

void PaletteEditor::editColor()
{
    const int e = currentEntry();
    const quv::ColorValue c = m_colors.colors[e];
    // When the colour chooser is cancelled, the optional is empty and the entry is left unchanged;
    // the status is still refreshed.
    if (const std::optional<QColor> chosen =
            m_services.dialogs.chooseColor(this, QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF))) {
        m_colors.colors[e] = quv::MakeColorValue(chosen->red(), chosen->green(), chosen->blue());
        // The edited cell shows its colour at once.
        m_grid->update(m_grid->cellRect(m_grid->column(), m_grid->row()));
    }
    showStatus(m_grid->column(), m_grid->row());
}

void PaletteEditor::copyColor()
{
    quv::CopyColor(m_colors, currentEntry(), anchorEntry());
    // After copying, the current cell moves to the anchor cell.
    m_grid->setCurrent(m_anchorCol, m_anchorRow);
    m_anchorSet = false;
    m_grid->update();
    showStatus(m_grid->column(), m_grid->row());
}

void PaletteEditor::swapColors()
{
    quv::SwapEntries(m_colors, currentEntry(), anchorEntry());
    m_anchorSet = false;
    m_grid->update();
    showStatus(m_grid->column(), m_grid->row());
}

void PaletteEditor::fadeColors()
{
    // When FadeEntries returns false, the anchor and the display are left as they were.
    if (!quv::FadeEntries(m_colors, currentEntry(), anchorEntry()))
        return;
    m_anchorSet = false;
    m_grid->update();
    showStatus(m_grid->column(), m_grid->row());
}

void PaletteEditor::showHelp()
{
    m_services.help.show(quv::HELP_CONTEXT, quv::kHelpPaletteGrid);
}

namespace {

// Apply's progress on the bar over the grid.
class BarProgress : public quv::Progress
{
public:
    explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
    void show(const std::string&) override {}
    void position(int percent) override { m_bar->setValue(percent); }
    // Each step adds 10 percent and stops at 100, so 95 becomes 100. Showing and hiding the bar
    // are left to apply and loadColors.
    void step() override { m_bar->setValue(std::min(m_bar->value() + 10, 100)); }
    void hide() override {}

private:
    QProgressBar* m_bar;
};

} // namespace

void PaletteEditor::apply()
{
    // The bar is reset to 0 and shown before the document starts reporting progress.
    m_progressBar->setValue(0);
    m_progressBar->show();
    BarProgress progress(m_progressBar);
    // The test animation is stopped before the document's palette and pixels change.
    m_animation.stop();
    m_document.applyPalette(m_colors, &progress);
    // The dialog closes only after applyPalette has returned.
    accept();
}
