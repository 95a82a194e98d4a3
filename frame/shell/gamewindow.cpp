/*
 * Runs the shared flow of a game window. load() sizes and shows it, opens the evaluation file when
 * tracking is on, and calls the subclass's startGame(). The ear and its timer MINSON limit how
 * often the instruction replays, and the end buttons restart the game or return to the menu.
 * finishGame() records the result, then writes the hand-off or prints a sheet. All of these read
 * app(): the program's entry, the tracking and printer options and the pupil's name.
 */
#include "gamewindow.h"

#include "appstate.h"
#include "ecran.h"
#include "inputgate.h"
#include "program.h"
#include "units.h"

#include <QFont>

namespace pim {

GameWindow::GameWindow(QWidget* parent) : ShellWindow(parent) {
    setObjectName(QStringLiteral("GameWindow"));
    setProperty(kGameWindow, true);   // its buttons take no keyboard focus (the input gate)
    setClientBackground(QColor(192, 192, 192));
}

void GameWindow::load() {
    // A maximised window is shown before adapting; a centred one is shown only after adapting has
    // succeeded.
    if (m_maximized)
        showMaximizedOnScreen(this);
    // Fixed-size windows skip adapting; a false result from AdaptToScreen ends loading with no
    // evaluation file and no game.
    if (!m_fixedSize && !AdaptToScreen(this, true))
        return;
    if (!m_maximized) {
        centreOnScreen(this);
        show();
    }
    // In front of the menu that opened it, also while its start speaks before the menu goes.
    raise();
    activateWindow();
    // Only option 1 opens the evaluation file, the same test finishGame() uses before recording.
    if (app().trackingOption == 1)
        openEvaluationFile(evalDialogTexts());
    startGame();
}

PictureBox* GameWindow::createEar(int left, int top, int width, int height) {
    m_ear = new PictureBox(client(), QStringLiteral("Dessin2"));
    m_ear->setPicture(QStringLiteral("oreille"));
    m_ear->setCursor(Qt::PointingHandCursor);
    m_ear->setToolTip(QStringLiteral("Ecouter la consigne"));
    place(m_ear, left, top, width, height);
    // An entry with no ear interval (0) falls back to 2000 ms.
    m_minson = new WindowTimer(this, app().program.earMs > 0 ? app().program.earMs : 2000, app().program.earTimerName);
    // A single tick re-enables the ear and disables the timer, so each click locks the ear for one
    // interval.
    m_minson->onTick([this] {
        m_minson->setEnabled(false);
        m_ear->setEnabled(true);
    });
    connect(m_ear, &PictureBox::clicked, this, &GameWindow::earClicked);
    return m_ear;
}

QStringList GameWindow::instructionSounds() const {
    const QString s = instructionSound();
    return s.isEmpty() ? QStringList() : QStringList{s};
}

void GameWindow::sayInstruction() {
    const QStringList sounds = instructionSounds();
    if (sounds.size() == 1)
        PlaySound(sounds[0], instructionWaits());
    else
        PlaySoundsInOrder(sounds, this);
}

void GameWindow::earClicked() {
    // A click on a resting ear is ignored, so a replay cannot start over one still in progress.
    if (!m_ear || !m_ear->isEnabled())
        return;
    m_ear->setEnabled(false);
    if (instructionSounds().size() > 1) {
        // The ear rests from the click on, while the sounds are heard one after another.
        m_minson->setEnabled(true);
        sayInstruction();
        return;
    }
    // With one sound, the rest period starts only after sayInstruction() has returned.
    sayInstruction();
    m_minson->setEnabled(true);
}

void GameWindow::playInstruction() {
    if (!m_ear || !m_minson) {
        // Without an ear or timer the sounds are simply said, with no rest period.
        sayInstruction();
        return;
    }
    // Stopping the timer and re-enabling the ear lets earClicked() pass its guard during a rest.
    m_minson->stop();
    m_ear->setEnabled(true);
    earClicked();
}

bool GameWindow::askPupil(FirstNameQuestion question) {
    // 0 means no limit was given, so the program's nameLimit applies (25 unless the entry sets
    // another).
    if (question.maxLength == 0)
        question.maxLength = app().program.nameLimit;
    if (!askFirstName(question))
        return false;
    // Only a pupil with a tracked record gets the level proposal; a failed name question has
    // already returned false.
    if (const EvalRecord* rec = trackedRecord())
        applyLevelProposal(*rec);
    return true;
}

void GameWindow::stopGameTimers() {
    // Every WindowTimer child except MINSON is stopped, so the ear's rest carries across games.
    for (WindowTimer* t : findChildren<WindowTimer*>())
        if (t != m_minson)
            t->stop();
}

QPushButton* GameWindow::createAbandonButton(const QRect& r, const QString& caption) {
    m_abandonButton = new QPushButton(caption, client());
    m_abandonButton->setObjectName(QStringLiteral("Abandonner"));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(12);
    f.setBold(true);
    m_abandonButton->setFont(f);
    // NoFocus keeps the keyboard from pressing it; only a click abandons.
    m_abandonButton->setFocusPolicy(Qt::NoFocus);
    place(m_abandonButton, r.x(), r.y(), r.width(), r.height());
    m_abandonButton->hide();
    connect(m_abandonButton, &QPushButton::clicked, this, [this] { abandonClicked(); });
    return m_abandonButton;
}

void GameWindow::createEndButtons(const QRect& r, const QRect& m, bool roundedFrame) {
    m_yellow = new ShapeWidget(roundedFrame ? ShapeWidget::RoundedRectangle : ShapeWidget::Rectangle, client(),
                               QStringLiteral("Shape1"));
    m_yellow->setFill(Qt::yellow);
    m_yellow->setBorder(Qt::black, 1);
    // The frame reaches 120 units past Rejouer on every side: a 1500 × 375 button at (1000, 2000)
    // gets a 1740 × 615 frame at (880, 1880).
    place(m_yellow, r.x() - 120, r.y() - 120, r.width() + 240, r.height() + 240);
    m_rejouer = new QPushButton(QStringLiteral("&Rejouer"), client());
    m_rejouer->setObjectName(QStringLiteral("Rejouer"));
    place(m_rejouer, r.x(), r.y(), r.width(), r.height());
    m_menu = new QPushButton(QStringLiteral("&Menu"), client());
    m_menu->setObjectName(QStringLiteral("Menu"));
    place(m_menu, m.x(), m.y(), m.width(), m.height());
    for (QPushButton* b : {m_rejouer, m_menu}) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(12);
        f.setBold(true);
        b->setFont(f);
    }
    connect(m_rejouer, &QPushButton::clicked, this, &GameWindow::rejouer);
    connect(m_menu, &QPushButton::clicked, this, &GameWindow::backToMenu);
    // They are created hidden; rejouer() hides them again before the next game starts.
    setEndButtonsVisible(false);
}

