// What the shell promises every activity, checked on each built program of the table of programs:
// the menu bar, the settings window, the tracking question when the menu reopens in tracking mode,
// the ear, the end of a game by abandon ("&Rejouer" with its frame, "&Menu", nothing recorded), keys
// that change nothing on a game window, and a game window closed while a sound holds it.
#include "driven.h"

#include "activitytest.h"
#include "doubles.h"
#include "shell/shell.h"
#include "widgets.h"

#include "inputgate.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <iostream>

namespace {

using pim::test::u;

class Contract : public pim::test::PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        // The driven main runs the contract for the activities only.
        ASSERT_TRUE(pim::driven::isActivity()) << pimDrivenKey << " is not an activity";
        const QString dir = pim::app().installDir;
        pim::app() = pim::driven::startState();
        pim::app().installDir = dir;
        pim::app().printerOption = 0;
        pim::app().trackingOption = 0;
    }
    const pim::ProgramInfo& program() const { return pim::app().program; }

    template <typename T>
    static T* shown() {
        return pim::test::findWindow<T>();
    }
    pim::MenuWindow* openMenu() {
        pim::openMenuWindow();
        return shown<pim::MenuWindow>();
    }
    // The captions of a menu of the bar, by the menu's objectName.
    static QMenu* barMenu(QWidget* w, const QString& name) {
        for (QMenu* m : w->findChildren<QMenu*>())
            if (m->objectName() == name)
                return m;
        return nullptr;
    }
    // The control that abandons a game: an "Abandonner" item or button.
    static bool abandon(QWidget* game) {
        const auto isAbandon = [](QString t) {
            t.remove(QLatin1Char('&'));
            t = t.trimmed();
            return t.startsWith(QStringLiteral("Abandon")) || t == QStringLiteral("Arrêter le jeu");
        };
        for (QAction* a : game->findChildren<QAction*>())
            if (a->isEnabled() && isAbandon(a->text())) {
                a->trigger();
                return true;
            }
        for (QAbstractButton* b : game->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && isAbandon(b->text())) {
                b->click();
                return true;
            }
        return false;
    }
};

// What a child sees of a window: every control shown, enabled or not, and its caption.
QStringList snapshot(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text() + (b->isChecked() ? QStringLiteral(" [x]") : QString());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        out << QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                                 w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"), text);
    }
    return out;
}

// One step into a game: its timers fired (the ear's apart), its start button pressed ("&Commencer",
// "&Jouer").
void stepIntoGame(pim::GameWindow* game) {
    for (pim::WindowTimer* t : game->findChildren<pim::WindowTimer*>())
        if (t != game->minson())
            t->fire();
    for (QAbstractButton* b : game->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() &&
            QStringList({u("Commencer"), u("Jouer")}).contains(b->text().remove(QLatin1Char('&'))))
            b->click();
}

// The game opened from the menu and stepped into three times; null when no game window stayed.
QPointer<pim::GameWindow> openGameFromMenu(pim::MenuWindow* menu) {
    menu->openGameWindow();
    QApplication::processEvents();
    QPointer<pim::GameWindow> game = pim::test::findWindow<pim::GameWindow>();
    for (int round = 0; round < 3 && game; ++round) {
        stepIntoGame(game);
        QApplication::processEvents();
    }
    return game;
}

