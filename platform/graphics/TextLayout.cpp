#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>
#include <utility>

#include "platform/graphics/Painter.h"
#include "platform/graphics/TextEngine.h"

namespace platform {

using textengine::TextEngine;
using textengine::Utf16Index;

struct TextLayout::Impl {
    struct Paragraph {
        PangoLayout* layout = nullptr;
        size_t begin = 0;     // first byte of its text
        size_t end = 0;       // end of its text, before the line break
        size_t breakEnd = 0;  // after the line break
        bool clipped = false;
        bool forcedEllipsis = false;
    };
    struct Line {
        size_t paragraph = 0;
        int pangoLine = 0;
        double glyphX = 0;  // where Pango's line origin goes
        bool clip = false;
    };

    explicit Impl(std::string t) : text(std::move(t)), index(text) {}
    ~Impl() {
        auto lock = TextEngine::shared().lock();
        for (auto& p : paragraphs) {
            if (p.layout) g_object_unref(p.layout);
        }
    }

    std::string text;
    Utf16Index index;
    std::vector<Paragraph> paragraphs;
    std::vector<Line> lines;
    double clipWidth = 0;
};

namespace {

constexpr double kFitTolerance = 1e-6;
constexpr size_t kCacheCapacity = 2048;
const char kEllipsis[] = "\xE2\x80\xA6";
const char kSoftHyphen[] = "\xC2\xAD";

PangoEllipsizeMode ellipsizeMode(LineBreakMode mode) {
    switch (mode) {
        case LineBreakMode::TruncatingHead:
            return PANGO_ELLIPSIZE_START;
        case LineBreakMode::TruncatingMiddle:
            return PANGO_ELLIPSIZE_MIDDLE;
        default:
            return PANGO_ELLIPSIZE_END;
    }
}

guint16 channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

void insertAttribute(PangoAttrList* list, PangoAttribute* attr, size_t start, size_t end) {
    attr->start_index = static_cast<guint>(start);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr);
}

// The layout cache: most recently used first. Guarded by the engine's lock.
struct LayoutCache {
    std::list<std::pair<std::string, std::shared_ptr<const TextLayout>>> entries;
    std::unordered_map<std::string, decltype(entries)::iterator> byKey;
    int64_t hits = 0;
    int64_t misses = 0;
};

LayoutCache& layoutCache() {
    static LayoutCache* c = new LayoutCache();
    return *c;
}

class KeyWriter {
public:
    template <typename T>
    void put(const T& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void put(const std::string& s) {
        put(s.size());
        key += s;
    }
    template <typename T>
    void putOptional(const std::optional<T>& value) {
        put(value.has_value());
        if (value) put(*value);
    }
    void putColor(const std::optional<Color>& c) {
        put(c.has_value());
        if (c) {
            put(c->red());
            put(c->green());
            put(c->blue());
            put(c->alpha());
        }
    }
    std::string key;
};

std::string cacheKey(const AttributedString& text, const TextLayoutParams& p, uint64_t generation) {
    KeyWriter w;
    w.key.reserve(text.string().size() + 96 * text.runs().size() + 64);
    w.put(generation);
    w.put(p.width);
    w.put(p.height);
    w.put(p.maximumNumberOfLines);
    w.put(p.truncatesLastLine);
    w.put(p.wrapsTruncatingParagraphs);
    w.putOptional(p.lineBreakMode);
    w.put(p.usesFontLeading);
    w.put(text.string());
    for (const auto& run : text.runs()) {
        const TextAttributes& a = run.attributes;
        w.put(run.range.location);
        w.put(run.range.length);
        w.put(a.font ? a.font->fontName() : std::string());
        w.put(a.font ? a.font->pointSize() : 0.0);
        w.putColor(a.foregroundColor);
        w.putColor(a.backgroundColor);
        w.putOptional(a.kern);
        w.putOptional(a.underlineStyle);
        w.put(a.paragraphStyle != nullptr);
        if (const ParagraphStyle* s = a.paragraphStyle.get()) {
            w.put(s->alignment);
            w.put(s->lineSpacing);
            w.put(s->paragraphSpacing);
            w.put(s->lineBreakMode);
            w.put(s->hyphenationFactor);
            w.put(s->baseWritingDirection);
            w.put(s->minimumLineHeight);
            w.put(s->maximumLineHeight);
        }
    }
    return std::move(w.key);
}

// Builds one layout. Lives only inside make(), under the engine's lock.
class Builder {
public:
    Builder(const AttributedString& source, const TextLayoutParams& params, TextLayout::Impl& impl)
        : source_(source), params_(params), impl_(impl), engine_(TextEngine::shared()) {
        defaultFont_ = Font::systemFontOfSize(TextAttributes::defaultFontSize());
        for (const auto& run : source_.runs()) {
            spans_.push_back({impl_.index.byteAt(run.range.location), impl_.index.byteAt(run.range.end()), &run});
        }
        splitParagraphs();
    }

