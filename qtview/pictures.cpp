/*
 * Named vector artwork. drawPicture maps a name to a routine; each routine fills its area, then
 * draws in a fixed design coordinate space that inDesignSpace scales onto the area, saving and
 * restoring the painter around it. Outlines use round-capped pens from inkPen in one ink colour.
 * The error picture also writes a translated shout with drawMarkerText, which turns each character
 * into a path, shrinks the row to fit a width, and tilts and lifts each letter from a repeating
 * table.
 */
#include "qtview/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QtMath>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace velmora::qtview {

namespace {

// Outline colour shared by every picture; kSkin fills the fist.
const QColor kInk(40, 30, 30);
const QColor kSkin(255, 214, 170);

// Round caps and joins make the thick strokes, such as the 26-wide arm, end and bend smoothly.
QPen inkPen(qreal width, const QColor& color = kInk)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Draws in a design space of width x height, scaled to fill the area.
void inDesignSpace(QPainter& painter, const QRect& area, qreal width, qreal height,
                   const std::function<void()>& draw)
{
    // Saving and restoring keeps the transform, clip and hints from reaching the caller; the clip
    // holds the scaled drawing inside the area.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    // X and Y scale separately, so the aspect is not kept: a 600 x 500 design in a 300 x 500 area
    // scales X by 0.5 and Y by 1.
    painter.scale(area.width() / width, area.height() / height);
    draw();
    painter.restore();
}

// Capitals as a felt pen writes them: each letter a little tilted and off the line. The text
// is made to fit the width given.
void drawMarkerText(QPainter& painter, const QString& text, QPointF start, qreal width,
                    qreal pixelSize, const QColor& fill)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The pixel size is truncated to an int here, while advances below use the unrounded value.
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setWeight(QFont::Black);
    // Tilts are degrees of rotation and lifts are vertical offsets in the painter's units; letter
    // i uses entry i % 7, so the pattern repeats every seven letters.
    static constexpr std::array<qreal, 7> kTilt = {-7, 4, -3, 6, -5, 2, -4};
    static constexpr std::array<qreal, 7> kLift = {0, -6, 3, -3, 5, -4, 2};

    std::vector<QPainterPath> letters;
    std::vector<qreal> advances;
    qreal natural = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QPainterPath path;
        path.addText(0, 0, font, text.mid(i, 1));
        // A space has no outline, so its path box would be empty; it gets a fixed advance instead.
        // At pixelSize 84 a space advances 29.4 and every other letter its ink width plus 8.4.
        const qreal advance = text[i] == QLatin1Char(' ')
                                  ? pixelSize * 0.35
                                  : path.boundingRect().width() + pixelSize * 0.1;
        letters.push_back(path);
        advances.push_back(advance);
        natural += advance;
    }
    // Only shrinks, never enlarges: a natural width of 690 for a width of 552 gives 0.8. Empty
    // text gives 1 and draws nothing.
    const qreal scale = natural > width ? width / natural : 1.0;

    painter.save();
    painter.translate(start);
    painter.scale(scale, scale);
    qreal x = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const QRectF box = letters[i].boundingRect();
        const std::size_t k = i % kTilt.size();
        painter.save();
        // Moves to the middle of the letter's slot, lifted, so the rotation turns the letter about
        // its own centre.
        painter.translate(x + box.width() / 2, kLift[k]);
        painter.rotate(kTilt[k]);
        // Shifts back by half the width and by box.left(), so the letter's ink, not its path
        // origin, starts at x.
        painter.translate(-box.width() / 2 - box.left(), 0);
        // The outline grows with the letters: 8.4 wide at pixelSize 84.
        painter.setPen(inkPen(pixelSize / 10));
        painter.setBrush(fill);
        painter.drawPath(letters[i]);
        painter.restore();
        x += advances[i];
    }
    painter.restore();
}