void GameWindow::setEndButtonsVisible(bool visible) {
    if (m_yellow) m_yellow->setVisible(visible);
    if (m_rejouer) m_rejouer->setVisible(visible);
    if (m_menu) m_menu->setVisible(visible);
}

void GameWindow::rejouer() {
    setEndButtonsVisible(false);
    startGame();
}

void GameWindow::backToMenu() {
    // Timers stop before the menu opens and this window unloads, so none fires into a window being
    // unloaded.
    stopAllTimers(this);
    pim::openMenuWindow();
    unload();
}

void GameWindow::finishGame(GameResult r) {
    AppState& s = app();
    if (s.trackingOption == 1) {
        // A given level is recorded; without one, recordGameKeepLevel leaves the stored level as
        // it was.
        if (r.level)
            recordGame(r.won, r.score, *r.level, r.readBack);
        else
            recordGameKeepLevel(r.won, r.score, r.readBack);
    }
    // A won game in a hand-off program writes the hand-off and never prints; otherwise a sheet is
    // printed only with printer option 6 and a sheet builder.
    if (r.won && s.program.handoff) {
        HandOff h = r.handoff;
        h.name = s.pupilName;
        h.printerOption = s.printerOption;
        // The print flag is emptied when the entry asks for it and the settings window has not
        // been opened in this run.
        if (s.program.printerUnsetUntilSettings && !s.settingsOpened)
            h.printerOption.reset();
        h.trackingOption = s.trackingOption;
        if (!s.program.handoffTrackingFlag)
            h.trackingOption.reset();
        // Passages and successes are overwritten only for a tracked record; otherwise the values
        // in r.handoff stay.
        if (const EvalRecord* rec = trackedRecord()) {
            h.passages = rec->passages;
            h.successes = rec->successes;
        }
        WriteHandOff(h);
    } else if (s.printerOption == 6 && r.sheet) {
        PrintResultsSheet(r.sheet());
    }
}

}  // namespace pim