    struct Proto {
        size_t paragraph;
        int pangoLine;
        double height;
        double baselineOffset;
        double width;
        double logicalX;
        double gapAfter;
        bool lastOfParagraph;
        bool rightToLeft;
        bool ellipsized;
    };

    void build(Size& size, std::vector<TextLine>& lines, bool& truncated, double& alignmentWidth) {
        std::vector<Proto> protos;
        for (size_t i = 0; i < impl_.paragraphs.size(); ++i) {
            layParagraph(i, 0, false);
            collect(i, protos);
        }

        // Where the lines stop: the line count, then the height.
        size_t kept = protos.size();
        double y = 0;
        for (size_t i = 0; i < protos.size(); ++i) {
            if (i > 0) y += protos[i - 1].gapAfter;
            bool overCount =
                params_.maximumNumberOfLines > 0 && static_cast<int64_t>(i) >= params_.maximumNumberOfLines;
            bool overHeight = i > 0 && y + protos[i].height > params_.height + kFitTolerance;
            if (overCount || overHeight) {
                kept = i;
                break;
            }
            y += protos[i].height;
        }
        bool linesLeftOut = kept < protos.size();
        if (linesLeftOut) {
            size_t last = protos[kept - 1].paragraph;
            int linesOfLast = 0;
            for (size_t i = 0; i < kept; ++i) linesOfLast += protos[i].paragraph == last ? 1 : 0;
            protos.resize(kept);
            for (size_t p = last + 1; p < impl_.paragraphs.size(); ++p) {
                g_object_unref(impl_.paragraphs[p].layout);
            }
            impl_.paragraphs.resize(last + 1);
            if (params_.truncatesLastLine) {
                bool wholeParagraphShown = protos.back().lastOfParagraph;
                layParagraph(last, linesOfLast, wholeParagraphShown);
                while (!protos.empty() && protos.back().paragraph == last) protos.pop_back();
                collect(last, protos);
                protos.resize(std::min(protos.size(), kept));
            }
            protos.back().lastOfParagraph = protos.back().pangoLine + 1 == lineCount(last);
        }

        // Geometry.
        double widest = 0;
        for (const auto& p : protos) widest = std::max(widest, p.width);
        alignmentWidth = std::isfinite(params_.width) ? params_.width : widest;
        truncated = linesLeftOut;
        y = 0;
        double usedWidth = 0;
        for (size_t i = 0; i < protos.size(); ++i) {
            const Proto& p = protos[i];
            const auto& para = impl_.paragraphs[p.paragraph];
            if (i > 0) y += protos[i - 1].gapAfter;
            double x = 0;
            switch (alignmentOf(p.paragraph)) {
                case TextAlignment::Left:
                    x = 0;
                    break;
                case TextAlignment::Right:
                    x = alignmentWidth - p.width;
                    break;
                case TextAlignment::Center:
                    x = (alignmentWidth - p.width) / 2;
                    break;
                default:
                    x = p.rightToLeft ? alignmentWidth - p.width : 0;
                    break;
            }
            TextLine line;
            line.frame = Rect(x, y, p.width, p.height);
            line.baseline = y + p.baselineOffset;
            line.truncated = p.ellipsized;
            bool clip = para.clipped && std::isfinite(alignmentWidth);
            if (clip && (x < -kFitTolerance || x + p.width > alignmentWidth + kFitTolerance)) {
                double left = std::max(0.0, x);
                double right = std::min(alignmentWidth, x + p.width);
                line.frame = Rect(left, y, std::max(0.0, right - left), p.height);
                line.truncated = true;
            }
            PangoLayoutLine* pl = pango_layout_get_line_readonly(para.layout, p.pangoLine);
            size_t start = para.begin + static_cast<size_t>(pl->start_index);
            size_t end =
                p.lastOfParagraph ? para.breakEnd : std::min(para.end, start + static_cast<size_t>(pl->length));
            size_t start16 = impl_.index.utf16At(start);
            line.range = Range{start16, impl_.index.utf16At(end) - start16};
            truncated = truncated || line.truncated;
            usedWidth = std::max(usedWidth, line.frame.size.width);
            lines.push_back(line);
            impl_.lines.push_back({p.paragraph, p.pangoLine, x - p.logicalX, clip});
            y += p.height;
        }
        impl_.clipWidth = alignmentWidth;
        size = Size(usedWidth, y);
    }

private:
    struct Span {
        size_t begin, end;
        const AttributedString::Run* run;
    };

