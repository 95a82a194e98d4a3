// Screen adaptation over a table of screens.
#include "doubles.h"
#include "ecran.h"
#include "units.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>

using namespace pim;
using pim::test::PimTest;

namespace {

// Tests AdaptToScreen, which rescales a window and its controls from a reference screen size to
// the screen size set on the PimTest fixture, and can scale their fonts as well. Window builds one
// top-level widget holding one control of each kind, placed with place() in units where 1500 gives
// 100 pixels at the reference size. Each control also gets a DejaVu Sans font of known point size.
// Each test sets the screen size and calls AdaptToScreen on a fresh Window. It then compares
// geometries, font sizes, the message boxes shown and whether the program was asked to exit.
struct Window {
    QWidget w;
    QLabel* label;
    QPushButton* button;
    QLineEdit* text;
    QListWidget* list;
    QCheckBox* check;
    QGroupBox* frame;
    QLabel* inFrame;
    Window() {
        // At the 800 × 600 reference the window sits at (40, 30) and is 800 × 600. Scaled by 1.28
        // this becomes (51.2, 38.4, 1024, 768), which the larger-screen test expects rounded to
        // (51, 38, 1024, 768).
        w.setGeometry(px(600), px(450), px(12000), px(9000));
        // Each control gets its own font so that every size checked later starts from a known
        // value: 10 points for most, 8.25 for the button.
        auto font = [](QWidget* c, double pt) { QFont f(QStringLiteral("DejaVu Sans")); f.setPointSizeF(pt); c->setFont(f); };
        label = new QLabel(QStringLiteral("Menu:"), &w);
        place(label, 1500, 750, 3000, 600);
        font(label, 10);
        button = new QPushButton(QStringLiteral("&Formes"), &w);
        place(button, 1500, 1500, 3000, 750);
        font(button, 8.25);
        text = new QLineEdit(&w);
        place(text, 1500, 3000, 3000, 450);
        font(text, 10);
        list = new QListWidget(&w);
        place(list, 6000, 750, 3000, 3000);
        font(list, 10);
        check = new QCheckBox(QStringLiteral("Utiliser une imprimante"), &w);
        place(check, 1500, 4500, 3000, 450);
        font(check, 10);
        frame = new QGroupBox(QStringLiteral("Paramètres de jeu:"), &w);
        place(frame, 6000, 4500, 4500, 3000);
        font(frame, 10);
        // Parented to the group box rather than to the window, so the tests also cover a control
        // nested inside a frame.
        inFrame = new QLabel(QStringLiteral("dans le cadre"), frame);
        place(inFrame, 300, 450, 3000, 600);
        font(inFrame, 10);
    }
};

}  // namespace

// At the 800 × 600 reference both ratios are 1, so geometry and fonts must stay as built and no
// dialog may appear.
TEST_F(PimTest, ReferenceScreenChangesNothing) {
    Window win;
    screen.setSize({800, 600});
    const QRect before = win.button->geometry();
    EXPECT_TRUE(AdaptToScreen(&win.w, true));
    EXPECT_EQ(win.button->geometry(), before);
    EXPECT_DOUBLE_EQ(win.button->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(win.label->font().pointSizeF(), 10);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PimTest, LargerScreenScalesPositionsAndFontsByKind) {
    Window win;
    screen.setSize({1024, 768});   // rx = ry = 1.28
    ASSERT_TRUE(AdaptToScreen(&win.w, true));
    EXPECT_DOUBLE_EQ(lastRatios().rx, 1.28);
    // The button is 100, 100, 200, 50 at the reference; times 1.28 this gives 128, 128, 256, 64.
    EXPECT_EQ(win.button->geometry(), QRect(128, 128, 256, 64));
    EXPECT_EQ(win.w.geometry(), QRect(51, 38, 1024, 768));
    // a frame's children are scaled as controls of the window
    EXPECT_EQ(win.inFrame->geometry(), QRect(26, 38, 256, 51));
    EXPECT_EQ(win.frame->geometry(), QRect(512, 384, 384, 256));

    // Each kind of control has its own font rule. The 0.01 tolerance absorbs rounding in products
    // such as 10 × 1.28 × 0.9.
    struct Case { QWidget* control; double expected; };
    const Case cases[] = {
        {win.button, 8.25 * 1.28},       // command buttons × rx: 10.56
        {win.text, 10 * 1.28},           // text boxes × rx
        {win.list, 10 * 1.28},           // list boxes × rx
        {win.label, 10 * 1.28 * 0.9},    // labels × rx × 0.9: 11.52
        {win.inFrame, 10 * 1.28 * 0.9},
        {win.check, 10},                 // check boxes unchanged
        {win.frame, 10},                 // frames unchanged
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.control->font().pointSizeF(), c.expected, 0.01) << c.control->metaObject()->className();
}

// With the font flag false only the geometry is scaled: the button moves exactly as in the
// previous test but keeps 8.25 points.
TEST_F(PimTest, FontsKeptWhenNotAsked) {
    Window win;
    screen.setSize({1024, 768});
    ASSERT_TRUE(AdaptToScreen(&win.w, false));
    EXPECT_EQ(win.button->geometry(), QRect(128, 128, 256, 64));
    EXPECT_DOUBLE_EQ(win.button->font().pointSizeF(), 8.25);
}

// 640 × 480 is below the 800 × 600 reference, so the call returns false. It shows exactly one
// critical message box, asks the program to exit and leaves the geometry untouched.
TEST_F(PimTest, SmallScreenIsRefusedWithTheMessage) {
    Window win;
    screen.setSize({640, 480});
    dialogs.expectMessage();
    const QRect before = win.button->geometry();
    EXPECT_FALSE(AdaptToScreen(&win.w, true));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Vous devez régler votre définition d'écran en 800X600 minimum"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Pimelo : Problème d'affichage"));
    EXPECT_EQ(dialogs.shown()[0].message.icon, MessageIcon::Critical);
    EXPECT_TRUE(programs.exited());
    EXPECT_EQ(win.button->geometry(), before);
}

// With ScreenReference::Lift the reference is 640 × 480, so 512 × 384 gives ratios of 0.8 and is
// scaled rather than refused: 100 × 0.8 = 80.
TEST_F(PimTest, LiftVariantScalesSmallScreensWithoutMessage) {
    Window win;
    screen.setSize({512, 384});   // 0.8 of the lift program's 640 × 480 reference
    EXPECT_TRUE(AdaptToScreen(&win.w, true, ScreenReference::Lift));
    EXPECT_EQ(win.button->geometry(), QRect(80, 80, 160, 40));
    EXPECT_FALSE(programs.exited());
    screen.setSize({640, 480});   // its own reference: unchanged
    // A fresh window is needed because win has already been scaled.
    Window other;
    EXPECT_TRUE(AdaptToScreen(&other.w, true, ScreenReference::Lift));
    EXPECT_EQ(other.button->geometry(), QRect(100, 100, 200, 50));
}

// Only the height is below the reference, and this is not refused. An ry of 0.8 shrinks y and
// height (100 → 80, 50 → 40), while fonts follow rx, so 8.25 × 1 stays 8.25.
TEST_F(PimTest, ScreenSmallerInOneDirectionIsSqueezedWithoutMessage) {
    Window win;
    screen.setSize({800, 480});   // rx = 1, ry = 0.8
    EXPECT_TRUE(AdaptToScreen(&win.w, true));
    EXPECT_EQ(win.button->geometry(), QRect(100, 80, 200, 40));
    EXPECT_DOUBLE_EQ(win.button->font().pointSizeF(), 8.25);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(programs.exited());
}
