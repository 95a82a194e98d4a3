/*
 * Builds the workshop's menu window. It offers six exercise choices, then a column of follow-up
 * buttons per exercise, and each button writes its setting into workshop(). showStage alone
 * decides what the client area shows: it stores m_stage, shows only the current stage's column,
 * and sets the title and prompt. The last choice calls openExercise or chooseDisplay, which load
 * the words, reset the stage to Workshop and open the game window that makeExerciseWindow picks.
 * The options frame mirrors three settings in check boxes, and the menu bar adds word-list and
 * rules menus.
 */
#include "menuwindow.h"

#include "game.h"
#include "gamewindow.h"
#include "letterwindow.h"
#include "tilewindow.h"
#include "units.h"
#include "wordlistwindow.h"

#include <QMenuBar>

namespace livrano {

namespace {
// Only the settings and about captions are set; every other option keeps its default.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer les exercices");
    o.aboutCaption = QStringLiteral("&A propos");
    return o;
}
// The picture of each exercise on the workshop menu.
QString exercisePicture(int code) {
    // Any code not listed, WordPairs included, gets the pairs picture.
    switch (code) {
    case RecogniseEasy: return QStringLiteral("livrano:reconnaitre");
    case FastReading: return QStringLiteral("livrano:rapide");
    case LetterInWord: return QStringLiteral("livrano:lettre");
    case HiddenLetters: return QStringLiteral("livrano:cachees");
    case MixedWords: return QStringLiteral("livrano:meles");
    default: return QStringLiteral("livrano:retorne");
    }
}
QFont buttonFont(double points) {
    return pim::boldFont(QStringLiteral("Arial"), points);
}
}  // namespace

