#pragma once
// EmitterLayer and EmitterCell: a particle emitter (the platform's emitter layer and cell, the subset the app
// uses). Each cell emits `birthRate` particles a second (times the layer's birthRate) from the emitter's shape;
// a particle lives `lifetime` seconds, flies at `velocity` in the direction `emissionLongitude` (0 up, π down,
// in radians turning clockwise) spread over `emissionRange`, turns at `spin`, grows at `scaleSpeed` and fades
// at `alphaSpeed`. Each "…Range" lets a particle's start value differ by up to that much either way.
//
// Particles are simulated in steps of 1/60 s on the monotonic clock from the first time the layer is drawn
// (or asked for its particles), with random draws from `seed` only, so the same emitter gives the same
// particles every time. Animations of "birthRate" and "emitterCells.<name>.birthRate" drive the rates.
// Main thread only.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"

namespace platform {

class EmitterCell : public Object {
public:
    static std::shared_ptr<EmitterCell> emitterCell() { return std::make_shared<EmitterCell>(); }
    std::string className() const override { return "CAEmitterCell"; }

    std::string name;
    bool enabled = true;
    Image::Ptr contents;
    double birthRate = 0;
    double lifetime = 0, lifetimeRange = 0;
    double velocity = 0, velocityRange = 0;
    double emissionLongitude = 0, emissionRange = 0;
    double spin = 0, spinRange = 0;
    double scale = 1, scaleRange = 0, scaleSpeed = 0;
    // The particles' colour: its alpha fades them (with alphaRange and alphaSpeed); the colour channels and
    // their ranges and speeds are kept as set, the image is drawn in its own colours.
    Color color = Color::whiteColor();
    double alphaRange = 0, alphaSpeed = 0;
    double redRange = 0, greenRange = 0, blueRange = 0;
    double redSpeed = 0, greenSpeed = 0, blueSpeed = 0;
};

class EmitterLayer : public Layer {
public:
    enum class Mode { Points, Outline, Surface, Volume };
    enum class Shape { Point, Line, Rectangle, Cuboid, Circle, Sphere };
    // How particles overlap: unordered and back-to-front draw oldest first like oldestFirst, oldestLast
    // draws the oldest on top, additive adds their colours.
    enum class RenderMode { Unordered, OldestFirst, OldestLast, BackToFront, Additive };

    struct Particle {
        std::string cell;
        Point position;
        double scale = 1;
        double rotation = 0;
        double alpha = 1;
        double age = 0;
        double lifetime = 0;
        bool operator==(const Particle&) const = default;
    };

    static std::shared_ptr<EmitterLayer> make() { return std::make_shared<EmitterLayer>(); }
    std::string className() const override { return "CAEmitterLayer"; }

    // In the layer's own coordinates; a line runs along x through the position, `emitterSize.width` long;
    // a rectangle or circle fills the size around the position.
    Point emitterPosition;
    Size emitterSize;
    Mode emitterMode = Mode::Volume;
    Shape emitterShape = Shape::Point;
    RenderMode renderMode = RenderMode::Unordered;
    // Multipliers of every cell's values.
    double birthRate = 1, lifetime = 1, velocity = 1, scale = 1, spin = 1;

    uint32_t seed() const { return seed_; }
    void setSeed(uint32_t seed);
    const std::vector<std::shared_ptr<EmitterCell>>& emitterCells() const { return cells_; }
    void setEmitterCells(std::vector<std::shared_ptr<EmitterCell>> cells);
    // The emitter's own values set after it started take effect from the next frame.
    void setNeedsEmitterUpdate();

    // The particles alive at a time of the monotonic clock (the simulation runs up to it; earlier times
    // than the last asked give the last state).
    std::vector<Particle> particlesAt(double time);

    bool hasDirectContent() const override { return true; }
    void drawDirectContent(Painter& painter, const LayerState& state) const override;
    Rect directContentExtent(const LayerState& state) const override;

private:
    struct Live {
        size_t cell;
        double birth, lifetime;
        Point start;
        Size velocity;
        double spin, scale, alpha;
    };
    void attachSource();
    void simulateTo(double time);
    void spawn(size_t cellIndex, double time);
    Point spawnPoint();
    double uniform();
    double spread();
    Particle particleAt(const Live& p, double time) const;
    double rateOf(const std::string& keyPath, double base, double time) const;

    uint32_t seed_ = 0;
    std::vector<std::shared_ptr<EmitterCell>> cells_;
    std::mt19937 random_;
    bool started_ = false;
    double simTime_ = 0;
    std::vector<double> pending_;
    std::vector<Live> live_;
};

}  // namespace platform
