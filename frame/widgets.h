// Small controls the old window designs are made of: picture boxes and images that show a picture of
// the catalogue and answer a click, and shapes (circles, rectangles, lines) with a fill colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace pim {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, const QString& name = {});
    void setPicture(const QString& name);
    const QString& pictureName() const { return m_picture; }
    void setBackground(const QColor& c) { m_background = c; update(); }
    void setBorder(const QColor& c, int width) { m_border = c; m_borderWidth = width; update(); }
    // Draws the picture stretched to the box (images) rather than centred with its proportions.
    void setStretch(bool on) { m_stretch = on; update(); }
    // The emoji text drawn in place of a named picture, kept as a tool tip for readers of the window.
    void click();   // as a click of the child (ignored when disabled)
Q_SIGNALS:
    void clicked();
protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
private:
    QString m_picture;
    QColor m_background;
    QColor m_border;
    int m_borderWidth = 0;
    bool m_stretch = false;
};

class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum Kind { Rectangle, Square, Oval, Circle, RoundedRectangle, LineDown, LineUp };
    explicit ShapeWidget(Kind kind, QWidget* parent = nullptr, const QString& name = {});
    void setFill(const QColor& c) { m_fill = c; m_filled = c.isValid(); update(); }
    QColor fill() const { return m_fill; }
    void setBorder(const QColor& c, int width) { m_border = c; m_borderWidth = width; update(); }
    void setKind(Kind k) { m_kind = k; update(); }
    // Shapes let clicks through to what lies under them; a clickable one takes them and says so.
    void setClickable(bool on);
    // As a click of the child: said only when the shape is clickable and enabled.
    void click();
Q_SIGNALS:
    void clicked();
protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
private:
    Kind m_kind;
    bool m_clickable = false;
    QColor m_fill;
    bool m_filled = false;
    QColor m_border = Qt::black;
    int m_borderWidth = 1;
};


// A bold font of the family at the size in points (the buttons and labels of the window designs).
QFont boldFont(const QString& family, double points);

// Sets a widget's background colour (for windows, frames and labels).
void setBackground(QWidget* w, const QColor& c);
// Sets a label's colours, font and alignment in one call.
void styleLabel(QWidget* label, const QColor& fg, const QColor& bg, const QString& family, double points,
                bool bold = false);

}  // namespace pim

namespace pim {

// A label that answers a click, as the old labels did.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr, const QString& name = {});
Q_SIGNALS:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// One line of text written on a window or a printed page.
struct TextLine {
    QString text;
    QColor color = Qt::black;
    bool bold = false;
    double points = 0;   // 0: the page's size
};

// Text written line by line on a window, as the old windows printed on themselves.
class TextPage : public QWidget {
    Q_OBJECT
public:
    explicit TextPage(QWidget* parent = nullptr);
    void setLines(const QList<TextLine>& lines) { m_lines = lines; update(); }
    const QList<TextLine>& lines() const { return m_lines; }
    QStringList texts() const;
    void setTextFont(const QString& family, double points) { m_family = family; m_points = points; update(); }
protected:
    void paintEvent(QPaintEvent*) override;
private:
    QList<TextLine> m_lines;
    QString m_family = QStringLiteral("DejaVu Sans");
    double m_points = 10;
};

}  // namespace pim
