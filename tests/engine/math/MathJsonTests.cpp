/*
 * Checks how the math types convert to and from nlohmann JSON. One group sends values through text
 * and back, one pins the exact shape that is written, and one covers the extra shapes that reading
 * accepts. The last feeds wrong shapes, each of which must throw from the library's own exception
 * family.
 */
#include "engine/math/MathJson.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using engine::AnimationCurve;
using engine::Bounds;
using engine::Color;
using engine::Keyframe;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using nlohmann::json;

namespace {

// Goes through dumped text and not just a json object, so losses in printing and parsing numbers
// would show up as well.
template <class T>
T RoundTrip(const T& value) {
    return json::parse(json(value).dump()).get<T>();
}

}  // namespace

TEST(MathJsonTests, ValuesRoundTripThroughText) {
    EXPECT_EQ(RoundTrip(Vector2{1.5f, -0.1f}), (Vector2{1.5f, -0.1f}));
    EXPECT_EQ(RoundTrip(Vector3{0.1f, 2.0f, -3.25f}), (Vector3{0.1f, 2.0f, -3.25f}));
    EXPECT_EQ(RoundTrip(Vector4{1.0f, 2.0f, 3.0f, 4.0f}), (Vector4{1.0f, 2.0f, 3.0f, 4.0f}));
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Quaternion readQ = RoundTrip(q);
    // Plain float equality, with no tolerance: the rotation's components have long decimal
    // expansions, and the text must carry enough digits to restore them exactly.
    EXPECT_EQ(readQ.x, q.x);
    EXPECT_EQ(readQ.w, q.w);
    EXPECT_EQ(RoundTrip(Rect{1.0f, 2.0f, 30.5f, 40.0f}), (Rect{1.0f, 2.0f, 30.5f, 40.0f}));
    EXPECT_EQ(RoundTrip(Color{0.1f, 0.2f, 0.3f, 0.4f}), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    const Bounds box{{1.0f, 2.0f, 3.0f}, {0.5f, 1.0f, 1.5f}};
    EXPECT_EQ(RoundTrip(box), box);
    const AnimationCurve curve({Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{1.0f, 1.2f, -1.0f, 0.0f}});
    // The keys are compared with their tangents, so a tangent lost in writing would fail here even
    // if the key values survived.
    EXPECT_EQ(RoundTrip(curve).Keys(), curve.Keys());
}

TEST(MathJsonTests, WrittenFormsAreTheDataFileForms) {
    // The library compares numbers by value across integer and float, so 1 in the text matches
    // 1.0f.
    EXPECT_EQ(json(Vector3{1.0f, 2.0f, 3.0f}), json::parse("[1, 2, 3]"));
    EXPECT_EQ(json(Rect{1.0f, 2.0f, 3.0f, 4.0f}), json::parse("[1, 2, 3, 4]"));
    // Boxes hold extents but are written with the full size: (1, 2, 3) becomes [2, 4, 6]. A reader
    // has to halve it again.
    EXPECT_EQ(json(Bounds{{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}}),
              json::parse(R"({"center": [0, 0, 0], "size": [2, 4, 6]})"));
    // A key is written as time, value, incoming and outgoing tangent. The slope is 2 inside the
    // segment, and the unused outer tangents are 0.
    EXPECT_EQ(json(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f)),
              json::parse(R"({"keys": [[0, 0, 0, 2], [1, 2, 2, 0]]})"));
}

TEST(MathJsonTests, ReadsTheAlternativeForms) {
    const Quaternion fromEuler = json::parse(R"({"euler": [0, 90, 0]})").get<Quaternion>();
    EXPECT_TRUE(math_test::SameRotation(fromEuler, Quaternion::AngleAxis(90.0f, Vector3::UP)));
    // Alpha 80 in hex is 128, hence 128 / 255.
    EXPECT_EQ(json("#FF000080").get<Color>(), (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(json("00ff00").get<Color>(), Color::GREEN);
    const AnimationCurve unsorted = json::parse(R"({"keys": [[1, 5, 0, 0], [0, 1, 0, 0]]})").get<AnimationCurve>();
    // Keys may stand in any order in the text and are sorted on reading.
    EXPECT_FLOAT_EQ(unsorted.Keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(unsorted.Evaluate(1.0f), 5.0f);
}

TEST(MathJsonTests, MalformedInputThrowsTheJsonLibrarysException) {
    struct Case {
        const char* type;
        const char* text;
    };
    // The cases include too few and too many elements, wrong element types, missing or unknown
    // keys and a wrong outer shape. Numbers are strict: neither "2" in quotes nor true is
    // converted.
    const Case cases[] = {
        {"Vector2", "[1]"},
        {"Vector3", "[1, 2]"},
        {"Vector3", "[1, 2, 3, 4]"},
        {"Vector3", R"([1, "2", 3])"},
        {"Vector3", "[1, true, 3]"},
        {"Vector3", R"({"x": 1, "y": 2, "z": 3})"},
        {"Quaternion", R"({"euler": [1, 2]})"},
        {"Quaternion", R"({"angles": [1, 2, 3]})"},
        {"Rect", "5"},
        {"Color", R"("#FFF")"},
        {"Color", R"("red")"},
        {"Color", "[1, 0, 0]"},
        {"Bounds", R"({"center": [0, 0, 0]})"},
        {"AnimationCurve", R"({"keys": [[0, 1]]})"},
        {"AnimationCurve", R"({"keys": 3})"},
        {"AnimationCurve", "[]"},
    };
    for (const Case& c : cases) {
        // Parsed outside the checked call: each text is valid JSON, and the exception must come
        // from the conversion, not from the parser.
        const json j = json::parse(c.text);
        const std::string type = c.type;
        // Picks the conversion by name, since a table cannot hold types. A name with no branch
        // here throws nothing, so its case fails and does not pass unnoticed.
        const auto read = [&] {
            if (type == "Vector2") (void)j.get<Vector2>();
            if (type == "Vector3") (void)j.get<Vector3>();
            if (type == "Quaternion") (void)j.get<Quaternion>();
            if (type == "Rect") (void)j.get<Rect>();
            if (type == "Color") (void)j.get<Color>();
            if (type == "Bounds") (void)j.get<Bounds>();
            if (type == "AnimationCurve") (void)j.get<AnimationCurve>();
        };
        EXPECT_THROW(read(), json::exception) << c.type << " from " << c.text;
    }
}
