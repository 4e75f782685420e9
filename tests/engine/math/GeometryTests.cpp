/*
 * Checks rectangles, boxes, planes and rays, above all what happens exactly on an edge. Rectangles
 * leave out their maximum edges, while boxes include their faces. Planes store a unit normal and a
 * signed distance such that dot(normal, point) + distance is the height above the plane; ray hits
 * and the box test against a set of planes both build on that.
 */
#include "engine/math/Bounds.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(GeometryTests, RectEdgesAndContainsTakesMinimumEdgesOnly) {
    const Rect rect{1.0f, 2.0f, 4.0f, 2.0f};
    EXPECT_EQ(rect.Max(), (Vector2{5.0f, 4.0f}));
    EXPECT_EQ(rect.Center(), (Vector2{3.0f, 3.0f}));
    EXPECT_EQ(rect.Size(), (Vector2{4.0f, 2.0f}));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 4.0f), rect);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // A point is inside when min <= p < max on both axes. The corner (1, 2) is in, while x = 5 and
    // y = 4 are out, so two rectangles side by side never both claim a point on their shared edge.
    const Case cases[] = {{{1.0f, 2.0f}, true},  {{3.0f, 3.0f}, true},   {{5.0f, 3.0f}, false},
                          {{3.0f, 4.0f}, false}, {{0.99f, 3.0f}, false}, {{4.99f, 3.99f}, true}};
    for (const Case& c : cases) EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.ToString();
}

