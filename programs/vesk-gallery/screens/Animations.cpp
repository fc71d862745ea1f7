// Animations: the timing curves, each plotted and driving a swinging dot, and the finish page's confetti.
// The dots and the emitter start half a swing and two seconds back, so that a still shot shows them moving.
#include <cmath>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Animation.h"
#include "platform/ui/EmitterLayer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayer.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// The label is a bare pointer, so it has to point at text that outlives the row, as the string
// literals in the table do. The one function serves twice: it is plotted at the left of the row
// and then handed to the dot's animation.
struct Curve {
    const char* label;
    MediaTimingFunction function;
};

// Puts a small line of text straight into a layer, so it works for the rows and for the confetti's
// stage alike. The frame is in the coordinates of `to`, and the contents scale is set to the
// screen's so that the text is drawn at its pixel density.
void addLabel(Layer& to, const std::string& text, const Rect& frame) {
    auto label = TextLayer::make();
    label->setString(text);
    label->setFont(Font::systemFontOfSize(11));
    label->setFontSize(11);
    label->setForegroundColor(hex("#555560"));
    label->setContentsScale(Screen::main()->scale());
    label->setFrame(frame);
    to.addSublayer(label);
}

// The curve's graph in a box: time to the right, progress upwards (overshoot leaves the box).
std::shared_ptr<ShapeLayer> plot(const MediaTimingFunction& f, const Rect& box) {
    Path path;
    // Both ends are sampled, so 41 points make 40 segments. In the box {16, 8, 36, 24} a linear
    // curve at i = 10 has t = 0.25 and gives x = 16 + 9 = 25 and y = 32 - 6 = 26; the value is
    // taken from the bottom edge because y grows downwards.
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;
        Point p(box.minX() + t * box.width(), box.maxY() - f.evaluate(t) * box.height());
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    auto shape = std::make_shared<ShapeLayer>();
    shape->setPath(path);
    // Without a fill only the line shows; a filled open path would also paint the area between the
    // curve and the straight line joining its ends.
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(hex("#354AD8"));
    shape->setLineWidth(1.5);
    return shape;
}

Image::Ptr piece(const Color& color) {
    return ImageContext::draw(Size(13, 17), true, Screen::main()->scale(), [&](Painter& p) {
        p.setFillColor(color);
        p.fillRect(Rect(0, 0, 13, 17));
    });
}

