/*
 * Painted, clickable building blocks for the window designs. PictureBox fills its background, asks
 * the picture catalogue for a pixmap and draws it inside its border, squared and centred unless
 * stretched, and emits clicked on a left press or a call to click(). ShapeWidget draws one of
 * seven outlines inset by half its pen, and lets the mouse through until it is made clickable.
 * ClickLabel emits clicked on a left press. TextPage paints its lines top to bottom in one family,
 * each at its own size or the page's. The free helpers only set palette colours, auto-fill and
 * fonts.
 */
#include "widgets.h"

#include "pictures/catalogue.h"

#include <QMouseEvent>
#include <QPainter>

namespace pim {

QFont boldFont(const QString& family, double points) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

PictureBox::PictureBox(QWidget* parent, const QString& name) : QWidget(parent) {
    if (!name.isEmpty())
        setObjectName(name);
}

void PictureBox::setPicture(const QString& name) {
    // Setting the same name again skips the repaint.
    if (m_picture == name)
        return;
    m_picture = name;
    update();
}

void PictureBox::click() {
    // Unlike a press, a call here also checks visibility, so a hidden or disabled box says
    // nothing.
    if (isEnabled() && isVisible())
        Q_EMIT clicked();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_background.isValid())
        p.fillRect(rect(), m_background);
    // The border eats into the picture's area: a 100 × 60 box with border 2 leaves 96 × 56, and
    // without stretch the picture is drawn 56 × 56, centred.
    const int b = m_borderWidth;
    const QRect inner = rect().adjusted(b, b, -b, -b);
    if (!m_picture.isEmpty()) {
        QSize s = inner.size();
        if (!m_stretch) {
            const int side = std::min(s.width(), s.height());
            s = QSize(side, side);
        }
        // The pixmap is asked for at device pixels so it stays sharp on scaled screens, then drawn
        // into the logical target rectangle.
        const QPixmap pm = picture(m_picture, s * devicePixelRatioF());
        const QRect target(inner.center() - QPoint(s.width() / 2, s.height() / 2), s);
        p.drawPixmap(target, pm);
    }
    if (b > 0) {
        p.setPen(QPen(m_border, b));
        p.setBrush(Qt::NoBrush);
        // A pen of width b is centred on the line, so the rectangle is pulled in by half of b on
        // each side; with b = 3 this is adjusted(1, 1, -2, -2), keeping the whole stroke inside
        // the widget.
        p.drawRect(rect().adjusted(b / 2, b / 2, -(b + 1) / 2, -(b + 1) / 2));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        click();
}

// The second press of a double click is not a second click.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

ShapeWidget::ShapeWidget(Kind kind, QWidget* parent, const QString& name) : QWidget(parent), m_kind(kind) {
    if (!name.isEmpty())
        setObjectName(name);
    // Shapes start transparent to the mouse, so presses reach whatever widget lies under them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setClickable(bool on) {
    m_clickable = on;
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
}

void ShapeWidget::click() {
    // Only clickability and the enabled state are checked here, not visibility.
    if (m_clickable && isEnabled())
        Q_EMIT clicked();
}

void ShapeWidget::mousePressEvent(QMouseEvent* e) {
    // A shape that is not clickable leaves the press to QWidget's handling.
    if (m_clickable && e->button() == Qt::LeftButton)
        Q_EMIT clicked();
    else
        QWidget::mousePressEvent(e);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_border, m_borderWidth);
    // A width of zero or less draws no outline at all; a zero-width QPen would still draw a thin
    // cosmetic line.
    if (m_borderWidth <= 0)
        pen = Qt::NoPen;
    p.setPen(pen);
    p.setBrush(m_filled ? QBrush(m_fill) : Qt::NoBrush);
    // The shape is inset by half the pen so the stroke stays inside: a 40 × 40 widget with border
    // 4 draws in the square from 2,2 to 38,38.
    const double hw = m_borderWidth / 2.0;
    QRectF r = QRectF(rect()).adjusted(hw, hw, -hw, -hw);
    switch (m_kind) {
    case Rectangle:
        p.drawRect(r);
        break;
    case Square: {
        const double s = std::min(r.width(), r.height());
        p.drawRect(QRectF(r.center() - QPointF(s / 2, s / 2), QSizeF(s, s)));
        break;
    }
    case Oval:
        p.drawEllipse(r);
        break;
    case Circle: {
        const double s = std::min(r.width(), r.height());
        p.drawEllipse(QRectF(r.center() - QPointF(s / 2, s / 2), QSizeF(s, s)));
        break;
    }
    case RoundedRectangle:
        // The corner radii are a fifth of each side, so the rounding grows with the shape.
        p.drawRoundedRect(r, r.width() / 5, r.height() / 5);
        break;
    case LineDown:
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    case LineUp:
        p.drawLine(r.bottomLeft(), r.topRight());
        break;
    }
}

void setBackground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    // Without auto-fill the Window colour set in the palette would not be painted.
    w->setAutoFillBackground(true);
}

void styleLabel(QWidget* label, const QColor& fg, const QColor& bg, const QString& family, double points, bool bold) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, fg);
    // An invalid background leaves the inherited background and auto-fill as they were.
    if (bg.isValid()) {
        pal.setColor(QPalette::Window, bg);
        label->setAutoFillBackground(true);
    }
    label->setPalette(pal);
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    label->setFont(f);
}

}  // namespace pim

namespace pim {

ClickLabel::ClickLabel(const QString& text, QWidget* parent, const QString& name) : QLabel(text, parent) {
    if (!name.isEmpty())
        setObjectName(name);
}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
}

TextPage::TextPage(QWidget* parent) : QWidget(parent) {}

QStringList TextPage::texts() const {
    QStringList out;
    for (const auto& l : m_lines)
        out << l.text;
    return out;
}

void TextPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Text starts 4 px down and 8 px in; each baseline is the top plus the font's ascent, and
    // every line, an empty one too, moves down by its own line spacing.
    double y = 4;
    for (const auto& l : m_lines) {
        QFont f(m_family);
        // A line with points 0 or less takes the page's size.
        f.setPointSizeF(l.points > 0 ? l.points : m_points);
        f.setBold(l.bold);
        p.setFont(f);
        p.setPen(l.color);
        const QFontMetricsF fm(f);
        p.drawText(QPointF(8, y + fm.ascent()), l.text);
        y += fm.lineSpacing();
    }
}

}  // namespace pim
