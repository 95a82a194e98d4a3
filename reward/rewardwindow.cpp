/*
 * Shows the reward screen: a sky with confetti, the greeting, the praise, the game's lines and a
 * trophy, all cached in a backdrop pixmap, with balloons and stars rising in front of it frame by
 * frame. The constructor builds the texts from the record and lays out a random scene. showEvent
 * starts three timers once: the animation, an automatic close, and a delay before clicks or keys
 * may close the window. The first paint queues greet(), which plays the voice and prints the sheet
 * when the record asks for one. Positions are stored as fractions of the window and scaled at
 * paint time, so a resize only drops the cached backdrop.
 */
#include "rewardwindow.h"

#include "appstate.h"
#include "random.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace felicio {

namespace {

// Colours are picked by index modulo the array size, so they cycle over the floaters.
const QColor kBalloonColours[] = {QColor(235, 55, 60),  QColor(255, 150, 30), QColor(255, 212, 0),
                                  QColor(60, 190, 90),  QColor(45, 130, 240), QColor(160, 80, 220),
                                  QColor(255, 95, 175)};
const QColor kStarColours[] = {QColor(255, 214, 40), QColor(255, 255, 255), QColor(255, 170, 40)};
const QColor kConfettiColours[] = {QColor(255, 255, 255, 150), QColor(255, 230, 90, 170),
                                   QColor(255, 150, 210, 160), QColor(140, 255, 200, 150)};

// Maps pim::Rnd() linearly onto low..high.
double between(double low, double high) {
    return low + (high - low) * pim::Rnd();
}

QFont textFont(double pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Fractional sizes are truncated, with a floor of 8 pixels.
    f.setPixelSize(std::max(8, int(pixels)));
    f.setBold(bold);
    return f;
}

// A big outlined title, centred on the column, shrunk (then shortened) to fit its width. Returns the
// size used.
int drawTitle(QPainter& p, const QString& text, const QRectF& column, double baseline, double pixels,
               const QColor& fill, const QColor& outline) {
    QFont font = textFont(pixels, true);
    QString shown = text;
    // Shrinks by 2 px while too wide, but stops near a quarter of the asked size: from 84 px it
    // stops at 20, and any text still too wide is then elided.
    while (QFontMetricsF(font).horizontalAdvance(shown) > column.width() && font.pixelSize() > pixels / 4)
        font.setPixelSize(font.pixelSize() - 2);
    const QFontMetricsF metrics(font);
    shown = metrics.elidedText(shown, Qt::ElideRight, column.width());
    QPainterPath path;
    // Centred by subtracting half the text's width from the column's centre; the y value is the
    // baseline.
    path.addText(QPointF(column.center().x() - metrics.horizontalAdvance(shown) / 2, baseline), font, shown);
    // The thick outline is stroked first, then the fill is painted over it, covering the inner
    // half of the stroke so the letters stay clear.
    p.setPen(QPen(outline, std::max(2.0, font.pixelSize() / 11.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    // The size actually used is returned, so the praise can be kept smaller than a shrunk
    // greeting.
    return font.pixelSize();
}

}  // namespace

RewardWindow::RewardWindow(const std::optional<pim::HandOff>& record, QWidget* parent)
    : QWidget(parent), m_record(record), m_texts(rewardTexts(record)) {
    setWindowTitle(pim::app().program.title.isEmpty() ? QStringLiteral("Felicio") : pim::app().program.title);
    setObjectName(QStringLiteral("RewardWindow"));
    // The backdrop covers every pixel, so Qt need not clear the window before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(320, 240);
    resize(800, 600);

    // The three timers are enabled only in showEvent.
    m_animation = new pim::WindowTimer(this, kFrameMs, QStringLiteral("Animation"));
    m_animation->onTick([this] { nextFrame(); });
    m_close = new pim::WindowTimer(this, kCloseMs, QStringLiteral("Fermeture"));
    m_close->onTick([this] {
        // Disabling first makes the automatic close happen once.
        m_close->setEnabled(false);
        close();
    });
    m_input = new pim::WindowTimer(this, kInputDelayMs, QStringLiteral("Attente"));
    m_input->onTick([this] {
        m_input->setEnabled(false);
        // Until this flips, dismiss() ignores clicks and keys.
        m_acceptsInput = true;
    });

    // Seeds the generator before makeScene draws its random positions.
    pim::Randomize();
    makeScene();
}

void RewardWindow::makeScene() {
    // Balloons in the two side bands, one above the other, so that they never hide the texts.
    const int balloons = 12;
    // Even indices go to the left band, odd ones to the right; slot i / 2 runs 0..5 in steps of
    // 0.135, so slot 5 rests between 0.705 and 0.745 of the height.
    for (int i = 0; i < balloons; ++i) {
        Floater f;
        f.balloon = true;
        f.colour = kBalloonColours[i % std::size(kBalloonColours)];
        const bool left = i % 2 == 0;
        const int slot = i / 2;
        f.x = left ? between(0.05, 0.15) : between(0.85, 0.95);
        f.restY = 0.03 + slot * 0.135 + between(0.0, 0.04);
        f.size = between(0.12, 0.16);
        f.sway = between(0.0, 6.28);
        // Each floater waits 0..kMaxDelayFrames frames before rising; the cast truncates.
        f.delay = int(between(0, kMaxDelayFrames + 1));
        m_floaters.push_back(f);
    }
    const int stars = 10;
    for (int i = 0; i < stars; ++i) {
        Floater f;
        f.balloon = false;
        f.colour = kStarColours[i % std::size(kStarColours)];
        // Stars use slightly wider side bands than the balloons, 0.02–0.18 or 0.82–0.98, still
        // outside the text column.
        f.x = i % 2 == 0 ? between(0.02, 0.18) : between(0.82, 0.98);
        f.restY = between(0.05, 0.9);
        f.size = between(0.04, 0.07);
        f.sway = between(0.0, 6.28);
        f.delay = int(between(0, kMaxDelayFrames + 1));
        m_floaters.push_back(f);
    }
    // Balloons first: the stars twinkle in front of them.
    for (int i = 0; i < 70; ++i)
        m_confetti.push_back({QPointF(pim::Rnd(), pim::Rnd()), between(0.004, 0.011),
                              kConfettiColours[i % std::size(kConfettiColours)]});
}

void RewardWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A second show must not restart the timers.
    if (m_started)
        return;
    m_started = true;
    m_animation->setEnabled(true);
    m_close->setEnabled(true);
    m_input->setEnabled(true);
}

void RewardWindow::nextFrame() {
    ++m_frame;
    // After kRiseFrames + kMaxDelayFrames frames every floater has reached t = 1, so the animation
    // timer stops.
    if (m_frame >= kRiseFrames + kMaxDelayFrames)
        m_animation->setEnabled(false);   // everything is in its place: the picture stays still
    update();
}

void RewardWindow::greet() {
    // After the first paint: the child sees the screen when the voice starts.
    pim::PlaySound(QStringLiteral("bravo.wav"), false);
    // The sheet is dated today by rewardSheet's default argument and printed only when the record
    // asks for it.
    if (const auto sheet = rewardSheet(m_record))
        pim::PrintResultsSheet(*sheet);
}

void RewardWindow::dismiss() {
    // Input is ignored until the input delay has elapsed.
    if (m_acceptsInput)
        close();
}

void RewardWindow::mousePressEvent(QMouseEvent* e) {
    e->accept();
    dismiss();
}

void RewardWindow::keyPressEvent(QKeyEvent* e) {
    e->accept();
    // A held key counts once, not on every repeat.
    if (!e->isAutoRepeat())
        dismiss();
}

void RewardWindow::closeEvent(QCloseEvent* e) {
    // Stops every timer so no tick runs after the window closes.
    pim::stopAllTimers(this);
    QWidget::closeEvent(e);
}

void RewardWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A null pixmap makes paintEvent rebuild the backdrop at the new size.
    m_backdrop = QPixmap();
}

QRectF RewardWindow::floaterRect(const Floater& f) const {
    const double h = height();
    const double size = f.size * h;
    const double width = f.balloon ? size * 0.72 : size;
    // Progress after the floater's delay, clamped to 0..1; the cubic ease-out turns t = 0.5 into
    // 0.875.
    const double t = std::clamp(double(m_frame - f.delay) / kRiseFrames, 0.0, 1.0);
    const double eased = 1 - std::pow(1 - t, 3);
    const double startY = 1.05;
    // From 1.05 heights (just below the window) to restY: with h = 600 and restY = 0.2, at t = 0.5
    // y is 630 + (120 - 630) × 0.875 = 183.75.
    const double y = (startY + (f.restY - startY) * eased) * h;
    // The sway shrinks to nothing as the floater settles.
    const double sway = std::sin(m_frame * 0.15 + f.sway) * size * 0.12 * (1 - eased);
    return QRectF(f.x * this->width() - width / 2 + sway, y, width, size);
}

void RewardWindow::paintBackdrop() {
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels so the cache stays sharp on high-DPI screens.
    m_backdrop = QPixmap(size() * ratio);
    m_backdrop.setDevicePixelRatio(ratio);
    QPainter p(&m_backdrop);
    p.setRenderHint(QPainter::Antialiasing);
    const double W = width();
    const double H = height();

    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(60, 150, 250));
    sky.setColorAt(0.55, QColor(130, 120, 245));
    sky.setColorAt(1, QColor(235, 120, 200));
    p.fillRect(QRectF(0, 0, W, H), sky);
    p.setPen(Qt::NoPen);
    for (const Confetto& c : m_confetti) {
        p.setBrush(c.colour);
        const double r = c.size * H;
        p.drawEllipse(QPointF(c.at.x() * W, c.at.y() * H), r, r);
    }