// "ОТКРОЙ ПОРТ !" above an angry man shaking his fist.
void drawOpenPortError(QPainter& painter, const QRect& area, const WindowWords& words)
{
    painter.fillRect(area, Qt::white);
    // The shout comes from the translation, with the given text as the fallback key in
    // words.context.
    const QString shout = words.translation.text(words.context, QStringLiteral("ОТКРОЙ ПОРТ !"));
    inDesignSpace(painter, area, 600, 500, [&painter, &shout] {
        // Starts 24 in from the left of the 600-wide design and may use 552, leaving 24 on the
        // right.
        drawMarkerText(painter, shout, {24, 120}, 552, 84, QColor(220, 30, 30));

        // The body, with the arm that hangs at his side.
        painter.setPen(inkPen(5));
        painter.setBrush(QColor(70, 110, 180));
        QPainterPath body;
        body.moveTo(200, 500);
        body.cubicTo(200, 390, 230, 360, 300, 355);
        body.cubicTo(370, 360, 400, 390, 400, 500);
        painter.drawPath(body);
        painter.setBrush(Qt::NoBrush);
        // The hanging arm is a single stroke; the brush is cleared so nothing is filled.
        painter.drawLine(QPointF(235, 400), QPointF(225, 480));

        // The raised arm and the fist.
        painter.setPen(inkPen(26, QColor(70, 110, 180)));
        QPainterPath arm;
        arm.moveTo(375, 385);
        arm.quadTo(450, 370, 470, 275);
        painter.drawPath(arm);
        painter.setPen(inkPen(5));
        painter.setBrush(kSkin);
        painter.drawEllipse(QPointF(475, 245), 34, 30);
        for (int finger = 0; finger < 3; ++finger) {
            const qreal x = 455 + finger * 14;
            // Qt arc angles are sixteenths of a degree: 0 to 180 * 16 is the upper half, one
            // knuckle each, 14 apart.
            painter.drawArc(QRectF(x - 2, 218, 16, 18), 0, 180 * 16);
        }
        painter.drawLine(QPointF(448, 250), QPointF(462, 262)); // the thumb
        // It shakes.
        painter.setPen(inkPen(4));
        painter.setBrush(Qt::NoBrush);
        for (int line = 0; line < 3; ++line) {
            const qreal reach = 44 + line * 11;
            // Shake marks: three rings at radii 44, 55 and 66 around the fist's centre, each as
            // two short arcs on opposite sides.
            painter.drawArc(QRectF(475 - reach, 245 - reach, 2 * reach, 2 * reach), -40 * 16,
                            70 * 16);
            painter.drawArc(QRectF(475 - reach, 245 - reach, 2 * reach, 2 * reach), 110 * 16,
                            60 * 16);
        }

        // The head, red with anger.
        QRadialGradient face(QPointF(300, 290), 80);
        face.setColorAt(0, QColor(255, 150, 130));
        face.setColorAt(1, QColor(235, 80, 70));
        painter.setBrush(face);
        painter.setPen(inkPen(5));
        painter.drawEllipse(QPointF(300, 285), 72, 78);
        // Hair standing up.
        for (int strand = -3; strand <= 3; ++strand) {
            const qreal x = 300 + strand * 16;
            // Outer strands start lower, 212 + 4 per step out, and lean outward by 4 per step, so
            // the hair fans.
            painter.drawLine(QPointF(x, 212 + qAbs(strand) * 4), QPointF(x + strand * 4, 190));
        }
        // Eyebrows in a V, eyes, a shouting mouth.
        painter.setPen(inkPen(9));
        // Brows slope down toward the nose, making the V of the comment above.
        painter.drawLine(QPointF(250, 250), QPointF(292, 268));
        painter.drawLine(QPointF(350, 250), QPointF(308, 268));
        painter.setPen(inkPen(4));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(275, 283), 12, 9);
        painter.drawEllipse(QPointF(325, 283), 12, 9);
        painter.setBrush(kInk);
        painter.drawEllipse(QPointF(278, 285), 4, 4);
        painter.drawEllipse(QPointF(322, 285), 4, 4);
        painter.setBrush(QColor(120, 20, 30));
        QPainterPath mouth;
        mouth.moveTo(268, 330);
        mouth.quadTo(300, 300, 332, 330);
        mouth.quadTo(300, 350, 268, 330);
        painter.drawPath(mouth);
        painter.setBrush(Qt::white);
        // A white bar across the open mouth for the teeth.
        painter.drawRect(QRectF(284, 316, 32, 6));
    });
}