// The exercise buttons are stored in m_buttons by exercise code, so each code used here must be a
// valid index of that array.
WorkshopMenuWindow::WorkshopMenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Livrano Version 1.2b"), QColor(0, 128, 128));
    m_prompt = new QLabel(QStringLiteral("Choisir votre type d'exercice:"), client());
    m_prompt->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_prompt, Qt::black, QColor(255, 255, 192), QStringLiteral("Arial"), 16, true);
    m_prompt->setAlignment(Qt::AlignCenter);
    pim::place(m_prompt, 2400, 960, 7200, 840);

    // Top row: Reconnaître, Lecture Rapide, Lettre/mots; bottom row: Lettres cachées, Mots Mêlés, Retorne Mots.
    struct B { int code; const char* caption; int col, row; };
    // Two rows of three, each a picture above a button carrying the same exercise code.
    const B buttons[6] = {{RecogniseEasy, "Reconnaître", 0, 0},  {FastReading, "Lecture Rapide", 1, 0},
                          {LetterInWord, "Lettre/mots", 2, 0},   {HiddenLetters, "Lettres cachées", 0, 1},
                          {MixedWords, "Mots Mêlés", 1, 1},      {WordPairs, "Retorne Mots", 2, 1}};
    for (const B& b : buttons) {
        const int code = b.code;
        // Columns are 3480 apart and rows 3000 apart: Mots Mêlés (column 1, row 1) gets left 4680
        // and top 5160, with its picture at 5280,5160 and its button at 4680,6600.
        const int left = 1200 + 3480 * b.col, top = 2160 + 3000 * b.row;
        // The exercise's picture above its button; a click on it chooses the exercise too.
        auto* picture = new pim::PictureBox(client(), QStringLiteral("Image1(%1)").arg(code));
        picture->setPicture(exercisePicture(code));
        picture->setBackground(QColor(255, 255, 235));
        picture->setBorder(Qt::black, 1);
        picture->setCursor(Qt::PointingHandCursor);
        pim::place(picture, left + 600, top, 1440, 1320);
        connect(picture, &pim::PictureBox::clicked, this, [this, code] { chooseExercise(code); });
        addChoiceWidget(picture);
        QPushButton* p = addChoiceButton(QString::fromUtf8(b.caption), QStringLiteral("Commande1(%1)").arg(code), left,
                                         top + 1440, 2640, 1080, [this, code] { chooseExercise(code); }, 14);
        m_buttons[size_t(code)] = p;
    }

    // The choices of fast reading and recognising.
    const auto column = [this](const QStringList& captions, const QString& base, std::function<void(int)> f) {
        QList<QPushButton*> out;
        for (int i = 0; i < captions.size(); ++i) {
            auto* b = new QPushButton(captions[i], client());
            b->setObjectName(QStringLiteral("%1(%2)").arg(base).arg(i));
            b->setFont(buttonFont(14));
            pim::place(b, 3600, 2760 + 1560 * i, 4800, 1080);
            connect(b, &QPushButton::clicked, this, [f, i] { f(i); });
            b->hide();
            out << b;
        }
        return out;
    };
    // Buttons 0, 1 and 2 pass 500, 1000 and 4000 ms to chooseDisplay, which opens the game at
    // once.
    m_displayButtons = column({QStringLiteral("1/2 seconde"), QStringLiteral("1 seconde"), QStringLiteral("4 secondes")},
                              QStringLiteral("Temps"), [this](int i) { chooseDisplay(i == 0 ? 500 : i == 1 ? 1000 : 4000); });
    // The word button leads to the level stage; the letters button sets the kind to
    // RecogniseLetters and opens at once with kPermanentMs.
    m_typeButtons = column({QStringLiteral("&Reconnaître un mot"), QStringLiteral("Reconnaître &les lettres d'un mot")},
                           QStringLiteral("Type"), [this](int i) {
                               if (i == 0) {
                                   showStage(Stage::Level);
                               } else {
                                   workshop().kind = RecogniseLetters;
                                   chooseDisplay(kPermanentMs);
                               }
                           });
    // The level button decides between RecogniseEasy and RecogniseHard, then the game opens with
    // kPermanentMs.
    m_levelButtons = column({QStringLiteral("&Facile"), QStringLiteral("&Difficile")}, QStringLiteral("Niveau"),
                            [this](int i) {
                                workshop().kind = i == 0 ? RecogniseEasy : RecogniseHard;
                                chooseDisplay(kPermanentMs);
                            });

    // The buttons store 1000, 3000 and 2000 in letterMs, in order, before the letter-mode stage.
    m_letterTimeButtons = column({QStringLiteral("1 seconde"), QStringLiteral("3 secondes"), QStringLiteral("Permanent")},
                                 QStringLiteral("Affichage"), [this](int i) {
                                     workshop().letterMs = i == 0 ? 1000 : i == 1 ? 3000 : 2000;
                                     showStage(Stage::LetterMode);
                                 });
    // Mode 0 asks for one letter before opening; mode 1 opens directly.
    m_letterModeButtons = column({QStringLiteral("Toujours la même lettre"),
                                  QStringLiteral("Une lettre différente à chaque coup")},
                                 QStringLiteral("Lettre"), [this](int i) { chooseLetterMode(i); });
    // Button i gives 6 * (i + 1) cards: 6, 12 or 18.
    m_cardButtons = column({QStringLiteral("6 cartes"), QStringLiteral("12 cartes"), QStringLiteral("18 cartes")},
                           QStringLiteral("Cartes"), [this](int i) {
                               workshop().cards = 6 * (i + 1);
                               openExercise();
                           });

    // Rebuilding a word goes straight to the letter-count stage; copying a word first asks for the
    // display time.
    m_mixedModeButtons = column({QStringLiteral("Reconstituer un mot"), QStringLiteral("Copier un mot")},
                                QStringLiteral("Mode"), [this](int i) {
                                    workshop().mixedMode = i;
                                    showStage(i == 0 ? Stage::MixedLetters : Stage::MixedDisplay);
                                });
    // mixedDisplay stores the button index 0..3, not a time in ms.
    m_mixedDisplayButtons = column({QStringLiteral("Permanent"), QStringLiteral("1/2 seconde"), QStringLiteral("2 secondes"),
                                    QStringLiteral("A volonté")},
                                   QStringLiteral("Modele"), [this](int i) {
                                       workshop().mixedDisplay = i;
                                       showStage(Stage::MixedLetters);
                                   });
    // Four buttons do not fit at the column's usual 1560 pitch, so these are moved to a pitch of
    // 1320 from 2520; the last top is 6480 instead of 7440.
    for (int i = 0; i < m_mixedDisplayButtons.size(); ++i)
        pim::place(m_mixedDisplayButtons[i], 3600, 2520 + 1320 * i, 4800, 1080);
    m_mixedLetterButtons = column({QStringLiteral("Même nombre de lettres"), QStringLiteral("Plus de lettres")},
                                  QStringLiteral("Lettres"), [this](int i) {
                                      workshop().mixedLetters = i;
                                      openExercise();
                                  });
    // hiddenLetters stores the index, so "1 lettre" stores 0 and "4 lettres" stores 3; the same
    // 1320 pitch follows.
    m_hiddenButtons = column({QStringLiteral("1 lettre"), QStringLiteral("2 lettres"), QStringLiteral("3 lettres"),
                              QStringLiteral("4 lettres")},
                             QStringLiteral("Cacher"), [this](int i) {
                                 workshop().hiddenLetters = i;
                                 openExercise();
                             });
    for (int i = 0; i < m_hiddenButtons.size(); ++i)
        pim::place(m_hiddenButtons[i], 3600, 2520 + 1320 * i, 4800, 1080);

    // The options frame.
    m_options = new QGroupBox(QStringLiteral("Cocher les options désirées"), client());
    m_options->setObjectName(QStringLiteral("Cadre1"));
    m_options->setFont(buttonFont(12));
    pim::setBackground(m_options, QColor(255, 255, 192));
    m_options->setAutoFillBackground(true);
    pim::place(m_options, 1200, 1800, 9600, 4800);
    const QString texts[3] = {
        QStringLiteral("Impression automatique"),
        QStringLiteral("Afficher les mots en lettres majuscules (Lettre/Mots, Lettres cachées, Mot mêlé)"),
        QStringLiteral("Travailler avec votre liste de mots")};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(texts[i], m_options);
        c->setObjectName(QStringLiteral("Coche1(%1)").arg(i));
        c->setFont(buttonFont(11));
        c->setGeometry(pim::designRect(480, 720 + 960 * i, 8640, 720));
        // A click on any box re-reads all three boxes and writes printerOption (6 or 0), upperCase
        // (6 or 7) and ownList (1 or 0) together.
        connect(c, &QCheckBox::clicked, this, [this] {
            pim::app().printerOption = m_boxes[0]->isChecked() ? 6 : 0;
            workshop().upperCase = m_boxes[1]->isChecked() ? 6 : 7;
            workshop().ownList = m_boxes[2]->isChecked() ? 1 : 0;
        });
        m_boxes[size_t(i)] = c;
    }
    // Ok hides the frame; optionsOk may open a modal word list first.
    auto* ok = new QPushButton(QStringLiteral("Ok"), m_options);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setFont(buttonFont(12));
    ok->setGeometry(pim::designRect(3840, 3720, 1920, 720));
    connect(ok, &QPushButton::clicked, this, [this] { optionsOk(); });
    m_options->hide();

    // The menu bar: the word lists before the options item, the rules of each exercise in the help.
    QAction* settings = action(QStringLiteral("Parametres"));
    auto* lists = new QMenu(QStringLiteral("&Gestion des listes de mots"), this);
    lists->setObjectName(QStringLiteral("Listes"));
    menuBar()->insertMenu(settings, lists);
    addAction(lists, QStringLiteral("&Créer une liste de mots"), QStringLiteral("Creer"),
              [this] { openWordList(false, false); }, QKeySequence(Qt::CTRL | Qt::Key_C));
    // Import and modify both open the list window in Open mode; only create uses Create mode.
    addAction(lists, QStringLiteral("&Importer une liste de mots"), QStringLiteral("Importer"),
              [this] { openWordList(true, false); }, QKeySequence(Qt::CTRL | Qt::Key_I));
    addAction(lists, QStringLiteral("&Modifier une liste existante"), QStringLiteral("Modifier"),
              [this] { openWordList(true, false); }, QKeySequence(Qt::CTRL | Qt::Key_M));
    m_generalMenu = lists;

    // Every existing connection of this action's signals is removed first, so a trigger opens only
    // the general info.
    QAction* info = action(QStringLiteral("Regle"));
    info->setText(QStringLiteral("&Infos générales / Gestion listes mots"));
    disconnect(info, nullptr, nullptr, nullptr);
    connect(info, &QAction::triggered, this, [this] { openInfo(GeneralInfo); });
    // The help menu starts as the action's own menu or parent menu, but any child menu named
    // "Aide" replaces it; with none found, the rules submenu is not built.
    QMenu* help = info->menu() ? info->menu() : qobject_cast<QMenu*>(info->parent());
    for (QMenu* m : findChildren<QMenu*>())
        if (m->objectName() == QStringLiteral("Aide"))
            help = m;
    if (help) {
        auto* rules = new QMenu(QStringLiteral("&Règles des jeux"), help);
        rules->setObjectName(QStringLiteral("Regles"));
        help->insertMenu(action(QStringLiteral("APropos")), rules);
        const std::pair<int, const char*> items[6] = {{FastReading, "Lecture &Rapide"}, {RecogniseEasy, "R&econnaître"},
                                                      {WordPairs, "R&etorne Mots"},    {LetterInWord, "&Lettre/Mots"},
                                                      {HiddenLetters, "Lettres &Cachées"}, {MixedWords, "M&ots Mêlés"}};
        // Each rules item sets workshop().kind to its exercise before opening that exercise's
        // info.
        for (const auto& [code, caption] : items) {
            const int k = code;
            addAction(rules, QString::fromUtf8(caption), QStringLiteral("Regle%1").arg(k), [this, k] {
                workshop().kind = k;
                openInfo(k);
            });
        }
    }
    // Back from the exercise choices to the workshop.
    m_backToWorkshop = addTopAction(QStringLiteral("&Menu général"), QStringLiteral("MenuGeneral"),
                                    [this] { showStage(Stage::Workshop); });
    // Hidden on the workshop stage; showStage shows it for every other stage.
    m_backToWorkshop->setVisible(false);
}

