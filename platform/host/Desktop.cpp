#include "platform/host/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf16.h"
#include "platform/host/Host.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::optional<DebugKey> debugKeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_F1: return DebugKey::ToggleKeyboard;
        case SDLK_F2: return DebugKey::FocusLost;
        case SDLK_F3: return DebugKey::FocusGained;
        case SDLK_F4: return DebugKey::Minimise;
        case SDLK_F5: return DebugKey::Restore;
        case SDLK_F6: return DebugKey::Close;
        case SDLK_F9: return DebugKey::ToggleAnimations;
        case SDLK_F12: return DebugKey::Screenshot;
        default: return std::nullopt;
    }
}

std::optional<Key> keyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return std::nullopt;
    }
}

// SDL counts the composition's cursor in characters (code points); ranges here are UTF-16 units.
size_t unitsOfFirstScalars(const std::string& text, int scalars) {
    size_t byte = 0;
    for (int n = 0; n < scalars && byte < text.size(); ++n) {
        ++byte;
        while (byte < text.size() && (static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80) ++byte;
    }
    return utf16::length(text.substr(0, byte));
}

}  // namespace

struct DesktopWindow::Impl {
    Host& host;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 wakeEvent = 0;
    int pixelWidth = 0, pixelHeight = 0;
    Point pointer;
    bool minimised = false;
    bool sdlStarted = false;

    explicit Impl(Host& h) : host(h) {}

    Point toScreen(int x, int y) const {
        double scale = host.screen()->scale();
        return {x / scale, y / scale};
    }

    bool handle(const SDL_Event& e) {
        InputRouter& input = host.input();
        switch (e.type) {
            case SDL_QUIT: host.handle(HostEvent::Closed); return false;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: host.handle(HostEvent::Closed); return false;
                    case SDL_WINDOWEVENT_FOCUS_LOST: host.handle(HostEvent::FocusLost); return false;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: host.handle(HostEvent::FocusGained); return false;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        host.handle(HostEvent::Minimised);
                        return false;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (minimised) host.handle(HostEvent::Restored);
                        minimised = false;
                        return true;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
                    default: return false;
                }
            case SDL_MOUSEBUTTONDOWN:
                pointer = toScreen(e.button.x, e.button.y);
                if (e.button.button == SDL_BUTTON_LEFT) input.pointerDown(pointer);
                return false;
            case SDL_MOUSEMOTION:
                pointer = toScreen(e.motion.x, e.motion.y);
                if (e.motion.state & SDL_BUTTON_LMASK) input.pointerMoved(pointer);
                return false;
            case SDL_MOUSEBUTTONUP:
                pointer = toScreen(e.button.x, e.button.y);
                if (e.button.button == SDL_BUTTON_LEFT) input.pointerUp(pointer);
                return false;
            case SDL_MOUSEWHEEL: {
                double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                input.wheel(pointer, {flip * e.wheel.preciseX * kWheelStep, -flip * e.wheel.preciseY * kWheelStep});
                return false;
            }
            case SDL_TEXTINPUT: input.insertText(e.text.text); return false;
            case SDL_TEXTEDITING: {
                std::string text = e.edit.text;
                size_t start = unitsOfFirstScalars(text, e.edit.start);
                size_t end = unitsOfFirstScalars(text, e.edit.start + std::max(0, int(e.edit.length)));
                input.setMarkedText(text, {start, end - start});
                return false;
            }
            case SDL_KEYDOWN:
                if (auto debug = debugKeyFor(e.key.keysym.sym))
                    host.handle(*debug);
                else if (auto key = keyFor(e.key.keysym.sym))
                    input.pressKey(*key);
                return false;
            default: return false;
        }
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer, 24, 24, 24, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
};

DesktopWindow::DesktopWindow(Host& host) : impl_(std::make_unique<Impl>(host)) {}