ViewPtr buildAnimations(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    // The control points of the last two curves have a y outside 0 to 1 (1.7 and -0.7), which
    // takes their progress past the end or back before the start. Their dots therefore leave the
    // track for a moment.
    const std::vector<Curve> curves = {
        {"linear", MediaTimingFunction()},
        {"ease in", MediaTimingFunction::named(MediaTimingFunction::Name::EaseIn)},
        {"ease out", MediaTimingFunction::named(MediaTimingFunction::Name::EaseOut)},
        {"ease in-out", MediaTimingFunction::named(MediaTimingFunction::Name::EaseInEaseOut)},
        {"keyboard", timingFunctionForCurve(static_cast<int64_t>(ViewAnimationCurve::Keyboard))},
        {"pop (0.5, 1.7, 0.6, 0.85)", MediaTimingFunction(0.5, 1.7, 0.6, 0.85)},
        {"shrink (0.4, 0.15, 0.5, -0.7)", MediaTimingFunction(0.4, 0.15, 0.5, -0.7)},
    };
    const double rowHeight = 44, trackLeft = 70, trackRight = size.width - 24;
    // Read once, so that all the dots and the emitter count from the same moment and the dots stay
    // in step.
    double now = Clock::monotonicNow();
    for (size_t i = 0; i < curves.size(); ++i) {
        double y = 12 + i * rowHeight;
        auto row = std::make_shared<View>(Rect{0, y, size.width, rowHeight});
        row->layer().addSublayer(plot(curves[i].function, Rect{16, 8, 36, 24}));
        addLabel(row->layer(), curves[i].label, Rect{trackLeft, 0, trackRight - trackLeft, 14});
        auto track = std::make_shared<View>(Rect{trackLeft, 24, trackRight - trackLeft, 2});
        track->setBackgroundColor(hex("#D5D6DD"));
        row->addSubview(track);
        // The dot is 12 wide and starts 6 left of the track, which puts its centre on the track's
        // start; vertically its centre is 19 + 6 = 25, the middle of the 2-point track at 24.
        auto dot = std::make_shared<View>(Rect{trackLeft - 6, 19, 12, 12});
        dot->setBackgroundColor(hex("#FF7A45"));
        dot->layer().setCornerRadius(6);
        row->addSubview(dot);
        // The position is the dot's centre in the row's coordinates, so the track's ends can be
        // used as they are.
        auto swing = BasicAnimation::animationWithKeyPath("position.x");
        swing->fromValue = trackLeft;
        swing->toValue = trackRight;
        swing->duration = 1.5;
        swing->autoreverses = true;
        swing->repeatCount = Animation::kRepeatForever;
        swing->timingFunction = curves[i].function;
        // Half of the 1.5-second swing is already over. At a width of 390 the track runs from 70
        // to 366, and the linear dot is at 218 while the others are ahead of it or behind.
        swing->beginTime = now - 0.75;
        dot->layer().addAnimation(swing, "swing");
        root->addSubview(row);
    }
    // The seven rows start at 12 and end at 12 + 7 * 44 = 320, so the stage begins at 332. It
    // takes what is left down to a 16-point margin, which needs a screen taller than 348.
    double top = 24 + curves.size() * rowHeight;
    auto stage = std::make_shared<View>(Rect{16, top, size.width - 32, size.height - top - 16});
    stage->setBackgroundColor(hex("#202433"));
    // Pieces that drift past the edges are cut off here, not drawn over the rows.
    stage->setClipsToBounds(true);
    stage->layer().setCornerRadius(12);
    root->addSubview(stage);
    auto emitter = EmitterLayer::make();
    // A line as wide as the stage along its top edge, in the stage's own coordinates: the pieces
    // enter over the full width.
    emitter->emitterPosition = Point(stage->bounds().width() / 2, 0);
    emitter->emitterSize = Size(stage->bounds().width(), 0);
    emitter->emitterMode = EmitterLayer::Mode::Outline;
    emitter->emitterShape = EmitterLayer::Shape::Line;
    emitter->renderMode = EmitterLayer::RenderMode::Additive;
    // A fixed seed makes the random spread repeat, so the same moment gives the same picture.
    emitter->setSeed(42);
    std::vector<std::shared_ptr<EmitterCell>> cells;
    const std::pair<const char*, Color> colours[] = {{"red", Color::fromRGB24(0xFF008B)},
                                                    {"yellow", Color::fromRGB24(0xFBC50D)},
                                                    {"blue", Color::fromRGB24(0x32AACF)}};
    for (const auto& [name, colour] : colours) {
        auto cell = EmitterCell::emitterCell();
        cell->name = name;
        cell->contents = piece(colour);
        // Six pieces a second for two seconds make about 12 of each colour at the start. With a
        // lifetime of 20 seconds the number levels off near 120 of each.
        cell->birthRate = 6;
        cell->lifetime = 20;
        cell->velocity = 120, cell->velocityRange = 60;
        cell->emissionLongitude = M_PI, cell->emissionRange = M_PI / 2;
        cell->scale = 0.6, cell->scaleRange = 0.6, cell->scaleSpeed = -0.05;
        cell->spin = 2 * M_PI, cell->spinRange = 2 * M_PI;
        cells.push_back(cell);
    }
    emitter->setEmitterCells(cells);
    emitter->particlesAt(now - 2);  // already falling for two seconds
    stage->layer().addSublayer(emitter);
    // Added after the emitter, so the text lies above the falling pieces.
    addLabel(stage->layer(), "confetti (seed 42)", Rect{12, stage->bounds().height() - 22, 200, 14});
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Animations", buildAnimations)