bool isTextField(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

TEST_F(Contract, TheMenuBarHasTheShellsItemsAndShortcuts) {
    pim::MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr) << "the menu window is a pim::MenuWindow";
    QMenu* file = barMenu(menu, QStringLiteral("Fichier"));
    QMenu* help = barMenu(menu, QStringLiteral("Aide"));
    ASSERT_TRUE(file && help);
    EXPECT_EQ(file->title(), u("&Fichier"));
    EXPECT_EQ(help->title(), u("&Aide"));
    const bool tracking = program().tracking();
    EXPECT_EQ(menu->action(QStringLiteral("Gestion")) != nullptr, tracking);
    EXPECT_EQ(menu->action(QStringLiteral("Suivi")) != nullptr, tracking);
    if (tracking) {
        EXPECT_EQ(menu->action(QStringLiteral("Gestion"))->text(), u("&Gestion des fichiers d'évaluation"));
        EXPECT_EQ(menu->action(QStringLiteral("Suivi"))->text(), u("&Evaluation et suivi des élèves"));
    }
    QAction* sommaire = menu->action(QStringLiteral("Sommaire"));
    QAction* quit = menu->action(QStringLiteral("Quitter"));
    QAction* rules = menu->action(QStringLiteral("Regle"));
    QAction* about = menu->action(QStringLiteral("APropos"));
    QAction* settings = menu->action(QStringLiteral("Parametres"));
    ASSERT_TRUE(sommaire && quit && about && settings);
    EXPECT_EQ(sommaire->text(), u("&Sommaire"));
    EXPECT_EQ(quit->text(), u("&Quitter"));
    EXPECT_TRUE(quit->shortcut().isEmpty() || quit->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q));
    // F1 opens the rules ("&Règle du jeu" in most programs; a program of several games names the
    // game of its first rules); a program whose help holds the rules of each game keeps F1 for its
    // first help item.
    QList<QAction*> f1;
    for (QAction* a : help->actions())
        if (a->shortcut() == QKeySequence(Qt::Key_F1))
            f1 << a;
    EXPECT_EQ(f1.size(), 1);
    if (rules) {
        EXPECT_FALSE(rules->text().isEmpty());
    }
    // "A propos", "A propos de...", "A propos de <the program>", with its mnemonic where the program puts it.
    EXPECT_TRUE(QString(about->text()).remove(QLatin1Char('&')).startsWith(u("A propos")) && about->text().count(QLatin1Char('&')) == 1)
        << about->text().toStdString();
    EXPECT_TRUE(settings->text().remove(QLatin1Char('&')).startsWith(u("Param"))) << settings->text().toStdString();

    sommaire->trigger();
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("vestibo.exe"));
    EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Normal);
    EXPECT_TRUE(programs.exited());
    if (tracking) {
        menu->action(QStringLiteral("Gestion"))->trigger();
        ASSERT_EQ(programs.started().size(), 2u);
        EXPECT_EQ(programs.started()[1].fileName, u("suivelo.exe"));
        EXPECT_EQ(programs.started()[1].mode, pim::WindowMode::Maximized);
    }
}

// The captions of a window's visible buttons and one-line labels that run over their edges.
QStringList cutCaptions(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        QString text;
        int room = 0;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = b->text();
            room = b->width() - 6;   // the button's frame and padding
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->textFormat() != Qt::RichText &&
                                                         !Qt::mightBeRichText(l->text())) {
            text = l->text();
            room = l->contentsRect().width();
        }
        if (text.trimmed().isEmpty())
            continue;
        const int needed = w->fontMetrics().size(Qt::TextShowMnemonic, text).width();
        if (needed > room)
            out << QStringLiteral("%1 \"%2\": %3 px in %4").arg(w->objectName(), text).arg(needed).arg(room);
    }
    return out;
}

TEST_F(Contract, TheCaptionsOfTheMenuAndOfAGameFitTheirControls) {
    pim::MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(cutCaptions(menu).join(QLatin1Char('\n')).toStdString(), "") << "in the menu window";
    QPointer<pim::GameWindow> game = openGameFromMenu(menu);
    ASSERT_TRUE(game);
    EXPECT_EQ(cutCaptions(game).join(QLatin1Char('\n')).toStdString(), "") << "in the game window";
    game->unload();
    QApplication::processEvents();
}

TEST_F(Contract, TheSettingsWindowIsOfTheProgramsKind) {
    pim::MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    if (program().settings == pim::SettingsKind::None) {
        // A program without a settings window opens none: its item asks a question of its own, or
        // nothing.
        if (QAction* item = menu->action(QStringLiteral("Parametres"))) {
            dialogs.expect([](const pim::test::ShownBox&) { return QStringLiteral("No"); });
            item->trigger();
            dialogs.clear();
        }
        EXPECT_EQ(shown<pim::OptionsWindow>(), nullptr);
        return;
    }
    menu->action(QStringLiteral("Parametres"))->trigger();
    auto* options = shown<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), program().settingsCaption);
    EXPECT_EQ(cutCaptions(options).join(QLatin1Char('\n')).toStdString(), "") << "in the settings window";
    EXPECT_TRUE(options->printerBox()->isVisible());
    EXPECT_EQ(options->trackingBox() != nullptr, program().tracking());
    EXPECT_EQ(options->cancelButton() != nullptr, program().settings == pim::SettingsKind::A);
    // Ticking the printer and leaving by OK keeps it; the menu is back.
    options->printerBox()->click();
    options->okButton()->click();
    EXPECT_EQ(pim::app().printerOption, 6);
    EXPECT_EQ(shown<pim::OptionsWindow>(), nullptr);
    // The menu is back (the same, or a new one where the settings window took its place).
    EXPECT_NE(shown<pim::MenuWindow>(), nullptr);
}