DesktopWindow::~DesktopWindow() {
    if (impl_->wakeEvent) RunLoop::main().setWakeHandler(nullptr);
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::displayAvailable() { return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"); }

bool DesktopWindow::open(const std::string& title, double zoom, std::string* error) {
    auto fail = [&](const char* what) {
        *error = std::string(what) + ": " + SDL_GetError();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL could not start its video");
    impl_->sdlStarted = true;
    const Screen& screen = *impl_->host.screen();
    Size points = screen.bounds().size;
    Size pixels = screen.pixelSize();
    impl_->pixelWidth = static_cast<int>(std::lround(pixels.width));
    impl_->pixelHeight = static_cast<int>(std::lround(pixels.height));
    if (zoom <= 0) {
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        zoom = std::min(usable.w * 0.9 / points.width, usable.h * 0.9 / points.height);
        zoom = std::clamp(zoom, 0.25, screen.scale());
    }
    int width = std::max(1, static_cast<int>(std::lround(points.width * zoom)));
    int height = std::max(1, static_cast<int>(std::lround(points.height * zoom)));
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!impl_->window) return fail("SDL could not open a window");
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) return fail("SDL could not make a renderer");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(impl_->renderer, impl_->pixelWidth, impl_->pixelHeight);
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       impl_->pixelWidth, impl_->pixelHeight);
    if (!impl_->texture) return fail("SDL could not make a texture");
    impl_->wakeEvent = SDL_RegisterEvents(1);
    if (impl_->wakeEvent != static_cast<Uint32>(-1)) {
        Uint32 type = impl_->wakeEvent;
        RunLoop::main().setWakeHandler([type] {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        });
    } else {
        impl_->wakeEvent = 0;
    }
    SDL_StartTextInput();
    return true;
}

bool DesktopWindow::processEvents(double maxWait) {
    bool redraw = false;
    SDL_Event e;
    int ms = static_cast<int>(std::ceil(std::max(0.0, maxWait) * 1000));
    bool got = ms > 0 ? SDL_WaitEventTimeout(&e, ms) : SDL_PollEvent(&e);
    while (got) {
        redraw = impl_->handle(e) || redraw;
        if (impl_->host.isStopped()) break;
        got = SDL_PollEvent(&e);
    }
    return redraw;
}

void DesktopWindow::present(Renderer& renderer) {
    if (renderer.pixelWidth() != impl_->pixelWidth || renderer.pixelHeight() != impl_->pixelHeight) return;
    // The texture keeps what it was given: only the rectangles that changed go up again.
    const int stride = impl_->pixelWidth;
    for (const Rect& r : renderer.takeChangedRects()) {
        SDL_Rect area{static_cast<int>(r.minX()), static_cast<int>(r.minY()), static_cast<int>(r.width()),
                      static_cast<int>(r.height())};
        if (area.w <= 0 || area.h <= 0) continue;
        const uint32_t* first = renderer.pixels() + static_cast<size_t>(area.y) * stride + area.x;
        SDL_UpdateTexture(impl_->texture, &area, first, stride * 4);
    }
    impl_->draw();
    SDL_RenderPresent(impl_->renderer);
}

std::optional<RGBA8> DesktopWindow::pixelAt(Point point) {
    impl_->draw();
    SDL_Rect viewport;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(impl_->renderer, &viewport);
    SDL_RenderGetScale(impl_->renderer, &scaleX, &scaleY);
    int width = static_cast<int>(std::lround(viewport.w * scaleX));
    int height = static_cast<int>(std::lround(viewport.h * scaleY));
    if (width <= 0 || height <= 0) return std::nullopt;
    std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        return std::nullopt;
    Size points = impl_->host.screen()->bounds().size;
    int x = static_cast<int>(point.x / points.width * width);
    int y = static_cast<int>(point.y / points.height * height);
    if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    Uint32 p = pixels[static_cast<size_t>(y) * width + x];
    return RGBA8{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

}  // namespace platform