// The boxes are synced from the settings before the base load. The exerciseMenu flag is consumed
// once and returns the menu to the choices of the current exercise.
void WorkshopMenuWindow::load() {
    for (int i = 0; i < 3; ++i)
        m_boxes[size_t(i)]->setChecked(i == 0 ? pim::app().printerOption == 6
                                              : i == 1 ? workshop().upperCase == 6 : workshop().ownList == 1);
    pim::MenuWindow::load();
    if (workshop().exerciseMenu) {
        workshop().exerciseMenu = false;
        showExerciseChoices();
    }
}

// The exercise pictures and buttons show only on the workshop stage; the prompt follows visible on
// every stage.
void WorkshopMenuWindow::setChoicesVisible(bool visible) {
    pim::MenuWindow::setChoicesVisible(visible && m_stage == Stage::Workshop);
    m_prompt->setVisible(visible);
    // Only the exercises of the workshop that can be played answer.
}

// Hides the options frame and every column except the current stage's, so exactly one column, or
// the exercise choices, is visible.
void WorkshopMenuWindow::showStage(Stage s) {
    m_stage = s;
    m_options->hide();
    for (QPushButton* b : m_displayButtons)
        b->setVisible(s == Stage::Display);
    for (QPushButton* b : m_typeButtons)
        b->setVisible(s == Stage::Type);
    for (QPushButton* b : m_levelButtons)
        b->setVisible(s == Stage::Level);
    for (QPushButton* b : m_letterTimeButtons)
        b->setVisible(s == Stage::LetterTime);
    for (QPushButton* b : m_letterModeButtons)
        b->setVisible(s == Stage::LetterMode);
    for (QPushButton* b : m_cardButtons)
        b->setVisible(s == Stage::Cards);
    for (QPushButton* b : m_mixedModeButtons)
        b->setVisible(s == Stage::MixedMode);
    for (QPushButton* b : m_mixedDisplayButtons)
        b->setVisible(s == Stage::MixedDisplay);
    for (QPushButton* b : m_mixedLetterButtons)
        b->setVisible(s == Stage::MixedLetters);
    for (QPushButton* b : m_hiddenButtons)
        b->setVisible(s == Stage::Hidden);
    // Only the letter-time stage has a default button: its third button.
    setDefaultButton(s == Stage::LetterTime ? m_letterTimeButtons[2] : nullptr);
    setChoicesVisible(true);
    m_backToWorkshop->setVisible(s != Stage::Workshop);
    switch (s) {
    case Stage::Workshop:
        setWindowTitle(QStringLiteral("Livrano Version 1.2b"));
        m_prompt->setText(QStringLiteral("Choisir votre type d'exercice:"));
        break;
    case Stage::Display:
        setWindowTitle(QStringLiteral("Lecture Rapide"));
        m_prompt->setText(QStringLiteral("Choisir le temps d'affichage du modèle:"));
        break;
    case Stage::Type:
        setWindowTitle(QStringLiteral("Reconnaître"));
        m_prompt->setText(QStringLiteral("Choisir le type d'exercice:"));
        break;
    case Stage::Level:
        setWindowTitle(QStringLiteral("Reconnaître"));
        m_prompt->setText(QStringLiteral("Choisir le niveau:"));
        break;
    case Stage::LetterTime:
        setWindowTitle(QStringLiteral("Vimalo Version 1.0"));
        m_prompt->setText(QStringLiteral("Choisir le temps d'affichage du  mot:"));
        break;
    case Stage::LetterMode:
        setWindowTitle(QStringLiteral("Vimalo Version 1.0"));
        m_prompt->setText(QStringLiteral("Voulez-vous jouer avec"));
        break;
    case Stage::Cards:
        setWindowTitle(QStringLiteral("RetorneMots Version 1.0"));
        m_prompt->setText(QStringLiteral("Voulez-vous jouer avec:"));
        break;
    case Stage::MixedMode:
        setWindowTitle(QStringLiteral("Mots Mêlés"));
        m_prompt->setText(QStringLiteral("Choisir:"));
        break;
    case Stage::MixedDisplay:
        setWindowTitle(QStringLiteral("Mots Mêlés"));
        m_prompt->setText(QStringLiteral("Choisir le temps d'affichage du modèle:"));
        break;
    case Stage::MixedLetters:
        setWindowTitle(QStringLiteral("Mots Mêlés"));
        m_prompt->setText(QStringLiteral("Choisir le nombre de lettres proposées:"));
        break;
    case Stage::Hidden:
        setWindowTitle(QStringLiteral("Lettres Cachées"));
        m_prompt->setText(QStringLiteral("Voulez-vous cacher:"));
        break;
    }
}

