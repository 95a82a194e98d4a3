/*
 * Sets up what both Pomiro game windows share. The constructor stores the game kind in the
 * settings, points the application's current evaluation extension at that game, sizes the window
 * and creates a 2000 ms turn timer whose ticks go to the subclass's turnTimerTick. setupButtons
 * adds the end buttons, the abandon button and a hidden play button that starts a turn only while
 * a game runs. makeGameWindow picks the window class from the game already stored in the settings.
 */
#include "gamewindow.h"

#include "countwindow.h"
#include "digitwindow.h"
#include "units.h"

namespace pomiro {

GameWindowBase::GameWindowBase(int game) : m_gameKind(game) {
    settings().game = game;
    // The extension depends on the game and on the shuffled setting: the tests expect .pmd for
    // counting, and .pmc or .pmx for digits in order or shuffled.
    pim::app().currentExtension = extensionFor(game, settings().shuffled);
    resize(pim::px(12000), pim::px(9000));
    m_turnTimer = new pim::WindowTimer(this, 2000, QStringLiteral("Minuterie1"));
    m_turnTimer->onTick([this] { turnTimerTick(); });
}

pim::EvalDialogTexts GameWindowBase::evalDialogTexts() const {
    const QString ext = extensionFor(m_gameKind, settings().shuffled);
    pim::EvalDialogTexts t;
    t.title = QStringLiteral("Ouvrir un fichier d'évaluation");
    t.fileName = QLatin1Char('*') + ext;
    // Only the digits game has no space before the parenthesis, giving "Fichiers(*.pmx)|*.pmx"
    // against "Fichiers (*.pmd)|*.pmd"; the tests check both forms.
    t.filter = (m_gameKind == DigitsGame ? QStringLiteral("Fichiers(*") : QStringLiteral("Fichiers (*")) + ext +
               QStringLiteral(")|*") + ext;
    // A cancelled dialog says nothing here: the game starts, and no name can be found.
    t.silentOnCancel = true;
    return t;
}

void GameWindowBase::say(const QString& file) { pim::PlaySound(file, true); }

void GameWindowBase::setupButtons(const QRect& a, const QRect& r, const QRect& m) {
    createEndButtons(r, m);
    // When no such shape is found, its kind is not set and the buttons are still made.
    if (pim::ShapeWidget* s = rejouerShape())
        s->setKind(pim::ShapeWidget::RoundedRectangle);
    createAbandonButton(a);

    m_play = new QPushButton(QStringLiteral("&Jouer"), client());
    m_play->setObjectName(QStringLiteral("Jouer"));
    pim::place(m_play, 11850, 30, 60, 60);
    m_play->hide();
    connect(m_play, &QPushButton::clicked, this, [this] {
        // m_over guards the click, so once a game has ended or been abandoned, the button or its
        // Alt+J mnemonic starts nothing.
        if (!m_over)
            startTurn();
    });
}

pim::ShapeWidget* GameWindowBase::rejouerShape() const {
    // Searches only the client's direct children and returns null when none has this name.
    return client()->findChild<pim::ShapeWidget*>(QStringLiteral("Shape1"), Qt::FindDirectChildrenOnly);
}

QLabel* GameWindowBase::makeLabel(QWidget* parent, const QString& name, const QString& text, const QColor& fg,
                                  const QColor& bg, double points) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    pim::styleLabel(l, fg, bg, QStringLiteral("Arial"), points, true);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QWidget* makeGameWindow() {
    // Any stored game other than DigitsGame opens the counting window.
    if (settings().game == DigitsGame)
        return new DigitGameWindow;
    return new CountGameWindow;
}

}  // namespace pomiro
