/*
 * Builds Tablino's menu and walks through the settings in steps, writing each choice into the
 * shared settings(). First comes the number of operations. For 1 or 2 operations, the checkbox
 * frame follows, checked by OK; with 3, all operations are chosen and that step is skipped. Next,
 * one input dialog per chosen operation asks for its maximum. Last, the four time buttons appear,
 * and a click stores the time option and opens the game window. openOptions puts a widened options
 * window in the menu's place.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QCloseEvent>
#include <QFont>

namespace tablino {

namespace {
// Opens the menu again when the settings window is closed by its title bar rather than its buttons,
// so that the program never stays without a window.
class ClosedByTitleBar : public QObject {
public:
    using QObject::QObject;
protected:
    // A spontaneous close comes from the window system, such as the title bar, rather than from
    // the code. The menu is reopened and the close still goes ahead.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close && e->spontaneous())
            pim::openMenuWindow();
        return QObject::eventFilter(o, e);
    }
};
}  // namespace

// Builds every step up front: the checkbox frame and the time buttons stay hidden until their
// turn.
MenuWindow::MenuWindow() {
    setMenuLook(QStringLiteral("Tablino Version 4.0"));
    pim::ClickLabel* e1 = addHeading(QStringLiteral("Jouer avec:"), 1500, 600, 9000, 900, 24);
    e1->setObjectName(QStringLiteral("e1"));

    const auto counts = addChoiceColumn({QStringLiteral("&1 Opération"), QStringLiteral("&2 Opérations"),
                                         QStringLiteral("&3 Opérations")},
                                        QStringLiteral("c1"), 720, 2400, 3000, 900, 1320,
                                        [this](int i) { chooseCount(i); }, 14);
    for (int i = 0; i < 3; ++i)
        m_count[size_t(i)] = counts[i];
    setDefaultButton(m_count[0]);

    m_frame = new QGroupBox(client());
    m_frame->setObjectName(QStringLiteral("Cadre"));
    pim::setBackground(m_frame, QColor(192, 192, 192));
    m_frame->setAutoFillBackground(true);
    pim::place(m_frame, 4320, 2400, 3360, 3600);
    const QStringList names = {QStringLiteral("Additions"), QStringLiteral("Soustractions"),
                               QStringLiteral("Multiplications")};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(names[i], m_frame);
        box->setObjectName(QStringLiteral("Coche1(%1)").arg(i));
        box->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
        pim::place(box, 360, 360 + 720 * i, 2880, 540);
        // Each click writes the box's state straight into settings().operations, and
        // confirmOperations then counts the boxes set.
        connect(box, &QCheckBox::clicked, this, [i](bool on) { settings().operations[size_t(i)] = on; });
        m_boxes[size_t(i)] = box;
    }
    m_ok = new QPushButton(QStringLiteral("OK"), m_frame);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    pim::place(m_ok, 1200, 2640, 840, 840);
    connect(m_ok, &QPushButton::clicked, this, &MenuWindow::confirmOperations);
    m_frame->hide();

    const QStringList times = {QStringLiteral("&Illimité"), QStringLiteral("10 &Secondes"),
                               QStringLiteral("5 S&econdes"), QStringLiteral("2 Se&condes")};
    for (int j = 0; j < 4; ++j) {
        auto* b = new QPushButton(times[j], client());
        b->setObjectName(QStringLiteral("tp(%1)").arg(j));
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
        pim::place(b, 8280, 2400 + 1320 * j, 3000, 900);
        connect(b, &QPushButton::clicked, this, [this, j] { chooseTime(j); });
        b->hide();
        m_time[size_t(j)] = b;
    }
}

// In tracking play mode the heading becomes an invitation to click it.
void MenuWindow::load() {
    pim::MenuWindow::load();
    if (trackingPlayMode())
        heading()->setText(QStringLiteral(" Cliquez ici pour jouer"));
}

// Button index 0..2 gives a count of 1..3; the clamp keeps any other index in range, so 5 gives 3.
void MenuWindow::chooseCount(int i) {
    Settings& s = settings();
    s.count = std::clamp(i, 0, 2) + 1;
    for (QPushButton* b : m_count)
        b->hide();
    if (s.count == 3) {
        s.operations = {true, true, true};
        askMaxima();
        return;
    }
    heading()->setText(s.count == 1 ? QStringLiteral("Choisir 1 opération:") : QStringLiteral("Choisir 2 opérations:"));
    // setChecked emits no clicked signal, so the operations are reset here to match the cleared
    // boxes.
    s.operations = {false, false, false};
    for (QCheckBox* box : m_boxes)
        box->setChecked(false);
    m_frame->show();
}

void MenuWindow::confirmOperations() {
    const Settings& s = settings();
    // With a count of 2 and only Additions checked, this beeps, warns and leaves the frame open
    // for another try.
    if (chosenCount(s) != s.count) {
        pim::Beep(1);
        pim::messageBox(QStringLiteral("Nombre d'opérations incorrect"), QStringLiteral("ERREUR"), pim::MessageIcon::Warning);
        return;
    }
    m_frame->hide();
    askMaxima();
}

// One dialog per chosen operation, in the order additions, subtractions, multiplications.
// readMaximum brings each answer into 0..kLargestMaximum, so "-5" gives 0 and "12abc" gives 12.
void MenuWindow::askMaxima() {
    Settings& s = settings();
    pim::DialogService& d = *pim::services().dialogs;
    if (s.operations[Addition])
        s.additionMax = readMaximum(d.input(QStringLiteral("Indiquer le total maximum"), QStringLiteral("Additions"),
                                            QStringLiteral("10")));
    if (s.operations[Subtraction])
        s.subtractionMax = readMaximum(d.input(QStringLiteral("Valeur maximale du premier terme"),
                                               QStringLiteral("Soustractions"), QStringLiteral("10")));
    if (s.operations[Multiplication])
        s.tableMax = readMaximum(d.input(QStringLiteral("Table maximale "), QStringLiteral("Multiplications"),
                                         QStringLiteral("2")));
    for (QPushButton* b : m_time)
        b->show();
    heading()->setText(QStringLiteral("Choisir le temps de réponse:"));
}

void MenuWindow::chooseTime(int j) {
    // The clamp keeps the option and the m_time index in 0..3.
    settings().timeOption = std::clamp(j, int(Unlimited), int(TwoSeconds));
    openGameWindow(m_time[size_t(settings().timeOption)]);
}

// The options window has no parent. OK opens the game when trackingOption is 1 and a fresh menu
// otherwise; Cancel and a title-bar close both open the menu.
void MenuWindow::openOptions() {
    // The settings window takes the menu's place; its buttons open the game or a fresh menu.
    auto* w = new pim::OptionsWindow(pim::SettingsKind::A, nullptr);
    if (QCheckBox* tracking = w->trackingBox())
        tracking->setText(QStringLiteral("Evaluation et suivi automatique des élèves: Tables de multiplication"));
    w->setOkAction([] {
        if (pim::app().trackingOption == 1)
            pim::openGameWindow();
        else
            pim::openMenuWindow();
    });
    if (QPushButton* cancel = w->cancelButton())
        connect(cancel, &QPushButton::clicked, w, [] { pim::openMenuWindow(); });
    w->installEventFilter(new ClosedByTitleBar(w));
    w->load();
    // The long caption of the tracking box needs a wider window than the usual one.
    // The frame keeps equal margins, and "OK" and "Annuler" stand symmetrically under its middle.
    if (auto* frame = w->findChild<QGroupBox*>(QStringLiteral("Frame1"))) {
        frame->resize(pim::px(7800), frame->height());
        if (QCheckBox* tracking = w->trackingBox())
            tracking->resize(pim::px(7400), tracking->height());
        // The window width is the frame's left margin, plus its width, plus the same margin again
        // on the right.
        w->resize(frame->x() + frame->width() + frame->x(), w->height());
        QPushButton* ok = w->okButton();
        QPushButton* cancel = w->cancelButton();
        if (ok && cancel) {
            // The gap between the buttons is kept and split around mid, with the odd pixel going
            // right. With a gap of 11, OK's right edge lands at mid − 6 and Cancel starts at mid +
            // 6.
            const int mid = frame->geometry().center().x();
            const int gap = cancel->x() - ok->geometry().right() - 1;
            ok->move(mid - gap / 2 - ok->width(), ok->y());
            cancel->move(mid + (gap + 1) / 2, cancel->y());
        }
        pim::centreOnScreen(w);
    }
    // The menu unloads once the options window has been set up in its place.
    unload();
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Aide ");
    c.returnCaption = QStringLiteral("&Retour au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle");
    // Rules mode shows rulesLines, and any other mode shows aboutLines; both use the same heading
    // list.
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    const QStringList headings = {QStringLiteral("Tablino Version 4.0"), QStringLiteral("Objectifs:"),
                                  QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menus"),
                                  QStringLiteral("Comment faire?"), QStringLiteral("TABLINO Version 4.0")};
    c.lines = pim::headedLines(texts, headings);
    return c;
}

QStringList MenuWindow::progressionLines() const { return tablino::progressionLines(); }

}  // namespace tablino