TEST(GeometryTests, RectsOverlapOnlyWhenTheirInteriorsMeet) {
    const Rect rect{0.0f, 0.0f, 2.0f, 2.0f};
    struct Case {
        Rect other;
        bool overlaps;
    };
    // Sharing an edge is no overlap: the second rectangle starts at x = 2, where the first ends.
    const Case cases[] = {{{1.0f, 1.0f, 2.0f, 2.0f}, true},  {{2.0f, 0.0f, 1.0f, 1.0f}, false},
                          {{0.5f, 0.5f, 0.5f, 0.5f}, true},  {{-3.0f, -3.0f, 10.0f, 10.0f}, true},
                          {{0.0f, 2.0f, 2.0f, 1.0f}, false}, {{3.0f, 3.0f, 1.0f, 1.0f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
        // Asked both ways round, because the answer must not depend on which rectangle is the
        // receiver.
        EXPECT_EQ(c.other.Overlaps(rect), c.overlaps);
    }
}

TEST(GeometryTests, BoundsEncapsulateGrowsToPointsAndBoxes) {
    Bounds box = Bounds::FromCenterAndSize(Vector3::ZERO, {2.0f, 2.0f, 2.0f});
    // The factory takes the full size while the box stores half of it: size 2 becomes extents of
    // 1.
    EXPECT_EQ(box.extents, Vector3::ONE);
    box.Encapsulate(Vector3{3.0f, 0.0f, 0.0f});
    EXPECT_EQ(box.Min(), (Vector3{-1.0f, -1.0f, -1.0f}));
    EXPECT_EQ(box.Max(), (Vector3{3.0f, 1.0f, 1.0f}));
    // Growing moves the centre as well: x now runs from -1 to 3, so its middle is 1.
    EXPECT_EQ(box.center, (Vector3{1.0f, 0.0f, 0.0f}));
    // Brace initialisation takes centre and extents, not size, so this box reaches y = 5 + 0.5 =
    // 5.5.
    box.Encapsulate(Bounds{{0.0f, 5.0f, 0.0f}, {0.5f, 0.5f, 0.5f}});
    EXPECT_EQ(box.Max(), (Vector3{3.0f, 5.5f, 1.0f}));
    // A point already inside changes nothing.
    const Bounds before = box;
    box.Encapsulate(Vector3::ZERO);
    EXPECT_EQ(box, before);
}

TEST(GeometryTests, BoundsContainAndIntersectIncludingTheirFaces) {
    const Bounds box = Bounds::FromMinMax(Vector3::ZERO, {2.0f, 2.0f, 2.0f});
    struct PointCase {
        Vector3 point;
        bool inside;
    };
    const PointCase points[] = {{{1.0f, 1.0f, 1.0f}, true},
                                {{2.0f, 2.0f, 2.0f}, true},
                                {{2.01f, 1.0f, 1.0f}, false},
                                {{1.0f, -0.01f, 1.0f}, false}};
    for (const PointCase& c : points) EXPECT_EQ(box.Contains(c.point), c.inside) << c.point.ToString();
    struct BoxCase {
        Bounds other;
        bool intersects;
    };
    // Faces belong to the box, so boxes that meet at x = 2 intersect, unlike rectangles that share
    // an edge. A gap on a single axis is enough to separate them, as z shows in the last case.
    const BoxCase boxes[] = {{Bounds::FromMinMax({2.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f}), true},  // touching
                             {Bounds::FromMinMax({2.1f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f}), false},
                             {Bounds::FromMinMax({-1.0f, -1.0f, -1.0f}, {5.0f, 5.0f, 5.0f}), true},
                             {Bounds::FromMinMax({0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 4.0f}), false}};
    for (const BoxCase& c : boxes) {
        EXPECT_EQ(box.Intersects(c.other), c.intersects) << c.other.center.ToString();
        EXPECT_EQ(c.other.Intersects(box), c.intersects);
    }
}

TEST(GeometryTests, PlanesFromNormalPointAndThreePoints) {
    // The normal is scaled to length 1 first; the distance is then -dot(normal, point) = -5.
    // Without the scaling, heights would come out three times too large.
    const Plane ground = Plane::FromNormalAndPoint({0.0f, 3.0f, 0.0f}, {7.0f, 5.0f, -2.0f});
    EXPECT_EQ(ground.normal, Vector3::UP);
    EXPECT_FLOAT_EQ(ground.distance, -5.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({1.0f, 8.0f, 1.0f}), 3.0f);
    // Heights are signed: 4 - 5 = -1, below the plane.
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({1.0f, 4.0f, 1.0f}), -1.0f);
    EXPECT_TRUE(ground.GetSide({0.0f, 6.0f, 0.0f}));
    EXPECT_EQ(ground.ClosestPointOnPlane({1.0f, 8.0f, 1.0f}), (Vector3{1.0f, 5.0f, 1.0f}));

    // The normal follows cross(b - a, c - a), here (0, 0, 1) x (1, 0, 0) = (0, 1, 0). Swapping the
    // last two points turns the plane over.
    const Plane fromPoints = Plane::FromPoints({0.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 1.0f}, {1.0f, 5.0f, 0.0f});
    EXPECT_EQ(fromPoints.normal, Vector3::UP);
    EXPECT_FLOAT_EQ(fromPoints.distance, -5.0f);
    const Plane reversed = Plane::FromPoints({0.0f, 5.0f, 0.0f}, {1.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 1.0f});
    EXPECT_EQ(reversed.normal, Vector3::DOWN);
    EXPECT_EQ(Plane::FromNormalAndDistance({0.0f, 0.0f, -4.0f}, 2.0f).normal, Vector3::BACK);
}

TEST(GeometryTests, RaycastHitsOnlyInFrontOfTheOrigin) {
    const Plane ground = Plane::FromNormalAndPoint(Vector3::UP, {0.0f, 2.0f, 0.0f});
    struct Case {
        Ray ray;
        bool hits;
        float enter;
    };
    // Ray directions are normalised, so "enter" is a true distance. For (3, -4, 0) the y step is
    // -0.8 per unit, and a drop of 8 takes 8 / 0.8 = 10. On a miss, "enter" is not compared.
    const Case cases[] = {
        {Ray{{0.0f, 10.0f, 0.0f}, {0.0f, -3.0f, 0.0f}}, true, 8.0f},
        {Ray{{0.0f, 10.0f, 0.0f}, {3.0f, -4.0f, 0.0f}}, true, 10.0f},
        {Ray{{0.0f, -10.0f, 0.0f}, Vector3::UP}, true, 12.0f},    // from below works as well
        {Ray{{0.0f, 10.0f, 0.0f}, Vector3::UP}, false, 0.0f},     // pointing away
        {Ray{{0.0f, 10.0f, 0.0f}, Vector3::RIGHT}, false, 0.0f},  // parallel
        {Ray{{0.0f, 2.0f, 0.0f}, Vector3::DOWN}, false, 0.0f},    // starts on the plane
    };
    for (const Case& c : cases) {
        const std::optional<float> enter = ground.Raycast(c.ray);
        // A wrong hit state stops the test here, so the values below are compared only when both
        // sides agree on a hit.
        ASSERT_EQ(enter.has_value(), c.hits) << c.ray.Origin().ToString() << " " << c.ray.Direction().ToString();
        if (enter) {
            EXPECT_FLOAT_EQ(*enter, c.enter);
            EXPECT_NEAR(c.ray.GetPoint(*enter).y, 2.0f, 1e-5f);
        }
    }
    // The direction of length 5 is shortened to 1, so travelling 2 ends at z = 2 and not 10.
    EXPECT_EQ((Ray{Vector3::ZERO, {0.0f, 0.0f, 5.0f}}).GetPoint(2.0f), (Vector3{0.0f, 0.0f, 2.0f}));
}

TEST(GeometryTests, BoxesPassThePlaneTestWhenInsideOrAcrossEveryPlane) {
    // The slab 0 <= x <= 10 between two planes facing each other.
    const std::array<Plane, 2> slab{Plane::FromNormalAndDistance(Vector3::RIGHT, 0.0f),
                                    Plane::FromNormalAndDistance(Vector3::LEFT, 10.0f)};
    struct Case {
        Bounds box;
        bool passes;
    };
    // A box passes a plane when its centre's height plus its reach along the normal is not
    // negative. At x = -1 that is -1 + 1 = 0, which passes; at 11.5 the second plane gives -11.5 +
    // 10 + 1 = -0.5, which fails.
    const Case cases[] = {
        {{{5, 0, 0}, {1, 1, 1}}, true},                                        // inside
        {{{0, 0, 0}, {1, 1, 1}}, true},                                        // across the first plane
        {{{-1, 0, 0}, {1, 1, 1}}, true},                                       // touching it from outside
        {{{-1.5f, 0, 0}, {1, 1, 1}}, false},                                   // outside
        {{{11.5f, 0, 0}, {1, 1, 1}}, false}, {{{5, 0, 0}, {20, 1, 1}}, true},  // holding the whole slab
    };
    for (const Case& c : cases) EXPECT_EQ(engine::GeometryUtility::TestPlanesAABB(slab, c.box), c.passes);
    EXPECT_TRUE(engine::GeometryUtility::TestPlanesAABB({}, {{100, 0, 0}, {1, 1, 1}}));  // no planes: no limit
    // A tilted plane counts the box's extent along its normal.
    const std::array<Plane, 1> tilted{Plane::FromNormalAndDistance(Vector3{1, 1, 0}.Normalized(), 0.0f)};
    // Along this normal the box reaches 2 / sqrt(2) = 1.414. The centre at -1.9 has height -1.344,
    // within reach; at -2.1 it is -1.485, out of reach.
    EXPECT_TRUE(engine::GeometryUtility::TestPlanesAABB(tilted, {{-1.9f, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(engine::GeometryUtility::TestPlanesAABB(tilted, {{-2.1f, 0, 0}, {1, 1, 1}}));
}