// The kind is stored before showExerciseChoices, which switches on it.
void WorkshopMenuWindow::chooseExercise(int code) {
    workshop().kind = code;
    showExerciseChoices();
}

// RecogniseEasy and any kind not listed lead to the recognise type stage.
void WorkshopMenuWindow::showExerciseChoices() {
    switch (workshop().kind) {
    case FastReading: showStage(Stage::Display); break;
    case LetterInWord: showStage(Stage::LetterTime); break;
    case WordPairs: showStage(Stage::Cards); break;
    case MixedWords: showStage(Stage::MixedMode); break;
    case HiddenLetters: showStage(Stage::Hidden); break;
    default: showStage(Stage::Type); break;
    }
}

// The prompt is repeated up to 20 times until exactly one character is given: "AB" asks again, an
// empty answer leaves the menu at once, and 20 wrong answers also stay in the menu without
// opening.
void WorkshopMenuWindow::chooseLetterMode(int mode) {
    workshop().letterMode = mode;
    if (mode == 0) {
        // The teacher's letter: one character; an empty answer (Cancel) stays in the menu.
        QString letter;
        for (int asked = 0; asked < 20 && letter.size() != 1; ++asked) {
            letter = pim::services().dialogs->input(QStringLiteral("Indiquer la lettre à rechercher"),
                                                     QStringLiteral("Bonjour"), QStringLiteral("A"));
            if (letter.isEmpty())
                return;
        }
        if (letter.size() != 1)
            return;
        workshop().letter = letter;
    }
    openExercise();
}

