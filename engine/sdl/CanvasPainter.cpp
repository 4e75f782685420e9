/*
 * Draws a list of UI items, in list order, into the window. Paint blackens the background, has
 * Place turn the items into window corners and drop what can't be seen, then sends each one left
 * to PaintImage or PaintText. These work out corners and texture coordinates and mostly draw
 * through Quad, which picks the cheapest route; radial fills send their own triangles. Corners run
 * bottom-left, top-left, top-right, bottom-right throughout, in window space where y grows
 * downwards. The clip, the vertex buffer and the placed list are members reused from item to item.
 */
#include "engine/sdl/CanvasPainter.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ImageSlices.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::sdl {

namespace {

using Corners = std::array<SDL_FPoint, 4>;

constexpr float DEGREES_TO_RADIANS = 3.14159265f / 180.0f;

// The window point at (u, v) of the rectangle, u to the right and v upwards, both 0..1.
SDL_FPoint At(const Corners& corners, float u, float v) {
    // The top-right corner isn't needed because the quad is taken as a parallelogram. With
    // bottom-left (10, 110), top-left (10, 10) and bottom-right (210, 110), the point (0.25, 0.5)
    // is (60, 60).
    const SDL_FPoint& bl = corners[0];
    const SDL_FPoint& tl = corners[1];
    const SDL_FPoint& br = corners[3];
    return {bl.x + (br.x - bl.x) * u + (tl.x - bl.x) * v, bl.y + (br.y - bl.y) * u + (tl.y - bl.y) * v};
}

SDL_Color ToSdl(const Color& color) {
    const auto channel = [](float value) {
        // Clamped first, since a value outside 0..1 would wrap in eight bits. Rounding makes 0.5
        // into 128, not 127.
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

SDL_Rect ToSdl(const Rect& rect) {
    // Rounds outwards so that partly touched pixels are included: 10.4 to 20.2 becomes left 10,
    // width 11.
    const auto left = static_cast<int>(std::floor(rect.XMin()));
    const auto top = static_cast<int>(std::floor(rect.YMin()));
    return {left, top, static_cast<int>(std::ceil(rect.XMax())) - left, static_cast<int>(std::ceil(rect.YMax())) - top};
}

// Where a ray from (cu, cv) at the angle (degrees clockwise from up) leaves the unit square.
SDL_FPoint SquareEdge(float cu, float cv, float degrees) {
    const float dx = std::sin(degrees * DEGREES_TO_RADIANS);
    const float dy = std::cos(degrees * DEGREES_TO_RADIANS);
    // The length of the ray is the smallest distance to a side it heads for. From the centre at 45
    // degrees both sides are about 0.707 away, which gives the corner (1, 1). Components near zero
    // are skipped: they would divide by almost nothing, and the cosine of 90 degrees is seldom
    // exactly zero in floats.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - cu) / dx);
    if (dx < -1e-6f) t = std::min(t, -cu / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - cv) / dy);
    if (dy < -1e-6f) t = std::min(t, -cv / dy);
    // Takes off rounding errors, so the point can also serve as a texture coordinate.
    return {std::clamp(cu + dx * t, 0.0f, 1.0f), std::clamp(cv + dy * t, 0.0f, 1.0f)};
}

// An upright rectangle (bottom-left below top-left, top-right right of it), which the renderer copies
// without its geometry path: most of what a screen shows.
std::optional<SDL_FRect> Upright(const Corners& corners) {
    constexpr float EPSILON = 0.01f;
    const SDL_FPoint& bl = corners[0];
    const SDL_FPoint& tl = corners[1];
    const SDL_FPoint& tr = corners[2];
    const SDL_FPoint& br = corners[3];
    // The tolerance is in window pixels. The last two tests turn away mirrored and empty quads,
    // which a plain rectangle copy can't show.
    const bool upright = std::fabs(bl.x - tl.x) < EPSILON && std::fabs(tr.x - br.x) < EPSILON &&
                         std::fabs(tl.y - tr.y) < EPSILON && std::fabs(bl.y - br.y) < EPSILON && tr.x > tl.x &&
                         bl.y > tl.y;
    if (!upright) return std::nullopt;
    return SDL_FRect{tl.x, tl.y, tr.x - tl.x, bl.y - tl.y};
}

// The whole pixels the renderer covers for an upright rectangle: it cuts its corner and its size to whole
// pixels, each on its own, and fills at least one pixel.
SDL_Rect Pixels(const SDL_FRect& area) {
    // A left edge of 10.9 with a width of 5.9 gives pixels 10 to 14: the right edge isn't rounded
    // by itself.
    return {static_cast<int>(area.x), static_cast<int>(area.y), std::max(static_cast<int>(area.w), 1),
            std::max(static_cast<int>(area.h), 1)};
}

// The whole pixels a quad may touch, inside the clip (exactly those of an upright one); none when it touches
// none.
std::optional<SDL_Rect> Shown(const Corners& corners, const SDL_Rect& clip) {
    SDL_Rect box{};
    if (const std::optional<SDL_FRect> area = Upright(corners)) {
        box = Pixels(*area);
    } else {
        // A turned quad gets its bounding box, rounded outwards. That may be more than it touches,
        // which at worst keeps an image that could have been dropped.
        float left = corners[0].x;
        float right = corners[0].x;
        float top = corners[0].y;
        float bottom = corners[0].y;
        for (const SDL_FPoint& corner : corners) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
        }
        box = ToSdl(Rect::MinMaxRect(left, top, right, bottom));
    }
    SDL_Rect shown{};
    if (SDL_IntersectRect(&box, &clip, &shown) != SDL_TRUE) return std::nullopt;
    return shown;
}

}  // namespace