    void splitParagraphs() {
        const std::string& t = impl_.text;
        size_t start = 0;
        size_t i = 0;
        while (i < t.size()) {
            size_t breakLength = 0;
            if (t[i] == '\n') {
                breakLength = 1;
            } else if (t[i] == '\r') {
                breakLength = (i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
            } else if (t.compare(i, 3, "\xE2\x80\xA9") == 0) {
                breakLength = 3;
            }
            if (breakLength) {
                impl_.paragraphs.push_back({nullptr, start, i, i + breakLength, false, false});
                i += breakLength;
                start = i;
            } else {
                ++i;
            }
        }
        if (start < t.size()) impl_.paragraphs.push_back({nullptr, start, t.size(), t.size(), false, false});
    }

    const TextAttributes& attributesAt(size_t byte) const {
        for (const auto& span : spans_) {
            if (byte >= span.begin && byte < span.end) return span.run->attributes;
        }
        static const TextAttributes kNone;
        return spans_.empty() ? kNone : spans_.back().run->attributes;
    }
    const Font& fontAt(size_t byte) const {
        const TextAttributes& a = attributesAt(byte);
        return a.font ? *a.font : *defaultFont_;
    }
    const ParagraphStyle& styleOf(size_t paragraph) const {
        static const ParagraphStyle kDefault;
        const TextAttributes& a = attributesAt(impl_.paragraphs[paragraph].begin);
        return a.paragraphStyle ? *a.paragraphStyle : kDefault;
    }
    TextAlignment alignmentOf(size_t paragraph) const { return styleOf(paragraph).alignment; }
    LineBreakMode modeOf(size_t paragraph) const {
        return params_.lineBreakMode.value_or(styleOf(paragraph).lineBreakMode);
    }
    int lineCount(size_t paragraph) const { return pango_layout_get_line_count(impl_.paragraphs[paragraph].layout); }

    PangoAttrList* attributesFor(size_t begin, size_t end, size_t extra, bool hyphens) {
        PangoAttrList* list = pango_attr_list_new();
        for (const auto& span : spans_) {
            size_t s = std::max(span.begin, begin);
            size_t e = std::min(span.end, end);
            if (s >= e) continue;
            if (e == end) e += extra;
            s -= begin;
            e -= begin;
            const TextAttributes& a = span.run->attributes;
            const Font& font = a.font ? *a.font : *defaultFont_;
            PangoFontDescription* d = TextEngine::describe(font.face(), font.pointSize());
            insertAttribute(list, pango_attr_font_desc_new(d), s, e);
            pango_font_description_free(d);
            Color fg = a.foregroundColor.value_or(Color::blackColor());
            insertAttribute(list, pango_attr_foreground_new(channel(fg.red()), channel(fg.green()), channel(fg.blue())),
                            s, e);
            // Pango reads an alpha of 0 as "opaque"; the smallest step is as good as invisible.
            if (fg.alpha() < 1)
                insertAttribute(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(fg.alpha()))), s, e);
            if (a.backgroundColor) {
                const Color& bg = *a.backgroundColor;
                insertAttribute(
                    list, pango_attr_background_new(channel(bg.red()), channel(bg.green()), channel(bg.blue())), s, e);
                if (bg.alpha() < 1) {
                    insertAttribute(list, pango_attr_background_alpha_new(std::max<guint16>(1, channel(bg.alpha()))), s,
                                    e);
                }
            }
            if (a.kern && *a.kern != 0) {
                insertAttribute(
                    list, pango_attr_letter_spacing_new(static_cast<int>(std::lround(*a.kern * PANGO_SCALE))), s, e);
            }
            if (a.underlineStyle == UnderlineStyle::Single) {
                insertAttribute(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), s, e);
            }
        }
        if (!hyphens) {
            // Words broken for want of room get no hyphen, but a break at a soft hyphen still shows one: the
            // engine decides at the character after the break.
            insertAttribute(list, pango_attr_insert_hyphens_new(FALSE), 0, G_MAXUINT);
            const std::string& t = impl_.text;
            for (size_t at = t.find(kSoftHyphen, begin); at != std::string::npos && at < end;
                 at = t.find(kSoftHyphen, at + 1)) {
                size_t after = at + sizeof kSoftHyphen - 1;
                size_t next = after < end
                                  ? after + static_cast<size_t>(g_utf8_skip[static_cast<unsigned char>(t[after])])
                                  : after;
                insertAttribute(list, pango_attr_insert_hyphens_new(TRUE), at - begin, next - begin);
            }
        }
        return list;
    }