// The stage is reset to Workshop before opening, so the menu comes back on the exercise choices.
void WorkshopMenuWindow::openExercise() {
    loadWordsForExercise();
    m_stage = Stage::Workshop;
    openGameWindow();
}

// Every kind not listed, including the recognise kinds, gets a FastReadingWindow.
pim::GameWindow* makeExerciseWindow() {
    switch (workshop().kind) {
    case LetterInWord: return new LetterInWordWindow;
    case WordPairs: return new WordPairsWindow;
    case MixedWords: return new MixedWordsWindow;
    case HiddenLetters: return new HiddenLettersWindow;
    default: return new FastReadingWindow;
    }
}

// Identical to openExercise except that it stores displayMs first.
void WorkshopMenuWindow::chooseDisplay(int ms) {
    workshop().displayMs = ms;
    loadWordsForExercise();
    m_stage = Stage::Workshop;
    openGameWindow();
}

// showStage(Workshop) turns the choices on, so they are hidden again afterwards to leave only the
// options frame and the prompt.
void WorkshopMenuWindow::openOptions() {
    showStage(Stage::Workshop);
    setChoicesVisible(false);
    for (int i = 0; i < 3; ++i)
        m_boxes[size_t(i)]->setChecked(i == 0 ? pim::app().printerOption == 6
                                              : i == 1 ? workshop().upperCase == 6 : workshop().ownList == 1);
    m_options->show();
    m_options->raise();
    pim::app().settingsOpened = true;
}