TEST_F(Contract, TheMenuReopenedInTrackingModeAsksWhetherToStayOrShowsTheGames) {
    if (!program().tracking() || program().settings != pim::SettingsKind::A) {
        // A program without this question: the menu reopened asks nothing and shows its games.
        pim::MenuWindow* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
        int games = 0;
        for (QAbstractButton* b : menu->findChildren<QAbstractButton*>())
            games += b->isVisible() && b->isEnabled() ? 1 : 0;
        EXPECT_GT(games, 0) << "no game to choose in the menu";
        return;
    }
    const auto labelTexts = [](QWidget* w) {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible())
                out << l->text().trimmed();
        return out;
    };
    for (const auto answer : {pim::MessageAnswer::Yes, pim::MessageAnswer::No}) {
        pim::app().trackingOption = 1;
        dialogs.expectMessage(answer);
        pim::MenuWindow* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().text, u("Voulez-vous continuer dans ce mode"));
        const bool stays = answer == pim::MessageAnswer::Yes;
        EXPECT_EQ(pim::app().trackingOption, stays ? 1 : 0);
        // "Cliquez ici pour jouer" (a program may word it its own way: "Cliquer ici pour reprendre le jeu").
        const QStringList texts = labelTexts(menu);
        const bool invites = std::any_of(texts.begin(), texts.end(), [](const QString& t) {
            return t.startsWith(u("Clique")) && t.contains(u(" ici "));
        });
        EXPECT_EQ(invites, stays) << texts.join(QLatin1Char('|')).toStdString();
        menu->unload();
        QApplication::processEvents();
    }
}

