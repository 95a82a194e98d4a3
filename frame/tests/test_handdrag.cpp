// Pictures dragged by hand: the grab offset kept from the press to the drop, a refused or disabled
// picture never taken, one picture in hand at a time.
#include "doubles.h"
#include "handdrag.h"

#include <QTest>

using pim::test::PimTest;

namespace {

void press(QWidget* w, QPoint at) { QTest::mousePress(w, Qt::LeftButton, {}, at); }
void move(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &e);
}
void release(QWidget* w, QPoint at) { QTest::mouseRelease(w, Qt::LeftButton, {}, at); }

}  // namespace

TEST_F(PimTest, APictureDraggedByHandKeepsWhereItWasTaken) {
    QWidget window;
    window.resize(400, 300);
    auto* a = new QWidget(&window);
    auto* b = new QWidget(&window);
    a->setGeometry(10, 20, 40, 40);
    b->setGeometry(100, 20, 40, 40);
    bool refuseB = true;
    std::vector<std::pair<int, QPoint>> drops;
    pim::HandDrag drag(&window, [&](int i) { return !(i == 1 && refuseB); },
                       [&](int i, QPoint topLeft) { drops.emplace_back(i, topLeft); });
    ASSERT_EQ(drag.add(a), 0);
    ASSERT_EQ(drag.add(b), 1);

    // Taken 5 px right and 7 px down of its corner; the hand moves 100 px right and 60 px down.
    press(a, QPoint(5, 7));
    EXPECT_EQ(drag.carried(), 0);
    EXPECT_EQ(drag.takenFrom(), QPoint(10, 20));
    move(a, QPoint(55, 37));
    EXPECT_EQ(a->pos(), QPoint(60, 50)) << "carried with the hand";
    // A press on another picture while one is in hand takes nothing.
    refuseB = false;
    press(b, QPoint(1, 1));
    EXPECT_EQ(drag.carried(), 0);
    release(a, QPoint(55, 37));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], std::make_pair(0, QPoint(110, 80)));
    EXPECT_EQ(drag.carried(), -1);

    // The second press of a double click asks for the picture again, as a second click would.
    int asked = 0;
    pim::HandDrag counting(&window, [&](int) { ++asked; return false; }, [](int, QPoint) {});
    auto* c = new QWidget(&window);
    c->setGeometry(200, 20, 40, 40);
    counting.add(c);
    // As the window system sends it: press, release, double click, release.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseDClick(c, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(asked, 2);

    // A refused picture and a disabled one stay where they are and drop nothing.
    refuseB = true;
    press(b, QPoint(3, 3));
    move(b, QPoint(50, 50));
    release(b, QPoint(50, 50));
    EXPECT_EQ(b->pos(), QPoint(100, 20));
    a->setEnabled(false);
    QMouseEvent pressA(QEvent::MouseButtonPress, QPointF(2, 2), a->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::LeftButton, {});
    static_cast<QObject&>(drag).eventFilter(a, &pressA);   // as the application would pass it on
    EXPECT_EQ(drag.carried(), -1);
    EXPECT_EQ(drops.size(), 1u);
}
