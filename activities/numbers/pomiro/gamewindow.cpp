#include "gamewindow.h"

#include "countwindow.h"
#include "digitwindow.h"
#include "units.h"

#include <QFont>

namespace pomiro {

GameWindowBase::GameWindowBase(int game) : m_gameKind(game) {
    registerPictures();
    settings().game = game;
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
    t.filter = (m_gameKind == DigitsGame ? QStringLiteral("Fichiers(*") : QStringLiteral("Fichiers (*")) + ext +
               QStringLiteral(")|*") + ext;
    // A cancelled dialog says nothing here: the game starts, and no name can be found.
    t.silentOnCancel = true;
    return t;
}

void GameWindowBase::setupEar(int left, int top, int width, int height) {
    pim::PictureBox* e = createEar(left, top, width, height);
    // Every sound of this program is heard to its end, the instruction too.
    disconnect(e, &pim::PictureBox::clicked, this, &pim::GameWindow::earClicked);
    connect(e, &pim::PictureBox::clicked, this, &GameWindowBase::listenClicked);
}

void GameWindowBase::listenClicked() {
    if (!ear() || !ear()->isEnabled())
        return;
    ear()->setEnabled(false);
    say(instructionSound());
    minson()->start();
}

void GameWindowBase::playInstruction() {
    minson()->stop();
    ear()->setEnabled(true);
    listenClicked();
}

void GameWindowBase::say(const QString& file) { pim::PlaySound(file, true); }

void GameWindowBase::setupButtons(const QRect& a, const QRect& r, const QRect& m) {
    createEndButtons(r, m);
    if (pim::ShapeWidget* s = rejouerShape())
        s->setKind(pim::ShapeWidget::RoundedRectangle);
    m_abandon = new QPushButton(QStringLiteral("&Abandonner"), client());
    m_abandon->setObjectName(QStringLiteral("Abandonner"));
    m_abandon->setFont(rejouerButton()->font());
    pim::place(m_abandon, a.x(), a.y(), a.width(), a.height());
    m_abandon->hide();
    connect(m_abandon, &QPushButton::clicked, this, [this] { abandon(); });

    m_play = new QPushButton(QStringLiteral("&Jouer"), client());
    m_play->setObjectName(QStringLiteral("Jouer"));
    pim::place(m_play, 11850, 30, 60, 60);
    m_play->hide();
    connect(m_play, &QPushButton::clicked, this, [this] {
        if (!m_over)
            startTurn();
    });
}

pim::ShapeWidget* GameWindowBase::rejouerShape() const {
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
    if (settings().game == DigitsGame)
        return new DigitGameWindow;
    return new CountGameWindow;
}

}  // namespace pomiro
