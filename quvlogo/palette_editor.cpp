#include "quvlogo/palette_editor.h"

#include "core/logo_format.h"
#include "quvlogo/app_style.h"
#include "quvlogo/help_context.h"
#include "quvlogo/main_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

PaletteGrid::PaletteGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(16 * kPitch, 16 * kPitch);
}

QRect PaletteGrid::cellRect(int col, int row) const
{
    return QRect(col * kPitch, row * kPitch, kCell, kCell);
}

bool PaletteGrid::cellAt(const QPoint& point, int& col, int& row) const
{
    if (!rect().contains(point))
        return false;
    // A grid line belongs to the cell before it.
    col = point.x() / kPitch;
    row = point.y() / kPitch;
    return true;
}

void PaletteGrid::setCurrent(int col, int row)
{
    if (col == m_col && row == m_row)
        return;
    update(cellRect(m_col, m_row).adjusted(-1, -1, 1, 1));
    m_col = col;
    m_row = row;
    update(cellRect(m_col, m_row).adjusted(-1, -1, 1, 1));
    emit SelectCell(col, row);
}

void PaletteGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            if (drawCell)
                drawCell(painter, col, row, cellRect(col, row));
        }
    }
    if (hasFocus()) {
        QPen dotted(palette().color(QPalette::Text), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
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
    emit MouseDown(event->button(), at);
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
    emit MouseUp(event->button(), event->position().toPoint());
}

void PaletteGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void PaletteGrid::keyPressEvent(QKeyEvent* event)
{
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
        if (event->modifiers() == Qt::ShiftModifier) {
            emit MenuKey();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    case Qt::Key_Menu:
        emit MenuKey();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setCurrent(col, row);
}

void PaletteGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse opens the menu after its release is handled; the keyboard opens it here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit MenuKey();
}

PaletteEditor::PaletteEditor(MainWindow* mainForm)
    : QDialog(mainForm, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(mainForm)
{
    setObjectName(QStringLiteral("Palette"));
    setWindowTitle(tr("Adjust Palette"));
    setFont(quv::ApplicationFont());
    setFixedSize(272, 320);
    quv::setOwnerModal(*this, mainForm);

    Grid = new PaletteGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->move(8, 8);
    Grid->drawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
        GridDrawCell(painter, col, row, rect);
    };

    Stat = new QWidget(this);
    Stat->setObjectName(QStringLiteral("Stat"));
    Stat->setGeometry(0, 301, 272, 19);
    const QStringList statTitles = {tr("R"), tr("G"), tr("B"), tr("Entry")};
    const int widths[] = {40, 40, 40, 152};
    for (int i = 0, left = 0; i < 4; left += widths[i], ++i) {
        StatPanels[i] = new QLabel(statTitles[i], Stat);
        StatPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatPanels[i]->setGeometry(left, 0, widths[i], 19);
    }

    btnApply = new QPushButton(tr("&Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setGeometry(50, 270, 75, 25);
    btnApply->setDefault(true);
    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(146, 270, 75, 25);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(61, 150, 150, 20);
    Progress->setRange(0, 100);
    Progress->hide();

    ColorMenu = new QMenu(this);
    ColorMenu->setObjectName(QStringLiteral("ColorMenu"));
    EditColor = ColorMenu->addAction(tr("Edit"), this, &PaletteEditor::EditColorClick);
    CopyColor = ColorMenu->addAction(tr("Copy"), this, &PaletteEditor::CopyColorClick);
    SwapColors = ColorMenu->addAction(tr("Swap"), this, &PaletteEditor::SwapColorsClick);
    FadeColors = ColorMenu->addAction(tr("Fade"), this, &PaletteEditor::FadeColorsClick);
    CancelMenu = ColorMenu->addAction(tr("Cancel"));
    ColorMenu->addSeparator();
    PaletteHelp = ColorMenu->addAction(tr("Help"), this, &PaletteEditor::PaletteHelpClick);

    quv::ContextHelp::setContext(Grid, quv::kHelpPaletteGrid);
    m_main->contextHelp().attachWhatsThis(Stat, quv::kHelpPaletteStatus);
    quv::ContextHelp::setContext(btnApply, quv::kHelpPaletteApply);
    quv::ContextHelp::setContext(btnCancel, quv::kHelpPaletteCancel);
    m_main->contextHelp().addWindow(this, false);

    connect(Grid, &PaletteGrid::SelectCell, this, &PaletteEditor::GridSelectCell);
    connect(Grid, &PaletteGrid::MouseDown, this, &PaletteEditor::GridMouseDown);
    connect(Grid, &PaletteGrid::MouseUp, this, &PaletteEditor::GridMouseUp);
    connect(Grid, &PaletteGrid::DblClick, this, &PaletteEditor::GridDblClick);
    connect(Grid, &PaletteGrid::MenuKey, this, [this] {
        openMenu(Grid->mapToGlobal(Grid->cellRect(Grid->Col(), Grid->Row()).center()));
    });
    connect(btnApply, &QPushButton::clicked, this, &PaletteEditor::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &PaletteEditor::btnCancelClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void PaletteEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void PaletteEditor::FormShow()
{
    Colors = quv::LoadPaletteGrid(m_main->document().stream());
    Progress->hide();
    Grid->update();
}

void PaletteEditor::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const quv::ColorValue c = Colors.colors[row * 16 + col];
    painter.fillRect(rect, QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF));
    if (col == Grid->Col() && row == Grid->Row()) {
        painter.setPen(Grid->palette().color(QPalette::Base));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(2, 2, -3, -3));
    }
}

void PaletteEditor::UpdateStat(int col, int row)
{
    const quv::ColorValue c = Colors.colors[row * 16 + col];
    const int e = row * 16 + col;
    QString suffix;
    if (Colors.origin[e] != e)
        suffix = QStringLiteral(" (%1)").arg(Colors.origin[e]);
    if (AnchorFlag && (col != AnchorCol || row != AnchorRow))
        suffix += QStringLiteral("    >%1<").arg(Colors.origin[anchorEntry()]);
    StatPanels[0]->setText(QStringLiteral("R:%1").arg(c & 0xFF));
    StatPanels[1]->setText(QStringLiteral("G:%1").arg(c >> 8 & 0xFF));
    StatPanels[2]->setText(QStringLiteral("B:%1").arg(c >> 16 & 0xFF));
    StatPanels[3]->setText(QStringLiteral("Entry:%1").arg(e) + suffix);
}

void PaletteEditor::GridSelectCell(int col, int row)
{
    UpdateStat(col, row);
}

void PaletteEditor::GridMouseDown(Qt::MouseButton button, const QPoint& position)
{
    int col = 0;
    int row = 0;
    if (button != Qt::LeftButton || !Grid->cellAt(position, col, row))
        return;
    AnchorCol = col;
    AnchorRow = row;
    AnchorFlag = true;
}

void PaletteEditor::GridMouseUp(Qt::MouseButton button, const QPoint& position)
{
    int col = 0;
    int row = 0;
    if (!Grid->cellAt(position, col, row))
        return;
    if (button == Qt::RightButton) {
        AnchorCol = Grid->Col();
        AnchorRow = Grid->Row();
        Grid->setCurrent(col, row);
        const bool same = col == AnchorCol && row == AnchorRow;
        AnchorFlag = !same;
        SwapColors->setEnabled(!same);
        FadeColors->setEnabled(!same &&
                               Colors.colors[anchorEntry()] != Colors.colors[currentEntry()]);
        UpdateStat(col, row);
        openMenu(Grid->mapToGlobal(position));
        return;
    }
    if (button == Qt::LeftButton && AnchorFlag && (col != AnchorCol || row != AnchorRow)) {
        quv::MoveEntry(Colors, anchorEntry(), row * 16 + col);
        AnchorFlag = false;
        Grid->update();
    }
    UpdateStat(col, row);
}

void PaletteEditor::openMenu(const QPoint& globalPosition)
{
    ColorMenu->popup(globalPosition);
}

void PaletteEditor::GridDblClick()
{
    EditColorClick();
}

void PaletteEditor::EditColorClick()
{
    const int e = currentEntry();
    const quv::ColorValue c = Colors.colors[e];
    if (const std::optional<QColor> chosen =
            m_main->dialogs().chooseColor(this, QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF))) {
        Colors.colors[e] = quv::MakeColorValue(chosen->red(), chosen->green(), chosen->blue());
        // The edited cell shows its colour at once.
        Grid->update(Grid->cellRect(Grid->Col(), Grid->Row()));
    }
    UpdateStat(Grid->Col(), Grid->Row());
}

void PaletteEditor::CopyColorClick()
{
    quv::CopyColor(Colors, currentEntry(), anchorEntry());
    Grid->setCurrent(AnchorCol, AnchorRow);
    AnchorFlag = false;
    Grid->update();
    UpdateStat(Grid->Col(), Grid->Row());
}

void PaletteEditor::SwapColorsClick()
{
    quv::SwapEntries(Colors, currentEntry(), anchorEntry());
    AnchorFlag = false;
    Grid->update();
    UpdateStat(Grid->Col(), Grid->Row());
}

void PaletteEditor::FadeColorsClick()
{
    if (!quv::FadeEntries(Colors, currentEntry(), anchorEntry()))
        return;
    AnchorFlag = false;
    Grid->update();
    UpdateStat(Grid->Col(), Grid->Row());
}

void PaletteEditor::PaletteHelpClick()
{
    m_main->contextHelp().show(quv::HELP_CONTEXT, quv::kHelpPaletteGrid);
}

namespace {

// Apply's progress on the bar over the grid.
class BarProgress : public quv::Progress
{
public:
    explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
    void show(const std::string&) override {}
    void position(int percent) override { m_bar->setValue(percent); }
    void step() override { m_bar->setValue(std::min(m_bar->value() + 10, 100)); }
    void hide() override {}

private:
    QProgressBar* m_bar;
};

} // namespace

void PaletteEditor::btnApplyClick()
{
    Progress->setValue(0);
    Progress->show();
    BarProgress progress(Progress);
    m_main->StopAnimation();
    m_main->document().applyPalette(Colors, &progress);
    accept();
}

void PaletteEditor::btnCancelClick()
{
    reject();
}
