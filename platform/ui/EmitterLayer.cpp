#include "platform/ui/EmitterLayer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/internal/LayerAnimations.h"

namespace platform {
namespace {

constexpr double kStep = 1.0 / 60;

}  // namespace

void EmitterLayer::setSeed(uint32_t seed) {
    seed_ = seed;
    if (!started_) random_.seed(seed);
}

void EmitterLayer::setEmitterCells(std::vector<std::shared_ptr<EmitterCell>> cells) {
    cells_ = std::move(cells);
    pending_.assign(cells_.size(), 0.0);
    live_.erase(std::remove_if(live_.begin(), live_.end(), [&](const Live& p) { return p.cell >= cells_.size(); }),
                live_.end());
    attachSource();
    markContentChanged();
}

void EmitterLayer::setNeedsEmitterUpdate() {
    attachSource();
    markContentChanged();
}

void EmitterLayer::attachSource() {
    AnimationEngine::hookIn();
    std::weak_ptr<Object> weak = weak_from_this();
    auto set = LayerAnimations::of(*this, true);
    // Births before an animation comes or goes follow the rates of before.
    set->setBeforeChange([weak](double time) {
        if (auto self = std::static_pointer_cast<EmitterLayer>(weak.lock())) self->simulateTo(time);
    });
    // The layer is drawn again every frame while it emits or particles live.
    set->setAlsoRunning([weak](double time) {
        auto self = std::static_pointer_cast<EmitterLayer>(weak.lock());
        if (!self) return false;
        self->simulateTo(time);
        if (!self->live_.empty()) return true;
        for (size_t i = 0; i < self->cells_.size(); ++i) {
            const auto& c = *self->cells_[i];
            std::string path = "emitterCells." + c.name + ".birthRate";
            if (c.enabled && self->rateOf(path, c.birthRate, time) * self->rateOf("birthRate", self->birthRate, time) > 0)
                return true;
        }
        return false;
    });
}

double EmitterLayer::rateOf(const std::string& keyPath, double base, double time) const {
    auto set = std::dynamic_pointer_cast<LayerAnimations>(presentationSource());
    if (!set) return base;
    auto v = set->valueAt(keyPath, base, time);
    const double* d = std::get_if<double>(&v);
    return d ? *d : base;
}

double EmitterLayer::uniform() { return static_cast<double>(random_() >> 8) / static_cast<double>(1u << 24); }

double EmitterLayer::spread() { return uniform() * 2 - 1; }

Point EmitterLayer::spawnPoint() {
    Point c = emitterPosition;
    double w = emitterSize.width, h = emitterSize.height;
    bool outline = emitterMode == Mode::Outline;
    bool points = emitterMode == Mode::Points;
    switch (emitterShape) {
        case Shape::Point: return c;
        case Shape::Line: return points ? c : Point(c.x + (uniform() - 0.5) * w, c.y);
        case Shape::Rectangle:
        case Shape::Cuboid: {
            if (points) return c;
            if (!outline) return Point(c.x + (uniform() - 0.5) * w, c.y + (uniform() - 0.5) * h);
            double along = uniform() * 2 * (w + h);
            if (along < w) return Point(c.x - w / 2 + along, c.y - h / 2);
            along -= w;
            if (along < h) return Point(c.x + w / 2, c.y - h / 2 + along);
            along -= h;
            if (along < w) return Point(c.x + w / 2 - along, c.y + h / 2);
            return Point(c.x - w / 2, c.y + h / 2 - (along - w));
        }
        case Shape::Circle:
        case Shape::Sphere: {
            if (points) return c;
            double angle = uniform() * 2 * M_PI;
            double r = outline ? w / 2 : std::sqrt(uniform()) * w / 2;
            return Point(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
        }
    }
    return c;
}

void EmitterLayer::spawn(size_t index, double time) {
    const EmitterCell& c = *cells_[index];
    // A fixed order of draws, so that one seed gives one sequence of particles.
    Point start = spawnPoint();
    double life = (c.lifetime + c.lifetimeRange * spread()) * lifetime;
    double speed = (c.velocity + c.velocityRange * spread()) * velocity;
    double angle = c.emissionLongitude + c.emissionRange * (uniform() - 0.5);
    double spinRate = (c.spin + c.spinRange * spread()) * spin;
    double size = (c.scale + c.scaleRange * spread()) * scale;
    double alpha = c.color.alpha() + c.alphaRange * spread();
    if (life <= 0) return;
    live_.push_back({index, time, life, start, Size(speed * std::sin(angle), -speed * std::cos(angle)), spinRate,
                     size, alpha});
}

void EmitterLayer::simulateTo(double time) {
    if (!started_) {
        started_ = true;
        random_.seed(seed_);
        simTime_ = time;
        pending_.assign(cells_.size(), 0.0);
    }
    while (simTime_ + kStep <= time + 1e-9) {
        double t = simTime_;
        double layerRate = rateOf("birthRate", birthRate, t);
        for (size_t i = 0; i < cells_.size(); ++i) {
            const auto& c = *cells_[i];
            if (!c.enabled) continue;
            double rate = rateOf("emitterCells." + c.name + ".birthRate", c.birthRate, t) * layerRate;
            if (rate <= 0) continue;
            pending_[i] += rate * kStep;
            while (pending_[i] >= 1) {
                pending_[i] -= 1;
                spawn(i, t);
            }
        }
        simTime_ += kStep;
        live_.erase(std::remove_if(live_.begin(), live_.end(),
                                   [&](const Live& p) { return simTime_ - p.birth >= p.lifetime; }),
                    live_.end());
    }
}

EmitterLayer::Particle EmitterLayer::particleAt(const Live& p, double time) const {
    Particle out;
    out.cell = cells_[p.cell]->name;
    out.age = std::max(0.0, time - p.birth);
    out.lifetime = p.lifetime;
    out.position = Point(p.start.x + p.velocity.width * out.age, p.start.y + p.velocity.height * out.age);
    out.rotation = p.spin * out.age;
    out.scale = std::max(0.0, p.scale + cells_[p.cell]->scaleSpeed * out.age);
    out.alpha = std::clamp(p.alpha + cells_[p.cell]->alphaSpeed * out.age, 0.0, 1.0);
    return out;
}

std::vector<EmitterLayer::Particle> EmitterLayer::particlesAt(double time) {
    simulateTo(time);
    std::vector<Particle> out;
    out.reserve(live_.size());
    double at = std::max(time, simTime_ - kStep);
    for (const auto& p : live_) out.push_back(particleAt(p, at));
    return out;
}

void EmitterLayer::drawDirectContent(Painter& painter, const LayerState& state) const {
    (void)state;
    auto& self = const_cast<EmitterLayer&>(*this);
    double now = Clock::monotonicNow();
    self.simulateTo(now);
    std::vector<const Live*> order;
    for (const auto& p : live_) order.push_back(&p);
    if (renderMode == RenderMode::OldestLast) std::reverse(order.begin(), order.end());
    cairo_t* cr = painter.cairoContext();
    cairo_save(cr);
    if (renderMode == RenderMode::Additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (const Live* live : order) {
        const Image::Ptr& image = cells_[live->cell]->contents;
        if (!image) continue;
        Particle p = particleAt(*live, now);
        if (p.alpha <= 0 || p.scale <= 0) continue;
        Size s = image->size();
        painter.save();
        painter.translate(p.position.x, p.position.y);
        painter.rotate(p.rotation);
        painter.scaleBy(p.scale, p.scale);
        painter.drawImage(*image, Rect(-s.width / 2, -s.height / 2, s.width, s.height), p.alpha);
        painter.restore();
    }
    cairo_restore(cr);
}

Rect EmitterLayer::directContentExtent(const LayerState& state) const {
    auto& self = const_cast<EmitterLayer&>(*this);
    double now = Clock::monotonicNow();
    self.simulateTo(now);
    Rect box = Rect::null();
    for (const auto& live : live_) {
        const Image::Ptr& image = cells_[live.cell]->contents;
        if (!image) continue;
        Particle p = particleAt(live, now);
        Size s = image->size();
        double r = std::hypot(s.width, s.height) / 2 * p.scale;
        box = box.unionWith(Rect(p.position.x - r, p.position.y - r, 2 * r, 2 * r));
    }
    return box.isNull() ? state.bounds : box;
}

}  // namespace platform
