// Draws the four built-in images of Corvane Simulator (logo, window icon and
// the two model diagrams) into the folder given as the only argument.
//
// Rebuild the images (from the repository root):
//   g++ -std=c++17 -fPIC tools/draw_pictures.cpp -o /tmp/draw_pictures $(pkg-config --cflags --libs
//   Qt5Gui) QT_QPA_PLATFORM=offscreen /tmp/draw_pictures src/pic
//
// Needs the Noto Sans CJK SC font (Debian package fonts-noto-cjk) for the
// Chinese captions and Qt's ico image plugin for ico.ico.

#include <QtCore/QDir>
#include <QtCore/QLineF>
#include <QtCore/QtMath>
#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <cstdio>

namespace {

const QColor kBlue(68, 114, 196);
const QColor kDarkRed(192, 0, 0);
const QColor kLabel(0, 0, 0);

const char* const kCjkFamily = "Noto Sans CJK SC";
const char* const kLatinFamily = "Nimbus Sans";
const char* const kNarrowFamily = "Nimbus Sans Narrow";
const char* const kMathFamily = "DejaVu Serif";

// Latched by fail() and not set back to true, so one problem anywhere makes main() return 1 while
// the remaining images are still drawn and written.
bool g_ok = true;

void fail(const QString& what) {
    std::fprintf(stderr, "draw_pictures: %s\n", qPrintable(what));
    g_ok = false;
}

// The size is in pixels, so the text does not depend on the screen's DPI. setPixelSize() takes an
// int, hence the rounding: the 34 * 0.66 = 22.44 asked for by drawGain() becomes 22.
QFont makeFont(const char* family, qreal pixels, bool bold, bool italic) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(qRound(pixels));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Every glyph of `text` must come from `font` itself (no empty boxes).
void checkGlyphs(const QFont& font, const QString& text) {
    // QFontInfo reports the font Qt really matched, whereas font.family() only repeats the
    // request. Comparing the two exposes a silent substitution. The prefix match ignores case and
    // accepts a longer reported name that starts with the requested one.
    const QFontInfo info(font);
    if (!info.family().startsWith(font.family(), Qt::CaseInsensitive))
        fail(
            QStringLiteral("font \"%1\" not found (got \"%2\")").arg(font.family(), info.family()));
    const QFontMetricsF fm(font);
    // Walks UTF-16 units, which are whole characters for all captions in this program. Each
    // missing glyph is reported by its four-digit hex code, and the loop goes on to find the rest.
    for (const QChar c : text) {
        if (!c.isSpace() && !fm.inFont(c))
            fail(QStringLiteral("font \"%1\" lacks glyph U+%2")
                     .arg(font.family())
                     .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
}

// A zero vector yields (1, 0) rather than a division by zero, so an arrow whose ends coincide
// still gets a valid direction.
QPointF unit(const QPointF& v) {
    const qreal len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF(1, 0);
}

// Filled triangular head whose tip is at `tip`, pointing along `dir`.
void drawHead(QPainter& p, const QPointF& tip, const QPointF& dir, qreal length, qreal width,
              const QColor& color) {
    const QPointF d = unit(dir);
    // d turned by a quarter; the two rear corners lie half a width either way along it.
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * length;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + n * (width / 2));
    // The rear edge bows towards the tip. Its control point lies 0.22 of the length ahead of the
    // base, so the middle of the edge moves in by half that: 2.42 for a head of length 22. Shafts
    // must reach past this notch or a gap would show.
    head.quadTo(base + d * (length * 0.22), base - n * (width / 2));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

QPen linePen(qreal width, const QColor& color, bool dotted = false) {
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths are multiples of the pen width. A dash of 0.05 is nearly a point, and the round
    // caps swell it into a dot as wide as the pen; with width 7 the dots repeat every 1.95 * 7 =
    // 13.65 units.
    if (dotted) {
        pen.setDashPattern({0.05, 1.9});
    }
    return pen;
}

// Straight arrow from `from` to the tip `to`.
void drawArrow(QPainter& p, const QPointF& from, const QPointF& to, qreal width, qreal headLen,
               qreal headWidth, const QColor& color, bool dotted = false) {
    const QPointF d = unit(to - from);
    p.setPen(linePen(width, color, dotted));
    p.setBrush(Qt::NoBrush);
    // The shaft ends 0.7 of a head length before the tip, so its round cap cannot poke out beside
    // the point. For a head of length 22 that is 15.4 from the tip, well inside the head, whose
    // notched back lies about 19.6 from it.
    p.drawLine(from, to - d * (headLen * 0.7));
    drawHead(p, to, d, headLen, headWidth, color);
}

// Path whose last segment is a cubic; the head sits at the path's end point,
// pointing along the final tangent.
void drawPathArrow(QPainter& p, const QPainterPath& path, const QPointF& lastControl, qreal width,
                   qreal headLen, qreal headWidth, const QColor& color, bool dotted = false) {
    const QPointF end = path.currentPosition();
    // A cubic leaves its last control point heading straight for its end, so this difference is
    // the final tangent. If the path ends in a straight line, the start of that line serves as
    // lastControl.
    const QPointF d = unit(end - lastControl);
    p.setPen(linePen(width, color, dotted));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Unlike drawArrow(), the path is not shortened: the tip lands 0.7 of a head length beyond the
    // path's end. Callers must therefore end the path early enough to leave room, 19.6 units for a
    // head of length 28.
    drawHead(p, end + d * headLen * 0.7, d, headLen, headWidth, color);
}

// Broad block arrow pointing down, tip at `tip`.
void drawBlockArrowDown(QPainter& p, const QPointF& tip, qreal length, qreal shaftWidth,
                        qreal headWidth, qreal headLen, const QColor& color) {
    const qreal x = tip.x();
    const qreal top = tip.y() - length;
    // The length covers the whole arrow, head included: with length 100 and headLen 30 the shaft
    // is 70 long. headLen must stay below length for a shaft to remain.
    const qreal neck = tip.y() - headLen;
    QPainterPath a;
    a.moveTo(x - shaftWidth / 2, top);
    a.lineTo(x + shaftWidth / 2, top);
    a.lineTo(x + shaftWidth / 2, neck);
    a.lineTo(x + headWidth / 2, neck);
    a.lineTo(x, tip.y());
    a.lineTo(x - headWidth / 2, neck);
    a.lineTo(x - shaftWidth / 2, neck);
    a.closeSubpath();
    p.setPen(QPen(color.darker(115), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(color);
    p.drawPath(a);
}

// Text centred on `center` (by its ink-free line box).
void drawCentered(QPainter& p, const QString& text, const QFont& font, const QPointF& center,
                  const QColor& color) {
    const QFontMetricsF fm(font);
    const qreal w = fm.horizontalAdvance(text);
    // The line box runs from ascent above the baseline to descent below it, so its middle lies
    // (ascent - descent) / 2 above the baseline. With ascent 44 and descent 12 the baseline goes
    // 16 below the centre, and the box spans 28 either way.
    const qreal baseline = center.y() + (fm.ascent() - fm.descent()) / 2;
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(center.x() - w / 2, baseline), text);
}

// Greek label, optionally centred by its cap height so single letters sit well.
void drawGreek(QPainter& p, const QString& letter, const QPointF& center, qreal size, bool bold) {
    const QFont f = makeFont(kMathFamily, size, bold, true);
    checkGlyphs(f, letter);
    const QFontMetricsF fm(f);
    // The ink rectangle is relative to the text origin, with negative y above the baseline.
    // Subtracting its centre puts the visible shape itself on `center`: ink from -20 to 8 has its
    // middle at -6, so the baseline goes 6 below. Letters with and without tails thus look equally
    // centred.
    const QRectF ink = fm.tightBoundingRect(letter);
    p.setFont(f);
    p.setPen(kLabel);
    p.drawText(QPointF(center.x() - ink.center().x(), center.y() - ink.center().y()), letter);
}

// "k" with a subscript index, italic dark red, centred on `center`.
void drawGain(QPainter& p, int index, const QPointF& center, qreal size) {
    const QFont big = makeFont(kMathFamily, size, false, true);
    const QFont small = makeFont(kMathFamily, size * 0.66, false, true);
    const QString k = QStringLiteral("k");
    const QString n = QString::number(index);
    const QFontMetricsF fb(big), fs(small);
    const qreal wk = fb.horizontalAdvance(k);
    const qreal wn = fs.horizontalAdvance(n);
    const qreal total = wk + wn;
    // Only the k decides the vertical position, so the subscript hangs below without lifting it.
    // Horizontally the pair is centred by its combined advance.
    const QRectF ink = fb.tightBoundingRect(k);
    const qreal baseline = center.y() - ink.center().y();
    const qreal left = center.x() - total / 2;
    p.setPen(kDarkRed);
    p.setFont(big);
    p.drawText(QPointF(left, baseline), k);
    p.setFont(small);
    // The index is tucked slightly towards the k and lowered: at size 34 that is 0.68 left and
    // 7.48 down.
    p.drawText(QPointF(left + wk - size * 0.02, baseline + size * 0.22), n);
}

// One compartment of the diagram. The box is in canvas units, not output pixels; zh1 and zh2 are
// the upper and lower Chinese lines, and en is the single English caption used instead when
// drawBox() gets chinese = false.
struct Node {
    QRectF box;
    QColor fill;
    QString zh1, zh2, en;
};

void drawBox(QPainter& p, const Node& n, bool chinese) {
    // Soft shadow, then the rounded box.
    const qreal r = 18;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(n.box.translated(3, 4), r, r);
    p.setBrush(n.fill);
    // Other fills get an outline in a darker tone of themselves. That cannot show on the black box
    // (lightness 0), so the next statement replaces the pen with a grey one there.
    p.setPen(QPen(n.fill.darker(n.fill.lightness() < 30 ? 100 : 118), 2.0));
    if (n.fill.lightness() < 30) p.setPen(QPen(QColor(60, 60, 60), 2.0));
    // The 2-unit outline straddles its path, so moving the path in by 1 keeps the outer edge
    // exactly on n.box, the edge from which arrow clearances are measured.
    p.drawRoundedRect(n.box.adjusted(1, 1, -1, -1), r, r);

    // Alpha 0 on the black box turns the text shadow off, as it would be invisible there.
    const QColor shade(0, 0, 0, n.fill.lightness() < 30 ? 0 : 70);
    const QPointF c = n.box.center();
    const QPointF sh(1.6, 1.8);
    if (chinese) {
        const QFont f = makeFont(kCjkFamily, 38, true, false);
        checkGlyphs(f, n.zh1 + n.zh2);
        const qreal gap = 25;
        // The first pass draws the shifted shadow, the second the white text over it; the reverse
        // order would dim the letters.
        for (int pass = 0; pass < 2; ++pass) {
            const QColor col = pass == 0 ? shade : QColor(Qt::white);
            const QPointF off = pass == 0 ? sh : QPointF();
            drawCentered(p, n.zh1, f, c + off + QPointF(0, -gap), col);
            drawCentered(p, n.zh2, f, c + off + QPointF(0, gap), col);
        }
    } else {
        QFont f = makeFont(kNarrowFamily, 36, true, false);
        // The size is derived from one fixed word rather than n.en, so boxes of equal width share
        // one caption size. The text may fill the width less 22, i.e. 148 of 170: if the word
        // measured 160 at 36 pixels, the size would be floor(36 * 148 / 160) = 33. The min() stops
        // it growing beyond 36.
        const qreal widest = QFontMetricsF(f).horizontalAdvance(QStringLiteral("Susceptible"));
        f.setPixelSize(qFloor(36 * std::min<qreal>(1.0, (n.box.width() - 22) / widest)));
        checkGlyphs(f, n.en);
        const QFontMetricsF fm(f);
        const qreal w = fm.horizontalAdvance(n.en);
        // Centres the capital letters on the box; descenders such as the p in "Susceptible" are
        // ignored, so all captions share one baseline height.
        const qreal baseline = c.y() + (fm.capHeight()) / 2;
        const qreal left = c.x() - w / 2;
        const qreal firstW = fm.horizontalAdvance(n.en.left(1));
        // Only the first letter is underlined, so the line is a filled rectangle rather than a
        // font attribute. It is at least 3.4 thick, which keeps it visible when the diagram is
        // scaled down, and 0.5 shorter than the letter's advance at each end.
        const qreal ulY = baseline + fm.underlinePos() + 1.0;
        const qreal ulH = std::max<qreal>(3.4, fm.lineWidth() * 1.5);
        for (int pass = 0; pass < 2; ++pass) {
            const QColor col = pass == 0 ? shade : QColor(Qt::white);
            const QPointF off = pass == 0 ? sh : QPointF();
            p.setFont(f);
            p.setPen(col);
            p.drawText(QPointF(left, baseline) + off, n.en);
            p.fillRect(QRectF(left + off.x() + 0.5, ulY + off.y(), firstW - 1.0, ulH), col);
        }
    }
}

// The SEIR-HD model diagram, laid out on a 1280 x 530 canvas.
void drawDiagram(QPainter& p, bool chinese) {
    const qreal W = 170, H = 150;  // box size
    const qreal x0 = 30;           // left margin
    const qreal g = 70;            // gap S-E, E-I, I-R
    const qreal G = 160;           // gap R-H
    const qreal top = 158;         // top of the row
    const qreal mid = top + H / 2;

    auto boxAt = [&](qreal x, qreal y) { return QRectF(x, y, W, H); };
    // Left edges come to 30, 270, 510, 750 and 1080. The last box ends at 1250, leaving the same
    // 30 margin on the right of the 1280 canvas; changing W, g or G shifts everything after it and
    // can break that.
    const qreal xs = x0, xe = xs + W + g, xi = xe + W + g, xr = xi + W + g, xh = xr + W + G;

    const Node S{boxAt(xs, top), QColor(146, 208, 80), QStringLiteral("易感者"),
                 QStringLiteral("（S）"), QStringLiteral("Susceptible")};
    const Node E{boxAt(xe, top), QColor(255, 192, 0), QStringLiteral("潜伏者"),
                 QStringLiteral("（E）"), QStringLiteral("Exposed")};
    const Node I{boxAt(xi, top), QColor(255, 0, 0), QStringLiteral("确感者"),
                 QStringLiteral("（I）"), QStringLiteral("Infective")};
    const Node R{boxAt(xr, top), QColor(84, 130, 53), QStringLiteral("移除者"),
                 QStringLiteral("（R）"), QStringLiteral("Removed")};
    const Node Hn{boxAt(xh, top), QColor(146, 208, 80), QStringLiteral("自/治愈"),
                  QStringLiteral("者（H）"), QStringLiteral("Healer")};
    // Shares the column of the H box, whose bottom is at 158 + 150 = 308, so 48 units separate the
    // two; the bottom at 506 still fits the 530 canvas.
    const Node D{boxAt(xh, 356), QColor(0, 0, 0), QStringLiteral("死亡者"), QStringLiteral("（D）"),
                 QStringLiteral("Death")};

    const qreal lw = 6;  // arrow line width
    const qreal hl = 22, hw = 24;
    const qreal pad = 5;  // clearance between arrows and boxes

    // --- broad arc from the top of H back to the top of S (μ) -------------
    {
        const qreal yTop = 60;
        const QPointF start(Hn.box.center().x(), top - pad);
        // Stops 26 further from the box than the start does, because drawPathArrow() puts the tip
        // 28 * 0.7 = 19.6 beyond this point. The tip ends at about 146.6, above the box top at
        // 158.
        const QPointF end(S.box.center().x(), top - pad - 26);
        const qreal rx = 120, ry = 60;
        // The usual factor for approximating a quarter ellipse with one cubic: each control point
        // lies this fraction of the radius along the tangent from its end. For ry = 60 the first
        // one is about 33.1 above the start of the bend.
        const qreal k = 0.5523;
        QPainterPath arc;
        arc.moveTo(start);
        arc.lineTo(start.x(), yTop + ry);
        arc.cubicTo(start.x(), yTop + ry - ry * k, start.x() - rx + rx * k, yTop, start.x() - rx,
                    yTop);
        arc.lineTo(end.x() + rx, yTop);
        const QPointF c2(end.x(), yTop + ry - ry * k);
        arc.cubicTo(end.x() + rx - rx * k, yTop, c2.x(), c2.y(), end.x(), yTop + ry);
        arc.lineTo(end);
        // The path ends in a vertical line, so the point where that line begins is passed as the
        // control point and the head points straight down.
        drawPathArrow(p, arc, QPointF(end.x(), yTop + ry), 7, 28, 30, kBlue);
        drawGreek(p, QStringLiteral("μ"), QPointF((start.x() + end.x()) / 2, 30), 40, true);
    }

    // --- straight arrows S->E, E->I, I->R ---------------------------------
    const Node* row[] = {&S, &E, &I, &R};
    for (int i = 0; i < 3; ++i) {
        drawArrow(p, QPointF(row[i]->box.right() + pad, mid),
                  QPointF(row[i + 1]->box.left() - pad, mid), lw, hl, hw, kBlue);
    }

    // --- dotted branch from R: right into H (α), down and right into D (β) --
    const qreal fork = R.box.right() + 42;
    {
        // The stretch up to the fork is shared by both branches and has no head. The dot pattern
        // starts afresh at the fork for each branch; the junction dot drawn last hides the
        // overlap.
        const QPointF a(R.box.right() + pad, mid);
        p.setPen(linePen(lw + 1, kBlue, true));
        p.drawLine(a, QPointF(fork, mid));
        drawArrow(p, QPointF(fork, mid), QPointF(Hn.box.left() - pad, mid), lw + 1, hl, hw, kBlue,
                  true);

        const qreal dMid = D.box.center().y();
        const qreal rr = 26;
        QPainterPath down;
        down.moveTo(fork, mid);
        down.lineTo(fork, dMid - rr);
        down.quadTo(fork, dMid, fork + rr, dMid);
        const QPointF tip(D.box.left() - pad, dMid);
        // Stops short of the tip as drawArrow() does. drawPathArrow() would instead push the head
        // past the path's end, so the head is drawn separately at the exact tip.
        down.lineTo(tip - QPointF(hl * 0.7, 0));
        p.setPen(linePen(lw + 1, kBlue, true));
        p.setBrush(Qt::NoBrush);
        p.drawPath(down);
        drawHead(p, tip, QPointF(1, 0), hl, hw, kBlue);
        // junction dot
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(fork, mid), 6.5, 6.5);

        const qreal labelX = (fork + Hn.box.left()) / 2 + 6;
        drawGreek(p, QStringLiteral("α"), QPointF(labelX, mid + 36), 40, false);
        drawGreek(p, QStringLiteral("β"), QPointF(labelX, dMid - 38), 40, false);
    }

    // --- thick curved arrows under S->E, E->I, I->R (λ, σ, γ) -------------
    const QString greek[] = {QStringLiteral("λ"), QStringLiteral("σ"), QStringLiteral("γ")};
    for (int i = 0; i < 3; ++i) {
        const QPointF a(row[i]->box.center().x() + 28, row[i]->box.bottom() + pad);
        // Ends 26 lower than the start to leave room for the head, which extends 27 * 0.7 = 18.9
        // beyond the curve's end.
        const QPointF b(row[i + 1]->box.center().x() - 28, row[i + 1]->box.bottom() + pad + 26);
        const qreal depth = 92;
        QPainterPath c;
        c.moveTo(a);
        const QPointF c1(a.x() + 20, a.y() + depth);
        // The - 26 cancels the extra drop in b, so both control points have the same y. From box
        // bottom 308, a is at 313 and b at 339, and both controls are at 405; the curve itself
        // dips only to about 385.
        const QPointF c2(b.x() - 12, b.y() + depth - 26);
        c.cubicTo(c1, c2, b);
        drawPathArrow(p, c, c2, 10, 27, 32, kBlue);
        // The middle by path length, close to the lowest part of the curve, so the label sits
        // beneath the belly.
        const QPointF m = c.pointAtPercent(0.5);
        drawGreek(p, greek[i], QPointF(m.x(), m.y() + 40), 40, false);
    }

    // --- dark red block arrows k1, k2, k3 ---------------------------------
    {
        // Leaves 7 units between the tip and the upper edge of the row's solid arrows: 233 - 3 - 7
        // = 223. The arrow tops are then at 123 and the labels at 99, below the arc at 60.
        const qreal tipY = mid - lw / 2 - 7;
        const qreal len = 100;
        const qreal xs1 = (S.box.right() + E.box.left()) / 2;
        const qreal xs2 = (I.box.right() + R.box.left()) / 2;
        const qreal xs3 = fork + 36;
        const qreal xsArr[] = {xs1, xs2, xs3};
        for (int i = 0; i < 3; ++i) {
            drawBlockArrowDown(p, QPointF(xsArr[i], tipY), len, 22, 46, 30, kDarkRed);
            drawGain(p, i + 1, QPointF(xsArr[i] + 2, tipY - len - 24), 34);
        }
    }

    // --- boxes last, so arrows tuck under their edges ---------------------
    for (const Node* n : {&S, &E, &I, &R, &Hn, &D}) drawBox(p, *n, chinese);
}

QImage diagram(int width, int height, bool chinese) {
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    // One factor for both axes keeps the proportions. At 461 x 197 the ratios are 0.3602 and
    // 0.3717; the smaller wins, the drawing is about 190.9 high, and the translation below splits
    // the spare 6.1 pixels between top and bottom.
    const qreal s = std::min(width / 1280.0, height / 530.0);
    // Must precede scale(), because the offset is in output pixels; set afterwards it would be
    // scaled as well.
    p.translate((width - 1280 * s) / 2, (height - 530 * s) / 2);
    p.scale(s, s);
    drawDiagram(p, chinese);
    // Painting has to be finished before the image it targets is returned.
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Logo and icon: a night-blue disc with the outbreak curves of the model (the
// falling susceptible curve, the infective wave with a virion at its crest,
// the rising recovered curve) and, on the logo, the name.

QPainterPath bell(const QRectF& area, qreal peakAt, qreal spread, int steps = 80) {
    // Gaussian curve scaled to the area: 1 touches the top and 0 the bottom. peakAt and spread are
    // fractions of the width; with spread 0.13 the curve falls to exp(-0.5), about 0.61, at 0.13
    // from the peak. The loop includes both ends, giving steps + 1 points, and steps must be
    // positive.
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal y = std::exp(-std::pow((t - peakAt) / spread, 2) / 2);
        const QPointF pt(area.left() + t * area.width(), area.bottom() - y * area.height());
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    return path;
}

QPainterPath sigmoid(const QRectF& area, qreal mid, qreal steep, bool rising, int steps = 80) {
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        // Logistic curve that passes one half at `mid`; a larger `steep` narrows the transition.
        // With mid 0.5 and steep 11 it starts at about 0.004 and ends at about 0.996, so it nearly
        // reaches both edges of the area.
        qreal y = 1 / (1 + std::exp(-(t - mid) * steep));
        if (!rising) y = 1 - y;
        const QPointF pt(area.left() + t * area.width(), area.bottom() - y * area.height());
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    return path;
}

void drawVirion(QPainter& p, const QPointF& c, qreal r, const QColor& body, const QColor& rim) {
    const int spikes = 10;
    p.setPen(QPen(rim, r * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(rim);
    for (int i = 0; i < spikes; ++i) {
        const qreal a = 2 * M_PI * i / spikes + 0.2;
        const QPointF dir(std::cos(a), std::sin(a));
        // Spikes start inside the body, at 0.8 r, and the body painted afterwards covers their
        // roots. The knobs reach to about 1.7 r with their outline, so callers need that much room
        // around the centre.
        p.drawLine(c + dir * r * 0.8, c + dir * r * 1.38);
        p.drawEllipse(c + dir * r * 1.45, r * 0.17, r * 0.17);
    }
    // The gradient's centre is moved up and left, which makes the body look lit from that side.
    QRadialGradient grad(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    grad.setColorAt(0, body.lighter(135));
    grad.setColorAt(1, body);
    p.setPen(QPen(rim, r * 0.1));
    p.setBrush(grad);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(c + QPointF(-r * 0.3, r * 0.25), r * 0.16, r * 0.16);
    p.drawEllipse(c + QPointF(r * 0.28, -r * 0.1), r * 0.12, r * 0.12);
}

// `scale` affects line widths only; positions come from `plot`, and `virion` is the body's radius
// in the same units. The virion rises above the top of `plot`, so callers must leave space there.
void drawEmblem(QPainter& p, const QRectF& plot, qreal scale, qreal virion) {
    // faint grid
    p.setPen(QPen(QColor(255, 255, 255, 26), 1.0 * scale));
    for (int i = 1; i <= 3; ++i) {
        const qreal y = plot.top() + plot.height() * i / 4;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    // axis
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.6 * scale, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());

    const QRectF a = plot.adjusted(0, plot.height() * 0.06, 0, 0);
    auto stroke = [&](const QPainterPath& path, const QColor& col, qreal w) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(col, w * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    stroke(sigmoid(a, 0.5, 11, false), QColor(146, 208, 80), 4.2);
    stroke(sigmoid(a, 0.62, 10, true), QColor(100, 190, 235), 4.2);
    // Lowering the top of the area by 30% makes this wave peak at 70% of the curve height, below
    // the infective one at 88%.
    stroke(bell(a.adjusted(0, a.height() * 0.3, 0, 0), 0.4, 0.12), QColor(255, 192, 0), 3.6);

    const QRectF ia = a.adjusted(0, a.height() * 0.12, 0, 0);
    const QPainterPath infective = bell(ia, 0.5, 0.13);
    // glow under the infective wave
    QPainterPath fill = infective;
    // Running down to the baseline and back closes a copy of the wave for filling. The open
    // original is stroked later, so no line is drawn along the bottom or sides.
    fill.lineTo(ia.bottomRight());
    fill.lineTo(ia.bottomLeft());
    fill.closeSubpath();
    QLinearGradient g(ia.topLeft(), ia.bottomLeft());
    g.setColorAt(0, QColor(255, 70, 60, 110));
    g.setColorAt(1, QColor(255, 70, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(fill);
    stroke(infective, QColor(255, 72, 60), 5.2);

    // Valid only because the wave peaks at 0.5, where the sampled curve touches the top of its
    // area exactly. Another peakAt in bell() would need a matching x here.
    const QPointF crest(ia.center().x(), ia.top());
    // Raising the centre by 1.45 radii leaves the body clear of the crest, with the lower spikes
    // reaching down to it. For radius 10.5 that is about 15.2 units.
    drawVirion(p, crest - QPointF(0, virion * 1.45), virion, QColor(235, 40, 40),
               QColor(255, 235, 230));
}

QImage logo() {
    const int size = 300;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    const QPointF c(150, 150);
    const qreal R = 146;
    // outer ring
    QLinearGradient ring(0, 0, 0, size);
    ring.setColorAt(0, QColor(120, 160, 230));
    ring.setColorAt(1, kBlue.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(c, R, R);
    // disc
    QRadialGradient disc(c - QPointF(40, 60), R * 1.5);
    disc.setColorAt(0, QColor(34, 66, 118));
    disc.setColorAt(0.6, QColor(18, 36, 70));
    disc.setColorAt(1, QColor(10, 20, 42));
    p.setBrush(disc);
    // Painted 6 smaller than the disc beneath, so the ring gradient stays visible as a rim of that
    // width.
    p.drawEllipse(c, R - 6, R - 6);

    // The clip keeps the emblem inside the inner disc, and restore() lifts it again before the
    // text is drawn.
    p.save();
    QPainterPath clip;
    clip.addEllipse(c, R - 6, R - 6);
    p.setClipPath(clip);
    drawEmblem(p, QRectF(58, 62, 184, 108), 1.0, 10.5);
    p.restore();

    // the name
    QFont f = makeFont(kLatinFamily, 46, true, false);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    checkGlyphs(f, QStringLiteral("Corvane"));
    drawCentered(p, QStringLiteral("Corvane"), f, QPointF(150, 208), Qt::white);

    const qreal spacing = 2.4;
    QFont sub = makeFont(kLatinFamily, 12, false, false);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QString tag = QStringLiteral("EPIDEMIC SIMULATOR");
    checkGlyphs(sub, tag);
    // Created after setLetterSpacing(), so that the measured advance includes the spacing removed
    // below.
    const QFontMetricsF fm(sub);
    // letter spacing adds space after the last letter too; centre without it
    const qreal w = fm.horizontalAdvance(tag) - spacing;
    p.setFont(sub);
    p.setPen(QColor(170, 200, 245));
    p.drawText(QPointF(150 - w / 2, 250), tag);
    // thin rule between name and tag line
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
    p.drawLine(QPointF(104, 232), QPointF(196, 232));
    p.end();
    return img;
}

QImage icon() {
    // main() checks the icon file for exactly this size, so the two must change together.
    const int size = 100;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing);
    const QRectF frame(2, 2, 96, 96);
    QLinearGradient ring(0, 0, 0, size);
    ring.setColorAt(0, QColor(120, 160, 230));
    ring.setColorAt(1, kBlue.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawRoundedRect(frame, 22, 22);
    QRadialGradient disc(QPointF(36, 30), 100);
    disc.setColorAt(0, QColor(34, 66, 118));
    disc.setColorAt(1, QColor(12, 24, 50));
    p.setBrush(disc);
    // The radius shrinks with the inset, 22 - 3 = 19, so the rim keeps an even width round the
    // corners.
    p.drawRoundedRect(frame.adjusted(3, 3, -3, -3), 19, 19);
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(frame.adjusted(3, 3, -3, -3), 19, 19);
    p.setClipPath(clip);
    // Lines are 1.4 times thicker than in the logo although the plot is smaller, so the curves
    // stay readable at icon size: the infective wave is 5.2 * 1.4 = 7.28 wide.
    drawEmblem(p, QRectF(13, 34, 74, 52), 1.4, 9.0);
    p.restore();
    p.end();
    return img;
}

// Returns false only when writing fails. A wrong size on reading back is recorded through fail()
// but still returns true, since a file exists that the caller can examine further.
bool save(const QImage& img, const QString& path, const char* format) {
    QImageWriter w(path, format);
    if (!w.write(img)) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, w.errorString()));
        return false;
    }
    QImageReader r(path);
    const int count = r.imageCount();
    // An unreadable file gives a null image of size 0 x 0, which the size comparison below then
    // reports.
    const QImage back = r.read();
    std::printf("%s: %d x %d, depth %d, alpha %s, images %d\n", qPrintable(path), back.width(),
                back.height(), back.depth(), back.hasAlphaChannel() ? "yes" : "no", count);
    if (back.size() != img.size())
        fail(QStringLiteral("%1 reads back as %2 x %3")
                 .arg(path)
                 .arg(back.width())
                 .arg(back.height()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts and text painting need the application object, so it comes before any drawing. It also
    // removes options Qt recognises from argc and argv, which is why the arguments are counted
    // afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The folder must already exist; it is not created here. Exit code 2 marks bad usage, as
    // opposed to 1 for a failed image or font check.
    if (!out.exists()) {
        std::fprintf(stderr, "draw_pictures: no folder %s\n", argv[1]);
        return 2;
    }

    save(logo(), out.filePath(QStringLiteral("logo.png")), "png");
    // The size equals the canvas, so diagram() works at scale 1 with no offset.
    save(diagram(1280, 530, true), out.filePath(QStringLiteral("SEIR_equation.png")), "png");
    save(diagram(461, 197, false), out.filePath(QStringLiteral("SEIR_equation_2.png")), "png");

    const QString ico = out.filePath(QStringLiteral("ico.ico"));
    // The further checks need a written file, so they are skipped when save() fails, which has
    // already been recorded.
    if (save(icon(), ico, "ico")) {
        QImageReader r(ico);
        if (r.imageCount() != 1)
            fail(QStringLiteral("%1 holds %2 images").arg(ico).arg(r.imageCount()));
        const QImage back = r.read();
        if (back.size() != QSize(100, 100) || back.depth() != 32)
            fail(QStringLiteral("%1 is not one 100 x 100 32-bit image").arg(ico));
    }
    return g_ok ? 0 : 1;
}