    // Lays out one paragraph. maxLines > 0 keeps that many lines, the last one ellipsized; forceEllipsis ends
    // the text in an ellipsis even when it would fit (the text after it was left out).
    void layParagraph(size_t i, int maxLines, bool forceEllipsis) {
        auto& para = impl_.paragraphs[i];
        if (para.layout) g_object_unref(para.layout);
        const ParagraphStyle& style = styleOf(i);
        LineBreakMode mode = modeOf(i);
        bool rtl = style.baseWritingDirection == WritingDirection::RightToLeft;
        PangoLayout* layout = pango_layout_new(engine_.context(rtl));
        pango_layout_set_auto_dir(layout, style.baseWritingDirection == WritingDirection::Natural);

        std::string text = impl_.text.substr(para.begin, para.end - para.begin);
        if (forceEllipsis) text += kEllipsis;
        const Font& first = fontAt(para.begin);
        PangoFontDescription* d = TextEngine::describe(first.face(), first.pointSize());
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        PangoAttrList* attrs =
            attributesFor(para.begin, para.end, forceEllipsis ? sizeof kEllipsis - 1 : 0, style.hyphenationFactor > 0);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);

        bool limited = std::isfinite(params_.width) && params_.width >= 0;
        bool oneLine = params_.maximumNumberOfLines == 1;
        bool truncating = isTruncating(mode);
        bool clipping = mode == LineBreakMode::Clipping;
        bool wraps = !(truncating || clipping) || (params_.wrapsTruncatingParagraphs && !(clipping && oneLine));
        para.clipped = clipping && !wraps;
        if (limited && !para.clipped) {
            pango_layout_set_width(layout, static_cast<int>(std::floor(params_.width * PANGO_SCALE)));
            pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
            if (!wraps) pango_layout_set_ellipsize(layout, ellipsizeMode(mode));
            if (maxLines > 0) {
                pango_layout_set_height(layout, -maxLines);
                pango_layout_set_ellipsize(layout, ellipsizeMode(mode));
            }
            if (style.alignment == TextAlignment::Justified) pango_layout_set_justify(layout, TRUE);
        }
        para.layout = layout;
        para.forcedEllipsis = forceEllipsis;
    }

    void collect(size_t i, std::vector<Proto>& protos) {
        auto& para = impl_.paragraphs[i];
        const ParagraphStyle& style = styleOf(i);
        bool lastParagraph = i + 1 == impl_.paragraphs.size();
        int count = lineCount(i);
        bool ellipsized = para.forcedEllipsis || pango_layout_is_ellipsized(para.layout);
        size_t lastByte = para.end > para.begin ? para.end - 1 : para.begin;
        for (int k = 0; k < count; ++k) {
            PangoLayoutLine* line = pango_layout_get_line_readonly(para.layout, k);
            double ascent = 0, descent = 0, leading = 0;
            bool any = false;
            for (GSList* r = line->runs; r; r = r->next) {
                auto* item = static_cast<PangoGlyphItem*>(r->data)->item;
                textengine::FaceMetrics m = engine_.metricsOf(item->analysis.font);
                double size = fontAt(std::min(lastByte, para.begin + static_cast<size_t>(item->offset))).pointSize();
                ascent = std::max(ascent, m.ascender * size);
                descent = std::max(descent, -m.descender * size);
                leading = std::max(leading, m.lineGap * size);
                any = true;
            }
            if (!any) {
                const Font& f = fontAt(para.begin + static_cast<size_t>(line->start_index));
                ascent = f.ascender();
                descent = -f.descender();
                leading = f.leading();
            }
            if (!params_.usesFontLeading) leading = 0;
            double natural = ascent + descent + leading;
            double height = natural;
            if (style.minimumLineHeight > 0) height = std::max(height, style.minimumLineHeight);
            if (style.maximumLineHeight > 0) height = std::min(height, style.maximumLineHeight);
            PangoRectangle logical;
            pango_layout_line_get_extents(line, nullptr, &logical);
            bool last = k + 1 == count;
            Proto p;
            p.paragraph = i;
            p.pangoLine = k;
            p.height = height;
            p.baselineOffset = height - descent - leading;
            p.width = static_cast<double>(logical.width) / PANGO_SCALE;
            p.logicalX = static_cast<double>(logical.x) / PANGO_SCALE;
            p.gapAfter = style.lineSpacing + (last && !lastParagraph ? style.paragraphSpacing : 0);
            p.lastOfParagraph = last;
            p.rightToLeft = line->resolved_dir == PANGO_DIRECTION_RTL;
            p.ellipsized = last && ellipsized;
            protos.push_back(p);
        }
    }

    const AttributedString& source_;
    const TextLayoutParams& params_;
    TextLayout::Impl& impl_;
    TextEngine& engine_;
    FontPtr defaultFont_;
    std::vector<Span> spans_;
};

}  // namespace