    // The middle 60% of the width, clear of the floaters' side bands (up to 0.18 and from 0.82).
    const QRectF column(W * 0.2, 0, W * 0.6, H);
    const int greeting = drawTitle(p, m_texts.greeting, column, H * 0.2, H * 0.14, QColor(255, 221, 40),
                                   QColor(90, 30, 130));
    // The praise never outgrows a greeting shrunk for a long name.
    drawTitle(p, m_texts.praise, column, H * 0.3, std::min(H * 0.065, greeting * 0.8), Qt::white,
              QColor(60, 40, 140));

    double bottom = H * 0.34;
    if (!m_texts.lines.isEmpty()) {
        // The game's lines on a light panel, each wrapped to the column; smaller when they are long.
        const double padding = H * 0.025;
        const QRectF inner(column.left() + padding, 0, column.width() - 2 * padding, 0);
        double pixels = std::max(12.0, H * 0.036);
        QList<QRectF> boxes;
        double total = 0;
        // Shrinks the font one pixel at a time until the wrapped lines fit in 36% of the height,
        // or the font reaches 10 px.
        for (;;) {
            boxes.clear();
            total = 0;
            const QFontMetricsF metrics(textFont(pixels, false));
            for (const QString& line : m_texts.lines) {
                const QRectF box = metrics.boundingRect(QRectF(0, 0, inner.width(), 1e6),
                                                        Qt::TextWordWrap | Qt::AlignHCenter, line);
                boxes << box;
                total += box.height() + pixels * 0.35;
            }
            if (total <= H * 0.36 || pixels <= 10)
                break;
            pixels -= 1;
        }
        // The gap after the last line is removed from the panel's height.
        const QRectF panel(column.left(), H * 0.37, column.width(), total + 2 * padding - pixels * 0.35);
        p.setBrush(QColor(255, 255, 255, 225));
        p.setPen(QPen(QColor(255, 221, 40), std::max(2.0, H / 150)));
        p.drawRoundedRect(panel, padding, padding);
        p.setFont(textFont(pixels, false));
        p.setPen(QColor(25, 40, 120));
        double y = panel.top() + padding;
        for (qsizetype i = 0; i < m_texts.lines.size(); ++i) {
            p.drawText(QRectF(inner.left(), y, inner.width(), boxes[i].height()),
                       Qt::TextWordWrap | Qt::AlignHCenter, m_texts.lines[i]);
            y += boxes[i].height() + pixels * 0.35;
        }
        bottom = panel.bottom();
    }
    // The trophy in the space left below.
    const double room = H * 0.97 - bottom - H * 0.03;
    const double side = std::min(room, H * 0.25);
    // The trophy is drawn only when it would be larger than 6% of the height.
    if (side > H * 0.06) {
        const int px = int(side);
        const QPixmap trophy = pim::picture(QStringLiteral("trophee"), QSize(px, px) * ratio);
        const QRectF at(W / 2 - side / 2, bottom + H * 0.03 + (room - side) / 2, side, side);
        p.drawPixmap(at, trophy, QRectF(trophy.rect()));
    }
}

