// Shapes: drawn over the window, they let clicks through to what lies under them, unless made
// clickable, when they take the click and say so.
#include "doubles.h"
#include "widgets.h"

#include <QPushButton>
#include <QTest>

using pim::test::PimTest;

TEST_F(PimTest, AShapeLetsClicksThroughUnlessItIsClickable) {
    QWidget window;
    window.resize(300, 200);
    auto* under = new QPushButton(&window);
    under->setGeometry(10, 10, 100, 100);
    auto* shape = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, &window);
    shape->setGeometry(10, 10, 100, 100);
    int pressed = 0, clicked = 0;
    QObject::connect(under, &QPushButton::clicked, [&] { ++pressed; });
    QObject::connect(shape, &pim::ShapeWidget::clicked, [&] { ++clicked; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(pressed, 1) << "the plain shape let the click reach the button under it";
    EXPECT_EQ(clicked, 0);
    shape->click();
    EXPECT_EQ(clicked, 0) << "a plain shape is not clicked";

    shape->setClickable(true);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 1);
    shape->setEnabled(false);
    shape->click();
    EXPECT_EQ(clicked, 1) << "a disabled shape says nothing";
}