TextLayout::TextLayout(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TextLayout::~TextLayout() = default;

std::shared_ptr<const TextLayout> TextLayout::make(const AttributedString& text, const TextLayoutParams& params) {
    auto& engine = TextEngine::shared();
    auto lock = engine.lock();
    LayoutCache& c = layoutCache();
    std::string key = cacheKey(text, params, engine.generation());
    if (auto it = c.byKey.find(key); it != c.byKey.end()) {
        ++c.hits;
        c.entries.splice(c.entries.begin(), c.entries, it->second);
        return it->second->second;
    }
    ++c.misses;
    auto impl = std::make_unique<Impl>(text.string());
    Impl& ref = *impl;
    auto layout = std::make_shared<TextLayout>(std::move(impl));
    layout->params_ = params;
    Builder(text, params, ref).build(layout->size_, layout->lines_, layout->truncated_, layout->alignmentWidth_);

    c.entries.emplace_front(std::move(key), layout);
    c.byKey[c.entries.front().first] = c.entries.begin();
    while (c.entries.size() > kCacheCapacity) {
        c.byKey.erase(c.entries.back().first);
        c.entries.pop_back();
    }
    return layout;
}

double TextLayout::caretX(size_t index, size_t* lineIndex) const {
    if (lines_.empty()) {
        if (lineIndex) *lineIndex = kNotFound;
        return 0;
    }
    auto lock = TextEngine::shared().lock();
    index = std::min(index, impl_->index.utf16Length());
    size_t n = lines_.size() - 1;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (index < lines_[i].range.end()) {
            n = i;
            break;
        }
    }
    if (lineIndex) *lineIndex = n;
    const auto& line = impl_->lines[n];
    const auto& para = impl_->paragraphs[line.paragraph];
    size_t byte = std::clamp(impl_->index.byteAt(index), para.begin, para.end);
    int x = 0;
    pango_layout_line_index_to_x(pango_layout_get_line_readonly(para.layout, line.pangoLine),
                                 static_cast<int>(byte - para.begin), FALSE, &x);
    return line.glyphX + static_cast<double>(x) / PANGO_SCALE;
}