TEST_F(Contract, TheEarRestsThenAnAbandonEndsTheGameWithNothingRecorded) {
    pim::MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->openGameWindow();
    QApplication::processEvents();
    auto* game = shown<pim::GameWindow>();
    ASSERT_NE(game, nullptr) << "the game window is a pim::GameWindow";
    if (program().earMs > 0 && program().earPicture) {
        ASSERT_NE(game->ear(), nullptr);
        EXPECT_EQ(game->ear()->objectName(), u("Dessin2"));
        EXPECT_EQ(game->minson()->interval(), program().earMs);
        game->minson()->stop();
        game->ear()->setEnabled(true);
        sound.clear();
        game->ear()->click();
        EXPECT_FALSE(game->ear()->isEnabled());
        // The instruction (some programs say the turn again after it).
        const size_t played = sound.played().size();
        EXPECT_GE(played, game->instructionSound().isEmpty() ? 0u : 1u);
        game->ear()->click();   // resting: nothing
        EXPECT_EQ(sound.played().size(), played);
        EXPECT_TRUE(game->minson()->fire());
        EXPECT_TRUE(game->ear()->isEnabled());
    }
    // Some games show their abandon control once a start timer has fired, or once the child has
    // pressed their start button ("&Commencer", "&Jouer").
    bool abandoned = false;
    for (int round = 0; round < 100 && !(abandoned = abandon(game)); ++round) {
        stepIntoGame(game);
        // Others show it once the child has answered: a click on the first element of a control
        // array ("Carre(3)") that is shown and enabled.
        if (round >= 2)
            for (QWidget* w : game->findChildren<QWidget*>())
                if (w != game->ear() && w->objectName().endsWith(QLatin1Char(')')) && w->isVisible() &&
                    w->isEnabled() && !qobject_cast<QAbstractButton*>(w)) {
                    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                    break;
                }
    }
    ASSERT_TRUE(abandoned) << "an Abandonner item or button";
    QApplication::processEvents();
    ASSERT_NE(game->rejouerButton(), nullptr);
    EXPECT_TRUE(game->rejouerButton()->isVisible());
    EXPECT_TRUE(game->menuButton()->isVisible());
    EXPECT_EQ(game->rejouerButton()->text(), u("&Rejouer"));
    EXPECT_EQ(game->menuButton()->text().remove(QLatin1Char('&')), u("Menu"));
    auto* frame = game->findChild<pim::ShapeWidget*>(QStringLiteral("Shape1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // Whatever timers the game had, none records, prints or rewards the abandoned game.
    for (int i = 0; i < 50; ++i)
        for (pim::WindowTimer* t : game->findChildren<pim::WindowTimer*>())
            if (t != game->minson())
                t->fire();
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(pim::app().installPath(QStringLiteral("pim.ini"))));
    game->menuButton()->click();
    QApplication::processEvents();
    EXPECT_NE(shown<pim::MenuWindow>(), nullptr);
    EXPECT_EQ(shown<pim::GameWindow>(), nullptr);
}

TEST_F(Contract, SpaceReturnEnterAndEscapeOnAGameWindowChangeNothing) {
    pim::MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Into the game: its start timers fired, its start button pressed.
    QPointer<pim::GameWindow> game = openGameFromMenu(menu);
    ASSERT_TRUE(game);
    game->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(game));
    int checked = 0;
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        if (program().gameKeys.contains(int(key)))
            continue;   // the game gives this key a role
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ASSERT_FALSE(QApplication::focusWidget() && game->isAncestorOf(QApplication::focusWidget()) &&
                     !isTextField(QApplication::focusWidget()) &&
                     QApplication::focusWidget()->focusPolicy() != Qt::NoFocus &&
                     !QApplication::focusWidget()->property(pim::kKeyboardRole).toBool() &&
                     qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            << "a button of the game window has the keyboard focus: "
            << QApplication::focusWidget()->objectName().toStdString();
        const QStringList before = snapshot(game);
        const size_t sounds = sound.played().size();
        const size_t boxes = dialogs.shown().size();
        QTest::keyClick(game->window()->windowHandle(), key);
        QApplication::processEvents();
        ASSERT_TRUE(game) << "the key closed the game window";
        EXPECT_EQ(shown<pim::GameWindow>(), game.data());
        EXPECT_EQ(snapshot(game).join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(sound.played().size(), sounds);
        EXPECT_EQ(dialogs.shown().size(), boxes);
        ++checked;
    }
    EXPECT_GT(checked, 0);
    game->unload();
    QApplication::processEvents();
}

TEST_F(Contract, TheGameWindowClosedDuringAGameClosesSafelyEvenWhileASoundHoldsIt) {
    pim::MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QPointer<pim::GameWindow> game;
    int waits = 0;
    bool destroyedInAWait = false;
    bool goneDuringTheWait = false;
    // The sounds that wait really wait; during the first one the child closes the game window with the
    // window's close box.
    sound.waitFor(30, [&](const QString&) {
        if (!game)
            game = shown<pim::GameWindow>();   // a sound of the game's start, while it loads
        if (waits++ > 0 || !game)
            return;
        QObject::connect(game, &QObject::destroyed, [&] { destroyedInAWait = pim::InputGate::holding(); });
        QCoreApplication::postEvent(game->window()->windowHandle(), new QCloseEvent);
        QTimer::singleShot(20, [&] { goneDuringTheWait = !game || !game->isVisible(); });
    });
    menu->openGameWindow();
    if (!game)
        game = shown<pim::GameWindow>();
    ASSERT_NE(game, nullptr) << "the game window was destroyed inside a sound of its start";
    // The child plays until a sound waits: timers fire, and the child clicks the game's controls and
    // buttons in turn (never the ones that leave the game), and answers in its text fields.
    const auto leaves = [](const QAbstractButton* b) {
        const QString t = b->text().remove(QLatin1Char('&')).trimmed();
        return t.startsWith(u("Abandon")) || t == u("Menu") || t == u("Rejouer") || t == u("Arrêter le jeu");
    };
    for (int round = 0; round < 300 && waits == 0 && game && game->isVisible(); ++round) {
        for (pim::WindowTimer* t : game->findChildren<pim::WindowTimer*>())
            if (game && waits == 0 && t != game->minson())
                t->fire();
        if (!game || waits)
            break;
        QList<QWidget*> controls;
        for (QWidget* w : game->findChildren<QWidget*>()) {
            if (w == game->ear() || !w->isVisible() || !w->isEnabled())
                continue;
            auto* b = qobject_cast<QAbstractButton*>(w);
            if ((b && !leaves(b)) || (!b && w->objectName().endsWith(QLatin1Char(')'))))
                controls << w;
        }
        if (!controls.isEmpty()) {
            QWidget* w = controls[(round * 7) % controls.size()];
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->click();
            else
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        }
        if (!game || waits)
            break;
        for (QLineEdit* e : game->findChildren<QLineEdit*>())
            if (waits == 0 && e->isVisible() && e->isEnabled()) {
                e->setText(QString::number(round % 7));
                Q_EMIT e->returnPressed();
            }
        QApplication::processEvents();
    }
    ASSERT_TRUE(game) << (waits ? "the game window was destroyed inside a sound" : "the game window went away by itself");
    if (waits == 0) {
        // This game played no sound that waits (its sounds: the list below): the child closes the
        // window in the middle of the game.
        std::cout << "no waiting sound in this game: " << sound.fileNames().join(QLatin1Char(' ')).toStdString()
                  << std::endl;
        QCoreApplication::postEvent(game->window()->windowHandle(), new QCloseEvent);
    }
    EXPECT_FALSE(goneDuringTheWait) << "the window closed inside the sound";
    EXPECT_FALSE(destroyedInAWait) << "the window was destroyed inside a sound";
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(game.isNull()) << "the window closed once the sound ended";
    EXPECT_EQ(shown<pim::GameWindow>(), nullptr);
    sound.waitFor(0);
}

}  // namespace
