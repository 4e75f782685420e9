/*
 * Puts small scenes of boxes, texts and sound sources into an engine and compares what comes out
 * with pixels, input state or mixer channels worked out by hand. The letterbox cases need no
 * engine; the rest share a fixture holding one engine, one canvas and one back end per test. For
 * pictures, objects are changed, the engine is stepped, the back end paints and the renderer's
 * pixels are read back. For sounds, a source is changed and the back end's EndFrame carries the
 * change to its channel. Events go the other way, through HandleEvent into the engine, and show in
 * the input after the next step.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/Letterbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RectMask2D.h"
#include "engine/ui/widgets/Text.h"
#include "tests/game/SdlTestSupport.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The desktop back end's parts on SDL's dummy drivers: the letterbox, the window's events as the engine's
// input and notifications, what the painter draws, and the voices of the audio sources.

namespace {

using engine::Vector2;
using engine::sdl::Letterbox;
using sdl_testing::Picture;

TEST(LetterboxTests, TheScreenFitsWholeAndCentredAndWindowPointsMapBack) {
    struct Case {
        Vector2 window;
        engine::Rect area;
    };
    // The scale is the smaller of the two ratios, and what is left over is split evenly. For 1280
    // x 720 that is min(1280 / 1080, 720 / 1920) = 0.375, so the screen is 405 wide and each bar
    // is (1280 - 405) / 2 = 437.5. For 1080 x 2400 the scale is 1 and the bars are (2400 - 1920) /
    // 2 = 240.
    const std::vector<Case> cases{
        {{1280, 720}, {437.5f, 0, 405, 720}},  // landscape: bars left and right
        {{540, 960}, {0, 0, 540, 960}},        // the screen's own shape
        {{1080, 2400}, {0, 240, 1080, 1920}},  // a taller window: bars above and below
    };
    for (const Case& c : cases) {
        const Letterbox box({1080, 1920}, c.window);
        EXPECT_EQ(box.Area(), c.area) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(box.ToScreen(box.ToWindow({540, 960})), (Vector2{540, 960}));
        EXPECT_EQ(box.ToScreen(box.ToWindow({100, 1800})), (Vector2{100, 1800}));
    }
    // Screen y grows upwards and window y downwards, so screen y 1920 is window y 0. Window x 10
    // lies in the left bar and is held to screen x 0, while y is still converted: 1920 - 700 /
    // 0.375 is about 53.3.
    const Letterbox landscape({1080, 1920}, {1280, 720});
    EXPECT_EQ(landscape.ToWindow({0, 1920}), (Vector2{437.5f, 0})) << "the screen's top-left corner";
    EXPECT_EQ(landscape.ToScreen({10, 700}), (Vector2{0, 1920 - 700 / landscape.Scale()})) << "a bar holds to the edge";
}

// An engine with an overlay canvas over its 1080 x 1920 screen, and the back end on a 540 x 960 window.
class SdlBackendTests : public ::testing::Test {
protected:
    // The canvas is made in the body, when the engine already exists. Each test adds its objects
    // under this canvas.
    SdlBackendTests() : _engine(Settings()) {
        _canvas = &engine::GameObject::Create("Canvas", true);
        _canvas->AddComponent<engine::Canvas>();
    }

    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.runStartupHooks = false;
        return settings;
    }

    // Centre and size are in screen units, the centre measured from the middle of the parent. The
    // window shows them at half size: a 400 x 400 box at {0, 0} covers window x 170 to 370 and y
    // 380 to 580.
    engine::GameObject& AddBox(engine::GameObject& parent, const std::string& name, Vector2 center, Vector2 size,
                               engine::Color color) {
        engine::GameObject& box = _engine.GetWorld().CreateChild(parent, name, true);
        // The cast is unchecked, so it holds only while the child is created with a RectTransform
        // as its transform.
        auto& rect = static_cast<engine::RectTransform&>(box.GetTransform());
        rect.SetAnchoredPosition(center);
        rect.SetSizeDelta(size);
        box.AddComponent<engine::Image>()->SetColor(color);
        return box;
    }

    // The step comes first so that the picture shows the scene as the test has just left it. This
    // path never calls EndFrame; tests of what changes from frame to frame, such as scaled copies
    // and voices, call it themselves.
    Picture Painted() {
        _engine.Step();
        _backend->Paint(_engine);
        return Picture::Read(_backend->Renderer());
    }

    // The window's pixels as SDL's renderer draws `draw` on black, for pictures the painter blends itself.
    Picture DrawnByTheRenderer(const std::function<void(SDL_Renderer&)>& draw) {
        // Draws on the same renderer as the painter and wipes its frame, so a painted picture must
        // be read before this is called.
        SDL_Renderer& renderer = _backend->Renderer();
        // SDL's clear ignores the clip rectangle but the fills in `draw` do not, so a clip left by
        // an earlier paint would cut them.
        SDL_RenderSetClipRect(&renderer, nullptr);
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
        SDL_RenderClear(&renderer);
        draw(renderer);
        // `draw` may set a clip of its own, as the masked box does; it is taken off so that it
        // does not reach later drawing.
        SDL_RenderSetClipRect(&renderer, nullptr);
        return Picture::Read(renderer);
    }
    static SDL_FRect WindowArea(const engine::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

    // Only for events after which the game goes on: HandleEvent returns false for SDL_QUIT, so the
    // quit event is passed to the back end directly. The assertion leaves this helper, not the
    // test that called it.
    void Send(const SDL_Event& event) { ASSERT_TRUE(_backend->HandleEvent(_engine, event)); }
    // x and y are window pixels counted from the top left, not screen units.
    static SDL_Event Button(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    // SDL reports every change of the window under the one type SDL_WINDOWEVENT; which change it
    // was stands in window.event.
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // Members are built in this order and destroyed in reverse, so the back end goes before the
    // engine whose scene it draws and whose sources it voices.
    engine::Engine _engine;
    engine::GameObject* _canvas = nullptr;
    std::unique_ptr<engine::sdl::SdlBackend> _backend = sdl_testing::OpenDummyBackend(540, 960);
};

constexpr std::array<uint8_t, 4> RED{255, 0, 0, 255};
constexpr std::array<uint8_t, 4> BLACK{0, 0, 0, 255};

TEST_F(SdlBackendTests, ImagesAreDrawnAtTheirPlaceWithTheirFillAndInsideTheirMasks) {
    // The back end is opened while the fixture is built, where a failure cannot stop the test;
    // this stops it before a null pointer is used.
    ASSERT_NE(_backend, nullptr);
    engine::GameObject& box = AddBox(*_canvas, "Box", {0, 0}, {400, 400}, engine::Color::RED);
    Picture picture = Painted();
    EXPECT_EQ(picture.At(270, 480), RED) << "the window's centre";
    // The box's right edge is at window x 270 + 100 = 370, so 380 is just outside it.
    EXPECT_EQ(picture.At(270 + 110, 480), BLACK) << "beyond the box's half width (100 window pixels)";

    // A quarter of a radial fill covers the top-right quarter, turning clockwise from the top.
    auto* image = box.GetComponent<engine::Image>();
    image->SetImageType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Radial360);
    image->SetFillAmount(0.25f);
    picture = Painted();
    EXPECT_EQ(picture.At(270 + 50, 480 - 50), RED);
    EXPECT_EQ(picture.At(270 - 50, 480 + 50), BLACK);
    EXPECT_EQ(picture.At(270 - 50, 480 - 50), BLACK);

    // Under a mask only the mask's rectangle shows.
    box.SetActive(false);
    // The mask covers window x 170 to 270. The masked box is centred 100 units right of the mask's
    // middle, so alone it would cover 170 to 370: x 220 lies in both, x 320 only in the box. The
    // mask's own image is clear and adds no colour.
    engine::GameObject& mask = AddBox(*_canvas, "Mask", {-100, 0}, {200, 400}, engine::Color::CLEAR);
    mask.AddComponent<engine::RectMask2D>();
    AddBox(mask, "Masked", {100, 0}, {400, 400}, engine::Color::RED);
    picture = Painted();
    EXPECT_EQ(picture.At(270 - 50, 480), RED);
    EXPECT_EQ(picture.At(270 + 50, 480), BLACK);
}

TEST_F(SdlBackendTests, TranslucentBoxesLookAsTheRendererBlendsThem) {
    ASSERT_NE(_backend, nullptr);
    // Colours of whole bytes: 0.2 = 51, 0.4 = 102, 0.6 = 153.
    const engine::GameObject& under = AddBox(*_canvas, "Under", {0, 0}, {400, 400}, engine::Color{0.2f, 0.6f, 1, 1});
    // The odd sizes put edges between pixels: the veil runs from window x 194.25 to 446.75. Partly
    // covered edge pixels are therefore compared too.
    const engine::GameObject& veil =
        AddBox(*_canvas, "Veil", {101, 53}, {505, 299}, engine::Color{1, 0.4f, 0.2f, 0.6f});
    engine::GameObject& mask = AddBox(*_canvas, "Mask", {-150, -150}, {333, 333}, engine::Color::CLEAR);
    mask.AddComponent<engine::RectMask2D>();
    const engine::GameObject& masked = AddBox(mask, "Masked", {0, 0}, {700, 700}, engine::Color{0, 0, 0, 0.4f});
    const Picture painted = Painted();
    const engine::Rect clip = sdl_testing::WindowRectOf(*_backend, _engine, mask);
    const SDL_FRect underArea = WindowArea(sdl_testing::WindowRectOf(*_backend, _engine, under));
    const SDL_FRect veilArea = WindowArea(sdl_testing::WindowRectOf(*_backend, _engine, veil));
    const SDL_FRect maskedArea = WindowArea(sdl_testing::WindowRectOf(*_backend, _engine, masked));
    // Repeats the painter's order with SDL's own fills: the opaque box, the veil, then the masked
    // box. Blending depends on order, so a changed order of the boxes above has to be changed here
    // as well.
    const Picture bySdl = DrawnByTheRenderer([&](SDL_Renderer& renderer) {
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&renderer, 51, 153, 255, 255);
        SDL_RenderFillRectF(&renderer, &underArea);
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&renderer, 255, 102, 51, 153);
        SDL_RenderFillRectF(&renderer, &veilArea);
        // The clip is widened to whole pixels, so a pixel the mask only touches counts as inside.
        // The mask runs from x 111.75 to 278.25, which gives left 111 and a width of 279 - 111 =
        // 168.
        const auto left = static_cast<int>(std::floor(clip.XMin()));
        const auto top = static_cast<int>(std::floor(clip.YMin()));
        const SDL_Rect pixels{left, top, static_cast<int>(std::ceil(clip.XMax())) - left,
                              static_cast<int>(std::ceil(clip.YMax())) - top};
        SDL_RenderSetClipRect(&renderer, &pixels);
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 102);
        SDL_RenderFillRectF(&renderer, &maskedArea);
    });
    // One step per colour channel is allowed for rounding in the blending; the colours going in
    // are exact bytes on both sides.
    EXPECT_LE(painted.LargestDifference(bySdl), 1);
    // Two pictures that both lacked the veil would also agree. So a painted pixel just inside the
    // veil, at x 194 + 2, is compared with one of the bare box, at x 170 + 2, and the two must
    // differ.
    const int x = static_cast<int>(veilArea.x) + 2;
    const int y = static_cast<int>(veilArea.y) + 2;
    EXPECT_NE(painted.At(x, y), bySdl.At(static_cast<int>(underArea.x) + 2, static_cast<int>(underArea.y) + 2))
        << "the veil shows over the box";
}

TEST_F(SdlBackendTests, TextsAreDrawnFromTheTopLeftOfTheirRectangle) {
    ASSERT_NE(_backend, nullptr);
    engine::GameObject& label = _engine.GetWorld().CreateChild(*_canvas, "Label", true);
    static_cast<engine::RectTransform&>(label.GetTransform()).SetSizeDelta({600, 200});
    auto* text = label.AddComponent<engine::Text>();
    text->SetText("<color=#FF0000>Score</color> 120");
    text->SetFontSize(80);
    const Picture picture = Painted();
    // The rectangle spans window x 120 .. 420 and y 430 .. 530; the text takes its upper left part.
    EXPECT_GT(picture.Colours({120, 430, 150, 45}), 5U);
    // One colour means bare background, since any ink would add another. The upper left area must
    // hold more than five because the smoothed edges of letters give many shades.
    EXPECT_EQ(picture.Colours({300, 490, 100, 35}), 1U) << "nothing below and right of the text";
    EXPECT_EQ(_backend->Painter().Texts().Count(), 1U);
}

TEST_F(SdlBackendTests, TextsSitInTheirRectangleByTheirAlignment) {
    ASSERT_NE(_backend, nullptr);
    engine::GameObject& label = _engine.GetWorld().CreateChild(*_canvas, "Label", true);
    static_cast<engine::RectTransform&>(label.GetTransform()).SetSizeDelta({600, 200});
    auto* text = label.AddComponent<engine::Text>();
    text->SetText("Score");
    text->SetFontSize(80);
    // The rectangle spans window x 120 .. 420 and y 430 .. 530; gaps are from the ink to its edges.
    const engine::Rect area{120, 430, 300, 100};
    struct Case {
        engine::TextAnchor alignment;
        int column;  // -1 left, 0 centre, 1 right
        int row;     // -1 upper, 0 middle, 1 lower
    };
    const std::vector<Case> cases{
        {engine::TextAnchor::UpperLeft, -1, -1}, {engine::TextAnchor::MiddleCenter, 0, 0},
        {engine::TextAnchor::LowerRight, 1, 1},  {engine::TextAnchor::UpperRight, 1, -1},
        {engine::TextAnchor::LowerCenter, 0, 1}, {engine::TextAnchor::MiddleLeft, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.alignment));
        text->SetAlignment(c.alignment);
        const engine::Rect ink = Painted().Ink(area, BLACK);
        // Without ink the gaps below would mean nothing, so a missing text ends the test here.
        ASSERT_GT(ink.width, 50);
        const float left = ink.XMin() - area.XMin();
        const float right = area.XMax() - ink.XMax();
        const float top = ink.YMin() - area.YMin();
        const float bottom = area.YMax() - ink.YMax();
        // Sideways the ink must come within 6 pixels of its edge, or have side gaps equal to
        // within 4. The vertical checks are looser because a line of text is taller than its ink:
        // an upper text only needs a top gap more than 20 pixels smaller than the bottom one.
        if (c.column < 0) {
            EXPECT_LT(left, 6);
        }
        if (c.column == 0) {
            EXPECT_NEAR(left, right, 4);
        }
        if (c.column > 0) {
            EXPECT_LT(right, 6);
        }
        if (c.row < 0) {
            EXPECT_LT(top, bottom - 20);
        }
        if (c.row == 0) {
            EXPECT_NEAR(top, bottom, 12);
        }
        if (c.row > 0) {
            EXPECT_LT(bottom, top - 20);
        }
    }

    // Each line is centred on its own.
    text->SetText("Score\nScore Score");
    text->SetAlignment(engine::TextAnchor::UpperCenter);
    const Picture picture = Painted();
    const engine::Rect lines = picture.Ink(area, BLACK);
    // With two lines, the top third of the ink holds only the first one. Its centre must be the
    // rectangle's, 120 + 300 / 2 = 270; if the short line merely started where the long one does,
    // its centre would lie well to the left.
    const engine::Rect first = picture.Ink({area.x, lines.YMin(), area.width, lines.height / 3}, BLACK);
    EXPECT_LT(first.width, lines.width * 0.6f);
    EXPECT_NEAR(first.Center().x, 270, 3);
    EXPECT_NEAR(lines.Center().x, 270, 3);
}

TEST_F(SdlBackendTests, SlicedImagesKeepTheirPicturesEdgesAndTiledOnesRepeatIt) {
    ASSERT_NE(_backend, nullptr);
    // A name without an initial: a plain tile with rounded corners (radius 15 of its 100 pixels).
    auto panel = std::make_shared<engine::Sprite>("Panels/", Vector2{100, 100}, engine::Vector4{20, 20, 20, 20});
    engine::GameObject& box = AddBox(*_canvas, "Panel", {0, 0}, {800, 400}, engine::Color::WHITE);
    auto* image = box.GetComponent<engine::Image>();
    image->SetSprite(panel);
    // The image spans window x 70 .. 470 and y 380 .. 580; four pixels in from its top-left corner lie
    // inside a corner of the picture's size and outside one stretched eight and four times.
    Picture picture = Painted();
    // Stretched, the corner's radius of 15 becomes 60 x 30 window pixels. The point (4, 4) is then
    // outside the curve, as (56 / 60)² + (26 / 30)² is about 1.62, more than 1.
    EXPECT_EQ(picture.At(70 + 4, 380 + 4), BLACK) << "a simple image stretches its corners";
    image->SetImageType(engine::ImageType::Sliced);
    picture = Painted();
    // Sliced, the radius stays 15 units, or 7.5 window pixels, and the same point is about 5
    // pixels from the curve's centre, so it is filled. The last pixel at the bottom right is still
    // cut off by the curve.
    EXPECT_NE(picture.At(70 + 4, 380 + 4), BLACK) << "a sliced one keeps them";
    EXPECT_NE(picture.At(470 - 5, 580 - 5), BLACK);
    EXPECT_EQ(picture.At(470 - 1, 580 - 1), BLACK);
    EXPECT_EQ(picture.At(270, 480), picture.At(70 + 4, 380 + 4)) << "the middle is the picture's middle, stretched";

    // Tiled without a border: 50 x 50 window pixels a tile, each with its rounded corners.
    image->SetSprite(std::make_shared<engine::Sprite>("Panels/", Vector2{100, 100}));
    image->SetImageType(engine::ImageType::Tiled);
    picture = Painted();
    // The image holds 400 / 50 = 8 tiles across, so 7 is the last one. A single stretched picture
    // would be filled at the inner corners, which must be black here.
    for (const int tile : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(tile);
        EXPECT_NE(picture.At(70 + 50 * tile + 25, 380 + 1), BLACK) << "the middle of a tile's top edge";
        EXPECT_EQ(picture.At(70 + 50 * tile, 380), BLACK) << "the tile's own corner";
        EXPECT_EQ(picture.At(70 + 50 * tile, 380 + 50), BLACK) << "the corner of the tile below";
    }
}

TEST_F(SdlBackendTests, APictureDrawnAtOneSizeFrameAfterFrameLooksTheSameFromItsScaledCopy) {
    ASSERT_NE(_backend, nullptr);
    // The size comes to 166.5 x 258.5 window pixels and the colour is translucent, so the copy has
    // to reproduce soft edges and blending, not just whole pixels.
    engine::GameObject& box = AddBox(*_canvas, "Card", {30, -20}, {333, 517}, engine::Color{1, 1, 1, 0.7f});
    box.GetComponent<engine::Image>()->SetSprite(std::make_shared<engine::Sprite>("Cards/Back_0", Vector2{180, 252}));
    // Goes through EndFrame, not Paint alone, because both the making and the dropping of copies
    // are followed over whole frames.
    const auto frame = [&] {
        _engine.Step();
        _backend->EndFrame(_engine);
        return Picture::Read(_backend->Renderer());
    };
    const Picture scaled = frame();
    EXPECT_EQ(_backend->Painter().Scaled().Count(), 1U) << "asked for once: drawn scaled";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Picture copied = frame();
        // Compared byte for byte with no tolerance: a card that stays still must not flicker when
        // drawing changes over to the copy.
        EXPECT_EQ(copied.rgba, scaled.rgba);
    }
    box.SetActive(false);
    // The hidden box no longer asks for its copy, and running past KEEP_FRAMES lets the copy's
    // time run out.
    for (int i = 0; i < engine::sdl::ScaledCopies::KEEP_FRAMES + 2; ++i) frame();
    EXPECT_EQ(_backend->Painter().Scaled().Count(), 0U) << "unused copies go";
}

TEST_F(SdlBackendTests, WhatCannotShowIsNotDrawn) {
    ASSERT_NE(_backend, nullptr);
    // A red box under a box drawn after it; the window is 540 x 960 for the 1080 x 1920 screen.
    struct Case {
        const char* what;
        Vector2 under;  // centre of the red box, 200 x 200
        engine::Color top;
        Vector2 topSize;
        size_t drawn;
    };
    // The last number is how many boxes the painter draws. In the third case the red box spans 50
    // to 250 units from the middle and the white one ends at 200, so a strip shows and both are
    // drawn. In the fifth the clear box itself is the one left out. In the last the red box starts
    // 1900 units from the middle of a screen that ends at 540.
    const std::vector<Case> cases{
        {"wholly under an opaque box", {0, 0}, engine::Color::WHITE, {400, 400}, 1},
        {"under it exactly", {0, 0}, engine::Color::WHITE, {200, 200}, 1},
        {"reaching past it", {150, 0}, engine::Color::WHITE, {400, 400}, 2},
        {"under a translucent box", {0, 0}, engine::Color{1, 1, 1, 0.5f}, {400, 400}, 2},
        {"under an invisible box", {0, 0}, engine::Color::CLEAR, {400, 400}, 1},
        {"outside the screen", {2000, 0}, engine::Color{1, 1, 1, 0.5f}, {400, 400}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& under = AddBox(*_canvas, "Under", c.under, {200, 200}, engine::Color::RED);
        engine::GameObject& top = AddBox(*_canvas, "Top", {0, 0}, c.topSize, c.top);
        const Picture picture = Painted();
        EXPECT_EQ(_backend->Painter().Drawn(), c.drawn);
        // True only for the box that reaches past: the strip runs over window x 370 to 395, and
        // 385 is inside it.
        if (c.drawn == 2 && c.top.a == 1.0f) {
            EXPECT_EQ(picture.At(270 + 115, 480), RED) << "the part that shows";
        }
        // The boxes stay on the canvas, so they are hidden to keep them out of the next case's
        // count.
        under.SetActive(false);
        top.SetActive(false);
    }
    // A text is drawn whatever covers it: it may reach past its rectangle.
    engine::GameObject& label = _engine.GetWorld().CreateChild(*_canvas, "Label", true);
    label.AddComponent<engine::Text>()->SetText("Score");
    AddBox(*_canvas, "Top", {0, 0}, {400, 400}, engine::Color::WHITE);
    Painted();
    EXPECT_EQ(_backend->Painter().Drawn(), 2U);
}

TEST_F(SdlBackendTests, TheMouseIsTheFingerAndTheWindowGivesFocusPauseAndTheBackKey) {
    ASSERT_NE(_backend, nullptr);
    Send(Button(SDL_MOUSEBUTTONDOWN, 270, 480));
    _engine.Step();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    // Window points are doubled and y is turned over: (270, 480) becomes (540, 960), and (135,
    // 240) below becomes (270, 1920 - 480) = (270, 1440).
    EXPECT_EQ(engine::Input::GetTouch(0).position, (Vector2{540, 960}));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 135;
    motion.motion.y = 240;
    Send(motion);
    _engine.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).position, (Vector2{270, 1440}));
    Send(Button(SDL_MOUSEBUTTONUP, 135, 240));
    _engine.Step();
    // The touch can still be read in the frame in which it ends.
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);

    // Escape pressed and let go between two frames is still seen pressed in the frame between.
    _backend->BeginFrame(_engine);
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    _engine.Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    // The release was held back when it arrived together with the press; it comes through after
    // this next BeginFrame, so the game sees each in a frame of its own.
    _backend->BeginFrame(_engine);
    _engine.Step();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));

    testing_support::TraceComponent::AddTo(*_canvas, "app");
    // Drops whatever adding the component traced, so that only the window's events are left to
    // compare.
    testing_support::TraceComponent::ClearTrace();
    // Five events give four calls: the second MINIMIZED finds the game already paused and must not
    // pause it again.
    for (const Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                             SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        Send(Window(what));
    }
    EXPECT_EQ(testing_support::TraceComponent::TakeTrace(),
              (std::vector<std::string>{"app.Focus(false)", "app.Pause(true)", "app.Pause(false)", "app.Focus(true)"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(_backend->HandleEvent(_engine, quit)) << "closing the window ends the game";
}

TEST_F(SdlBackendTests, EveryPlayingSourceHasAVoiceAtItsVolumeThatPausesAndStopsWithIt) {
    ASSERT_NE(_backend, nullptr);
    ASSERT_NE(_backend->Voices(), nullptr) << "the dummy audio driver opens";
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    auto* source = holder.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::make_shared<engine::AudioClip>("GUI_SELECT", 0.4f));
    source->SetVolume(0.5f);
    source->Play();
    _engine.Step();
    // Voices follow their sources in EndFrame, so each change to the source below needs one before
    // the channel is looked at.
    _backend->EndFrame(_engine);
    const int channel = _backend->Voices()->ChannelOf(*source);
    ASSERT_GE(channel, 0) << "the synthesized sound of the clip plays";
    // A volume of -1 asks SDL_mixer for the channel's volume without setting it; half of 128 is
    // 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    source->Pause();
    _backend->EndFrame(_engine);
    EXPECT_EQ(Mix_Paused(channel), 1);
    source->UnPause();
    _backend->EndFrame(_engine);
    EXPECT_EQ(Mix_Paused(channel), 0);

    source->Stop();
    _backend->EndFrame(_engine);
    EXPECT_EQ(_backend->Voices()->ChannelOf(*source), -1);
    EXPECT_EQ(_backend->Voices()->Count(), 0);

    // A clip without a sound file plays silently, said once.
    engine::LogCapture log;
    source->SetClip(std::make_shared<engine::AudioClip>("NO_SUCH_CLIP", 0.4f));
    source->Play();
    // Two frames with the source still playing: the first gives the warning, and the second would
    // repeat it if it were not remembered.
    _backend->EndFrame(_engine);
    _backend->EndFrame(_engine);
    EXPECT_EQ(_backend->Voices()->ChannelOf(*source), -1);
    EXPECT_EQ(
        log.Count(engine::LogType::Warning, "[SourceVoices] No sound for the clip NO_SUCH_CLIP: it plays silently"),
        1U);
}

TEST_F(SdlBackendTests, APitchedVoicePlaysItsSoundResampledAndFollowsThePitch) {
    ASSERT_NE(_backend, nullptr);
    ASSERT_NE(_backend->Voices(), nullptr);
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    auto* source = holder.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::make_shared<engine::AudioClip>("GUI_SELECT", 0.4f));
    source->Play();
    _backend->EndFrame(_engine);
    const float seconds = _backend->Voices()->SecondsOf(*source);
    // The length at pitch 1 is the measure for all cases below; it must be well above their
    // tolerance of 0.002 seconds.
    ASSERT_GT(seconds, 0.05f);
    struct Case {
        float pitch;
        float length;  // of the sound at pitch 1
    };
    // The length is divided by the size of the pitch: 1 / 2 = 0.5, 1 / 0.5 = 2 and 1 / 1.25 = 0.8.
    // The sign does not count, so -2 gives 0.5 as well.
    for (const Case& c : std::vector<Case>{{2.0f, 0.5f}, {0.5f, 2.0f}, {-2.0f, 0.5f}, {1.25f, 0.8f}}) {
        SCOPED_TRACE(c.pitch);
        // The old voice is let go in a frame of its own, so that each pitch is tested on a newly
        // started voice.
        source->Stop();
        _backend->EndFrame(_engine);
        source->SetPitch(c.pitch);
        source->Play();
        _backend->EndFrame(_engine);
        EXPECT_NEAR(_backend->Voices()->SecondsOf(*source), seconds * c.length, 0.002f);
        EXPECT_EQ(Mix_Playing(_backend->Voices()->ChannelOf(*source)), 1);
    }

    // A pitch that changes while the voice plays: the same channel goes on at the new pitch; 0 holds it.
    const int channel = _backend->Voices()->ChannelOf(*source);
    source->SetPitch(0.5f);
    _backend->EndFrame(_engine);
    EXPECT_EQ(_backend->Voices()->ChannelOf(*source), channel);
    // The pitch was 1.25 after the last case. The expected length is still twice the one at pitch
    // 1, that of the whole sound and not of the part left to play.
    EXPECT_NEAR(_backend->Voices()->SecondsOf(*source), seconds * 2.0f, 0.002f);
    EXPECT_EQ(Mix_Playing(channel), 1);
    source->SetPitch(0.0f);
    _backend->EndFrame(_engine);
    // SDL_mixer's Mix_Playing also counts a paused channel, so the hold shows only in Mix_Paused.
    EXPECT_EQ(Mix_Paused(channel), 1);
    source->SetPitch(1.0f);
    _backend->EndFrame(_engine);
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_EQ(Mix_Playing(channel), 1);
    // Back at pitch 1 the length must match the first measurement, so earlier pitch changes leave
    // no error behind.
    EXPECT_FLOAT_EQ(_backend->Voices()->SecondsOf(*source), seconds);
}

}  // namespace
