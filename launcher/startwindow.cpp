/*
 * Builds the start window at its 800 × 600 design size: a title label, the logo, the green grid
 * frame, a second frame below it for one manager button, and a third frame placed below the design
 * area. Each entry of the button table becomes a push button, parented and placed by its placement
 * and stored by index. A click on a button starts that program through the shell services and ends
 * the launcher if the program started. The menu offers installation, quitting and the author
 * window. load() maximises and adapts the window, then sets the install item and the installation
 * path the buttons start programs from.
 */
#include "startwindow.h"

#include "authorwindow.h"
#include "ecran.h"
#include "units.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vestibo {

using pim::place;
using namespace layout;

namespace {

QFrame* makeFrame(QWidget* parent, const QString& name, const QColor& colour) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    pim::setBackground(f, colour);
    return f;
}

}  // namespace

StartWindow::StartWindow() {
    setObjectName(QStringLiteral("StartWindow"));
    setWindowTitle(QStringLiteral("Pimelo versions 2008 - 32 bits"));
    setClientBackground(QColor(192, 192, 192));
    // 12000 × 9000 units are 800 × 600 pixels, the design screen.
    resize(pim::px(12000), pim::px(kDesignHeight));

    auto* label = new QLabel(QStringLiteral("Choisir votre activité :"), client());
    label->setObjectName(QStringLiteral("Label1"));
    pim::styleLabel(label, Qt::white, QColor(0, 0, 255), QStringLiteral("Arial"), 12, true);
    label->setAlignment(Qt::AlignCenter);
    place(label, 240, kGridTop, 3480, 480);

    auto* logo = new pim::PictureBox(client(), QStringLiteral("Image1"));
    logo->setPicture(QStringLiteral("logo"));
    place(logo, 240, 840, 3480, 3480);

    // bgr reads 0x0080FF80 as red 0x80, green 0xFF, blue 0x80.
    QFrame* grid = makeFrame(client(), QStringLiteral("Frame1"), pim::bgr(0x0080FF80));
    place(grid, kGridLeft, kGridTop, kGridWidth, kGridHeight);

    // The second frame starts one gap below the grid: 120 + 6255 + 120 = 6495, and is 495 + 240 =
    // 735 high, one button with a gap above and below.
    const int ownTop = kGridTop + kGridHeight + kGap;
    const int ownHeight = kButtonHeight + 2 * kGap;
    QFrame* own = makeFrame(client(), QStringLiteral("Frame2"), pim::bgr(0x0080FF80));
    place(own, kGridLeft, ownTop, kGridWidth, ownHeight);

    // Below the bottom of the design area: whatever the screen, this frame is never seen.
    QFrame* hidden = makeFrame(client(), QStringLiteral("Frame3"), pim::bgr(0x0080FF80));
    // Its top at 9600 is past the design height of 9000; it is one column plus two gaps wide
    // (2775).
    place(hidden, kGridLeft, kDesignHeight + 600, kColumnWidth[0] + 2 * kGap, ownHeight);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    constexpr int kManagerWidth = 4800;

    for (const ProgramButton& p : programButtons()) {
        QWidget* parent = grid;
        QRect r;
        switch (p.placement) {
        case Placement::Grid:
            r = cellRect(p.column, p.row);
            break;
        case Placement::WindowRow:
            // Lined up with the frame's buttons, as if it were one of them.
            parent = client();
            // Cell coordinates are relative to the frame, so they are shifted by its offset:
            // column 1, row 10 gives (120, 5640) in the frame and (4080, 5760) in the window.
            r = cellRect(p.column, p.row).translated(kGridLeft, kGridTop);
            break;
        case Placement::OwnFrame:
            parent = own;
            // The manager button is centred in its frame: (7605 − 4800) / 2 = 1402 in integer
            // division.
            r = QRect((kGridWidth - kManagerWidth) / 2, kGap, kManagerWidth, kButtonHeight);
            break;
        case Placement::Hidden:
            parent = hidden;
            r = QRect(kGap, kGap, kColumnWidth[0], kButtonHeight);
            break;
        }
        auto* b = new QPushButton(p.caption(), parent);
        b->setObjectName(QStringLiteral("Commande1(%1)").arg(p.index));
        b->setFont(font);
        if (p.placement == Placement::Hidden) {
            // Never seen: it must not take the focus nor share Alt+G with the visible button 29.
            b->setShortcut(QKeySequence());
            b->setFocusPolicy(Qt::NoFocus);
        }
        place(b, r.x(), r.y(), r.width(), r.height());
        const int index = p.index;
        connect(b, &QPushButton::clicked, this, [this, index] { startProgram(index); });
        // Table indices run from 0 to 30 without gaps, so every slot of the array is filled.
        m_buttons[size_t(p.index)] = b;
    }

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("Fichier"));
    m_install = addAction(file, QStringLiteral("&Installation sur votre disque dur"), QStringLiteral("Installation"),
                          [this] { install(); });
    addAction(file, QStringLiteral("&Quitter"), QStringLiteral("Quitter"), [this] { quit(); });
    addTopAction(QStringLiteral("&Auteur"), QStringLiteral("Auteur"), [this] { showAuthor(); });
}

void StartWindow::load() {
    pim::showMaximizedOnScreen(this);
    // If adapting fails, load stops here and the install item and path are left as they were.
    if (!pim::AdaptToScreen(this, true))
        return;
    const QString dir = pim::app().installDir;
    // Running from the first hard disk: the suite is installed already.
    m_install->setEnabled(installItemEnabled(dir));
    m_installPath = installationPath(dir);
}

QPushButton* StartWindow::button(int index) const {
    return index >= 0 && index < kButtonCount ? m_buttons[size_t(index)] : nullptr;
}

void StartWindow::startProgram(int index) {
    const ProgramButton& p = programButton(index);
    // An unknown index resolves to an empty file name, so nothing starts and no message is shown.
    if (p.file.isEmpty())
        return;
    // The wait cursor covers the start call, which returns before the cursor is restored.
    setCursor(Qt::WaitCursor);
    const bool started = pim::services().programs->start(m_installPath, p.file, pim::WindowMode::Normal);
    setCursor(Qt::ArrowCursor);
    if (started) {
        // Once the program has started, the launcher ends with code 0.
        pim::services().programs->exit(0);
        return;
    }
    // The message box takes the launcher's title as its caption.
    pim::messageBox(QStringLiteral("Ce logiciel n'est pas présent sur votre disque"), launcherTitle());
}

void StartWindow::install() {
    setCursor(Qt::WaitCursor);
    const bool started =
        pim::services().programs->start(m_installPath, QStringLiteral("install.exe"), pim::WindowMode::Maximized);
    setCursor(Qt::ArrowCursor);
    if (started) {
        pim::services().programs->exit(0);
        return;
    }
    pim::messageBox(QStringLiteral("Le programme d'installation n'est pas présent sur votre disque"), launcherTitle());
}

void StartWindow::quit() { pim::services().programs->exit(0); }

void StartWindow::showAuthor() {
    // Each call creates a new dialog parented to this window; it deletes itself when finished.
    auto* author = new AuthorWindow(this);
    author->load();
}

}  // namespace vestibo