// The renderer is borrowed and must outlive the painter. Sprites and texts share the same fonts.
CanvasPainter::CanvasPainter(SDL_Renderer& renderer)
    : _renderer(renderer), _sprites(renderer, _fonts), _texts(renderer, _fonts), _scaled(renderer), _target(renderer) {}

// There are three routes: an upright fill, an upright copy of a texture, and two triangles for the
// rest. With picture set, a copy already scaled to the target size may stand in for the texture.
void CanvasPainter::Quad(SDL_Texture* texture, const Corners& corners, const Corners& uvs, SDL_Color color,
                         bool picture) {
    if (const std::optional<SDL_FRect> area = Upright(corners)) {
        if (texture == nullptr) {
            // The target is tried first and is handed the clip explicitly; the renderer fills only
            // if it declines.
            if (_target.Fill(Pixels(*area), _clip, color)) return;
            // An opaque fill replaces what is below it: no blending.
            SDL_SetRenderDrawBlendMode(&_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(&_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(&_renderer, &*area);
            // Put back because triangles without a texture use the renderer's blend mode.
            SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        // The source rectangle is rebuilt from three corners, as SDL wants a position and a
        // positive size. On a texture 64 pixels wide, u from 0.25 to 0.75 gives x 16 and width 32.
        // Very thin slices keep one pixel.
        const float u0 = std::min(uvs[1].x, uvs[2].x);
        const float u1 = std::max(uvs[1].x, uvs[2].x);
        const float v0 = std::min(uvs[1].y, uvs[0].y);
        const float v1 = std::max(uvs[1].y, uvs[0].y);
        const SDL_Rect source{static_cast<int>(std::lround(u0 * static_cast<float>(width))),
                              static_cast<int>(std::lround(v0 * static_cast<float>(height))),
                              std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(width)))),
                              std::max(1, static_cast<int>(std::lround((v1 - v0) * static_cast<float>(height))))};
        // Blending can be left out only if neither the tint nor the texture lets anything through.
        const bool opaque = color.a == 255 && _sprites.IsOpaque(texture);
        const SDL_Rect pixels = Pixels(*area);
        // At equal size a scaled copy would gain nothing. If none is available, the renderer
        // scales the texture itself.
        SDL_Texture* copy = picture && (pixels.w != source.w || pixels.h != source.h)
                                ? _scaled.Get(texture, source, pixels.w, pixels.h)
                                : nullptr;
        SDL_Texture* drawn = copy != nullptr ? copy : texture;
        // A texture keeps these settings between draws and may serve several items, so they are
        // set afresh each time.
        SDL_SetTextureColorMod(drawn, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(drawn, color.a);
        SDL_SetTextureBlendMode(drawn, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (copy != nullptr) {
            SDL_RenderCopy(&_renderer, copy, nullptr, &pixels);
        } else {
            SDL_RenderCopyF(&_renderer, texture, &source, &*area);
        }
        return;
    }
    // An earlier opaque copy may have left the texture without blending. Its colour settings don't
    // matter here, as triangles take their colour from the vertices.
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _vertices.clear();
    // Two triangles that share the diagonal from bottom-left to top-right.
    for (const size_t index : {0U, 1U, 2U, 0U, 2U, 3U}) {
        _vertices.push_back({corners[index], color, uvs[index]});
    }
    SDL_RenderGeometry(&_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
}

// Cuts the image into spans along each axis and draws every pairing, so three spans each way make
// nine quads. The border's x and z belong to the horizontal axis, y and w to the vertical one.
// Without a sprite, picture size and border are zero.
void CanvasPainter::PaintSlices(const Image& image, SDL_Texture* texture, const Corners& corners, SDL_Color color) {
    const RectTransform* rect = image.GetRectTransform();
    const Vector2 size = rect != nullptr ? rect->GetRect().Size() : Vector2{};
    const std::shared_ptr<Sprite>& sprite = image.GetSprite();
    const Vector2 picture = sprite != nullptr ? sprite->Size() : Vector2{};
    const Vector4 border = sprite != nullptr ? sprite->Border() : Vector4{};
    const ImageType type = image.GetImageType();
    const std::vector<ImageSpan> across = ImageSlices::Spans(type, size.x, picture.x, border.x, border.z);
    const std::vector<ImageSpan> up = ImageSlices::Spans(type, size.y, picture.y, border.y, border.w);
    for (const ImageSpan& v : up) {
        for (const ImageSpan& u : across) {
            Quad(texture,
                 {At(corners, u.from, v.from), At(corners, u.from, v.to), At(corners, u.to, v.to),
                  At(corners, u.to, v.from)},
                 {SDL_FPoint{u.pictureFrom, 1 - v.pictureFrom}, SDL_FPoint{u.pictureFrom, 1 - v.pictureTo},
                  SDL_FPoint{u.pictureTo, 1 - v.pictureTo}, SDL_FPoint{u.pictureTo, 1 - v.pictureFrom}},
                 color, true);
        }
    }
}

void CanvasPainter::PaintImage(const UiDrawItem& item, const Corners& corners) {
    // The cast relies on Paint, which comes here only for items that Place found to be images.
    const auto& image = static_cast<const Image&>(*item.graphic);
    SDL_Texture* texture = nullptr;
    // Without a sprite the texture stays null, which draws the plain colour.
    if (const std::shared_ptr<Sprite>& sprite = image.GetSprite()) {
        texture =
            _sprites.Texture(sprite->Name(), static_cast<int>(sprite->Size().x), static_cast<int>(sprite->Size().y));
    }
    const SDL_Color color = ToSdl(item.color);
    if (image.GetImageType() != ImageType::Filled) {
        PaintSlices(image, texture, corners, color);
        return;
    }
    const float amount = image.GetFillAmount();
    if (amount <= 0.0f) return;
    const FillMethod method = image.GetFillMethod();
    // A full fill is the whole quad whatever the method. A partial one is cropped, not squeezed: a
    // horizontal amount of 0.25 shows the left quarter of the picture on the left quarter of the
    // rectangle.
    if (amount >= 1.0f || method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        const float u = method == FillMethod::Horizontal ? amount : 1.0f;
        const float v = method == FillMethod::Vertical ? amount : 1.0f;
        Quad(texture, {At(corners, 0, 0), At(corners, 0, v), At(corners, u, v), At(corners, u, 0)},
             {SDL_FPoint{0, 1}, SDL_FPoint{0, 1 - v}, SDL_FPoint{u, 1 - v}, SDL_FPoint{u, 1}}, color);
        return;
    }
    // Radial fills: a fan around the centre (360), the bottom middle (180) or the bottom-left corner (90),
    // turning clockwise from the top, the left and the top.
    float cu = 0.5f;
    float cv = 0.5f;
    float start = 0.0f;
    float sweep = 360.0f;
    if (method == FillMethod::Radial180) {
        cv = 0.0f;
        start = -90.0f;
        sweep = 180.0f;
    } else if (method == FillMethod::Radial90) {
        cu = 0.0f;
        cv = 0.0f;
        sweep = 90.0f;
    }
    // The number of triangles follows the angle covered: half of a 180 fill is a quarter turn and
    // takes a quarter of RADIAL_SEGMENTS. Even a tiny amount gets one.
    const int segments = std::max(1, static_cast<int>(std::ceil(RADIAL_SEGMENTS * amount * sweep / 360.0f)));
    const SDL_Vertex centre{At(corners, cu, cv), color, {cu, 1 - cv}};
    _vertices.clear();
    SDL_FPoint previous = SquareEdge(cu, cv, start);
    for (int i = 1; i <= segments; ++i) {
        const SDL_FPoint next = SquareEdge(cu, cv, start + sweep * amount * static_cast<float>(i) / segments);
        _vertices.push_back(centre);
        _vertices.push_back({At(corners, previous.x, previous.y), color, {previous.x, 1 - previous.y}});
        _vertices.push_back({At(corners, next.x, next.y), color, {next.x, 1 - next.y}});
        // The next triangle starts on the edge where this one ended, so no gap opens between them.
        previous = next;
    }
    SDL_RenderGeometry(&_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
}

// Gathers style and layout from either text component, gets the finished block as a texture, and
// lays it on the rectangle at its own pixel size.
void CanvasPainter::PaintText(const UiDrawItem& item, const Corners& corners, const Letterbox& box) {
    const RectTransform* rect = item.graphic->GetRectTransform();
    TextStyle style;
    std::string_view text;
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextTextures::Layout layout;
    // Text is laid out in window pixels: 2 pixels per unit in a box scaled by 1.5 give 3, and a
    // rectangle 200 units wide then wraps at 600.
    layout.scale = item.pixelsPerUnit * box.Scale();
    if (const auto* rich = ComponentCast<const Text>(item.graphic)) {
        text = rich->GetText();
        style.size = rich->GetFontSizeInUse();
        style.rich = rich->GetRichText();
        style.bold = HasStyle(rich->GetFontStyle(), FontStyles::Bold);
        style.italic = HasStyle(rich->GetFontStyle(), FontStyles::Italic);
        style.upperCase = HasStyle(rich->GetFontStyle(), FontStyles::UpperCase);
        style.lowerCase = HasStyle(rich->GetFontStyle(), FontStyles::LowerCase);
        if (rich->GetEnableWordWrapping() && rect != nullptr) layout.wrapWidth = rect->GetRect().width * layout.scale;
        layout.paragraphSpacing = rich->GetParagraphSpacing();
        alignment = rich->GetAlignment();
    } else if (const auto* plain = ComponentCast<const PlainText>(item.graphic)) {
        text = plain->GetText();
        style.size = static_cast<float>(plain->GetFontSize());
        style.rich = false;
        alignment = plain->GetAlignment();
    }
    // The horizontal fraction is used twice: here for lines within the block, and below for the
    // block within the rectangle.
    layout.lineAlignment = AlignmentFraction(alignment, false);
    const std::optional<TextTextures::Block> block = _texts.Get(text, style, layout);
    if (!block) return;
    // The block sits in the rectangle by the alignment, along the rectangle's edges (so it turns and
    // scales with it).
    const SDL_FPoint& tl = corners[1];
    const SDL_FPoint across{corners[2].x - tl.x, corners[2].y - tl.y};
    const SDL_FPoint down{corners[0].x - tl.x, corners[0].y - tl.y};
    const float acrossLength = std::hypot(across.x, across.y);
    const float downLength = std::hypot(down.x, down.y);
    // Directions of length one along the rectangle's edges. A collapsed edge has no direction and
    // would divide by zero, so the window's axis is taken.
    const SDL_FPoint right =
        acrossLength > 0 ? SDL_FPoint{across.x / acrossLength, across.y / acrossLength} : SDL_FPoint{1, 0};
    const SDL_FPoint under = downLength > 0 ? SDL_FPoint{down.x / downLength, down.y / downLength} : SDL_FPoint{0, 1};
    const auto w = static_cast<float>(block->width);
    const auto h = static_cast<float>(block->height);
    // With a fraction of 0.5, a block 100 wide in a rectangle 300 wide starts 100 in. A block
    // wider than the rectangle gives a negative inset and sticks out on both sides.
    const float inset = AlignmentFraction(alignment, false) * (acrossLength - w);
    const float drop = AlignmentFraction(alignment, true) * (downLength - h);
    const SDL_FPoint origin{tl.x + right.x * inset + under.x * drop, tl.y + right.y * inset + under.y * drop};
    const Corners quad{SDL_FPoint{origin.x + under.x * h, origin.y + under.y * h}, origin,
                       SDL_FPoint{origin.x + right.x * w, origin.y + right.y * w},
                       SDL_FPoint{origin.x + right.x * w + under.x * h, origin.y + right.y * w + under.y * h}};
    Quad(block->texture, quad, {SDL_FPoint{0, 1}, SDL_FPoint{0, 0}, SDL_FPoint{1, 0}, SDL_FPoint{1, 1}},
         ToSdl(item.color));
}

// Tells whether an image paints every pixel of its rectangle opaquely. Other image types don't
// qualify, since fills and slices may leave parts uncovered. The item must be an image, which
// Place checks first.
bool CanvasPainter::Covers(const UiDrawItem& item) {
    const auto& image = static_cast<const Image&>(*item.graphic);
    if (image.GetImageType() != ImageType::Simple || ToSdl(item.color).a != 255) return false;
    const std::shared_ptr<Sprite>& sprite = image.GetSprite();
    if (sprite == nullptr) return true;  // a plain fill
    const SDL_Texture* texture =
        _sprites.Texture(sprite->Name(), static_cast<int>(sprite->Size().x), static_cast<int>(sprite->Size().y));
    return texture != nullptr && _sprites.IsOpaque(texture);
}

void CanvasPainter::Place(const std::vector<UiDrawItem>& items, const Letterbox& box) {
    // The entries point into items, so they hold only as long as that list is unchanged.
    _placed.clear();
    const SDL_Rect screen = ToSdl(box.Area());
    for (const UiDrawItem& item : items) {
        if (ToSdl(item.color).a == 0) continue;  // shows nothing
        Placed placed{&item, {}, screen, {}, ComponentCast<const Image>(item.graphic) != nullptr};
        if (item.clip) {
            const SDL_Rect mask = ToSdl(box.ToWindowRect(*item.clip));
            // The clip is the screen cut by the item's mask; an item whose mask lies off the
            // screen is dropped.
            if (!SDL_IntersectRect(&screen, &mask, &placed.clip)) continue;
        }
        for (size_t i = 0; i < placed.corners.size(); ++i) {
            const Vector2 point = box.ToWindow(item.corners[i]);
            placed.corners[i] = {point.x, point.y};
        }
        if (placed.image) {
            const std::optional<SDL_Rect> shown = Shown(placed.corners, placed.clip);
            if (!shown) continue;  // wholly outside what shows
            placed.shown = *shown;
        }
        _placed.push_back(placed);
    }
    // From the top down: an image wholly under opaque upright images drawn after it is not drawn. Texts may
    // reach past their rectangles, so they are drawn whatever covers them.
    _covers.clear();
    // An image is hidden only if a single cover contains all of its shown pixels, that is, if
    // their intersection equals the shown part. Several covers that hide it together aren't
    // noticed, which costs drawing time but not correctness.
    for (auto it = _placed.rbegin(); it != _placed.rend(); ++it) {
        if (!it->image) continue;
        const SDL_Rect& shown = it->shown;
        const bool hidden = std::any_of(_covers.begin(), _covers.end(), [&](const SDL_Rect& cover) {
            SDL_Rect both{};
            return SDL_IntersectRect(&cover, &shown, &both) == SDL_TRUE && SDL_RectEquals(&both, &shown) == SDL_TRUE;
        });
        if (hidden) {
            // Marked instead of erased, which keeps the order and the running iterator intact;
            // Paint skips these entries.
            it->item = nullptr;
            continue;
        }
        // Added after the test, so an image can't hide itself. The clipped part is stored, because
        // a cover hides only where it really paints. The limit bounds the comparisons for each
        // image.
        if (_covers.size() < MAX_COVERS && Upright(it->corners) && Covers(*it->item)) _covers.push_back(shown);
    }
}

void CanvasPainter::Paint(const std::vector<UiDrawItem>& items, const Letterbox& box) {
    // A clip left from earlier drawing would keep part of the window from being cleared.
    SDL_RenderSetClipRect(&_renderer, nullptr);
    if (!_target.Begin() || !_target.Fill(_target.Whole(), _target.Whole(), SDL_Color{0, 0, 0, 255})) {
        SDL_SetRenderDrawColor(&_renderer, 0, 0, 0, 255);
        SDL_RenderClear(&_renderer);
    }
    Place(items, box);
    for (const Placed& placed : _placed) {
        if (placed.item == nullptr) continue;
        // Kept twice: the member for fills made directly on the target, the renderer's own for
        // everything else.
        _clip = placed.clip;
        SDL_RenderSetClipRect(&_renderer, &placed.clip);
        if (placed.image) {
            PaintImage(*placed.item, placed.corners);
        } else {
            PaintText(*placed.item, placed.corners, box);
        }
    }
    // Later drawing with this renderer shouldn't inherit the last item's clip.
    SDL_RenderSetClipRect(&_renderer, nullptr);
}

}  // namespace engine::sdl