size_t TextLayout::indexForPoint(Point point) const {
    if (lines_.empty()) return 0;
    auto lock = TextEngine::shared().lock();
    size_t n = lines_.size() - 1;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (point.y < lines_[i].frame.maxY()) {
            n = i;
            break;
        }
    }
    const auto& line = impl_->lines[n];
    const auto& para = impl_->paragraphs[line.paragraph];
    PangoLayoutLine* pl = pango_layout_get_line_readonly(para.layout, line.pangoLine);
    int index = 0, trailing = 0;
    pango_layout_line_x_to_index(pl, static_cast<int>(std::lround((point.x - line.glyphX) * PANGO_SCALE)), &index,
                                 &trailing);
    const char* text = pango_layout_get_text(para.layout);
    const char* p = g_utf8_offset_to_pointer(text + index, trailing);
    size_t byte = std::min(para.begin + static_cast<size_t>(p - text), para.end);
    return std::min(impl_->index.utf16At(byte), lines_[n].range.end());
}

void TextLayout::draw(Painter& painter, Point origin) const {
    if (lines_.empty()) return;
    painter.drawWithCairo([&](_cairo* cr) { draw(cr, origin); });
}

void TextLayout::draw(_cairo* cr, Point origin) const {
    if (!cr || lines_.empty()) return;
    auto lock = TextEngine::shared().lock();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto& line = impl_->lines[i];
        const auto& para = impl_->paragraphs[line.paragraph];
        cairo_save(cr);
        if (line.clip) {
            const Rect& f = lines_[i].frame;
            cairo_rectangle(cr, origin.x + f.minX(), origin.y + f.minY(), f.width(), f.height());
            cairo_clip(cr);
        }
        cairo_move_to(cr, origin.x + line.glyphX, origin.y + lines_[i].baseline);
        pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(para.layout, line.pangoLine));
        cairo_restore(cr);
    }
}

TextLayout::CacheStatistics TextLayout::cacheStatistics() {
    auto lock = TextEngine::shared().lock();
    const LayoutCache& c = layoutCache();
    return {c.hits, c.misses, static_cast<int64_t>(c.entries.size())};
}

void TextLayout::clearCache() {
    auto lock = TextEngine::shared().lock();
    textengine::clearLayoutCache();
}

namespace textengine {
void clearLayoutCache() {
    LayoutCache& c = layoutCache();
    c.entries.clear();
    c.byKey.clear();
    c.hits = 0;
    c.misses = 0;
}
}  // namespace textengine

}  // namespace platform