// With the own-list option on, the list window opens modal in Open mode before the menu returns to
// the workshop stage.
void WorkshopMenuWindow::optionsOk() {
    m_options->hide();
    if (workshop().ownList == 1)
        openWordList(true, true);
    showStage(Stage::Workshop);
}

// Each call creates a new list window with no parent; modal makes it block the whole application.
void WorkshopMenuWindow::openWordList(bool openAtOnce, bool modal) {
    auto* w = new WordListWindow(openAtOnce ? WordListWindow::Mode::Open : WordListWindow::Mode::Create);
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    w->load();
}

// Only About uses rulesContent; any other mode opens the general info instead.
void WorkshopMenuWindow::openRules(pim::RulesMode mode) {
    if (mode == pim::RulesMode::About) {
        auto* w = new pim::RulesWindow(rulesContent(mode), this);
        w->setWindowFlag(Qt::Window);
        w->load();
        return;
    }
    openInfo(GeneralInfo);
}

// Info windows are maximized on white, and their print button closes the window and is disabled
// after use.
void WorkshopMenuWindow::openInfo(int kind) {
    pim::RulesContent c;
    c.caption = infoCaption(kind);
    c.returnCaption = QStringLiteral("&Retour au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.disablePrintAfterUse = true;
    c.closeAfterPrint = true;
    c.maximized = true;
    c.background = Qt::white;
    c.lines = pim::headedLines(infoLines(kind), infoHeadings());
    auto* w = new pim::RulesWindow(c, this);
    w->setWindowFlag(Qt::Window);
    w->load();
}

// The About content has no print caption (it is cleared); any other mode gets the general info
// lines with a print caption.
pim::RulesContent WorkshopMenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.background = Qt::white;
    c.returnCaption = QStringLiteral("&Retour au jeu");
    if (mode == pim::RulesMode::About) {
        c.caption = QStringLiteral("Livrano Version 2004");
        c.printCaption.clear();
        c.lines = pim::headedLines(aboutLines(), infoHeadings());
    } else {
        c.caption = infoCaption(GeneralInfo);
        c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
        c.lines = pim::headedLines(infoLines(GeneralInfo), infoHeadings());
    }
    return c;
}

}  // namespace livrano
