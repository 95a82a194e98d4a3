/*
 * Runs the teacher's word-list editor: a text box with Add and Remove buttons, a live count with a
 * warning under 12 words, a list box and a File menu to open, save or clear the list, or go back.
 * Two lists are kept side by side. The list box shows the words sorted, while workshop().words
 * keeps them in the order they were added or read. Each add, remove, open and clear updates both.
 * load() must be called after construction to show the window and, in Open mode, to ask for a
 * file. Saving writes the list box's words, so a saved file holds them sorted.
 */
#include "wordlistwindow.h"

#include "ecran.h"
#include "evaluation_files.h"
#include "filenames.h"
#include "game.h"
#include "units.h"

#include <QMenuBar>

namespace livrano {

namespace {
// Builds the dialog request shared by open and save: both start in the default data folder on
// *.pim files with .pim as the default extension, and only the title differs.
pim::FileRequest fileRequest(const QString& title) {
    pim::FileRequest r;
    r.title = title;
    r.folder = pim::defaultDataFolder();
    r.fileName = QStringLiteral("*.pim");
    r.filter = QStringLiteral("Fichiers *.pim|*.pim");
    r.defaultExtension = QStringLiteral(".pim");
    return r;
}
}  // namespace

WordListWindow::WordListWindow(Mode mode, QWidget* parent) : pim::ShellWindow(parent), m_mode(mode) {
    setObjectName(QStringLiteral("WordListWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Préparation des listes de mots"));
    setClientBackground(QColor(192, 192, 192));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    auto* caption = new QLabel(QStringLiteral("Mot à ajouter"), c);
    caption->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    pim::place(caption, 720, 600, 3600, 480);
    m_txtName = new QLineEdit(c);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtName->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    pim::place(m_txtName, 720, 1140, 3600, 600);
    m_add = new QPushButton(QStringLiteral("&Ajouter"), c);
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    m_add->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    pim::place(m_add, 720, 2040, 1680, 600);
    // Add stays disabled until the text box holds text, through the textChanged connection below;
    // as the default button it also answers the Enter key.
    m_add->setEnabled(false);
    setDefaultButton(m_add);
    m_remove = new QPushButton(QStringLiteral("&Supprimer"), c);
    m_remove->setObjectName(QStringLiteral("cmdRemove"));
    m_remove->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    pim::place(m_remove, 2640, 2040, 1680, 600);
    // Remove is enabled only while the list box has a selection, through the itemSelectionChanged
    // connection and through refresh().
    m_remove->setEnabled(false);

    auto* countCaption = new QLabel(QStringLiteral("Nombre de mots"), c);
    countCaption->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    pim::place(countCaption, 720, 3120, 2400, 480);
    m_count = new QLabel(QStringLiteral("0"), c);
    m_count->setObjectName(QStringLiteral("lblDisplay"));
    pim::styleLabel(m_count, Qt::black, Qt::white, QStringLiteral("Arial"), 12, true);
    m_count->setAlignment(Qt::AlignCenter);
    pim::place(m_count, 3240, 3120, 1080, 480);
    m_warning = new QLabel(QStringLiteral("Attention votre liste doit compter 12 mots minimum "), c);
    m_warning->setObjectName(QStringLiteral("lblAttention"));
    pim::styleLabel(m_warning, QColor(255, 0, 0), QColor(192, 192, 192), QStringLiteral("Arial"), 12, true);
    m_warning->setWordWrap(true);
    pim::place(m_warning, 720, 3840, 3600, 1080);

    m_list = new QListWidget(c);
    m_list->setObjectName(QStringLiteral("lstmots"));
    m_list->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    pim::place(m_list, 5040, 600, 6240, 7560);

    connect(m_txtName, &QLineEdit::textChanged, this, [this](const QString& t) { m_add->setEnabled(!t.isEmpty()); });
    connect(m_add, &QPushButton::clicked, this, [this] { addWord(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeWord(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_list->selectedItems().isEmpty()); });
    // A double click removes the clicked word, just like the Remove button.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { removeWord(); });

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("Fichier"));
    addAction(file, QStringLiteral("&Ouvrir une liste de mots existante"), QStringLiteral("Ouvrir"),
              [this] { openList(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    addAction(file, QStringLiteral("&Enregistrer votre liste de mots"), QStringLiteral("Enregistrer"),
              [this] { saveList(); }, QKeySequence(Qt::CTRL | Qt::Key_E));
    addAction(file, QStringLiteral("Eff&acer toute votre liste"), QStringLiteral("Effacer"), [this] { clearList(); });
    addAction(file, QStringLiteral("&Retourner au menu"), QStringLiteral("Retourner"), [this] { returnToMenu(); },
              QKeySequence(Qt::CTRL | Qt::Key_M));
    // Starts the count at 0 with the warning shown, since the list box is still empty.
    refresh();
}

void WordListWindow::load() {
    pim::showMaximizedOnScreen(this);
    pim::AdaptToScreen(this, true);
    // A fresh window counts as unsaved until loadFile or saveList succeeds. Create mode empties
    // the working list; in Open mode openList replaces it only when a file is read.
    m_saved = false;
    if (m_mode == Mode::Open)
        openList();
    else
        workshop().words.clear();
    activateWindow();
    m_txtName->setFocus();
}

void WordListWindow::refresh() {
    m_count->setText(QString::number(m_list->count()));
    // The warning shows while fewer than 12 words are listed: 11 shows it, 12 hides it.
    m_warning->setVisible(m_list->count() < 12);
    m_remove->setEnabled(!m_list->selectedItems().isEmpty());
}

void WordListWindow::syncWorkingList() {
    // N always equals the number of words the list box shows.
    QStringList& words = workshop().words;
    // Only trims from the end: while the working list holds more entries than the list box, its
    // last entry goes; a shorter working list is left as is.
    while (words.size() > m_list->count())
        words.removeLast();
}

void WordListWindow::addWord() {
    const QString word = m_txtName->text();
    if (word.isEmpty())
        return;
    // wordRefusal gives the reason a word is refused, or an empty string to accept it; a refused
    // word stays in the text box for correcting.
    if (const QString why = wordRefusal(word); !why.isEmpty()) {
        pim::messageBox(why, QStringLiteral("Ajouter"), pim::MessageIcon::Warning);
        m_txtName->setFocus();
        return;
    }
    QStringList shown;
    for (int i = 0; i < m_list->count(); ++i)
        shown << m_list->item(i)->text();
    // When the list box is empty, the working list is emptied too, so entries left from an earlier
    // list don't stay in front of the new words.
    if (shown.isEmpty())
        workshop().words.clear();
    shown << word;
    m_list->clear();
    // The list box is refilled from scratch with the old words plus the new one, sorted, while the
    // working list only gets the new word appended at its end.
    m_list->addItems(sortedWords(shown));
    workshop().words << word;
    m_txtName->clear();
    m_txtName->setFocus();
    refresh();
}

void WordListWindow::removeWord() {
    QListWidgetItem* item = m_list->currentItem();
    // Both a current item and a selection are needed, since the current item can remain after the
    // selection has been cleared.
    if (!item || m_list->selectedItems().isEmpty()) {
        pim::Beep();
        return;
    }
    const QString word = item->text();
    // takeItem hands the item back to the caller, so it is deleted here.
    delete m_list->takeItem(m_list->row(item));
    // removeOne drops only the first equal entry; if none matches, syncWorkingList drops the last
    // entry instead, so 6 shown words and 6 entries with no match end as 5 and 5.
    workshop().words.removeOne(word);
    syncWorkingList();
    refresh();
}

void WordListWindow::openList() {
    // The list box is emptied before the dialog opens, so a cancel leaves it showing no words
    // while the working list keeps its entries.
    m_list->clear();
    const QString chosen = pim::services().dialogs->openFile(fileRequest(QStringLiteral("Ouvrir")));
    const std::optional<QString> path = pim::chosenFile(chosen, QStringLiteral(".pim"));
    if (!path) {
        // A cancelled dialog reads nothing.
        refresh();
        return;
    }
    loadFile(*path);
}

bool WordListWindow::loadFile(const QString& path) {
    m_list->clear();
    setWindowTitle(path);
    QStringList words;
    bool ok = false;
    // ok is true only when the file was read and parseWordList returned a value.
    if (const auto bytes = pim::readSmallFile(path)) {
        const auto parsed = parseWordList(*bytes, &words);
        ok = parsed.has_value();
    }
    // Beyond kMaxWords only the first kMaxWords in file order are kept, before sorting.
    if (words.size() > kMaxWords)
        words = words.mid(0, kMaxWords);
    m_list->addItems(sortedWords(words));
    // The working list takes the file's order while the list box shows the words sorted; both are
    // filled even after a failed read, with whatever words holds then.
    workshop().words = words;
    refresh();
    // On failure the title set above is cleared again and m_saved keeps its previous value.
    if (!ok) {
        pim::messageBox(QStringLiteral("Fichier introuvable"), QStringLiteral("Ouvrir"), pim::MessageIcon::Critical);
        setWindowTitle(QString());
        return false;
    }
    m_saved = true;
    return true;
}

void WordListWindow::saveList() {
    const QString chosen = pim::services().dialogs->saveFile(fileRequest(QStringLiteral("Enregistrer")));
    const std::optional<QString> path = pim::chosenFile(chosen, QStringLiteral(".pim"));
    if (!path)
        return;
    // The count is checked only after a file name has been chosen; saveRefusal returns an empty
    // string to allow the save.
    if (const QString why = saveRefusal(m_list->count()); !why.isEmpty()) {
        pim::messageBox(why, QStringLiteral(" impossible"), pim::MessageIcon::Critical);
        return;
    }
    QStringList words;
    // Words come from the list box, so the file holds them in sorted order rather than in the
    // working list's order.
    for (int i = 0; i < m_list->count(); ++i)
        words << m_list->item(i)->text();
    const auto bytes = wordListBytes(words);
    // saveFileAtomically is reached only when wordListBytes produced bytes; either failure shows
    // the same error and leaves m_saved and the title unchanged.
    if (!bytes || !pim::saveFileAtomically(*path, *bytes)) {
        pim::messageBox(QStringLiteral("L'enregistrement n'a pu s'effectuer"), QStringLiteral("Erreur"),
                        pim::MessageIcon::Critical);
        return;
    }
    m_saved = true;
    setWindowTitle(*path);
}

void WordListWindow::clearList() {
    const pim::MessageAnswer a =
        pim::messageBox(QStringLiteral("Etes-vous sûr(e) de vouloir effacer votre liste?"), QStringLiteral("ATTENTION!"),
                        pim::MessageIcon::Question, pim::MessageButtons::YesNo, pim::MessageAnswer::No);
    // No is the default answer, so anything but an explicit Yes keeps the list.
    if (a != pim::MessageAnswer::Yes)
        return;
    m_list->clear();
    workshop().words.clear();
    refresh();
    m_remove->setEnabled(false);
}

void WordListWindow::returnToMenu() {
    if (m_mode == Mode::Create) {
        const pim::MessageAnswer a =
            pim::messageBox(QStringLiteral("Voulez-vous enregistrer votre travail?"), QStringLiteral("ATTENTION"),
                            pim::MessageIcon::Question, pim::MessageButtons::YesNo, pim::MessageAnswer::Yes);
        // Only Create mode asks, with Yes as the default. The window unloads whether the save
        // happened or was cancelled, and Open mode unloads without asking.
        if (a == pim::MessageAnswer::Yes)
            saveList();
    }
    unload();
}

}  // namespace livrano
