// The reward: a full, colourful screen that congratulates the child by name, with balloons and stars
// rising for a few seconds, a spoken "Bravo" and the lines of the game just won. A click or a key
// closes it, or it closes by itself after about ten seconds.
#pragma once

#include "reward.h"

#include "pictures/catalogue.h"
#include "windowtimer.h"

#include <QPixmap>
#include <QWidget>
#include <optional>
#include <vector>

namespace felicio {

class RewardWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 33;          // about 30 frames a second
    static constexpr int kRiseFrames = 75;       // the rise of one balloon
    static constexpr int kMaxDelayFrames = 20;   // the last one leaves this much later
    static constexpr int kCloseMs = 10000;
    static constexpr int kInputDelayMs = 700;    // clicks still coming from the game are not taken

    explicit RewardWindow(const std::optional<pim::HandOff>& record, QWidget* parent = nullptr);

    const RewardTexts& texts() const { return m_texts; }
    pim::WindowTimer* animationTimer() const { return m_animation; }
    pim::WindowTimer* closeTimer() const { return m_close; }
    pim::WindowTimer* inputTimer() const { return m_input; }
    int frame() const { return m_frame; }
    bool acceptsInput() const { return m_acceptsInput; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Something that rises from below the screen to its place: a balloon or a star. Positions are
    // fractions of the window, so that the picture follows its size.
    struct Floater {
        bool balloon = true;
        QColor colour;
        double x = 0;        // left edge
        double restY = 0;    // top edge once still
        double size = 0;     // height, as a fraction of the window's height
        double sway = 0;     // phase of the sideways sway while rising
        int delay = 0;       // frames before it leaves
    };
    struct Confetto {
        QPointF at;
        double size;
        QColor colour;
    };

    void greet();
    void nextFrame();
    void dismiss();
    void makeScene();
    void paintBackdrop();
    QRectF floaterRect(const Floater& f) const;

    std::optional<pim::HandOff> m_record;
    RewardTexts m_texts;
    std::vector<Floater> m_floaters;
    std::vector<Confetto> m_confetti;
    QPixmap m_backdrop;
    pim::WindowTimer* m_animation;
    pim::WindowTimer* m_close;
    pim::WindowTimer* m_input;
    int m_frame = 0;
    bool m_started = false;
    bool m_greeted = false;
    bool m_acceptsInput = false;
};

}  // namespace felicio