// A cheerful terminal talking to a little board over a serial cable.
void drawInfoCartoon(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, QColor(235, 245, 255));
    // The design is 240 x 308; inDesignSpace stretches it to whatever shape the area has.
    inDesignSpace(painter, area, 240, 308, [&painter] {
        // The screen.
        painter.setPen(inkPen(3));
        painter.setBrush(QColor(200, 200, 205));
        painter.drawRoundedRect(QRectF(30, 30, 180, 130), 12, 12);
        painter.setBrush(QColor(20, 60, 30));
        painter.drawRoundedRect(QRectF(44, 44, 152, 96), 6, 6);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(90, 255, 120));
        // Text goes in at fixed design points, so it scales with the picture instead of keeping
        // its pixel size.
        painter.drawText(QPointF(54, 66), QStringLiteral("> AT"));
        painter.drawText(QPointF(54, 86), QStringLiteral("< OK"));
        painter.drawText(QPointF(54, 106), QStringLiteral("> 01 02 03"));
        painter.drawText(QPointF(54, 126), QStringLiteral("_"));
        painter.setPen(inkPen(3));
        painter.setBrush(QColor(170, 170, 178));
        painter.drawRect(QRectF(100, 160, 40, 18));
        painter.drawRoundedRect(QRectF(70, 176, 100, 12), 4, 4);

        // The cable and its plug.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(inkPen(5, QColor(60, 60, 60)));
        QPainterPath cable;
        cable.moveTo(210, 120);
        cable.cubicTo(240, 160, 230, 220, 170, 235);
        painter.drawPath(cable);
        painter.setPen(inkPen(3));
        painter.setBrush(QColor(90, 90, 100));
        painter.drawRect(QRectF(150, 226, 22, 18));

        // The board with a chip that smiles.
        painter.setBrush(QColor(30, 130, 70));
        painter.drawRoundedRect(QRectF(40, 215, 112, 70), 6, 6);
        painter.setBrush(QColor(40, 40, 45));
        painter.drawRect(QRectF(66, 228, 56, 44));
        painter.setPen(inkPen(2, QColor(210, 210, 210)));
        for (int pin = 0; pin < 5; ++pin) {
            const qreal y = 232 + pin * 9;
            painter.drawLine(QPointF(60, y), QPointF(66, y));
            painter.drawLine(QPointF(122, y), QPointF(128, y));
        }
        painter.setPen(inkPen(3, Qt::white));
        // With a 3-wide round-capped pen a point shows as a dot: the chip's eyes.
        painter.drawPoint(QPointF(83, 244));
        painter.drawPoint(QPointF(105, 244));
        // The arc starts at 200 degrees and sweeps 140, the lower part of the ellipse: a smile.
        painter.drawArc(QRectF(82, 246, 24, 14), 200 * 16, 140 * 16);
    });
}

// Three plain payment badges: a coin, a card and a wallet. No real service's mark.
void drawPaymentBadge(QPainter& painter, const QRect& area, int kind)
{
    static const std::array<QColor, 3> kBackground = {QColor(255, 244, 214), QColor(225, 240, 255),
                                                      QColor(230, 248, 232)};
    // kind picks the background and, below, the shape: 0 a coin, 1 a card, any other value the
    // wallet.
    painter.fillRect(area, kBackground[static_cast<std::size_t>(kind)]);
    inDesignSpace(painter, area, 108, 76, [&painter, kind] {
        painter.setPen(inkPen(3));
        switch (kind) {
        case 0: {
            QRadialGradient gold(QPointF(50, 32), 30);
            gold.setColorAt(0, QColor(255, 230, 120));
            gold.setColorAt(1, QColor(220, 160, 30));
            painter.setBrush(gold);
            painter.drawEllipse(QPointF(54, 38), 26, 26);
            painter.drawEllipse(QPointF(54, 38), 19, 19);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(22);
            font.setBold(true);
            painter.setFont(font);
            // The generic currency sign, centred in the coin's inner circle.
            painter.drawText(QRectF(28, 12, 52, 52), Qt::AlignCenter, QStringLiteral("\u00A4"));
            break;
        }
        case 1: {
            painter.setBrush(QColor(60, 110, 200));
            painter.drawRoundedRect(QRectF(18, 14, 72, 48), 6, 6);
            painter.setBrush(QColor(240, 200, 80));
            painter.drawRoundedRect(QRectF(26, 26, 16, 12), 2, 2);
            painter.setPen(inkPen(3, Qt::white));
            painter.drawLine(QPointF(26, 50), QPointF(80, 50));
            break;
        }
        default: {
            painter.setBrush(QColor(150, 95, 50));
            painter.drawRoundedRect(QRectF(18, 18, 72, 44), 8, 8);
            painter.setBrush(QColor(190, 130, 70));
            painter.drawRoundedRect(QRectF(58, 30, 32, 20), 6, 6);
            painter.setBrush(QColor(250, 220, 120));
            painter.drawEllipse(QPointF(70, 40), 4, 4);
            break;
        }
        }
    });
}

} // namespace

void drawPicture(const std::string& name, QPainter& painter, const QRect& area,
                 const WindowWords& words)
{
    // Handled before the table because it alone needs the window's words; the table's functions
    // take only painter and area.
    if (name == "open-port-error") {
        drawOpenPortError(painter, area, words); // the one picture with words
        return;
    }
    // Built once, on first use. A name missing from both checks draws nothing, and the area is
    // left unfilled.
    static const std::map<std::string, std::function<void(QPainter&, const QRect&)>> kPictures = {
        {"info-cartoon", drawInfoCartoon},
        {"payment-logo-1", [](QPainter& p, const QRect& a) { drawPaymentBadge(p, a, 0); }},
        {"payment-logo-2", [](QPainter& p, const QRect& a) { drawPaymentBadge(p, a, 1); }},
        {"payment-logo-3", [](QPainter& p, const QRect& a) { drawPaymentBadge(p, a, 2); }},
    };
    const auto found = kPictures.find(name);
    if (found != kPictures.end()) found->second(painter, area);
}

} // namespace velmora::qtview