void RewardWindow::paintEvent(QPaintEvent*) {
    // Rebuilt when missing or when its size no longer matches the window.
    if (m_backdrop.isNull() || m_backdrop.deviceIndependentSize().toSize() != size())
        paintBackdrop();
    QPainter p(this);
    p.drawPixmap(0, 0, m_backdrop);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Floater& f : m_floaters) {
        const QRectF r = floaterRect(f);
        // Floaters still below the bottom edge are not drawn.
        if (r.top() > height())
            continue;
        if (f.balloon) {
            // The string, swinging a little under the knot.
            QPainterPath string(QPointF(r.center().x(), r.bottom()));
            string.cubicTo(QPointF(r.center().x() - r.width() * 0.2, r.bottom() + r.height() * 0.2),
                           QPointF(r.center().x() + r.width() * 0.2, r.bottom() + r.height() * 0.35),
                           QPointF(r.center().x(), r.bottom() + r.height() * 0.55));
            p.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.0, r.width() / 45)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(string);
            pim::drawBalloon(p, r, f.colour);
        } else {
            pim::drawShape(p, r, pim::ShapeKind::Star, f.colour);
        }
    }
    if (!m_greeted) {
        m_greeted = true;
        // Queued so the voice and printing start after this paint has finished.
        QMetaObject::invokeMethod(this, [this] { greet(); }, Qt::QueuedConnection);
    }
}

}  // namespace felicio
